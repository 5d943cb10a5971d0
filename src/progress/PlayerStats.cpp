/*
 * Keeps one live record of the player's values and moves them between its fields and the save
 * store. The rows of kKeys drive it: each ties a store key to a field, so loops over the rows take
 * the place of code for single values. Awake notes the scene's values and settles which instance
 * is live; Start then fills the fields from the store and logs values out of range. After that,
 * Load answers from the store and Save writes field and store together.
 */
#include "progress/PlayerStats.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/store/SaveStore.h"

namespace gp {

namespace {

// Picks the getter by the exact type at compile time, so an int key is never read through the
// float getter.
template <class T>
T StoreGet(const SaveStore& s, std::string_view key, T fallback) {
    if constexpr (std::is_same_v<T, int>) return s.GetInt(key, fallback);
    if constexpr (std::is_same_v<T, float>) return s.GetFloat(key, fallback);
    if constexpr (std::is_same_v<T, bool>) return s.GetBool(key, fallback);
}

// A new value type needs a branch here and in StoreGet; without one this compiles and stores
// nothing.
template <class T>
void StoreSet(SaveStore& s, std::string_view key, T v) {
    if constexpr (std::is_same_v<T, int>) s.SetInt(key, v);
    if constexpr (std::is_same_v<T, float>) s.SetFloat(key, v);
    if constexpr (std::is_same_v<T, bool>) s.SetBool(key, v);
}

// No key, scene name or field twice: a copied row would quietly shadow another.
template <std::size_t N>
consteval bool EachOnce(const AnySavedKey (&keys)[N]) {
    // Chooses what to compare: 0 the key, 1 the field name, 2 the first-launch key. Like is
    // compared only with like, so one row's key may equal another row's field name.
    auto part = [](const AnySavedKey& k, int which) {
        return std::visit(
            [which](const auto& row) {
                return which == 0   ? row.key
                       : which == 1 ? std::string_view(row.fieldName)
                                    : row.KeyAtFirstLaunch();
            },
            k);
    };
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            for (int which = 0; which < 3; ++which)
                if (part(keys[i], which) == part(keys[j], which)) return false;
    return true;
}

// What the game plays with. Every number of the record is 0 or more, and a few have an upper
// limit too; the campaign's position is checked against the campaign where it is read.
struct Range {
    std::string_view key;
    double min;
    double max;
};
constexpr double kNoLimit = std::numeric_limits<double>::infinity();
// Both ends are allowed values.
constexpr Range kNarrowRanges[] = {
    {"Scope", 0, 3}, {"EnemyLevel", 1, 3}, {"Radar", 0, 1}, {"ControlScheme", 0, 1}, {"ArmorLevel", 0, 1},
};
constexpr std::string_view kCheckedByTheCampaign[] = {"CurrentWave", "CurrentWaveMain"};

// Nothing returned means that the key is not checked here. Scope gives 0 to 3, and a key in
// neither table gives 0 with no upper limit.
std::optional<Range> RangeOf(std::string_view key) {
    for (std::string_view campaign : kCheckedByTheCampaign)
        if (key == campaign) return std::nullopt;
    for (const Range& r : kNarrowRanges)
        if (r.key == key) return r;
    return Range{key, 0, kNoLimit};
}

template <class T>
std::string Number(T v) {
    // Room enough for the shortest form of an int, float or double; a limit of 3.0 prints as 3.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);  // shortest round-trip
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

}  // namespace

void PlayerStats::Awake() {
    // Taken before Start overwrites the fields, in the order of kKeys; PopulateValues finds each
    // value again by its row number.
    for (const AnySavedKey& key : kKeys)
        std::visit([&](const auto& k) { sceneValues_.emplace_back(this->*k.field); }, key);
    if (instance_ == nullptr) {
        instance_ = this;
        DontDestroyOnLoad(gameObject());
    } else if (instance_ != this) {
        // A scene that carries its own copy never replaces the live record.
        Destroy(gameObject());
    }
}

// A copy that is not the live record leaves the store alone. Filling comes before the check, so
// the check also covers what a first launch has just written.
void PlayerStats::Start() {
    if (instance_ != this) return;
    PopulateValues();
    ReportValuesOutOfRange();
}

void PlayerStats::OnDestroy() {
    // A discarded copy must not clear the pointer to the live record.
    if (instance_ == this) instance_ = nullptr;
}

void PlayerStats::describe(Fields& f) {
    for (const AnySavedKey& key : kKeys)
        std::visit([&](const auto& k) { f(k.fieldName, this->*k.field); }, key);
}

void PlayerStats::PopulateValues() {
    static_assert(EachOnce(kKeys), "every key of the record has one row");
    SaveStore& s = store();
    std::size_t row = 0;
    for (const AnySavedKey& key : kKeys)
        std::visit(
            [&](const auto& k) {
                auto& field = this->*k.field;
                // Counted before either branch can return, so that the index keeps step with
                // kKeys.
                const auto& sceneValue = sceneValues_[row++];
                if (!k.firstLaunch) {
                    // After a cleared save the field answers again, as at a first launch.
                    if (!s.HasKey(k.key))
                        field = std::get<std::remove_reference_t<decltype(field)>>(sceneValue);
                    return;
                }
                const std::string_view name = k.KeyAtFirstLaunch();
                // A stored value wins over the first-launch one; a missing key sets the field and
                // the store to the same value.
                if (s.HasKey(name)) {
                    field = StoreGet(s, name, field);
                } else {
                    field = *k.firstLaunch;
                    StoreSet(s, name, field);
                }
            },
            key);
}

// Only warns and changes nothing. A return inside the lambda just moves on to the next row.
void PlayerStats::ReportValuesOutOfRange() const {
    const SaveStore& s = store();
    for (const AnySavedKey& key : kKeys)
        std::visit(
            [&](const auto& k) {
                using T = std::remove_cvref_t<decltype(this->*k.field)>;
                if constexpr (!std::is_same_v<T, bool>) {
                    const std::optional<Range> range = RangeOf(k.key);
                    // A missing key is skipped, so the empty default in the next read is not
                    // reported as a stored value.
                    if (!range || !s.HasKey(k.key)) return;
                    const T v = StoreGet(s, k.key, T{});
                    // Written so that a stored NaN is outside too.
                    if (static_cast<double>(v) >= range->min && static_cast<double>(v) <= range->max) return;
                    // A Scope of 5 is reported with "expected 0 to 3", a negative value without an
                    // upper limit with "expected 0 or more".
                    const std::string expected = range->max == kNoLimit
                                                     ? Number(range->min) + " or more"
                                                     : Number(range->min) + " to " + Number(range->max);
                    Debug::LogWarning(s.Path().string() + ": \"" + std::string(k.key) + "\" holds " +
                                      Number(v) + "; expected " + expected + "; kept as it is");
                }
            },
            key);
}

SaveStore& PlayerStats::store() const {
    return world().saveStore();
}

template <class T>
T PlayerStats::Load(const SavedKey<T>& k) const {
    const SaveStore& s = store();
    // For this kind a missing key is normal, and the field's current value is the answer.
    if (k.read == SavedRead::StoreElseField) return StoreGet(s, k.key, this->*k.field);
    // A first launch writes every key of this kind, so a missing one means the save was
    // deleted while running: answer the first-launch value, and say so once.
    if (s.HasKey(k.key)) return StoreGet(s, k.key, T{});
    Debug::LogOnce("PlayerStats missing " + std::string(k.key),
                   "save key \"" + std::string(k.key) + "\" is missing; using its first-launch value");
    // Rows of the other kind must therefore have a first-launch value, as it is read here without
    // a check.
    return *k.firstLaunch;
}

// Sets the field as well, so code that reads it directly sees the same value as the store.
template <class T>
void PlayerStats::Save(const SavedKey<T>& k, T v) {
    this->*k.field = v;
    StoreSet(store(), k.key, v);
}

// The template bodies are in this source file, so other files can link only against the types
// instantiated here.
template int PlayerStats::Load(const SavedKey<int>&) const;
template float PlayerStats::Load(const SavedKey<float>&) const;
template bool PlayerStats::Load(const SavedKey<bool>&) const;
template void PlayerStats::Save(const SavedKey<int>&, int);
template void PlayerStats::Save(const SavedKey<float>&, float);
template void PlayerStats::Save(const SavedKey<bool>&, bool);

}  // namespace gp
