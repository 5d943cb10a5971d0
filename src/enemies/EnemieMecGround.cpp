/*
 * Keeps a health value that Start fills and Damage lowers, clamped so that a hit of 15 on 10
 * leaves 0.
 */
#include "enemies/EnemieMecGround.h"

#include <algorithm>

namespace gp {

void EnemieMecGround::Validate(Problems& problems) const {
    if (startHealth <= 0) problems.Error("startHealth", "must be above 0");
}

void EnemieMecGround::Start() {
    currentHealth = startHealth;
}

void EnemieMecGround::Damage(float amount) {
    currentHealth = std::max(currentHealth - amount, 0.0f);
}

}  // namespace gp
