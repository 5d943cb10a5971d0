#include "damage/DamageTypes.h"

#include "platform/data/Types.h"

namespace gp {

void RegisterDamageTypes() {}

}  // namespace gp
