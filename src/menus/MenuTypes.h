/*
 * Declares the single call that registers the menu component types.
 */
#pragma once

namespace gp {
void RegisterMenuTypes();
}
