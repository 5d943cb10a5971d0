#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gp {

class SaveStore;

// The one record of everything the player keeps between launches. Every property goes
// straight to the save store: a set is written at once and a get reads the store, so the
// store, not this object, is the authority.
class PlayerStats : public Component {
public:
    // The live record; set by the first record that wakes, kept across scene loads.
    static PlayerStats* Instance() { return instance_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void describe(Fields& f);

    // Writes the first-launch default of every key that the store lacks, and loads the rest.
    void PopulateValues();

    int EnemyLevel() const;
    void SetEnemyLevel(int v);
    int RocketsCapacity() const;
    void SetRocketsCapacity(int v);
    int MissilesCapacity() const;
    void SetMissilesCapacity(int v);
    float ArmorLevel() const;
    void SetArmorLevel(float v);
    float HealthRegenLevel() const;
    void SetHealthRegenLevel(float v);
    int HealthRegenUpgradeCount() const;
    void SetHealthRegenUpgradeCount(int v);
    int FireRate() const;
    void SetFireRate(int v);
    int AmmoCapacity() const;
    void SetAmmoCapacity(int v);
    int RocketRadius() const;
    void SetRocketRadius(int v);
    int BulletDamage() const;
    void SetBulletDamage(int v);
    int RocketSpeed() const;
    void SetRocketSpeed(int v);
    int Scope() const;
    void SetScope(int v);
    int Radar() const;
    void SetRadar(int v);
    int Cash() const;
    void SetCash(int v);
    int MissileSpeed() const;
    void SetMissileSpeed(int v);
    int FireRateUpgradeCount() const;
    void SetFireRateUpgradeCount(int v);
    int AmmoCapacityUpgradeCount() const;
    void SetAmmoCapacityUpgradeCount(int v);
    int RocketRadiusUpgradeCount() const;
    void SetRocketRadiusUpgradeCount(int v);
    int BulletDamageUpgradeCount() const;
    void SetBulletDamageUpgradeCount(int v);
    int RocketSpeedUpgradeCount() const;
    void SetRocketSpeedUpgradeCount(int v);
    int CurrentWaveMain() const;
    void SetCurrentWaveMain(int v);
    int CurrentWave() const;
    void SetCurrentWave(int v);
    int MissileSpeedUpgradeCount() const;
    void SetMissileSpeedUpgradeCount(int v);
    int RocketsUpgradeCount() const;
    void SetRocketsUpgradeCount(int v);
    int MissileUpgradeCount() const;
    void SetMissileUpgradeCount(int v);
    int SupplyDrops() const;
    void SetSupplyDrops(int v);
    int ArmorUpgradeCount() const;
    void SetArmorUpgradeCount(int v);
    bool Tutorial() const;
    void SetTutorial(bool v);
    int ControlScheme() const;
    void SetControlScheme(int v);
    int ScopeUpgradeCount() const;
    void SetScopeUpgradeCount(int v);
    int HeadShots() const;
    void SetHeadShots(int v);
    bool KillParaAir() const;
    void SetKillParaAir(bool v);
    bool Destroy2Armor() const;
    void SetDestroy2Armor(bool v);
    bool Destroy3Armor() const;
    void SetDestroy3Armor(bool v);
    bool Destroy5Soldiers() const;
    void SetDestroy5Soldiers(bool v);
    bool DestroyAttHeliWithRocket() const;
    void SetDestroyAttHeliWithRocket(bool v);
    bool DestroyPlaneWithRocket() const;
    void SetDestroyPlaneWithRocket(bool v);
    int SoldiersKilled() const;
    void SetSoldiersKilled(int v);

private:
    SaveStore& store() const;
    // Reads of keys that initialisation always writes: a missing key can only mean the save
    // was deleted while running, so it answers the first-launch value (and says so once).
    int StoredInt(std::string_view key, int firstLaunch) const;
    bool StoredBool(std::string_view key, bool firstLaunch) const;
    void Save(std::string_view key, int v);
    void Save(std::string_view key, float v);
    void Save(std::string_view key, bool v);

    static inline ClassWide<PlayerStats*> instance_{nullptr};

    int enemyLevel = 0;
    int rocketsCapacity = 0;
    int missilesCapacity = 0;
    float armorLevel = 0.0f;
    float healthRegenLevel = 0.0f;
    int healthRegenUpgradeCount = 0;
    int fireRate = 0;
    int ammoCapacity = 0;
    int rocketRadius = 0;
    int bulletDamage = 0;
    int rocketSpeed = 0;
    int scope = 0;
    int radar = 0;
    int cash = 0;
    int missileSpeed = 0;
    int fireRateUpgradeCount = 0;
    int ammoCapacityUpgradeCount = 0;
    int rocketRadiusUpgradeCount = 0;
    int bulletDamageUpgradeCount = 0;
    int rocketSpeedUpgradeCount = 0;
    int currentWaveMain = 0;
    int currentWave = 0;
    int missileSpeedUpgradeCount = 0;
    int rocketsUpgradeCount = 0;
    int missileUpgradeCount = 0;
    int supplyDrops = 0;
    int armorUpgradeCount = 0;
    bool tutorial = false;
    int controlScheme = 0;
    int scopeUpgradeCount = 0;
    int headShots = 0;
    bool killParaAir = false;
    bool destroy2Armor = false;
    bool destroy3Armor = false;
    bool destroy5Soldiers = false;
    bool destroyAttHeliWithRocket = false;
    bool destroyPlaneWithRocket = false;
    int soldiersKilled = 0;
};

}  // namespace gp
