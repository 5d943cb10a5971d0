/*
 * Resolves a path below a unit's root through its transform, with leading slashes dropped:
 * "/Weapon/Muzzle" is looked up as "Weapon/Muzzle".
 */
#include "platform/bt/UnitPath.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace gp {

GameObject* FindOnUnit(GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    if (path.empty()) return root;
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

}  // namespace gp
