/*
 * Registers each class-wide object for its lifetime, so one call resets them all.
 */
#include "platform/core/Event.h"

#include <algorithm>

namespace gp {

namespace {
std::vector<ClassWideState*>& Registry() {
    // Made on first use: static objects may register before main.
    static std::vector<ClassWideState*> all;
    return all;
}
}  // namespace

ClassWideState::ClassWideState() {
    Registry().push_back(this);
}

ClassWideState::~ClassWideState() {
    std::erase(Registry(), this);
}

void ClassWideState::ResetAll() {
    for (ClassWideState* s : Registry())
        s->ResetClassWide();
}

}  // namespace gp
