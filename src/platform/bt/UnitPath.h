#pragma once

#include <string_view>

namespace gp {

class GameObject;

// An object of a unit by its path from the unit's root, as tree files write it after the
// "@": "/Weapon/Muzzle", or "/" for the root itself. Null when there is none.
GameObject* FindOnUnit(GameObject* root, std::string_view path);

}  // namespace gp
