/*
 * Keeps a local pose for each transform and works out the world pose only when it is read. The
 * setters write local values and call MarkDirty, which stamps this transform and flags everything
 * below it; the getters call Recompute on a flagged transform, which brings the parents up to date
 * first. World-space setters convert into the parent's space and then take the same local path.
 * The stamps come from one counter shared by all transforms, so a newer change has the higher
 * number.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace gp {

const std::shared_ptr<Lifetime>& Transform::lifetime() const {
    return owner_.lifetime();
}

void Transform::MarkDirty() {
    // Stamped even if the pose is already out of date, so that a second change before the next
    // read still raises changeStamp.
    stamp_ = ++clock_;
    MarkStale();
}

void Transform::MarkStale() {
    // A world pose is worked out only after its parent's, so below one out of date every
    // pose is out of date already.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_)
        c->MarkStale();
}

std::uint64_t Transform::version() const {
    // Out of date, the pose has changed since it was last worked out: whoever asks is about to
    // read it.
    if (dirty_) Recompute();
    return chainStamp_;
}

std::uint64_t Transform::changeStamp() const {
    std::uint64_t newest = stamp_;
    for (const Transform* t = this; t; t = t->parent_) {
        // The first up-to-date transform on the way up already covers all above it. With a stamp
        // of 5 here, 9 on an out-of-date parent and a chain stamp of 7 on an up-to-date
        // grandparent, the answer is 9.
        if (!t->dirty_) return std::max(newest, t->chainStamp_);
        newest = std::max(newest, t->stamp_);
    }
    return newest;
}

void Transform::Recompute() const {
    // Translation, rotation and scale composed in place: the products with identity rows
    // that the general form spends come to these same numbers.
    glm::mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = glm::vec4(localPosition_, 1.0f);
    if (parent_) {
        world_ = parent_->localToWorldMatrix() * local;
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        // Multiplied axis by axis, without regard to rotation, so under a rotated parent of uneven
        // scale this only approximates the scale held in world_.
        worldScale_ = parent_->lossyScale() * localScale_;
        // Must follow the reads of the parent above: they bring its chainStamp_ up to date.
        chainStamp_ = std::max(stamp_, parent_->chainStamp_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        chainStamp_ = stamp_;
    }
    dirty_ = false;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) Recompute();
    return world_;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}
void Transform::SetLocalPose(const glm::vec3& p, const glm::quat& q, const glm::vec3& s) {
    // A unit rotation already (a blended pose, a copied one) is taken as it is: normalising it
    // again would only move its last bits.
    const glm::quat r = std::abs(glm::dot(q, q) - 1.0f) <= 1e-6f ? q : glm::normalize(q);
    // The pose it has already (a part that the playing clip leaves at rest) changes nothing
    // below, and whoever follows the version has nothing to do.
    if (p == localPosition_ && r == localRotation_ && s == localScale_) return;
    localPosition_ = p;
    localRotation_ = r;
    localScale_ = s;
    MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const {
    return Math::EulerAngles(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(Math::Euler(degrees));
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorldMatrix()[3]);
}

glm::quat Transform::rotation() const {
    if (dirty_) Recompute();
    return worldRotation_;
}

glm::vec3 Transform::lossyScale() const {
    if (dirty_) Recompute();
    return worldScale_;
}

glm::vec3 Transform::eulerAngles() const {
    return Math::EulerAngles(rotation());
}

void Transform::SetPosition(const glm::vec3& p) {
    // Needs a parent matrix that can be inverted, so no scale above may be zero.
    SetLocalPosition(parent_ ? glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(p, 1.0f))
                             : p);
}

void Transform::SetRotation(const glm::quat& q) {
    // The world rotation is parent times local, so the local one is the parent's inverse times the
    // world one.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(Math::Euler(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    if (parent_) {
        localPosition_ = glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(p, 1.0f));
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    }
    // Both values are written before this one call, so the change is stamped once.
    MarkDirty();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::Rotate(const glm::vec3& degrees) {
    // Multiplied on the right to turn about the object's own axes; on the left it would turn about
    // the parent's.
    SetLocalRotation(localRotation_ * Math::Euler(degrees));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    // A target within a millionth of a unit gives no usable direction, so the rotation stays as it
    // is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(Math::LookRotation(dir, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // Read before the links change, because the world pose is worked out through the old parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            const glm::vec3 ps = parent_->lossyScale();
            // A world scale of 6 under a parent scaled by 2 becomes 3; a parent scale of 0 gives 0
            // instead of a division by zero.
            localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                    ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            localScale_ = worldScale;
        }
        MarkDirty();
        SetPositionAndRotation(worldPos, worldRot);
    } else {
        // The local pose is the same, but under another parent it gives another world pose.
        MarkDirty();
    }
    // A root has nothing above it that could switch it off, so it is passed true.
    owner_.RefreshActive(parent_ ? parent_->gameObject()->activeInHierarchy() : true);
}

// Goes down one name at a time and takes the first child that matches, without trying a later
// sibling of the same name if the rest of the path fails. An empty path gives this transform
// itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(t);
}

// Also true for the transform itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

}  // namespace gp
