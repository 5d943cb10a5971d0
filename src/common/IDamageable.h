#pragma once

namespace gp {

// Anything the player's or the enemies' weapons can hurt. Callers hold the concrete component.
class IDamageable {
  public:
    virtual ~IDamageable() = default;
    virtual void Damage(float amount) = 0;
    virtual bool IsAlive() const = 0;
};

}  // namespace gp
