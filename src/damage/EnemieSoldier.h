#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "common/IDamageable.h"
#include "damage/BodyPoses.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/pool/PoolLife.h"

namespace gp {

class Animator;
class BehaviorTree;
class Collider;
class HudMarker;
class NavMeshAgent;
class Parachute;
class RagdollCharacter;
class Rigidbody;

// Health and death of a foot soldier or paratrooper: a kill on the ground plays "Die", a
// paratrooper shot while falling goes limp; either way the kill is paid into the battle's
// tally, counted towards the career achievements, and the body leaves 4 seconds later.
class EnemieSoldier : public Component, public IDamageable {
  public:
    float startHealth = 10.0f;
    float currentHealth = 0.0f;
    Animator* anim = nullptr;
    NavMeshAgent* agent = nullptr;
    BehaviorTree* tree = nullptr;
    RagdollCharacter* ragdollCharacter = nullptr;
    std::vector<Collider*> RagdollColliders;
    Collider* mainCollider = nullptr;
    // A paratrooper's parachute; reads empty once the parachute has been destroyed on landing.
    Ref<Parachute> parachute;
    int cashValue = 0;
    // Raised once per death with the unit's cash value; emptied after each raising.
    static inline ClassWideEvent<int> onDestroyedUnit;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Awake() override;
    void OnSpawned() override;

    void Damage(float amount) override;
    bool IsAlive() const override;
    // Flings the body apart from an explosion nearby; counts no kill.
    void Explode(glm::vec3 ExplosionPosition);
    // Whether the paratrooper is still descending.
    bool GetFallingStatus() const;

    Routine _DestroyObject();

  private:
    void BeginLife();
    void RestoreLivingState();
    void ActivateRagdoll(bool Status);
    void DieInTheAir();
    void DieOnTheGround();
    void CommonDeath();

    // What a living soldier looks like, taken before its first life, so that every spawn
    // starts from the template rather than from the last death or explosion.
    struct LivingState {
        float startHealth = 0.0f;
        std::vector<Collider*> colliders;  // on the soldier and every descendant
        std::vector<bool> colliderEnabled;
        BodyPoses bodies;  // the root's and the limbs'
        bool animEnabled = true;
        bool agentEnabled = true;
        bool treeEnabled = true;
    };
    LivingState living_;
    Rigidbody* body_ = nullptr;
    HudMarker* marker_ = nullptr;  // the radar's mark over him, taken off when he dies
    bool dead_ = false;
    bool exploded_ = false;  // blown apart: out of the fight, though his health is untouched
};

}  // namespace gp
