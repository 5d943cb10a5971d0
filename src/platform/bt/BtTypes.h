#pragma once

namespace gp {

// Registers the behaviour-tree component, the tree asset loader and the tactical tasks.
void RegisterBtTypes();

}  // namespace gp
