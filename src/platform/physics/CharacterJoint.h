#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class btTypedConstraint;

namespace gp {

class Rigidbody;
class Fields;

// A ragdoll limb joint between the body on this object and `connectedBody`: a twist about
// `axis` and a cone of swing about `swingAxis`, limits in degrees.
class CharacterJoint : public Component {
  public:
    CharacterJoint();
    ~CharacterJoint() override;

    Rigidbody* connectedBody = nullptr;
    glm::vec3 anchor{0.0f};  // local to this object
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};
    float lowTwistLimit = -20.0f;
    float highTwistLimit = 70.0f;
    float swing1Limit = 40.0f;
    float swing2Limit = 40.0f;
    // Pulls limbs that drift past their limits back harder.
    bool enableProjection = false;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void OnEnable() override;
    void OnDisable() override;
    void SetEnableProjection(bool on);

  private:
    friend class PhysicsSystem;
    std::unique_ptr<btTypedConstraint> constraint_;
    Ref<Rigidbody> own_;
    Ref<Rigidbody> other_;
};

}  // namespace gp
