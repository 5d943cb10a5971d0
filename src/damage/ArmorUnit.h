#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/IDamageable.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gp {

class AudioClip;
class AudioSource;
class Collider;
class Enemy;
class Prefab;

// Health and destruction of a vehicle or aircraft: at 0 it explodes, flings the soldiers in
// its blast, hides its path, pays into the battle's tally, may leave a wreck and goes back
// to the pool.
class ArmorUnit : public Component, public IDamageable {
  public:
    float startHealth = 10.0f;
    float currentHealth = 0.0f;
    Prefab* explosionPrefab = nullptr;
    Prefab* destroyedPrefab = nullptr;
    AudioSource* audioSource = nullptr;
    AudioClip* explosionSound = nullptr;
    std::vector<std::string> layerMask;  // names of the layers searched for soldiers in the blast
    float radius = 25.0f;
    bool hasDestroyedModel = false;
    int cashValue = 0;
    // Raised once per destruction with the unit's cash value; emptied after each raising.
    static inline ClassWideEvent<int> onDestroyedUnit;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Awake() override;
    void OnSpawned() override;

    void Damage(float amount) override;
    bool IsAlive() const override;

  private:
    void BeginLife();
    void Destroyed();
    void FlingSoldiersInBlast();
    void HidePath();

    float templateHealth_ = 0.0f;  // before the first life, so each life's reduction applies once
    std::uint32_t blastLayers_ = 0;
    Enemy* enemy_ = nullptr;
    bool destroyed_ = false;
    std::vector<Collider*> blast_;  // reused, so that a destruction allocates nothing
};

}  // namespace gp
