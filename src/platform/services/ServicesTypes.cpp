/*
 * Ties each component type to the name it is registered under; a new component needs its own line
 * here.
 */
#include "platform/services/ServicesTypes.h"

#include "platform/data/Types.h"
#include "platform/services/AchievementToast.h"
#include "platform/services/AdCard.h"

namespace gp {

void RegisterServicesTypes() {
    Types::Register<AdCard>("AdCard");
    Types::Register<AchievementToast>("AchievementToast");
}

}  // namespace gp
