#include "weapons/WeaponsTypes.h"

#include "platform/data/Types.h"

namespace gp {

void RegisterWeaponsTypes() {}

}  // namespace gp
