#pragma once

#include <glm/gtc/quaternion.hpp>

namespace gp {

class Prefab;
struct Collision;

// Hurts the player's gun post that a projectile touched (the object carries Health).
void DamagePlayer(const Collision& collision, float amount);

// The rotation that looks along the normal of the contact's first point, for impact effects.
glm::quat FacingContactNormal(const Collision& collision);

}  // namespace gp
