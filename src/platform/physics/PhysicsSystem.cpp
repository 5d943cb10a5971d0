#include "platform/physics/PhysicsSystem.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <LinearMath/btAabbUtil2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace gp {

namespace {

// How much larger than a kinematic body its box in the broadphase is made when the body
// leaves it: a walking soldier's limbs then refit it every few steps, not in every one
// (Bullet's own margin of 5 cm had them refit in most).
constexpr float kKinematicMargin = 0.3f;
// A lazy limb's box is its parents' reach, larger than the limb by far already: made larger
// still, it is refitted about once a second as its soldier walks, and catches few more rays.
constexpr float kReachMargin = 1.0f;
// Sum of the squared impulse changes (N s) of a solver pass below which the rest are skipped.
constexpr float kSettledResidual = 1e-6f;

// A kinematic body takes the velocity of its move from the pose it left to `to` (whose
// rotation is `turnedTo`) as Bullet would find it, though by quaternions rather than through
// an inverted matrix and an arc cosine: most of a wave's limbs move in every step.
void MoveKinematic(btRigidBody& body, const btTransform& to, const btQuaternion& turnedTo, float dt) {
    const btTransform& from = body.getWorldTransform();
    const btVector3 linear = (to.getOrigin() - from.getOrigin()) / dt;
    btQuaternion turn = turnedTo * from.getRotation().inverse();
    if (turn.w() < 0) turn = -turn;  // the short way round
    const btVector3 axis(turn.x(), turn.y(), turn.z());
    const btScalar sine = axis.length();  // of half the angle
    const btVector3 angular =
        sine > SIMD_EPSILON ? axis * (2 * btAtan2(sine, turn.w()) / (sine * dt)) : btVector3(0, 0, 0);
    body.setLinearVelocity(linear);
    body.setAngularVelocity(angular);
    body.setInterpolationLinearVelocity(linear);
    body.setInterpolationAngularVelocity(angular);
    body.setWorldTransform(to);
    body.setInterpolationWorldTransform(to);
}

// A kinematic body whose transform did not move is at rest, as Bullet finds from a pose that
// did not change.
void HoldStill(btRigidBody& body) {
    if (body.getLinearVelocity().isZero() && body.getAngularVelocity().isZero()) return;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
}

// Tells what a Bullet object stands for.
enum OwnerKind : int { kStaticCollider = 1, kBody = 2 };

// Order of colliders in answers and compounds: object creation, then place on the object.
std::size_t PlaceOnObject(const Collider* c) {
    const auto& list = c->gameObject()->components();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) return i;
    return list.size();
}

bool ColliderBefore(const Collider* a, const Collider* b) {
    const auto sa = a->gameObject()->serial(), sb = b->gameObject()->serial();
    if (sa != sb) return sa < sb;
    return PlaceOnObject(a) < PlaceOnObject(b);
}

Rigidbody* LiveBodyAbove(const Collider* c) {
    for (const Transform* t = c->transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject()->components())
            if (auto* b = dynamic_cast<Rigidbody*>(comp.get()); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

}  // namespace

// Bullet's world, less the work that PushPoses already does: it refreshes the box of every
// kinematic body and static collider that moved, and their velocities, so the step itself
// revisits only the dynamic bodies (an idle soldier's limbs then cost it nothing).
struct DynamicsWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (btRigidBody* body = m_nonStaticRigidBodies[i]; body->isActive()) updateSingleAabb(body);
    }
    void saveKinematicState(btScalar /*timeStep*/) override {}
    // Bullet's own swept tests are off: nothing to predict.
    void createPredictiveContacts(btScalar /*timeStep*/) override { releasePredictiveContacts(); }
};

// Bullet's narrowphase, with lazy limbs posed before their contacts are looked for.
struct Dispatcher : btCollisionDispatcher {
    Dispatcher(btCollisionConfiguration* configuration, PhysicsSystem& s)
        : btCollisionDispatcher(configuration), system(s) {
        setNearCallback(&NearCallback);
    }
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
        PhysicsSystem& system = static_cast<Dispatcher&>(dispatcher).system;
        if (!system.Pose(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject)) ||
            !system.Pose(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject)))
            return;
        defaultNearCallback(pair, dispatcher, info);
    }
    PhysicsSystem& system;
};

