#include "progress/PlayerStats.h"

#include <string>
#include <variant>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/store/SaveStore.h"

namespace gp {

void PlayerStats::Awake() {
    if (instance_ == nullptr) {
        instance_ = this;
        DontDestroyOnLoad(gameObject());
    } else if (instance_ != this) {
        // A scene that carries its own copy never replaces the live record.
        Destroy(gameObject());
    }
}

void PlayerStats::Start() {
    if (instance_ == this) PopulateValues();
}

void PlayerStats::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

SaveStore& PlayerStats::store() const {
    return world().saveStore();
}

int PlayerStats::StoredInt(std::string_view key, int firstLaunch) const {
    if (store().HasKey(key)) return store().GetInt(key);
    Debug::LogOnce("PlayerStats missing " + std::string(key),
                   "save key \"" + std::string(key) + "\" is missing; using its first-launch value");
    return firstLaunch;
}

bool PlayerStats::StoredBool(std::string_view key, bool firstLaunch) const {
    if (store().HasKey(key)) return store().GetBool(key);
    Debug::LogOnce("PlayerStats missing " + std::string(key),
                   "save key \"" + std::string(key) + "\" is missing; using its first-launch value");
    return firstLaunch;
}

void PlayerStats::Save(std::string_view key, int v) {
    store().SetInt(key, v);
}
void PlayerStats::Save(std::string_view key, float v) {
    store().SetFloat(key, v);
}
void PlayerStats::Save(std::string_view key, bool v) {
    store().SetBool(key, v);
}

void PlayerStats::PopulateValues() {
    struct Key {
        const char* key;
        std::variant<int*, float*, bool*> field;
        std::variant<int, float, bool> firstLaunch;
    };
    // In this order. "HealthRegenLevel", "ControlScheme" and the lower-case
    // "missileSpeedUpgradeCount" are left alone: their getters answer the field until set.
    const Key keys[] = {
        {"Scope", &scope, 0},
        {"EnemyLevel", &enemyLevel, 1},
        {"RocketsCapacity", &rocketsCapacity, 5},
        {"MissilesCapacity", &missilesCapacity, 5},
        {"ArmorLevel", &armorLevel, 1.0f},
        {"HealthRegenUpgradeCount", &healthRegenUpgradeCount, 0},
        {"FireRate", &fireRate, 8},
        {"FireRateUpgradeCount", &fireRateUpgradeCount, 0},
        {"RocketsUpgradeCount", &rocketsUpgradeCount, 0},
        {"MissileUpgradeCount", &missileUpgradeCount, 0},
        {"AmmoCapacity", &ammoCapacity, 100},
        {"AmmoCapacityUpgradeCount", &ammoCapacityUpgradeCount, 0},
        {"RocketRadius", &rocketRadius, 6},
        {"RocketRadiusUpgradeCount", &rocketRadiusUpgradeCount, 0},
        {"BulletDamage", &bulletDamage, 2},
        {"BulletDamageUpgradeCount", &bulletDamageUpgradeCount, 0},
        {"RocketSpeed", &rocketSpeed, 20},
        {"RocketSpeedUpgradeCount", &rocketSpeedUpgradeCount, 0},
        {"Cash", &cash, 1000},
        {"CurrentWaveMain", &currentWaveMain, 0},
        {"CurrentWave", &currentWave, 0},
        {"MissileSpeed", &missileSpeed, 100},
        {"MissileSpeedUpgradeCount", &missileSpeedUpgradeCount, 0},
        {"SupplyDrops", &supplyDrops, 0},
        {"ArmorUpgradeCount", &armorUpgradeCount, 0},
        {"ScopeUpgradeCount", &scopeUpgradeCount, 0},
        {"Radar", &radar, 0},
        {"Tutorial", &tutorial, true},
        {"HeadShots", &headShots, 0},
        {"KillParaAir", &killParaAir, false},
        {"Destroy2Armor", &destroy2Armor, false},
        {"Destroy3Armor", &destroy3Armor, false},
        {"Destroy5Soldiers", &destroy5Soldiers, false},
        {"DestroyAttHeliWithRocket", &destroyAttHeliWithRocket, false},
        {"DestroyPlaneWithRocket", &destroyPlaneWithRocket, false},
        {"SoldiersKilled", &soldiersKilled, 0},
    };
    SaveStore& s = store();
    for (const Key& k : keys) {
        const bool present = s.HasKey(k.key);
        std::visit(
            [&](auto* field) {
                using T = std::remove_pointer_t<decltype(field)>;
                if (present) {
                    if constexpr (std::is_same_v<T, int>) *field = s.GetInt(k.key, *field);
                    if constexpr (std::is_same_v<T, float>) *field = s.GetFloat(k.key, *field);
                    if constexpr (std::is_same_v<T, bool>) *field = s.GetBool(k.key, *field);
                } else {
                    *field = std::get<T>(k.firstLaunch);
                    Save(k.key, *field);
                }
            },
            k.field);
    }
}

void PlayerStats::describe(Fields& f) {
    f("enemyLevel", enemyLevel);
    f("rocketsCapacity", rocketsCapacity);
    f("missilesCapacity", missilesCapacity);
    f("armorLevel", armorLevel);
    f("healthRegenLevel", healthRegenLevel);
    f("healthRegenUpgradeCount", healthRegenUpgradeCount);
    f("fireRate", fireRate);
    f("ammoCapacity", ammoCapacity);
    f("rocketRadius", rocketRadius);
    f("bulletDamage", bulletDamage);
    f("rocketSpeed", rocketSpeed);
    f("scope", scope);
    f("radar", radar);
    f("cash", cash);
    f("missileSpeed", missileSpeed);
    f("fireRateUpgradeCount", fireRateUpgradeCount);
    f("ammoCapacityUpgradeCount", ammoCapacityUpgradeCount);
    f("rocketRadiusUpgradeCount", rocketRadiusUpgradeCount);
    f("bulletDamageUpgradeCount", bulletDamageUpgradeCount);
    f("rocketSpeedUpgradeCount", rocketSpeedUpgradeCount);
    f("currentWaveMain", currentWaveMain);
    f("currentWave", currentWave);
    f("missileSpeedUpgradeCount", missileSpeedUpgradeCount);
    f("rocketsUpgradeCount", rocketsUpgradeCount);
    f("missileUpgradeCount", missileUpgradeCount);
    f("supplyDrops", supplyDrops);
    f("armorUpgradeCount", armorUpgradeCount);
    f("tutorial", tutorial);
    f("controlScheme", controlScheme);
    f("scopeUpgradeCount", scopeUpgradeCount);
    f("headShots", headShots);
    f("killParaAir", killParaAir);
    f("destroy2Armor", destroy2Armor);
    f("destroy3Armor", destroy3Armor);
    f("destroy5Soldiers", destroy5Soldiers);
    f("destroyAttHeliWithRocket", destroyAttHeliWithRocket);
    f("destroyPlaneWithRocket", destroyPlaneWithRocket);
    f("soldiersKilled", soldiersKilled);
}

int PlayerStats::EnemyLevel() const {
    return StoredInt("EnemyLevel", 1);
}
void PlayerStats::SetEnemyLevel(int v) {
    enemyLevel = v;
    Save("EnemyLevel", v);
}

int PlayerStats::RocketsCapacity() const {
    return StoredInt("RocketsCapacity", 5);
}
void PlayerStats::SetRocketsCapacity(int v) {
    rocketsCapacity = v;
    Save("RocketsCapacity", v);
}

int PlayerStats::MissilesCapacity() const {
    return StoredInt("MissilesCapacity", 5);
}
void PlayerStats::SetMissilesCapacity(int v) {
    missilesCapacity = v;
    Save("MissilesCapacity", v);
}

float PlayerStats::ArmorLevel() const {
    return store().GetFloat("ArmorLevel", armorLevel);
}
void PlayerStats::SetArmorLevel(float v) {
    armorLevel = v;
    Save("ArmorLevel", v);
}

float PlayerStats::HealthRegenLevel() const {
    return store().GetFloat("HealthRegenLevel", healthRegenLevel);
}
void PlayerStats::SetHealthRegenLevel(float v) {
    healthRegenLevel = v;
    Save("HealthRegenLevel", v);
}

int PlayerStats::HealthRegenUpgradeCount() const {
    return store().GetInt("HealthRegenUpgradeCount", healthRegenUpgradeCount);
}
void PlayerStats::SetHealthRegenUpgradeCount(int v) {
    healthRegenUpgradeCount = v;
    Save("HealthRegenUpgradeCount", v);
}

int PlayerStats::FireRate() const {
    return store().GetInt("FireRate", fireRate);
}
void PlayerStats::SetFireRate(int v) {
    fireRate = v;
    Save("FireRate", v);
}

int PlayerStats::AmmoCapacity() const {
    return store().GetInt("AmmoCapacity", ammoCapacity);
}
void PlayerStats::SetAmmoCapacity(int v) {
    ammoCapacity = v;
    Save("AmmoCapacity", v);
}

int PlayerStats::RocketRadius() const {
    return store().GetInt("RocketRadius", rocketRadius);
}
void PlayerStats::SetRocketRadius(int v) {
    rocketRadius = v;
    Save("RocketRadius", v);
}

int PlayerStats::BulletDamage() const {
    return store().GetInt("BulletDamage", bulletDamage);
}
void PlayerStats::SetBulletDamage(int v) {
    bulletDamage = v;
    Save("BulletDamage", v);
}

int PlayerStats::RocketSpeed() const {
    return store().GetInt("RocketSpeed", rocketSpeed);
}
void PlayerStats::SetRocketSpeed(int v) {
    rocketSpeed = v;
    Save("RocketSpeed", v);
}

int PlayerStats::Scope() const {
    return store().GetInt("Scope", scope);
}
void PlayerStats::SetScope(int v) {
    scope = v;
    Save("Scope", v);
}

int PlayerStats::Radar() const {
    return StoredInt("Radar", 0);
}
void PlayerStats::SetRadar(int v) {
    radar = v;
    Save("Radar", v);
}

int PlayerStats::Cash() const {
    return StoredInt("Cash", 1000);
}
void PlayerStats::SetCash(int v) {
    cash = v;
    Save("Cash", v);
}

int PlayerStats::MissileSpeed() const {
    return StoredInt("MissileSpeed", 100);
}
void PlayerStats::SetMissileSpeed(int v) {
    missileSpeed = v;
    Save("MissileSpeed", v);
}

int PlayerStats::FireRateUpgradeCount() const {
    return store().GetInt("FireRateUpgradeCount", fireRateUpgradeCount);
}
void PlayerStats::SetFireRateUpgradeCount(int v) {
    fireRateUpgradeCount = v;
    Save("FireRateUpgradeCount", v);
}

int PlayerStats::AmmoCapacityUpgradeCount() const {
    return store().GetInt("AmmoCapacityUpgradeCount", ammoCapacityUpgradeCount);
}
void PlayerStats::SetAmmoCapacityUpgradeCount(int v) {
    ammoCapacityUpgradeCount = v;
    Save("AmmoCapacityUpgradeCount", v);
}

int PlayerStats::RocketRadiusUpgradeCount() const {
    return store().GetInt("RocketRadiusUpgradeCount", rocketRadiusUpgradeCount);
}
void PlayerStats::SetRocketRadiusUpgradeCount(int v) {
    rocketRadiusUpgradeCount = v;
    Save("RocketRadiusUpgradeCount", v);
}

int PlayerStats::BulletDamageUpgradeCount() const {
    return store().GetInt("BulletDamageUpgradeCount", bulletDamageUpgradeCount);
}
void PlayerStats::SetBulletDamageUpgradeCount(int v) {
    bulletDamageUpgradeCount = v;
    Save("BulletDamageUpgradeCount", v);
}

int PlayerStats::RocketSpeedUpgradeCount() const {
    return store().GetInt("RocketSpeedUpgradeCount", rocketSpeedUpgradeCount);
}
void PlayerStats::SetRocketSpeedUpgradeCount(int v) {
    rocketSpeedUpgradeCount = v;
    Save("RocketSpeedUpgradeCount", v);
}

int PlayerStats::CurrentWaveMain() const {
    return store().GetInt("CurrentWaveMain", currentWaveMain);
}
void PlayerStats::SetCurrentWaveMain(int v) {
    currentWaveMain = v;
    Save("CurrentWaveMain", v);
}

int PlayerStats::CurrentWave() const {
    return store().GetInt("CurrentWave", currentWave);
}
void PlayerStats::SetCurrentWave(int v) {
    currentWave = v;
    Save("CurrentWave", v);
}

int PlayerStats::MissileSpeedUpgradeCount() const {
    return store().GetInt("missileSpeedUpgradeCount", missileSpeedUpgradeCount);
}
void PlayerStats::SetMissileSpeedUpgradeCount(int v) {
    missileSpeedUpgradeCount = v;
    Save("missileSpeedUpgradeCount", v);
}

int PlayerStats::RocketsUpgradeCount() const {
    return store().GetInt("RocketsUpgradeCount", rocketsUpgradeCount);
}
void PlayerStats::SetRocketsUpgradeCount(int v) {
    rocketsUpgradeCount = v;
    Save("RocketsUpgradeCount", v);
}

int PlayerStats::MissileUpgradeCount() const {
    return store().GetInt("MissileUpgradeCount", missileUpgradeCount);
}
void PlayerStats::SetMissileUpgradeCount(int v) {
    missileUpgradeCount = v;
    Save("MissileUpgradeCount", v);
}

int PlayerStats::SupplyDrops() const {
    return store().GetInt("SupplyDrops", supplyDrops);
}
void PlayerStats::SetSupplyDrops(int v) {
    supplyDrops = v;
    Save("SupplyDrops", v);
}

int PlayerStats::ArmorUpgradeCount() const {
    return store().GetInt("ArmorUpgradeCount", armorUpgradeCount);
}
void PlayerStats::SetArmorUpgradeCount(int v) {
    armorUpgradeCount = v;
    Save("ArmorUpgradeCount", v);
}

bool PlayerStats::Tutorial() const {
    return store().GetBool("Tutorial", tutorial);
}
void PlayerStats::SetTutorial(bool v) {
    tutorial = v;
    Save("Tutorial", v);
}

int PlayerStats::ControlScheme() const {
    return store().GetInt("ControlScheme", controlScheme);
}
void PlayerStats::SetControlScheme(int v) {
    controlScheme = v;
    Save("ControlScheme", v);
}

int PlayerStats::ScopeUpgradeCount() const {
    return store().GetInt("ScopeUpgradeCount", scopeUpgradeCount);
}
void PlayerStats::SetScopeUpgradeCount(int v) {
    scopeUpgradeCount = v;
    Save("ScopeUpgradeCount", v);
}

int PlayerStats::HeadShots() const {
    return StoredInt("HeadShots", 0);
}
void PlayerStats::SetHeadShots(int v) {
    headShots = v;
    Save("HeadShots", v);
}

bool PlayerStats::KillParaAir() const {
    return StoredBool("KillParaAir", false);
}
void PlayerStats::SetKillParaAir(bool v) {
    killParaAir = v;
    Save("KillParaAir", v);
}

bool PlayerStats::Destroy2Armor() const {
    return StoredBool("Destroy2Armor", false);
}
void PlayerStats::SetDestroy2Armor(bool v) {
    destroy2Armor = v;
    Save("Destroy2Armor", v);
}

bool PlayerStats::Destroy3Armor() const {
    return StoredBool("Destroy3Armor", false);
}
void PlayerStats::SetDestroy3Armor(bool v) {
    destroy3Armor = v;
    Save("Destroy3Armor", v);
}

bool PlayerStats::Destroy5Soldiers() const {
    return StoredBool("Destroy5Soldiers", false);
}
void PlayerStats::SetDestroy5Soldiers(bool v) {
    destroy5Soldiers = v;
    Save("Destroy5Soldiers", v);
}

bool PlayerStats::DestroyAttHeliWithRocket() const {
    return StoredBool("DestroyAttHeliWithRocket", false);
}
void PlayerStats::SetDestroyAttHeliWithRocket(bool v) {
    destroyAttHeliWithRocket = v;
    Save("DestroyAttHeliWithRocket", v);
}

bool PlayerStats::DestroyPlaneWithRocket() const {
    return StoredBool("DestroyPlaneWithRocket", false);
}
void PlayerStats::SetDestroyPlaneWithRocket(bool v) {
    destroyPlaneWithRocket = v;
    Save("DestroyPlaneWithRocket", v);
}

int PlayerStats::SoldiersKilled() const {
    return StoredInt("SoldiersKilled", 0);
}
void PlayerStats::SetSoldiersKilled(int v) {
    soldiersKilled = v;
    Save("SoldiersKilled", v);
}

}  // namespace gp
