#pragma once

#include <glm/gtc/quaternion.hpp>

namespace gp {

class GameObject;
class Prefab;
struct Collision;

// Hurts the player's gun post that `shot` touched (the object carries Health), on the account
// of the unit kind the shot was marked with.
void DamagePlayer(const Collision& collision, float amount, const GameObject& shot);

// The rotation that looks along the normal of the contact's first point, for impact effects.
glm::quat FacingContactNormal(const Collision& collision);

}  // namespace gp