struct PhysicsSystem::Impl : btOverlapFilterCallback {
    explicit Impl(PhysicsSystem& s)
        : system(s),
          dispatcher(&configuration, s),
          dynamics(&dispatcher, &broadphase, &solver, &configuration) {
        // Bullet leaves spheres against boxes to its general convex test; the exact one is a
        // fraction of the cost, and the gun throws dozens of spherical casings onto the post.
        boxSphere.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    }

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        return system.ShouldCollide(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                    static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

    PhysicsSystem& system;
    btDefaultCollisionConfiguration configuration;
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld dynamics;
};

PhysicsSystem::PairKey PhysicsSystem::Key(const Collider* a, const Collider* b) {
    return a < b ? PairKey{a, b} : PairKey{b, a};
}

PhysicsSystem::PhysicsSystem(World& world)
    : world_(world), impl_(std::make_unique<Impl>(*this)), stepTime_(world.project().fixedTimestep) {
    impl_->dynamics.setGravity(ToBt(world.project().gravity));
    impl_->dynamics.getPairCache()->setOverlapFilterCallback(impl_.get());
    // New pairs are looked for once a step, tree against tree, not each time a box moves:
    // dozens of limbs move in every step.
    impl_->broadphase.m_deferedcollide = true;
    // Bullet would grow a moving body's box over its whole path; fast bodies here test their
    // path themselves, so boxes stay tight.
    impl_->dynamics.getDispatchInfo().m_useContinuous = false;
    // The solver stops once its impulses no longer change: a casing at rest on the post settles
    // in a pass or two, where a stack or a ragdoll's joints take all ten.
    impl_->dynamics.getSolverInfo().m_leastSquaresResidualThreshold = kSettledResidual;
    gravityReach_ = glm::length(world.project().gravity);
}

PhysicsSystem::~PhysicsSystem() {
    // Components outlive the system only while the world is torn down; leave them nothing
    // that points into the Bullet world.
    for (CharacterJoint* j : joints_)
        if (j->constraint_) {
            impl_->dynamics.removeConstraint(j->constraint_.get());
            j->constraint_.reset();
        }
    for (Rigidbody* b : bodies_) {
        if (!b->flying_) impl_->dynamics.removeRigidBody(b->body_.get());
        b->inWorld_ = false;
    }
    for (Collider* c : statics_) {
        impl_->dynamics.removeCollisionObject(c->static_.get());
        c->static_.reset();
    }
}

std::span<Collider* const> PhysicsSystem::CollidersOf(const btCollisionObject* object) const {
    if (object->getUserIndex() == kStaticCollider)
        return {&static_cast<const Collider*>(object->getUserPointer())->self_, 1};
    if (object->getUserIndex() == kBody) {
        const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
        return {body->colliders_.data(), body->parts_};
    }
    return {};
}

Collider* PhysicsSystem::ColliderAt(const btCollisionObject* object, int childIndex) const {
    if (object->getUserIndex() == kStaticCollider) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != kBody) return nullptr;
    const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
    if (body->parts_ == 0) return nullptr;
    const bool compound = object->getCollisionShape()->isCompound();
    if (compound && childIndex >= 0 && static_cast<std::size_t>(childIndex) < body->parts_)
        return body->colliders_[static_cast<std::size_t>(childIndex)];
    return body->colliders_.front();
}

bool PhysicsSystem::ShouldCollide(const btCollisionObject* a, const btCollisionObject* b) const {
    auto layerOf = [](const btCollisionObject* o) {
        if (o->getUserIndex() == kBody) {
            const auto* body = static_cast<const Rigidbody*>(o->getUserPointer());
            return body->detectCollisions() ? body->gameObject()->layer() : -1;
        }
        return static_cast<const Collider*>(o->getUserPointer())->gameObject()->layer();
    };
    const int la = layerOf(a), lb = layerOf(b);
    if (la < 0 || lb < 0 || !world_.project().LayersCollide(la, lb)) return false;
    for (const Collider* ca : CollidersOf(a))
        if (!ca->ignoring_.empty())
            for (const Collider* cb : CollidersOf(b))
                if (ca->Ignores(cb)) return false;
    return true;
}

// ---- membership -------------------------------------------------------------------------

void PhysicsSystem::AddCollider(Collider* c) {
    c->registered_ = true;
    pendingColliders_.push_back(c);
    dirty_ = true;
}

void PhysicsSystem::RemoveCollider(Collider* c) {
    c->registered_ = false;
    c->inShape_ = false;
    std::erase(pendingColliders_, c);
    std::erase(shapeless_, c);
    ForgetContacts(c);
    if (c->static_) {
        impl_->dynamics.removeCollisionObject(c->static_.get());
        c->static_.reset();
        std::erase(statics_, c);
    }
    if (Rigidbody* b = c->attached_) {
        // Out at once: the body's shape still points at this collider's shape.
        TakeOut(b);
        std::erase(b->colliders_, c);
        pendingBodies_.push_back(b);
        dirty_ = true;
    }
    c->attached_ = nullptr;
}

void PhysicsSystem::CollectCollidersFor(const GameObject* g, const Rigidbody* b) {
    if (!g->activeInHierarchy()) return;
    for (const auto& component : g->components())
        if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->registered_ && c->attached_ != b)
            pendingColliders_.push_back(c);
    for (const Transform* child : g->transform()->children())
        CollectCollidersFor(child->gameObject(), b);
}

void PhysicsSystem::AddBody(Rigidbody* b) {
    b->freshStart_ = true;
    pendingBodies_.push_back(b);
    CollectCollidersFor(b->gameObject(), b);
    dirty_ = true;
}

void PhysicsSystem::RemoveBody(Rigidbody* b) {
    std::erase(pendingBodies_, b);
    TakeOut(b);
    for (Collider* c : b->colliders_) {
        ForgetContacts(c);
        c->attached_ = nullptr;
        c->inShape_ = false;
        pendingColliders_.push_back(c);  // static now, or part of a body further up
    }
    b->colliders_.clear();
    dirty_ = true;
}

void PhysicsSystem::AddJoint(CharacterJoint* j) {
    joints_.push_back(j);
    jointsWaiting_ = true;
}

void PhysicsSystem::RemoveJoint(CharacterJoint* j) {
    if (j->constraint_) {
        impl_->dynamics.removeConstraint(j->constraint_.get());
        // A limb at rest would otherwise hang on, asleep, where the joint held it.
        j->constraint_->getRigidBodyA().activate(true);
        j->constraint_->getRigidBodyB().activate(true);
    }
    j->constraint_.reset();
    std::erase(joints_, j);
}

void PhysicsSystem::DropJointsOf(Rigidbody* b) {
    for (CharacterJoint* j : joints_) {
        if (!j->constraint_ || (j->own_.get() != b && j->other_.get() != b)) continue;
        impl_->dynamics.removeConstraint(j->constraint_.get());
        j->constraint_.reset();
        jointsWaiting_ = true;
    }
}

void PhysicsSystem::ForgetContacts(const Collider* c) {
    if (touching_.empty()) return;
    std::erase_if(touching_, [c](const PairKey& k) { return k.a == c || k.b == c; });
}

