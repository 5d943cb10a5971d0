#pragma once

namespace gp {

class GameObject;
class PathMover;

// How units leave the battle at the end of their scripts.
namespace UnitExit {
// Hides the path object that `mover` follows (nothing when it follows none).
void HidePath(const PathMover* mover);
// The object `levels` parents above `object` (0: the object itself), or the topmost one.
GameObject* Ancestor(GameObject* object, int levels);
}  // namespace UnitExit

}  // namespace gp
