#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string_view>
#include <vector>

namespace gp {

class GameObject;
struct Lifetime;

// Position, rotation and scale of an object, local to its parent; the world pose is
// computed through the parent chain and cached until something above changes.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return &owner_; }
    const std::shared_ptr<Lifetime>& lifetime() const;

    // Local pose.
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    // All three at once: what is below is marked once, not three times (animation poses), and
    // not at all when the pose is what it was. A rotation already of unit length is kept to the bit.
    void SetLocalPose(const glm::vec3& p, const glm::quat& q, const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World pose.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    void Translate(const glm::vec3& worldOffset) { SetPosition(position() + worldOffset); }
    // Rotates by Euler angles in degrees, about the local axes.
    void Rotate(const glm::vec3& degrees);
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform* root();
    // Keeps the world pose by default, as a re-parented object should not jump.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    // Finds a descendant by a slash-separated path of names ("Turret/Gun").
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;

    // Rises whenever the world pose may have changed; lets back ends skip unchanged objects.
    std::uint64_t version() const;
    // The same number, found without working out a world pose that is out of date.
    std::uint64_t changeStamp() const;

  private:
    friend class World;
    // The own pose changed: stamped now, and the world poses from here down are out of date.
    void MarkDirty();
    void MarkStale();
    void Recompute() const;

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};

    mutable bool dirty_ = true;
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    // When the own pose (or the parent) last changed, on a clock of all transforms: the world
    // pose changes with the newest stamp of the chain above, so a change stamps one transform,
    // not everything below it. That newest stamp is found with the world pose, from the parent's.
    std::uint64_t stamp_ = 0;
    mutable std::uint64_t chainStamp_ = 0;
    static inline std::uint64_t clock_ = 0;
};

}  // namespace gp
