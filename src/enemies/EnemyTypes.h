#pragma once

namespace gp {
// Registers the enemy units' component types.
void RegisterEnemyTypes();
}  // namespace gp
