#include "enemies/EnemyTypes.h"

#include "enemies/Enemy.h"
#include "platform/data/Types.h"

namespace gp {

void RegisterEnemyTypes() {
    Types::Register<Enemy>("Enemy");
}

}  // namespace gp
