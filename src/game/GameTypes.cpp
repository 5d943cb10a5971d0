#include "game/GameTypes.h"

#include "menus/MenuTypes.h"
#include "progress/ProgressTypes.h"

namespace gp {

void RegisterGameTypes() {
    RegisterProgressTypes();
    RegisterMenuTypes();
}

}  // namespace gp
