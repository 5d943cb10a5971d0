#include "enemies/SoldierAttack.h"

#include "platform/core/Time.h"
#include "platform/data/Fields.h"

namespace gp {

void SoldierAttack::DescribeAttack(Fields& f) {
    f("attackDistance", attackDistance);
    f("repeatAttackDelay", repeatAttackDelay);
    f("attackAngle", attackAngle);
}

// The first attack is allowed at once.
void SoldierAttack::Awake() {
    lastAttackTime = -repeatAttackDelay;
}

bool SoldierAttack::CanAttack() const {
    return lastAttackTime + repeatAttackDelay < Time::time;
}

}  // namespace gp