void PhysicsSystem::TakeOut(Rigidbody* b) {
    if (!b->inWorld_) return;
    DropJointsOf(b);
    b->keptVelocity_ = FromBt(b->body_->getLinearVelocity());
    b->keptAngular_ = FromBt(b->body_->getAngularVelocity());
    if (!b->flying_) impl_->dynamics.removeRigidBody(b->body_.get());
    b->flying_ = false;
    b->inWorld_ = false;
    std::erase(bodies_, b);
}

void PhysicsSystem::Sync() {
    while (dirty_) {
        dirty_ = false;
        syncColliders_.clear();
        syncColliders_.swap(pendingColliders_);
        for (Collider* c : syncColliders_)
            if (c->registered_) Attach(c);
        syncBodies_.clear();
        syncBodies_.swap(pendingBodies_);
        // In the order the objects were made, not by address: Bullet's pairs, and so a battle's
        // course, follow the order bodies join its world.
        std::sort(syncBodies_.begin(), syncBodies_.end(), [](const Rigidbody* a, const Rigidbody* b) {
            const auto sa = a->gameObject()->serial(), sb = b->gameObject()->serial();
            return sa != sb ? sa < sb : a < b;
        });
        syncBodies_.erase(std::unique(syncBodies_.begin(), syncBodies_.end()), syncBodies_.end());
        for (Rigidbody* b : syncBodies_)
            if (b->isActiveAndEnabled()) Rebuild(b);
    }
    if (!jointsWaiting_) return;
    jointsWaiting_ = false;
    for (CharacterJoint* j : joints_) {
        if (j->constraint_) continue;
        // Kept from the last look: this pass runs whenever a body enters the world.
        if (!j->own_) j->own_.reset(j->GetComponent<Rigidbody>());
        Rigidbody* own = j->own_.get();
        Rigidbody* other = j->connectedBody;
        if (!own || !other || own == other || !own->inWorld_ || !other->inWorld_) continue;
        // Between two kinematic bodies (a living soldier's limbs) a joint holds nothing, yet
        // Bullet would sort and search it in every step; it is made when either body goes free,
        // from the pose of that moment, as it would be made again then anyway.
        if (own->isKinematic_ && other->isKinematic_) continue;
        Land(own);
        Land(other);
        Pose(own->body_.get());
        Pose(other->body_.get());
        j->other_.reset(other);
        const btTransform worldA = own->body_->getWorldTransform();
        const btVector3 twist = ToBt(glm::normalize(j->axis));
        btVector3 swing = ToBt(glm::normalize(j->swingAxis));
        swing = (swing - twist * twist.dot(swing)).normalized();
        const btVector3 third = twist.cross(swing);
        btTransform frameA;
        frameA.setOrigin(ToBt(j->anchor));
        frameA.getBasis().setValue(twist.x(), swing.x(), third.x(), twist.y(), swing.y(), third.y(),
                                   twist.z(), swing.z(), third.z());
        const btTransform frameB = other->body_->getWorldTransform().inverse() * worldA * frameA;
        auto cone = std::make_unique<btConeTwistConstraint>(*own->body_, *other->body_, frameA, frameB);
        const float twistSpan = std::max(std::abs(j->lowTwistLimit), std::abs(j->highTwistLimit));
        cone->setLimit(glm::radians(j->swing2Limit), glm::radians(j->swing1Limit), glm::radians(twistSpan));
        j->constraint_ = std::move(cone);
        j->SetEnableProjection(j->enableProjection);
        impl_->dynamics.addConstraint(j->constraint_.get(), true);
    }
}

void PhysicsSystem::Attach(Collider* c) {
    Rigidbody* body = LiveBodyAbove(c);
    if (c->attached_ == body && body) return;
    std::erase(shapeless_, c);
    c->inShape_ = false;
    if (c->static_) {
        impl_->dynamics.removeCollisionObject(c->static_.get());
        c->static_.reset();
        std::erase(statics_, c);
    }
    if (Rigidbody* old = c->attached_) {
        TakeOut(old);
        std::erase(old->colliders_, c);
        pendingBodies_.push_back(old);
    }
    c->attached_ = body;
    if (body) dirty_ = true;
    if (body) {
        TakeOut(body);
        body->colliders_.push_back(c);
        pendingBodies_.push_back(body);
        return;
    }
    c->poseVersion_ = c->transform()->version();
    if (!c->Usable()) {
        shapeless_.push_back(c);
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c->Shape());
    object->setUserPointer(c);
    object->setUserIndex(kStaticCollider);
    // Asleep from the start: pairs of a static collider and a sleeping body are then skipped.
    object->setActivationState(ISLAND_SLEEPING);
    object->setWorldTransform(PoseOf(*c->transform(), c->center));
    impl_->dynamics.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                       btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    c->inShape_ = true;
    c->static_ = std::move(object);
    statics_.push_back(c);
}

