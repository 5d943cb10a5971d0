/*
 * Mirrors the object once at the start, then turns it every frame toward the main camera's current
 * position, if there is one.
 */
#include "weapons/LookAtCamera.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace gp {

void LookAtCamera::Start() {
    transform()->SetLocalScale(glm::vec3(-1.0f, 1.0f, 1.0f));
}

void LookAtCamera::Update() {
    if (const Camera* camera = Camera::main()) transform()->LookAt(camera->transform()->position());
}

}  // namespace gp
