#pragma once

namespace gp {

// Registers Animator and Animation and the "controller" and "animation" asset kinds with
// the data loader. State behaviour types are registered by their own folders
// (StateBehaviours::Register).
void RegisterAnimTypes();

}  // namespace gp
