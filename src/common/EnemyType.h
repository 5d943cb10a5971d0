/*
 * Numbers the unit kinds and pairs each with its text name in a single table, from which both the
 * count and the name lookup are derived.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#include "platform/data/Fields.h"

namespace gp {

// The kinds of path-driven enemy units.
enum class EnemyType : std::int32_t {
    Pickup = 0,
    Apc = 1,
    ApcTransport = 2,
    Tank = 3,
    AttackHeli = 4,
    JetFighter = 5,
    JetFighter2 = 6,
    TransportHeli = 7,
    PlaneTransport = 8,
    Troops = 9,
    CargoPlane = 10,
    ScoutHeli = 11,
    ApcTank = 12,
};

// A new kind needs a row here as well as an enumerator: without it the count stays at 13 and the
// lookup misses it.
template <>
struct EnumNames<EnemyType> {
    static constexpr std::pair<EnemyType, const char*> values[] = {
        {EnemyType::Pickup, "Pickup"},
        {EnemyType::Apc, "Apc"},
        {EnemyType::ApcTransport, "ApcTransport"},
        {EnemyType::Tank, "Tank"},
        {EnemyType::AttackHeli, "AttackHeli"},
        {EnemyType::JetFighter, "JetFighter"},
        {EnemyType::JetFighter2, "JetFighter2"},
        {EnemyType::TransportHeli, "TransportHeli"},
        {EnemyType::PlaneTransport, "PlaneTransport"},
        {EnemyType::Troops, "Troops"},
        {EnemyType::CargoPlane, "CargoPlane"},
        {EnemyType::ScoutHeli, "ScoutHeli"},
        {EnemyType::ApcTank, "ApcTank"},
    };
};

inline constexpr std::size_t kEnemyTypeCount = std::size(EnumNames<EnemyType>::values);

inline const char* EnemyTypeName(EnemyType type) {
    // A linear search by value, so the order of the rows does not matter; a number with no row,
    // such as 13, gives "?".
    for (const auto& [value, name] : EnumNames<EnemyType>::values)
        if (value == type) return name;
    return "?";
}

}  // namespace gp
