#pragma once

#include <string_view>

namespace gp {

class Prefab;
class Problems;

// A template that a gun launches (a bullet, a casing) must be given and must carry a rigid
// body on its root, since the gun sets its velocity or pushes it.
void CheckFlyingTemplate(Problems& problems, std::string_view field, const Prefab* prefab);

}  // namespace gp