void PhysicsSystem::Rebuild(Rigidbody* b) {
    TakeOut(b);
    auto& list = b->colliders_;
    std::sort(list.begin(), list.end(), ColliderBefore);
    const auto unusable =
        std::stable_partition(list.begin(), list.end(), [](Collider* c) { return c->Usable(); });
    b->parts_ = static_cast<std::size_t>(unusable - list.begin());
    for (Collider* c : list) {
        c->inShape_ = false;
        c->poseVersion_ = c->transform()->version();
    }
    btCollisionShape* shape = nullptr;
    if (b->parts_ == 0) {
        if (!b->empty_) b->empty_ = std::make_unique<btEmptyShape>();
        shape = b->empty_.get();
    } else if (b->parts_ == 1 && list[0]->gameObject() == b->gameObject() &&
               list[0]->center == glm::vec3(0)) {
        shape = list[0]->Shape();
    } else {
        b->compound_ = std::make_unique<btCompoundShape>(false, static_cast<int>(b->parts_));
        const btTransform toBody = PoseOf(*b->transform(), glm::vec3(0)).inverse();
        for (std::size_t i = 0; i < b->parts_; ++i)
            b->compound_->addChildShape(toBody * PoseOf(*list[i]->transform(), list[i]->center),
                                        list[i]->Shape());
        shape = b->compound_.get();
    }
    for (std::size_t i = 0; i < b->parts_; ++i)
        list[i]->inShape_ = true;
    b->body_->setCollisionShape(shape);
    b->ownShape_ = std::all_of(list.begin(), list.end(),
                               [b](const Collider* c) { return c->gameObject() == b->gameObject(); });
    {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        b->reach_ = btVector3(std::max(-lo.x(), hi.x()), std::max(-lo.y(), hi.y()), std::max(-lo.z(), hi.z()))
                        .length();
    }
    PutIn(b, b->freshStart_);
    b->freshStart_ = false;
}

void PhysicsSystem::Reconfigure(Rigidbody* b, bool startAtRest) {
    if (!b->inWorld_) return;
    TakeOut(b);
    PutIn(b, startAtRest);
}

