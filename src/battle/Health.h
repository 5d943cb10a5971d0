#pragma once

#include <array>
#include <optional>

#include "common/EnemyType.h"
#include "common/IDamageable.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gp {

class UIManager;
class WaveSpawner;

// The player's gun post as a damage target: hits scaled by the armour upgrade, healing with
// the regeneration upgrade, and at 0 the battle is lost: the spawner stops, the death event
// tells the battle screen, and the enemies left are cleared away 2 seconds later.
class Health : public Component, public IDamageable {
  public:
    // Raised once, at death; emptied after the raising.
    static inline ClassWideEvent<> onDeath;
    float startHealth = 1000.0f;
    float currentHealth = 0.0f;
    UIManager* uimanager = nullptr;
    float armorMultiplier = 1.0f;
    bool hasHealthRegen = false;
    float regenMultiplier = 0.0f;
    WaveSpawner* waveSpawner = nullptr;
    // The health each kind of unit has taken this battle, after armour, by EnemyType.
    std::array<float, kEnemyTypeCount> damageByKind{};

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Start() override;

    // A hit from no known unit.
    void Damage(float amount) override;
    // A hit from a unit of kind `source`, when known.
    void Damage(float amount, std::optional<EnemyType> source);
    bool IsAlive() const override;
    // Full health again, the object active; the health bar and regeneration are left as they are.
    void ResetHealth();

    Routine _RegainHealth();
    Routine CleanUpEnemies();

  private:
    void Die();
    bool dead_ = false;
};

}  // namespace gp
