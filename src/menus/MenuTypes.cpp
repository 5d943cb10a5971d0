#include "menus/MenuTypes.h"

#include "menus/Preload.h"
#include "platform/data/Types.h"

namespace gp {

void RegisterMenuTypes() { Types::Register<Preload>("Preload"); }

}  // namespace gp
