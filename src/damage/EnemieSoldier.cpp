#include "damage/EnemieSoldier.h"

#include <algorithm>

#include "battle/WaveSpawner.h"
#include "common/OneShotEvent.h"
#include "damage/CareerMilestones.h"
#include "damage/EnemyHealthScale.h"
#include "damage/RagdollCharacter.h"
#include "enemies/Parachute.h"
#include "platform/anim/Animator.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/data/Fields.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/HudMarker.h"
#include "platform/routines/Scheduler.h"
#include "progress/PlayerStats.h"

namespace gp {

namespace {
constexpr float kBodyGoneAfter = 4.0f;
constexpr float kExplosionForce = 40.0f;
constexpr float kExplosionRadius = 3.0f;
constexpr float kExplosionUpwards = 2.0f;
constexpr int kParaAirCash = 500;
}  // namespace

void EnemieSoldier::describe(Fields& f) {
    f("startHealth", startHealth);
    f("anim", anim);
    f("agent", agent);
    f("tree", tree);
    f("ragdollCharacter", ragdollCharacter);
    f("mainCollider", mainCollider);
    f("parachute", parachute);
    f("cashValue", cashValue);
}

void EnemieSoldier::Validate(Problems& problems) const {
    if (startHealth <= 0) problems.Error("startHealth", "expected a health above 0");
    if (!anim) problems.Error("anim", "expected the soldier's Animator (it plays \"Die\")");
    if (!agent) problems.Error("agent", "expected the soldier's NavMeshAgent");
    if (!tree) problems.Error("tree", "expected the soldier's BehaviorTree");
    if (!mainCollider) problems.Error("mainCollider", "expected the soldier's movement collider");
    if (!GetComponent<Rigidbody>()) problems.Error("", "a soldier needs a Rigidbody on its own object");
    // Explode pushes the body of every collider's own object.
    for (const Collider* c : GetComponentsInChildren<Collider>(true))
        if (!c->GetComponent<Rigidbody>())
            problems.Error("", "the collider on \"" + c->gameObject()->name() +
                                   "\" has no Rigidbody on its own object, so an explosion cannot fling it");
}

void EnemieSoldier::Awake() {
    body_ = GetComponent<Rigidbody>();
    marker_ = GetComponent<HudMarker>();
    living_.startHealth = startHealth;
    living_.colliders = GetComponentsInChildren<Collider>(true);
    RagdollColliders.reserve(living_.colliders.size());
    for (Collider* c : living_.colliders)
        living_.colliderEnabled.push_back(c->enabled());
    living_.bodies.Capture(gameObject());
    // The body's own colliders never push one another when the parts go free.
    for (std::size_t i = 0; i < living_.colliders.size(); ++i)
        for (std::size_t j = i + 1; j < living_.colliders.size(); ++j)
            Physics::IgnoreCollision(living_.colliders[i], living_.colliders[j]);
    living_.animEnabled = anim && anim->enabled();
    living_.agentEnabled = agent && agent->enabled();
    living_.treeEnabled = tree && tree->enabled();
    BeginLife();
}

void EnemieSoldier::OnSpawned() {
    BeginLife();
}

void EnemieSoldier::BeginLife() {
    RestoreLivingState();
    // From the template's health each time, so that the reduction does not compound on reuse.
    startHealth = living_.startHealth * EnemyHealthScale();
    currentHealth = startHealth;
    RagdollColliders.clear();
    for (Collider* c : living_.colliders)
        if (c->gameObject()->activeInHierarchy()) RagdollColliders.push_back(c);
    if (agent) agent->avoidancePriority = Random::Range(0, 100);
    dead_ = false;
    exploded_ = false;
}

void EnemieSoldier::RestoreLivingState() {
    for (std::size_t i = 0; i < living_.colliders.size(); ++i)
        living_.colliders[i]->SetEnabled(living_.colliderEnabled[i]);
    living_.bodies.Restore();
    if (anim) anim->SetEnabled(living_.animEnabled);
    if (agent) agent->SetEnabled(living_.agentEnabled);
    if (tree) tree->SetEnabled(living_.treeEnabled);
    if (marker_) marker_->SetEnabled(true);
}

void EnemieSoldier::Damage(float amount) {
    // The dead take no more hits: a second lethal call would pay and count the kill again.
    if (dead_) return;
    currentHealth = std::max(currentHealth - amount, 0.0f);
    if (parachute) {
        // A landed paratrooper keeps its parachute component for a moment: it cannot die yet.
        if (!parachute->falling || currentHealth > 0) return;
        DieInTheAir();
    } else {
        if (currentHealth > 0) return;
        DieOnTheGround();
    }
}

bool EnemieSoldier::IsAlive() const {
    return currentHealth > 0 && !exploded_;
}

bool EnemieSoldier::GetFallingStatus() const {
    return parachute && parachute->falling;
}

void EnemieSoldier::DieInTheAir() {
    RaiseOnce(onDestroyedUnit, cashValue);
    // Every mid-air kill pays: the flag is the record's, the reward is not once-only.
    if (PlayerStats* stats = PlayerStats::Instance()) {
        stats->SetKillParaAir(true);
        PayAchievement("bird shooter", kParaAirCash);
    }
    ActivateRagdoll(true);
    CommonDeath();
}

void EnemieSoldier::DieOnTheGround() {
    RaiseOnce(onDestroyedUnit, cashValue);
    if (PlayerStats* stats = PlayerStats::Instance()) {
        const int killed = stats->SoldiersKilled() + 1;
        stats->SetSoldiersKilled(killed);
        RewardMilestone(kSoldierKillMilestones, killed);
    }
    ActivateRagdoll(false);
    anim->SetTrigger("Die");
    CommonDeath();
}

void EnemieSoldier::CommonDeath() {
    dead_ = true;
    if (marker_) marker_->SetEnabled(false);
    agent->SetEnabled(false);
    tree->SetEnabled(false);
    WaveSpawner::enemiesDestroyed += 1;
    WaveSpawner::cashEarned += cashValue;
    Scheduler::Run(_DestroyObject(), this);
}

void EnemieSoldier::ActivateRagdoll(bool Status) {
    for (Collider* c : RagdollColliders) {
        c->SetEnabled(Status);
        // Limp: the parts go free; otherwise they stay posed for the death animation.
        if (Rigidbody* part = c->GetComponent<Rigidbody>(); part && part != body_)
            part->SetKinematic(!Status);
    }
    mainCollider->SetEnabled(!Status);
    anim->SetEnabled(!Status);
    if (body_) body_->SetUseGravity(!Status);
}

void EnemieSoldier::Explode(glm::vec3 ExplosionPosition) {
    // A paratrooper blown apart under his canopy is not set down to walk away from the life
    // that his removal ends.
    exploded_ = true;
    if (marker_) marker_->SetEnabled(false);
    anim->SetEnabled(false);
    agent->SetEnabled(false);
    tree->SetEnabled(false);
    mainCollider->SetEnabled(false);
    if (body_) {
        body_->SetUseGravity(false);
        body_->SetKinematic(true);
    }
    for (Collider* c : RagdollColliders) {
        Rigidbody* part = c->GetComponent<Rigidbody>();
        if (!part) continue;
        // A posed limb would not move: the blast sets every limb free before pushing it (the
        // root and the switched-off movement collider stay where they are).
        if (part != body_ && c != mainCollider) part->SetKinematic(false);
        part->AddExplosionForce(kExplosionForce, ExplosionPosition, kExplosionRadius, kExplosionUpwards,
                                ForceMode::VelocityChange);
    }
    Scheduler::Run(_DestroyObject(), this);
}

Routine EnemieSoldier::_DestroyObject() {
    // The life the soldier is in now: a paratrooper that has landed stands apart from the
    // parachute it was spawned with.
    return EndLifeAfter(PoolLife::Of(gameObject()), kBodyGoneAfter);
}

}  // namespace gp
