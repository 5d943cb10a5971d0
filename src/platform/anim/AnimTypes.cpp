/*
 * Ties two type names to their classes, and each asset kind to the static Load function that
 * handles it.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/data/Types.h"

namespace gp {

void RegisterAnimTypes() {
    Types::Register<Animator>("Animator");
    Types::Register<Animation>("Animation");
    Assets::RegisterKind(AnimatorController::kAssetKind, &AnimatorController::Load);
    Assets::RegisterKind(AnimationClip::kAssetKind, &AnimationClip::Load);
}

}  // namespace gp
