/*
 * Fills in the base turret's firing step with a shot from a new copy.
 */
#include "enemies/LightArmorCarRockets.h"

namespace gp {

void LightArmorCarRockets::Fire() {
    Shoot(AimedShot::Source::NewCopy);
}

}  // namespace gp
