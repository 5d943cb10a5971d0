/*
 * Keeps no state of its own, so a caller repeats ZoomToward every frame until the view settles.
 */
#include "weapons/Sights.h"

#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace gp {

void ZoomToward(Camera& camera, float target, float rate) {
    // At rate 10 and 0.02 s, a view of 60 heading for 20 goes to 52.
    camera.fieldOfView = Math::Lerp(camera.fieldOfView, target, rate * Time::deltaTime);
}

void FitIronSightsRenderer(MeshRenderer* renderer, bool ironSights, bool alwaysShow) {
    if (renderer) renderer->SetEnabled(ironSights || alwaysShow);
}

}  // namespace gp
