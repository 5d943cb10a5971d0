#pragma once

#include <optional>

#include "common/EnemyType.h"
#include "platform/core/Component.h"

namespace gp {

// The kind of unit that fired a shot, or that brought a soldier into the battle, so that the gun
// post can tell which kinds hurt it. Shots and soldiers are marked as they enter play; a pooled
// one is marked again in every life, since it may serve another unit each time.
class DamageSource : public Component {
  public:
    std::optional<EnemyType> kind;

    // The kind `shooter` fights for: its path-driven unit, or else the unit that brought it in.
    static std::optional<EnemyType> KindOf(const GameObject& shooter);
    // Marks `entering` with `shooter`'s kind, and every soldier it carries with it (a
    // paratrooper's soldier leaves his canopy on landing and fights on alone).
    static void Mark(GameObject& entering, const GameObject& shooter);
    // The kind `shot` (or the object it is part of) was marked with, if any.
    static std::optional<EnemyType> Of(const GameObject& shot);
};

}  // namespace gp
