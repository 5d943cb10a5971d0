/*
 * Turns the object to face the player each frame while looking is switched on.
 */
#include "enemies/AirbornLookAtPlayer.h"

#include "platform/core/GameObject.h"

namespace gp {

void AirbornLookAtPlayer::Update() {
    if (lookinAt && player) transform()->LookAt(player->position());
}

}  // namespace gp