void PhysicsSystem::PutIn(Rigidbody* b, bool startAtRest) {
    btRigidBody& body = *b->body_;
    btCollisionShape* shape = body.getCollisionShape();
    if (b->isKinematic_) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        if (!shape->isConcave())
            shape->calculateLocalInertia(b->mass_, inertia);
        else
            Debug::LogOnce("dynamic-mesh",
                           "a dynamic Rigidbody cannot carry a MeshCollider; it will not turn");
        body.setMassProps(b->mass_, inertia);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    body.setFriction(b->friction_);
    body.setRollingFriction(b->rollingFriction_);
    body.updateInertiaTensor();
    body.setFlags(b->useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body.setDamping(1.0f - std::exp(-b->drag_), 1.0f - std::exp(-b->angularDrag_));
    {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        b->sweepRadius_ = std::max(0.001f, std::min({half.x(), half.y(), half.z()}));
    }
    const btTransform pose = PoseOf(*b->transform(), glm::vec3(0));
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.clearForces();
    const bool atRest = startAtRest || b->isKinematic_;
    body.setLinearVelocity(atRest ? btVector3(0, 0, 0) : ToBt(b->keptVelocity_));
    body.setAngularVelocity(atRest ? btVector3(0, 0, 0) : ToBt(b->keptAngular_));
    body.setInterpolationLinearVelocity(body.getLinearVelocity());
    body.setInterpolationAngularVelocity(body.getAngularVelocity());
    impl_->dynamics.addRigidBody(&body);
    if (!b->useGravity_) body.setGravity(btVector3(0, 0, 0));
    b->poseVersion_ = b->transform()->version();
    b->seenStamp_ = b->poseVersion_;
    b->lazy_ = false;  // posed now; the next step says whether it may wait
    b->posedStep_ = steps_;
    b->inWorld_ = true;
    bodies_.push_back(b);
    jointsWaiting_ = true;  // its joints may be made now
}

// ---- the step ---------------------------------------------------------------------------

void PhysicsSystem::PushPoses(float dt) {
    for (Rigidbody* b : bodies_) {
        btRigidBody& body = *b->body_;
        b->preStepVelocity_ = FromBt(body.getLinearVelocity());
        // A wave's limbs move in almost every step, and little but bullets comes near them: each
        // is posed when a query or a contact test reaches the box its parents' reach allows it.
        const bool lazy =
            b->isKinematic_ && b->ownShape_ && b->transform()->parent() && body.getNumConstraintRefs() == 0;
        if (lazy) {
            const std::uint64_t stamp = b->transform()->changeStamp();
            b->lazy_ = true;
            if (stamp == b->seenStamp_) continue;  // nor has its reach
            if (b->lastMoveStep_ <= b->posedStep_) b->firstMoveStep_ = steps_;
            b->lastMoveStep_ = steps_;
            b->seenStamp_ = stamp;
            RefitReach(*b);
            continue;
        }
        if (b->lazy_) {
            // Held by a joint now: up to date first, then posed in every step.
            PoseLazily(*b);
            b->lazy_ = false;
            continue;
        }
        const std::uint64_t v = b->transform()->changeStamp();
        if (v == b->poseVersion_) {
            if (b->isKinematic_)
                HoldStill(body);
            else if (!b->flying_ && !body.isActive())
                KeepAmongMoving(body);
            continue;
        }
        b->poseVersion_ = v;
        const btTransform pose = PoseOf(*b->transform(), glm::vec3(0));
        if (b->isKinematic_) {
            MoveKinematic(body, pose, ToBt(b->transform()->rotation()), dt);
            b->posedStep_ = steps_;
            RefitKinematic(body);
            continue;
        }
        // A ball turned in place (a spinning casing) touches all it touched: it is not woken,
        // nor its time at rest started again, and needs no new box (the step makes one for every
        // moving body, as it does for this one's last move).
        const bool turnedInPlace = body.getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
                                   pose.getOrigin() == body.getWorldTransform().getOrigin();
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        if (!turnedInPlace) body.activate(true);
        if (b->flying_) continue;
        if (!turnedInPlace)
            impl_->dynamics.updateSingleAabb(&body);
        else if (!body.isActive())
            KeepAmongMoving(body);
    }
    for (Collider* c : statics_) {
        const std::uint64_t v = c->transform()->changeStamp();
        if (v == c->poseVersion_) continue;
        c->poseVersion_ = v;
        if (c->ScaleChanged()) {
            pendingColliders_.push_back(c);  // made again at its new size, or left out when flat
            dirty_ = true;
            continue;
        }
        c->static_->setWorldTransform(PoseOf(*c->transform(), c->center));
        impl_->dynamics.updateSingleAabb(c->static_.get());
    }
}

// The broadphase keeps two trees, for moving boxes and for fixed ones, and looks for new pairs
// of the moving ones among both. Kinematic bodies make pairs with dynamic bodies only, so
// their boxes stay in the fixed tree even while they move: the dozens of limbs of a wave of
// soldiers are then never tested against each other, nor against the ground. A dynamic body
// asleep is kept among the moving ones, so that a kinematic one that walks into it finds it.

void PhysicsSystem::RefitKinematic(btRigidBody& body) {
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(body.getWorldTransform(), lo, hi);
    const btVector3 reach(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    FitLeaf(body, lo - reach, hi + reach, kKinematicMargin);
}

// Whatever its pose, a lazy body lies within its reach of where the chain of parents' offsets
// can take its origin from the topmost one, whose local place is its world place: no world
// pose is worked out for it.
void PhysicsSystem::RefitReach(Rigidbody& b) {
    const Transform* t = b.transform();
    float offset = 0.0f;
    for (const Transform* p = t->parent(); p; t = p, p = p->parent()) {
        const glm::vec3 scale = glm::abs(p->localScale());
        offset = std::max({scale.x, scale.y, scale.z}) * (offset + glm::length(t->localPosition()));
    }
    const float r = offset + b.reach_ + gContactBreakingThreshold;
    const btVector3 centre = ToBt(t->localPosition());
    FitLeaf(*b.body_, centre - btVector3(r, r, r), centre + btVector3(r, r, r), kReachMargin);
}

void PhysicsSystem::FitLeaf(btRigidBody& body, const btVector3& lo, const btVector3& hi, float margin) {
    auto* proxy = static_cast<btDbvtProxy*>(body.getBroadphaseHandle());
    if (!proxy) return;
    proxy->m_aabbMin = lo;
    proxy->m_aabbMax = hi;
    btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    if (proxy->leaf->volume.Contain(box)) return;
    // A new body stays in the moving tree for its first steps; the broadphase then moves it
    // over, as it does every box left alone.
    btDbvtBroadphase& broadphase = impl_->broadphase;
    btDbvt& tree = broadphase.m_sets[proxy->stage == btDbvtBroadphase::STAGECOUNT ? 1 : 0];
    box.Expand(btVector3(margin, margin, margin));
    tree.update(proxy->leaf, box);
    broadphase.m_needcleanup = true;  // pairs it left are dropped
}

bool PhysicsSystem::Pose(const btCollisionObject* object) {
    if (object->getUserIndex() != kBody) return true;
    auto* b = static_cast<Rigidbody*>(object->getUserPointer());
    return !b->lazy_ || PoseLazily(*b);
}

bool PhysicsSystem::Reaches(const btCollisionObject* object, const btVector3& from, const btVector3& to,
                            float radius) {
    if (object->getUserIndex() != kBody) return true;
    auto* b = static_cast<Rigidbody*>(object->getUserPointer());
    if (!b->lazy_) return true;
    if (!PoseLazily(*b)) return false;
    // Its box among the others is its parents' reach: a path through that box but past the
    // limb is not worth Bullet's exact test.
    btVector3 lo, hi;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
    const btVector3 grow(radius, radius, radius);
    btScalar along = 1;
    btVector3 normal;
    return btRayAabb(from, to, lo - grow, hi + grow, along, normal);
}

bool PhysicsSystem::PoseLazily(Rigidbody& b) {
    btRigidBody& body = *b.body_;
    const Transform& t = *b.transform();
    const std::uint64_t v = t.changeStamp();
    // Moved in this step, as the step's start saw it or since.
    const bool movingNow = b.lastMoveStep_ == steps_ || v != b.seenStamp_;
    if (v == b.poseVersion_) {
        if (!movingNow) HoldStill(body);
        return true;
    }
    for (Collider* c : b.colliders_)
        if (c->ShapeOutOfDate()) {
            pendingBodies_.push_back(&b);  // made again at its new size, or left out when flat
            dirty_ = true;
            return false;
        }
    const btTransform pose = PoseOf(t, glm::vec3(0));
    if (movingNow) {
        // Its speed over the steps it moved in since it was last posed.
        const std::uint64_t from = std::max(b.firstMoveStep_, b.posedStep_ + 1);
        const auto steps = static_cast<float>(steps_ >= from ? steps_ - from + 1 : 1);
        MoveKinematic(body, pose, ToBt(t.rotation()), stepTime_ * steps);
    } else {
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        HoldStill(body);
    }
    b.poseVersion_ = v;
    b.posedStep_ = steps_;
    for (Collider* c : b.colliders_)
        c->poseVersion_ = v;
    return true;
}

void PhysicsSystem::KeepAmongMoving(btRigidBody& body) {
    btBroadphaseProxy* proxy = body.getBroadphaseHandle();
    if (proxy) impl_->broadphase.setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, &impl_->dispatcher);
}

void PhysicsSystem::FollowColliders() {
    // Colliders below a body may move, grow or shrink on their own (a turning turret, a
    // head scaled away): the body's shape follows.
    std::vector<Rigidbody*> reshape;
    for (Rigidbody* b : bodies_) {
        if (b->lazy_) continue;  // its colliders are looked at when it is posed
        for (std::size_t i = 0; i < b->colliders_.size(); ++i) {
            Collider* c = b->colliders_[i];
            const std::uint64_t v = c->transform()->changeStamp();
            if (v == c->poseVersion_) continue;
            c->poseVersion_ = v;
            if (c->ShapeOutOfDate()) {
                reshape.push_back(b);
                break;
            }
            // One on the body's own object keeps its place in the body.
            if (c->gameObject() == b->gameObject()) continue;
            if (b->compound_ && b->body_->getCollisionShape() == b->compound_.get() && i < b->parts_)
                b->compound_->updateChildTransform(
                    static_cast<int>(i),
                    b->body_->getWorldTransform().inverse() * PoseOf(*c->transform(), c->center));
        }
    }
    for (Collider* c : shapeless_)
        if (c->transform()->changeStamp() != c->poseVersion_ && c->Usable()) {
            pendingColliders_.push_back(c);
            dirty_ = true;
        }
    for (Rigidbody* b : reshape) {
        TakeOut(b);
        pendingBodies_.push_back(b);
        dirty_ = true;
    }
}

void PhysicsSystem::WriteBackPoses() {
    for (Rigidbody* b : bodies_) {
        btRigidBody& body = *b->body_;
        if (b->isKinematic_ || !body.isActive()) continue;
        // Still for its own delay: Bullet's time at rest is brought on to its own, so that the
        // next step puts it to sleep as Bullet would, if it is still then.
        if (b->sleepDelay_ < gDeactivationTime && body.getActivationState() == ACTIVE_TAG &&
            body.getDeactivationTime() >= b->sleepDelay_)
            body.setDeactivationTime(gDeactivationTime);
        const btTransform& t = body.getWorldTransform();
        b->transform()->SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
        // Stamps only: the world poses are worked out when someone reads them.
        b->poseVersion_ = b->transform()->changeStamp();
        for (Collider* c : b->colliders_)
            c->poseVersion_ = c->transform()->changeStamp();
    }
}

namespace {

// Finds the nearest thing a fast body would run into along its path, by the filters the body
// has in Bullet's world (it enters with the defaults) and the layer matrix.
template <class Nearest>
struct FastBodyPath : Nearest {
    FastBodyPath(PhysicsSystem& s, const btRigidBody& b, const btVector3& from, const btVector3& to,
                 float radius = 0.0f)
        : Nearest(from, to), system(s), body(b), pathFrom(from), pathTo(to), pathRadius(radius) {
        this->m_collisionFilterGroup = btBroadphaseProxy::DefaultFilter;
        this->m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != &body && Nearest::needsCollision(proxy) && other->hasContactResponse() &&
               system.ShouldCollide(&body, other) && system.Reaches(other, pathFrom, pathTo, pathRadius);
    }
    PhysicsSystem& system;
    const btRigidBody& body;
    btVector3 pathFrom, pathTo;
    float pathRadius;
};
using SweepRay = FastBodyPath<btCollisionWorld::ClosestRayResultCallback>;
using SweepBall = FastBodyPath<btCollisionWorld::ClosestConvexResultCallback>;

// Bodies up to this half-width sweep their path as a line.
constexpr float kThinBody = 0.1f;

// One step of a body that touches nothing, in the order Bullet's own step takes it.
void FlyFreely(btRigidBody& body, float dt) {
    body.applyGravity();
    if (body.getAngularVelocity().isZero() && body.getTotalTorque().isZero()) {
        // Most bullets never turn: damping, forces and the move come down to these lines.
        btVector3 v = body.getLinearVelocity();
        if (body.getLinearDamping() > 0.0f) v *= btPow(1.0f - body.getLinearDamping(), dt);
        v += body.getTotalForce() * (body.getInvMass() * dt);
        body.setLinearVelocity(v);
        btTransform next = body.getWorldTransform();
        next.getOrigin() += v * dt;
        body.setWorldTransform(next);
        body.setInterpolationWorldTransform(next);
    } else {
        body.applyDamping(dt);
        body.integrateVelocities(dt);
        btTransform next;
        body.predictIntegratedTransform(dt, next);
        body.proceedToTransform(next);
    }
    body.clearForces();
}

}  // namespace

void PhysicsSystem::Land(Rigidbody* b) {
    if (!b->flying_) return;
    b->flying_ = false;
    impl_->dynamics.addRigidBody(b->body_.get());
}

void PhysicsSystem::TakeOff(Rigidbody* b) {
    if (b->flying_) return;
    impl_->dynamics.removeRigidBody(b->body_.get());
    b->flying_ = true;
}

void PhysicsSystem::MoveFastBodies(float dt) {
    // Bullet's own swept tests cost a convex cast per triangle passed; a ray along the path
    // finds the same first obstacle for a small fast body far more cheaply (wider bodies
    // sweep a ball). While the path is clear the body flies outside Bullet's world, so a
    // thousand bullets in flight cost its broadphase and solver nothing. When the path meets
    // something, the body is back in the world and put just into the obstacle, so the step
    // itself makes the contact and its response.
    for (Rigidbody* b : bodies_) {
        if (!b->continuousCollision_ || b->isKinematic_) continue;
        btRigidBody& body = *b->body_;
        if (!body.isActive()) continue;
        const btVector3 v = body.getLinearVelocity();
        const float speed = v.length();
        const float move = speed * dt;
        const float r = b->sweepRadius_;
        if (move <= r) {
            Land(b);
            continue;
        }
        const btVector3 dir = v / speed;
        const btVector3 from = body.getWorldTransform().getOrigin();
        // Gravity bends the path a little within a step; a ray this much longer covers it.
        const float reach = move + r + 0.5f * gravityReach_ * dt * dt;
        const btVector3 to = from + dir * reach;
        bool hit = false;
        float into = 0.0f;  // how far the centre may go: just into the first obstacle
        if (r <= kThinBody) {
            SweepRay ray(*this, body, from, to);
            impl_->dynamics.rayTest(from, to, ray);
            hit = ray.hasHit();
            into = ray.m_closestHitFraction * reach - 0.9f * r;
        } else {
            const btSphereShape ball(r);
            SweepBall sweep(*this, body, from, to, r);
            impl_->dynamics.convexSweepTest(&ball, btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to), sweep);
            hit = sweep.hasHit();
            into = sweep.m_closestHitFraction * reach + 0.1f * r;
        }
        if (!hit) {
            // Still touching something, or held by a joint: Bullet keeps stepping it.
            if (b->inContact_ || body.getNumConstraintRefs() > 0) continue;
            TakeOff(b);
            FlyFreely(body, dt);
            continue;
        }
        Land(b);
        if (into <= 0.0f) continue;
        btTransform t = body.getWorldTransform();
        t.setOrigin(from + dir * into);
        body.setWorldTransform(t);
        body.setInterpolationWorldTransform(t);
        impl_->dynamics.updateSingleAabb(&body);
    }
}

