/*
 * Declares the call that registers the progress record's component type.
 */
#pragma once

namespace gp {
void RegisterProgressTypes();
}
