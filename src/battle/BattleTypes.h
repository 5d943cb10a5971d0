#pragma once

namespace gp {
// Registers the battle's component types and the wave table asset kind.
void RegisterBattleTypes();
}  // namespace gp
