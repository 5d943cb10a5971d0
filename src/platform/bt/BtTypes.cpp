/*
 * Ties the type names that data files use to the code behind them: the component, the loader for
 * "tree" assets and four leaf tasks.
 */
#include "platform/bt/BtTypes.h"

#include "platform/bt/AttackTask.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/bt/MoveTo.h"
#include "platform/data/Types.h"

namespace gp {

void RegisterBtTypes() {
    Types::Register<BehaviorTree>("BehaviorTree");
    Assets::RegisterKind(BehaviorTreeAsset::kAssetKind, &BehaviorTreeAsset::Load);
    Tasks::Register<Attack>("Attack");
    Tasks::Register<WithinDistance>("WithinDistance");
    Tasks::Register<WithinAngle>("WithinAngle");
    Tasks::Register<MoveTo>("MoveTo");
}

}  // namespace gp
