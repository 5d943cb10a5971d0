#pragma once

#include "common/IDamageable.h"
#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

// The health of a ground machine: it takes damage down to 0 and no further.
class EnemieMecGround : public Component, public IDamageable {
  public:
    float startHealth = 10.0f;
    float currentHealth = 0.0f;

    void describe(Fields& f) { f("startHealth", startHealth); }
    void Validate(Problems& problems) const override;
    void Start() override;

    void Damage(float amount) override;
    bool IsAlive() const override { return currentHealth > 0.0f; }
};

}  // namespace gp
