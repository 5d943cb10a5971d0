#pragma once

#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gp {

class PlayerStats;
class SaveStore;

// How a record's getter answers. Store: the key must exist, since a first launch writes it.
// StoreElseField: the stored value, or the in-memory field while the key is absent.
enum class SavedRead { Store, StoreElseField };

// One saved value of the record: its key, its field and what a first launch writes.
template <class T>
struct SavedKey {
    std::string_view key;
    const char* fieldName;  // in scene data
    T PlayerStats::*field;
    SavedRead read;
    std::optional<T> firstLaunch;  // none: a first launch leaves the key absent
    // Where a first launch checks and writes, when that is not `key`.
    std::string_view firstLaunchKey = {};

    constexpr std::string_view KeyAtFirstLaunch() const {
        return firstLaunchKey.empty() ? key : firstLaunchKey;
    }
};
using AnySavedKey = std::variant<SavedKey<int>, SavedKey<float>, SavedKey<bool>>;

// The rows of the record's table, one builder per way of reading.
template <class T>
constexpr AnySavedKey StoreKey(std::string_view key, const char* fieldName, T PlayerStats::*field,
                               std::type_identity_t<T> firstLaunch) {
    return SavedKey<T>{key, fieldName, field, SavedRead::Store, firstLaunch};
}
template <class T>
constexpr AnySavedKey StoreElseFieldKey(std::string_view key, const char* fieldName, T PlayerStats::*field,
                                        std::type_identity_t<std::optional<T>> firstLaunch,
                                        std::string_view firstLaunchKey = {}) {
    return SavedKey<T>{key, fieldName, field, SavedRead::StoreElseField, firstLaunch, firstLaunchKey};
}

// The value type of a field of the record.
template <class Field>
struct SavedTypeOf;
template <class T>
struct SavedTypeOf<T PlayerStats::*> {
    using type = T;
};
template <class Field>
using SavedType = typename SavedTypeOf<Field>::type;

// The stored values of ControlScheme.
constexpr int kGyroscopeScheme = 0;
constexpr int kAccelerometerScheme = 1;

