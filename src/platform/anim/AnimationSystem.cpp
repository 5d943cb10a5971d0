#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"

namespace gp {

namespace {
// While the lists are walked a removal only empties the slot; the walk compacts after.
template <class T>
void RemoveFrom(std::vector<T*>& list, T* item, bool advancing) {
    const auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    if (advancing) {
        *it = nullptr;
    } else {
        list.erase(it);
    }
}
}  // namespace

void AnimationSystem::Remove(Animator* a) {
    RemoveFrom(animators_, a, advancing_);
}

void AnimationSystem::Remove(Animation* a) {
    RemoveFrom(animations_, a, advancing_);
}

template <class T>
void AnimationSystem::AdvanceAll(std::vector<T*>& list, float dt) {
    const std::size_t count = list.size();  // those added meanwhile start next frame
    for (std::size_t i = 0; i < count; ++i)
        if (T* item = list[i]) item->Advance(dt);
}

void AnimationSystem::Animate(float dt) {
    advancing_ = true;
    AdvanceAll(animators_, dt);
    AdvanceAll(animations_, dt);
    advancing_ = false;
    std::erase(animators_, nullptr);
    std::erase(animations_, nullptr);
}

}  // namespace gp
