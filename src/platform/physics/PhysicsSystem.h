#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"

class btCollisionObject;
class btRigidBody;
class btVector3;

namespace gp {

class World;
class Component;
class GameObject;
class Collider;
class Rigidbody;
class CharacterJoint;

// The Bullet world of one World. Each fixed step: kinematic and moved bodies take their
// transforms' poses, fast bodies test their paths (flying on outside Bullet's world while
// the path is clear), Bullet steps once, dynamic bodies write their poses back, then every
// pair of colliders that started touching gets OnCollisionEnter.
class PhysicsSystem : public EngineSystem {
  public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    void FixedStep(float dt) override;

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                 std::uint32_t layerMask);
    std::vector<Collider*> OverlapSphere(const glm::vec3& centre, float radius, std::uint32_t layerMask);
    void OverlapSphere(const glm::vec3& centre, float radius, std::uint32_t layerMask,
                       std::vector<Collider*>& out);
    void IgnoreCollision(Collider* a, Collider* b, bool ignore);

    World& world() const { return world_; }

    // Membership, from the components' enable and disable hooks. Structure changes wait for
    // Sync, which every step, query and body operation runs first.
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    void AddJoint(CharacterJoint* j);
    void RemoveJoint(CharacterJoint* j);
    // A body's settings changed: it re-enters the world with them now.
    void Reconfigure(Rigidbody* b, bool startAtRest);
    void Sync();

    // Which collider of a world object a contact or hit touched (compound child index).
    Collider* ColliderAt(const btCollisionObject* object, int childIndex) const;
    bool ShouldCollide(const btCollisionObject* a, const btCollisionObject* b) const;
    // Every collider that a world object stands for.
    std::span<Collider* const> CollidersOf(const btCollisionObject* object) const;
    // A limb posed lazily takes its transform's pose before a query or a contact test reaches
    // it. False when its shape no longer fits its colliders: it is out of reach until the next
    // Sync makes it again.
    bool Pose(const btCollisionObject* object);
    // Posed so, whether a path from `from` to `to`, `radius` wide, meets its own box.
    bool Reaches(const btCollisionObject* object, const btVector3& from, const btVector3& to, float radius);

  private:
    struct Impl;
    struct PairKey {
        const Collider* a;
        const Collider* b;
        bool operator==(const PairKey&) const = default;
        bool operator<(const PairKey& o) const {
            const std::less<const Collider*> before;
            return a != o.a ? before(a, o.a) : before(b, o.b);
        }
    };

    void Attach(Collider* c);
    void Rebuild(Rigidbody* b);
    // Colliders on `g` and its active descendants that may now belong to `b` wait to join it.
    void CollectCollidersFor(const GameObject* g, const Rigidbody* b);
    void TakeOut(Rigidbody* b);
    void PutIn(Rigidbody* b, bool startAtRest);
    void DropJointsOf(Rigidbody* b);
    void ForgetContacts(const Collider* c);
    void PushPoses(float dt);
    bool PoseLazily(Rigidbody& b);
    // The broadphase's box of a kinematic body that moved, of a lazy one's reach, and of a
    // dynamic one asleep.
    void RefitKinematic(btRigidBody& body);
    void RefitReach(Rigidbody& b);
    void FitLeaf(btRigidBody& body, const btVector3& lo, const btVector3& hi, float margin);
    void KeepAmongMoving(btRigidBody& body);
    void FollowColliders();
    void MoveFastBodies(float dt);
    void Land(Rigidbody* b);     // a fast body in free flight back into Bullet's world
    void TakeOff(Rigidbody* b);  // out of it, on its own integration
    void WriteBackPoses();
    void RaiseContacts();
    static PairKey Key(const Collider* a, const Collider* b);

    World& world_;
    std::unique_ptr<Impl> impl_;
    std::vector<Collider*> pendingColliders_;
    std::vector<Rigidbody*> pendingBodies_;
    // What a Sync works through; kept, like the pending lists, for their capacity.
    std::vector<Collider*> syncColliders_;
    std::vector<Rigidbody*> syncBodies_;
    std::vector<Collider*> statics_;
    std::vector<Collider*> shapeless_;  // static, but nothing to collide with for now
    std::vector<Rigidbody*> bodies_;    // in the world
    std::vector<CharacterJoint*> joints_;
    bool dirty_ = false;
    bool jointsWaiting_ = false;  // a joint may be made: one was added, or a body entered
    bool dispatching_ = false;    // contact hooks of this step are running
    float gravityReach_ = 0.0f;
    std::uint64_t steps_ = 0;
    float stepTime_;
    std::vector<PairKey> touching_;  // sorted
    std::vector<PairKey> pairsNow_;  // scratch of each step, kept for its capacity
    // A pair that started touching in this step, its contact points in freshPoints_.
    struct FreshPair {
        PairKey key;
        Ref<Collider> a, b;
        std::size_t firstPoint = 0, pointCount = 0;
        glm::vec3 relativeVelocity{0.0f};
    };
    // The contact hooks' scratch, kept for its capacity: new contacts allocate nothing.
    std::vector<FreshPair> fresh_;
    std::vector<ContactPoint> freshPoints_;
    Collision collision_;
    std::vector<Ref<Component>> hooks_;
};

}  // namespace gp