void PhysicsSystem::FixedStep(float dt) {
    ++steps_;
    stepTime_ = dt;
    Sync();
    FollowColliders();
    PushPoses(dt);
    Sync();
    MoveFastBodies(dt);
    impl_->dynamics.stepSimulation(dt, 0);
    WriteBackPoses();
    RaiseContacts();
}

void PhysicsSystem::RaiseContacts() {
    fresh_.clear();
    freshPoints_.clear();
    std::vector<PairKey>& now = pairsNow_;
    now.clear();
    for (Rigidbody* b : bodies_)
        b->inContact_ = false;
    auto markTouching = [](const btCollisionObject* o) {
        if (o->getUserIndex() == kBody) static_cast<Rigidbody*>(o->getUserPointer())->inContact_ = true;
    };
    btDispatcher& dispatcher = impl_->dispatcher;
    const int count = dispatcher.getNumManifolds();
    for (int m = 0; m < count; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        if (manifold->getNumContacts() == 0) continue;
        markTouching(manifold->getBody0());
        markTouching(manifold->getBody1());
        const btManifoldPoint& first = manifold->getContactPoint(0);
        Collider* a = ColliderAt(manifold->getBody0(), first.m_index0);
        Collider* b = ColliderAt(manifold->getBody1(), first.m_index1);
        if (!a || !b) continue;
        // The older object hears of a new contact first, whichever way round Bullet's test for the
        // two shapes lists them.
        const bool swapped = ColliderBefore(b, a);
        if (swapped) std::swap(a, b);
        const PairKey key = Key(a, b);
        now.push_back(key);
        if (std::binary_search(touching_.begin(), touching_.end(), key)) continue;
        // A second manifold of a pair that is new in this step.
        if (std::any_of(fresh_.begin(), fresh_.end(), [&](const FreshPair& f) { return f.key == key; }))
            continue;
        FreshPair pair{key, Ref<Collider>(a), Ref<Collider>(b), freshPoints_.size(), 0, glm::vec3(0)};
        // Each point lies on b, its normal pointing towards a.
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            const btVector3 onB = swapped ? pt.m_positionWorldOnA : pt.m_positionWorldOnB;
            const btVector3 normal = swapped ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
            freshPoints_.push_back({FromBt(onB), FromBt(normal), pt.getDistance(), a, b});
        }
        pair.pointCount = freshPoints_.size() - pair.firstPoint;
        auto velocityOf = [](const btCollisionObject* o) {
            const btRigidBody* rb = btRigidBody::upcast(o);
            return rb ? FromBt(rb->getLinearVelocity()) : glm::vec3(0);
        };
        pair.relativeVelocity = velocityOf(manifold->getBody0()) - velocityOf(manifold->getBody1());
        if (swapped) pair.relativeVelocity = -pair.relativeVelocity;
        fresh_.push_back(std::move(pair));
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    touching_.swap(now);
    if (fresh_.empty()) return;

    auto deliver = [this](Collider* self, Collider* other) {
        collision_.collider = other;
        collision_.rigidbody = other->attachedRigidbody();
        std::array<GameObject*, 2> targets{self->gameObject(), nullptr};
        if (Rigidbody* own = self->attachedRigidbody(); own && own->gameObject() != self->gameObject())
            targets[1] = own->gameObject();
        for (GameObject* g : targets) {
            if (!g) continue;
            hooks_.clear();
            for (const auto& c : g->components())
                hooks_.emplace_back(c.get());
            for (const Ref<Component>& hook : hooks_)
                if (Component* c = hook.get(); c && c->isActiveAndEnabled()) c->OnCollisionEnter(collision_);
        }
    };
    dispatching_ = true;
    for (const FreshPair& pair : fresh_) {
        Collider* a = pair.a.get();
        Collider* b = pair.b.get();
        if (!a || !b) continue;
        const auto points = std::span(freshPoints_).subspan(pair.firstPoint, pair.pointCount);
        collision_.contacts.assign(points.begin(), points.end());
        collision_.relativeVelocity = -pair.relativeVelocity;
        if (a->isActiveAndEnabled()) deliver(a, b);
        a = pair.a.get();
        b = pair.b.get();
        if (!a || !b || !b->isActiveAndEnabled()) continue;
        collision_.contacts.clear();
        for (const ContactPoint& p : points)
            collision_.contacts.push_back({p.point + p.normal * p.separation, -p.normal, p.separation, b, a});
        collision_.relativeVelocity = pair.relativeVelocity;
        deliver(b, a);
    }
    dispatching_ = false;
}

