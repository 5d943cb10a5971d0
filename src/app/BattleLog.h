#pragma once

#include <array>
#include <string>

#include "common/EnemyType.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"

namespace gp {

class Health;
class WaveSpawner;
class World;

// Follows the battles of a run from the outside and prints one line for each once its result is
// counted: its number, its waves, won or lost, units destroyed, cash earned, health left, its
// game time and the health each kind of unit took.
class BattleLog final : public EngineSystem {
  public:
    explicit BattleLog(World& world) : world_(world) {}

    void EndOfFrame() override;
    void SceneUnloading() override;
    // The run is ending: a battle still being counted gets its line.
    void Finish();

    int battlesLogged() const { return logged_; }
    // Game seconds without a battle under way, and of the battle under way.
    double idleSeconds() const { return idleSeconds_; }
    double battleSeconds() const { return stage_ == Stage::Playing ? battleSeconds_ : 0.0; }
    // "cash $ 2450, campaign: battle 2, wave 6 next", from the save.
    static std::string SaveSummary();

  private:
    enum class Stage { Away, Playing, Logged };
    struct Battle {
        int firstWave = 0;  // 1-based
        int cashBefore = 0;
        double startedAt = 0.0;
        bool ended = false;
        bool won = false;
        int lastWave = 0;
        int destroyed = 0;
        float health = 0.0f;
        double endedAt = 0.0;
        std::array<float, kEnemyTypeCount> damageByKind{};
    };
    void Begin();
    void Follow();
    void Print();
    // " damage by kind: Troops 420, AttackHeli 80", the most damage first; "none" for a post
    // untouched.
    std::string DamageByKind() const;

    World& world_;
    Stage stage_ = Stage::Away;
    Battle battle_;
    // The post's health and the spawner, found once a battle: looked for by tag every frame,
    // they cost more than the rest of the log.
    Ref<const Health> health_;
    Ref<const WaveSpawner> spawner_;
    int logged_ = 0;
    double idleSeconds_ = 0.0;
    double battleSeconds_ = 0.0;
};

}  // namespace gp
