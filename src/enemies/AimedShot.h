#pragma once

#include <glm/glm.hpp>

namespace gp {

class GameObject;
class Prefab;
class Problems;
class Transform;

// The enemy weapons' common rule for a shot: a projectile at the muzzle, turned to look from
// the shooter to its target, flying at (its forward + a random spread) × force, at a fire
// rate in shots per second.
namespace AimedShot {

// Pooled projectiles come back for reuse; created ones are made anew for the shot.
enum class Source { Pool, NewCopy };

// True when a shot is due (game time has reached `nextTimeToFire`); taking it schedules the
// next one 1 / fireRate later, so a long frame still fires one shot only.
bool TakeDue(float& nextTimeToFire, float fireRate);

// A particle system on the muzzle point is its flash (or smoke): each shot emits its burst.
GameObject* Fire(Prefab* projectile, const Transform& muzzle, const glm::vec3& shooter,
                 const glm::vec3& target, float force, float spreadFactor, Source source = Source::Pool);

// Load-time checks of a shooter's template: a projectile with a rigid body.
void CheckProjectile(Problems& problems, const char* field, const Prefab* projectile);

}  // namespace AimedShot
}  // namespace gp