// The one record of everything the player keeps between launches. Every property goes
// straight to the save store: a set is written at once and a get reads the store, so the
// store, not this object, is the authority. Each key is described once, in `kKeys`.
class PlayerStats : public Component {
  public:
    // The live record; set by the first record that wakes, kept across scene loads.
    static PlayerStats* Instance() { return instance_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void describe(Fields& f);

    // Writes the first-launch value of every key that the store lacks, and loads the rest;
    // clearing the save runs it again.
    void PopulateValues();

    int EnemyLevel() const { return Get<&PlayerStats::enemyLevel>(); }
    void SetEnemyLevel(int v) { Set<&PlayerStats::enemyLevel>(v); }
    int RocketsCapacity() const { return Get<&PlayerStats::rocketsCapacity>(); }
    void SetRocketsCapacity(int v) { Set<&PlayerStats::rocketsCapacity>(v); }
    int MissilesCapacity() const { return Get<&PlayerStats::missilesCapacity>(); }
    void SetMissilesCapacity(int v) { Set<&PlayerStats::missilesCapacity>(v); }
    float ArmorLevel() const { return Get<&PlayerStats::armorLevel>(); }
    void SetArmorLevel(float v) { Set<&PlayerStats::armorLevel>(v); }
    float HealthRegenLevel() const { return Get<&PlayerStats::healthRegenLevel>(); }
    void SetHealthRegenLevel(float v) { Set<&PlayerStats::healthRegenLevel>(v); }
    int HealthRegenUpgradeCount() const { return Get<&PlayerStats::healthRegenUpgradeCount>(); }
    void SetHealthRegenUpgradeCount(int v) { Set<&PlayerStats::healthRegenUpgradeCount>(v); }
    int FireRate() const { return Get<&PlayerStats::fireRate>(); }
    void SetFireRate(int v) { Set<&PlayerStats::fireRate>(v); }
    int AmmoCapacity() const { return Get<&PlayerStats::ammoCapacity>(); }
    void SetAmmoCapacity(int v) { Set<&PlayerStats::ammoCapacity>(v); }
    int RocketRadius() const { return Get<&PlayerStats::rocketRadius>(); }
    void SetRocketRadius(int v) { Set<&PlayerStats::rocketRadius>(v); }
    int BulletDamage() const { return Get<&PlayerStats::bulletDamage>(); }
    void SetBulletDamage(int v) { Set<&PlayerStats::bulletDamage>(v); }
    int RocketSpeed() const { return Get<&PlayerStats::rocketSpeed>(); }
    void SetRocketSpeed(int v) { Set<&PlayerStats::rocketSpeed>(v); }
    int Scope() const { return Get<&PlayerStats::scope>(); }
    void SetScope(int v) { Set<&PlayerStats::scope>(v); }
    int Radar() const { return Get<&PlayerStats::radar>(); }
    void SetRadar(int v) { Set<&PlayerStats::radar>(v); }
    int Cash() const { return Get<&PlayerStats::cash>(); }
    void SetCash(int v) { Set<&PlayerStats::cash>(v); }
    int MissileSpeed() const { return Get<&PlayerStats::missileSpeed>(); }
    void SetMissileSpeed(int v) { Set<&PlayerStats::missileSpeed>(v); }
    int FireRateUpgradeCount() const { return Get<&PlayerStats::fireRateUpgradeCount>(); }
    void SetFireRateUpgradeCount(int v) { Set<&PlayerStats::fireRateUpgradeCount>(v); }
    int AmmoCapacityUpgradeCount() const { return Get<&PlayerStats::ammoCapacityUpgradeCount>(); }
    void SetAmmoCapacityUpgradeCount(int v) { Set<&PlayerStats::ammoCapacityUpgradeCount>(v); }
    int RocketRadiusUpgradeCount() const { return Get<&PlayerStats::rocketRadiusUpgradeCount>(); }
    void SetRocketRadiusUpgradeCount(int v) { Set<&PlayerStats::rocketRadiusUpgradeCount>(v); }
    int BulletDamageUpgradeCount() const { return Get<&PlayerStats::bulletDamageUpgradeCount>(); }
    void SetBulletDamageUpgradeCount(int v) { Set<&PlayerStats::bulletDamageUpgradeCount>(v); }
    int RocketSpeedUpgradeCount() const { return Get<&PlayerStats::rocketSpeedUpgradeCount>(); }
    void SetRocketSpeedUpgradeCount(int v) { Set<&PlayerStats::rocketSpeedUpgradeCount>(v); }
    int CurrentWaveMain() const { return Get<&PlayerStats::currentWaveMain>(); }
    void SetCurrentWaveMain(int v) { Set<&PlayerStats::currentWaveMain>(v); }
    int CurrentWave() const { return Get<&PlayerStats::currentWave>(); }
    void SetCurrentWave(int v) { Set<&PlayerStats::currentWave>(v); }
    int MissileSpeedUpgradeCount() const { return Get<&PlayerStats::missileSpeedUpgradeCount>(); }
    void SetMissileSpeedUpgradeCount(int v) { Set<&PlayerStats::missileSpeedUpgradeCount>(v); }
    int RocketsUpgradeCount() const { return Get<&PlayerStats::rocketsUpgradeCount>(); }
    void SetRocketsUpgradeCount(int v) { Set<&PlayerStats::rocketsUpgradeCount>(v); }
    int MissileUpgradeCount() const { return Get<&PlayerStats::missileUpgradeCount>(); }
    void SetMissileUpgradeCount(int v) { Set<&PlayerStats::missileUpgradeCount>(v); }
    int SupplyDrops() const { return Get<&PlayerStats::supplyDrops>(); }
    void SetSupplyDrops(int v) { Set<&PlayerStats::supplyDrops>(v); }
    int ArmorUpgradeCount() const { return Get<&PlayerStats::armorUpgradeCount>(); }
    void SetArmorUpgradeCount(int v) { Set<&PlayerStats::armorUpgradeCount>(v); }
    bool Tutorial() const { return Get<&PlayerStats::tutorial>(); }
    void SetTutorial(bool v) { Set<&PlayerStats::tutorial>(v); }
    int ControlScheme() const { return Get<&PlayerStats::controlScheme>(); }
    void SetControlScheme(int v) { Set<&PlayerStats::controlScheme>(v); }
    bool OnAccelerometer() const { return ControlScheme() == kAccelerometerScheme; }
    int ScopeUpgradeCount() const { return Get<&PlayerStats::scopeUpgradeCount>(); }
    void SetScopeUpgradeCount(int v) { Set<&PlayerStats::scopeUpgradeCount>(v); }
    int HeadShots() const { return Get<&PlayerStats::headShots>(); }
    void SetHeadShots(int v) { Set<&PlayerStats::headShots>(v); }
    bool KillParaAir() const { return Get<&PlayerStats::killParaAir>(); }
    void SetKillParaAir(bool v) { Set<&PlayerStats::killParaAir>(v); }
    bool Destroy2Armor() const { return Get<&PlayerStats::destroy2Armor>(); }
    void SetDestroy2Armor(bool v) { Set<&PlayerStats::destroy2Armor>(v); }
    bool Destroy3Armor() const { return Get<&PlayerStats::destroy3Armor>(); }
    void SetDestroy3Armor(bool v) { Set<&PlayerStats::destroy3Armor>(v); }
    bool Destroy5Soldiers() const { return Get<&PlayerStats::destroy5Soldiers>(); }
    void SetDestroy5Soldiers(bool v) { Set<&PlayerStats::destroy5Soldiers>(v); }
    bool DestroyAttHeliWithRocket() const { return Get<&PlayerStats::destroyAttHeliWithRocket>(); }
    void SetDestroyAttHeliWithRocket(bool v) { Set<&PlayerStats::destroyAttHeliWithRocket>(v); }
    bool DestroyPlaneWithRocket() const { return Get<&PlayerStats::destroyPlaneWithRocket>(); }
    void SetDestroyPlaneWithRocket(bool v) { Set<&PlayerStats::destroyPlaneWithRocket>(v); }
    int SoldiersKilled() const { return Get<&PlayerStats::soldiersKilled>(); }
    void SetSoldiersKilled(int v) { Set<&PlayerStats::soldiersKilled>(v); }
    int BulletSpeed() const { return Get<&PlayerStats::bulletSpeed>(); }  // units per second
    void SetBulletSpeed(int v) { Set<&PlayerStats::bulletSpeed>(v); }
    int BulletSpeedUpgradeCount() const { return Get<&PlayerStats::bulletSpeedUpgradeCount>(); }
    void SetBulletSpeedUpgradeCount(int v) { Set<&PlayerStats::bulletSpeedUpgradeCount>(v); }

  private:
    // Logs one line for each stored value that lies outside what the game plays with. The
    // value is kept: its readers play on with it (the shop refuses a purchase that negative
    // cash cannot pay, an unknown sight fits none) and the next purchase or battle mends it.
    void ReportValuesOutOfRange() const;
    template <class T>
    static consteval SavedKey<T> KeyOf(T PlayerStats::*field) {
        // holds_alternative and get rather than get_if: the sanitizers' null checks on a
        // pointer keep get_if out of constant evaluation.
        for (const AnySavedKey& k : kKeys)
            if (std::holds_alternative<SavedKey<T>>(k) && std::get<SavedKey<T>>(k).field == field)
                return std::get<SavedKey<T>>(k);
        throw std::logic_error("every field of the record has its row in kKeys");
    }
    template <auto field>
    SavedType<decltype(field)> Get() const {
        return Load(KeyOf(field));
    }
    template <auto field, class T>
    void Set(T v) {
        Save(KeyOf(field), v);
    }
    template <class T>
    T Load(const SavedKey<T>& k) const;
    template <class T>
    void Save(const SavedKey<T>& k, T v);
    SaveStore& store() const;

    static inline ClassWide<PlayerStats*> instance_{nullptr};
    // Each row's field as the scene set it: what a key without a first-launch value answers
    // again once the save has been cleared.
    std::vector<std::variant<int, float, bool>> sceneValues_;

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
    int bulletSpeed = 0;
    int bulletSpeedUpgradeCount = 0;

    // Every saved value once, in the order a first launch writes them. The scene's value
    // matters only for the keys that a first launch leaves absent.
    // clang-format off
    static constexpr AnySavedKey kKeys[] = {
        //                 key                         in scene data               field                                    first launch
        StoreElseFieldKey( "Scope",                    "scope",                    &PlayerStats::scope,                     0),
        StoreKey(          "EnemyLevel",               "enemyLevel",               &PlayerStats::enemyLevel,                1),
        StoreKey(          "RocketsCapacity",          "rocketsCapacity",          &PlayerStats::rocketsCapacity,           5),
        StoreKey(          "MissilesCapacity",         "missilesCapacity",         &PlayerStats::missilesCapacity,          5),
        StoreElseFieldKey( "ArmorLevel",               "armorLevel",               &PlayerStats::armorLevel,                1.0f),
        StoreElseFieldKey( "HealthRegenLevel",         "healthRegenLevel",         &PlayerStats::healthRegenLevel,          {}),
        StoreElseFieldKey( "HealthRegenUpgradeCount",  "healthRegenUpgradeCount",  &PlayerStats::healthRegenUpgradeCount,   0),
        StoreElseFieldKey( "FireRate",                 "fireRate",                 &PlayerStats::fireRate,                  8),
        StoreElseFieldKey( "FireRateUpgradeCount",     "fireRateUpgradeCount",     &PlayerStats::fireRateUpgradeCount,      0),
        StoreElseFieldKey( "RocketsUpgradeCount",      "rocketsUpgradeCount",      &PlayerStats::rocketsUpgradeCount,       0),
        StoreElseFieldKey( "MissileUpgradeCount",      "missileUpgradeCount",      &PlayerStats::missileUpgradeCount,       0),
        StoreElseFieldKey( "AmmoCapacity",             "ammoCapacity",             &PlayerStats::ammoCapacity,              100),
        StoreElseFieldKey( "AmmoCapacityUpgradeCount", "ammoCapacityUpgradeCount", &PlayerStats::ammoCapacityUpgradeCount,  0),
        StoreElseFieldKey( "RocketRadius",             "rocketRadius",             &PlayerStats::rocketRadius,              6),
        StoreElseFieldKey( "RocketRadiusUpgradeCount", "rocketRadiusUpgradeCount", &PlayerStats::rocketRadiusUpgradeCount,  0),
        StoreElseFieldKey( "BulletDamage",             "bulletDamage",             &PlayerStats::bulletDamage,              2),
        StoreElseFieldKey( "BulletDamageUpgradeCount", "bulletDamageUpgradeCount", &PlayerStats::bulletDamageUpgradeCount,  0),
        StoreElseFieldKey( "RocketSpeed",              "rocketSpeed",              &PlayerStats::rocketSpeed,               20),
        StoreElseFieldKey( "RocketSpeedUpgradeCount",  "rocketSpeedUpgradeCount",  &PlayerStats::rocketSpeedUpgradeCount,   0),
        StoreKey(          "Cash",                     "cash",                     &PlayerStats::cash,                      1000),
        StoreElseFieldKey( "CurrentWaveMain",          "currentWaveMain",          &PlayerStats::currentWaveMain,           0),
        StoreElseFieldKey( "CurrentWave",              "currentWave",              &PlayerStats::currentWave,               0),
        StoreKey(          "MissileSpeed",             "missileSpeed",             &PlayerStats::missileSpeed,              100),
        // Saved files keep the count under the lower-case key; a first launch only ever writes
        // a zero under the capital one.
        StoreElseFieldKey( "missileSpeedUpgradeCount", "missileSpeedUpgradeCount", &PlayerStats::missileSpeedUpgradeCount, 0,
                           /* a first launch writes */ "MissileSpeedUpgradeCount"),
        StoreElseFieldKey( "SupplyDrops",              "supplyDrops",              &PlayerStats::supplyDrops,               0),
        StoreElseFieldKey( "ArmorUpgradeCount",        "armorUpgradeCount",        &PlayerStats::armorUpgradeCount,         0),
        StoreElseFieldKey( "ScopeUpgradeCount",        "scopeUpgradeCount",        &PlayerStats::scopeUpgradeCount,         0),
        StoreKey(          "Radar",                    "radar",                    &PlayerStats::radar,                     0),
        StoreElseFieldKey( "Tutorial",                 "tutorial",                 &PlayerStats::tutorial,                  true),
        StoreElseFieldKey( "ControlScheme",            "controlScheme",            &PlayerStats::controlScheme,             {}),
        StoreKey(          "HeadShots",                "headShots",                &PlayerStats::headShots,                 0),
        StoreKey(          "KillParaAir",              "killParaAir",              &PlayerStats::killParaAir,               false),
        StoreKey(          "Destroy2Armor",            "destroy2Armor",            &PlayerStats::destroy2Armor,             false),
        StoreKey(          "Destroy3Armor",            "destroy3Armor",            &PlayerStats::destroy3Armor,             false),
        StoreKey(          "Destroy5Soldiers",         "destroy5Soldiers",         &PlayerStats::destroy5Soldiers,          false),
        StoreKey(          "DestroyAttHeliWithRocket", "destroyAttHeliWithRocket", &PlayerStats::destroyAttHeliWithRocket,  false),
        StoreKey(          "DestroyPlaneWithRocket",   "destroyPlaneWithRocket",   &PlayerStats::destroyPlaneWithRocket,    false),
        StoreKey(          "SoldiersKilled",           "soldiersKilled",           &PlayerStats::soldiersKilled,            0),
        StoreElseFieldKey( "BulletSpeed",              "bulletSpeed",              &PlayerStats::bulletSpeed,               400),
        StoreElseFieldKey( "BulletSpeedUpgradeCount",  "bulletSpeedUpgradeCount",  &PlayerStats::bulletSpeedUpgradeCount,   0),
    };
    // clang-format on
};

}  // namespace gp
