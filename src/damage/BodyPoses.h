#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace gp {

class GameObject;
class Rigidbody;

// How the rigid bodies of a template lie and behave before its first life, put back at each
// spawn: during a life the physics carries free parts (limbs, wreck pieces) away from their
// places, and deaths change their flags.
class BodyPoses {
  public:
    // Every body on `root` and below it, active or not.
    void Capture(GameObject* root);
    // The flags of every body, and the local places of all but the root's (the spawn placed it).
    void Restore() const;

  private:
    struct Pose {
        Rigidbody* body;
        glm::vec3 localPosition;
        glm::quat localRotation;
        bool kinematic;
        bool gravity;
        bool placed;  // below the root
    };
    std::vector<Pose> poses_;
};

}  // namespace gp