// ---- queries ----------------------------------------------------------------------------

namespace {

bool AnyOnMask(std::span<Collider* const> colliders, std::uint32_t mask) {
    return std::any_of(colliders.begin(), colliders.end(),
                       [mask](const Collider* c) { return (mask >> c->gameObject()->layer()) & 1u; });
}

struct MaskedClosestRay : btCollisionWorld::RayResultCallback {
    MaskedClosestRay(PhysicsSystem& s, std::uint32_t m, const btVector3& f, const btVector3& t)
        : system(s), mask(m), from(f), to(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return AnyOnMask(system.CollidersOf(object), mask) && system.Reaches(object, from, to, 0.0f);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = system.ColliderAt(r.m_collisionObject, child);
        if (!c || !((mask >> c->gameObject()->layer()) & 1u)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
    PhysicsSystem& system;
    std::uint32_t mask;
    btVector3 from, to;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};
};

struct SphereContacts : btCollisionWorld::ContactResultCallback {
    SphereContacts(PhysicsSystem& s, const btCollisionObject* q, std::vector<Collider*>& out)
        : system(s), query(q), found(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return system.Pose(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& /*cp*/, const btCollisionObjectWrapper* w0, int /*part0*/,
                             int index0, const btCollisionObjectWrapper* w1, int /*part1*/,
                             int index1) override {
        const bool firstIsQuery = w0->getCollisionObject() == query;
        const btCollisionObject* other = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
        if (Collider* c = system.ColliderAt(other, firstIsQuery ? index1 : index0)) found.push_back(c);
        return 0;
    }
    PhysicsSystem& system;
    const btCollisionObject* query;
    std::vector<Collider*>& found;
};

}  // namespace

bool PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                            float maxDistance, std::uint32_t layerMask) {
    const float len = glm::length(direction);
    if (len <= 0.0f || !(maxDistance > 0.0f)) return false;
    Sync();
    const float reach = std::min(maxDistance, 1.0e5f);
    const glm::vec3 dir = direction / len;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    MaskedClosestRay ray(*this, layerMask, from, to);
    impl_->dynamics.rayTest(from, to, ray);
    if (!ray.collider) return false;
    hit.collider = ray.collider;
    hit.distance = ray.m_closestHitFraction * reach;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(FromBt(ray.normal));
    return true;
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(const glm::vec3& centre, float radius,
                                                    std::uint32_t layerMask) {
    std::vector<Collider*> out;
    OverlapSphere(centre, radius, layerMask, out);
    return out;
}

void PhysicsSystem::OverlapSphere(const glm::vec3& centre, float radius, std::uint32_t layerMask,
                                  std::vector<Collider*>& out) {
    out.clear();
    if (!(radius > 0.0f)) return;
    Sync();
    btSphereShape sphere(radius);
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    SphereContacts contacts(*this, &query, out);
    impl_->dynamics.contactTest(&query, contacts);
    std::erase_if(out, [layerMask](Collider* c) { return !((layerMask >> c->gameObject()->layer()) & 1u); });
    std::sort(out.begin(), out.end(), ColliderBefore);
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void PhysicsSystem::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || a == b) return;
    Sync();
    auto objectOf = [](Collider* c) -> btCollisionObject* {
        if (c->static_) return c->static_.get();
        if (c->attached_ && c->attached_->inWorld_) return c->attached_->body_.get();
        return nullptr;
    };
    const PairKey key = Key(a, b);
    if (ignore) {
        if (a->Ignores(b)) return;
        a->ignoring_.push_back(b);
        b->ignoring_.push_back(a);
        // Ignored from the hook of the contact's own step: undo the bounce it just caused.
        const auto touching = std::lower_bound(touching_.begin(), touching_.end(), key);
        const bool wasTouching = touching != touching_.end() && *touching == key;
        if (wasTouching) touching_.erase(touching);
        if (wasTouching && dispatching_)
            for (Rigidbody* body : {a->attached_, b->attached_})
                if (body && body->inWorld_ && !body->isKinematic_)
                    body->body_->setLinearVelocity(ToBt(body->preStepVelocity_));
        btCollisionObject* oa = objectOf(a);
        btCollisionObject* ob = objectOf(b);
        if (oa && ob && oa->getBroadphaseHandle() && ob->getBroadphaseHandle())
            impl_->dynamics.getPairCache()->removeOverlappingPair(
                oa->getBroadphaseHandle(), ob->getBroadphaseHandle(), &impl_->dispatcher);
        return;
    }
    if (!a->Ignores(b)) return;
    std::erase(a->ignoring_, b);
    std::erase(b->ignoring_, a);
    // The broadphase only offers pairs as they begin to overlap: enter again to be offered.
    if (Rigidbody* body = a->attached_ ? a->attached_ : b->attached_) Reconfigure(body, false);
}

// ---- the static helpers -----------------------------------------------------------------

namespace {
PhysicsSystem& Current() {
    return World::Current().GetOrAddSystem<PhysicsSystem>();
}
}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask) {
    return Current().Raycast(origin, direction, hit, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& centre, float radius,
                                              std::uint32_t layerMask) {
    return Current().OverlapSphere(centre, radius, layerMask);
}

void Physics::OverlapSphere(const glm::vec3& centre, float radius, std::vector<Collider*>& results,
                            std::uint32_t layerMask) {
    Current().OverlapSphere(centre, radius, layerMask, results);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    Current().IgnoreCollision(a, b, ignore);
}

glm::vec3 Physics::gravity() {
    return World::Current().project().gravity;
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (Rigidbody* b = rigidbody()) return b->transform();
    return collider ? collider->transform() : nullptr;
}

GameObject* Collision::gameObject() const {
    if (rigidbody) return rigidbody->gameObject();
    return collider ? collider->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    GameObject* g = gameObject();
    return g ? g->transform() : nullptr;
}

}  // namespace gp
