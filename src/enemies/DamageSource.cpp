/*
 * Copies the shooter's kind onto an object as it enters play, so that Of can later read it from
 * the object alone, without the shooter. Mark asks KindOf once and gives the same answer to the
 * entering object and to its direct children tagged as soldiers.
 */
#include "enemies/DamageSource.h"

#include "common/IWaveUnit.h"
#include "common/Vocabulary.h"
#include "platform/core/GameObject.h"

namespace gp {

namespace {
void MarkOne(GameObject& object, std::optional<EnemyType> kind) {
    DamageSource* source = object.GetComponent<DamageSource>();
    if (!source) source = object.AddComponent<DamageSource>();
    // The kind is overwritten even when it is empty, so a pooled object does not keep the kind of
    // an earlier life.
    source->kind = kind;
}
}  // namespace

std::optional<EnemyType> DamageSource::KindOf(const GameObject& shooter) {
    if (const IWaveUnit* unit = shooter.GetComponentInParent<IWaveUnit>()) return unit->Kind();
    if (const DamageSource* source = shooter.GetComponentInParent<DamageSource>()) return source->kind;
    return std::nullopt;
}

void DamageSource::Mark(GameObject& entering, const GameObject& shooter) {
    const std::optional<EnemyType> kind = KindOf(shooter);
    MarkOne(entering, kind);
    for (Transform* child : entering.transform()->children())
        if (child->gameObject()->CompareTag(Tags::Soldier)) MarkOne(*child->gameObject(), kind);
}

std::optional<EnemyType> DamageSource::Of(const GameObject& shot) {
    // A shot's body may sit below the object that was marked.
    const DamageSource* source = shot.GetComponentInParent<DamageSource>();
    return source ? source->kind : std::nullopt;
}

}  // namespace gp
