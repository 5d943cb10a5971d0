#pragma once

// Tags and layers that game code tests by name; the scenes use the same strings.
namespace gp::Tags {
inline constexpr const char* Player = "Player";
inline constexpr const char* GunArms = "GunArms";
inline constexpr const char* PlayerCanvas = "PlayerCanvas";
inline constexpr const char* SpawnManager = "SpawnManager";
inline constexpr const char* Soldier = "Soldier";
inline constexpr const char* Armor = "Armor";
inline constexpr const char* Tank2 = "Tank2";
inline constexpr const char* AirMech = "AirMech";
inline constexpr const char* EnemieHead = "EnemieHead";
inline constexpr const char* EnemieBody = "EnemieBody";
inline constexpr const char* SoldierMainCollider = "SoldierMainCollider";
inline constexpr const char* Metal = "Metal";
inline constexpr const char* Dirt = "Dirt";
inline constexpr const char* Concrete = "Concrete";
inline constexpr const char* Wood = "Wood";
inline constexpr const char* Blood = "Blood";
inline constexpr const char* SupplyCrateRockets = "SupplyCrateRockets";
inline constexpr const char* SupplyCrateMissiles = "SupplyCrateMissiles";
inline constexpr const char* Target = "Target";
}  // namespace gp::Tags

namespace gp::Layers {
// Where paratroopers and crates land.
inline constexpr int Ground = 18;
// The only layers a rocket's ground blast reaches.
inline constexpr int Soldier = 21;
inline constexpr int Vehicle = 23;
inline constexpr int Aircraft = 31;
}  // namespace gp::Layers
