/*
 * Checks that damage can be traced back to the kind of enemy unit behind it. A shot is marked with
 * the object that fired it and then asked for its source, directly or through a child. A dropped
 * soldier must still name the unit that brought him after he is unparented. Because shots are
 * pooled, marking one again has to replace what its previous life left.
 */
#include <gtest/gtest.h>

#include <optional>

#include "enemies/DamageSource.h"
#include "enemies/Enemy.h"
#include "game/GameTypes.h"
#include "platform/core/GameObject.h"
#include "platform/data/Prefab.h"
#include "platform/pool/ObjectPool.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// A troop group (kind Troops) that drops one paratrooper: a canopy carrying his soldier.
class DamageSourceTest : public ::testing::Test {
  protected:
    DamageSourceTest() {
        RegisterGameTypes();
        test::WriteFile(root, "project.json", R"({"tags": ["Untagged", "Soldier"]})");
        test::WriteFile(root, "prefabs/units/para.json", R"({"name": "para",
            "children": [{"name": "Soldier", "tag": "Soldier", "children": [{"name": "Muzzle"}]},
                         {"name": "Canopy"}]})");
        // One soldier per group lets the test assert a single tagged object and take the first.
        test::WriteFile(root, "prefabs/units/group.json", R"({"name": "group",
            "components": [{"type": "Enemy", "enemyType": "Troops"},
                           {"type": "TroopController", "soldiersGun": "prefab:units/para", "soldiersGunNumber": 1}]})");
        test::WriteFile(root, "prefabs/shot.json", R"({"name": "shot", "children": [{"name": "Body"}]})");
        tw = std::make_unique<test::TestWorld>(root);
    }
    GameObject* Spawn(const std::string& name) {
        return ObjectPool::Spawn(Prefab::Load(name), glm::vec3(0), glm::quat(1, 0, 0, 0));
    }

    std::filesystem::path root = test::MakeTempDir("gunpost-damage-source");
    std::unique_ptr<test::TestWorld> tw;
};

TEST_F(DamageSourceTest, ShotsAndSoldiersFightForTheUnitThatBroughtThemEvenAfterLeavingTheirCanopy) {
    GameObject* heli = tw->Create("Heli");
    heli->AddComponent<Enemy>()->enemyType = EnemyType::AttackHeli;
    GameObject* gun = tw->Create("Gun");
    // The gun has no Enemy of its own, so marking a shot with it has to find the kind on the
    // parent.
    gun->transform()->SetParent(heli->transform(), false);
    GameObject* shot = Spawn("shot");
    DamageSource::Mark(*shot, *gun);
    EXPECT_EQ(DamageSource::Of(*shot), EnemyType::AttackHeli);
    EXPECT_EQ(DamageSource::Of(*shot->transform()->Find("Body")->gameObject()), EnemyType::AttackHeli)
        << "a shot's body is part of the shot";

    Spawn("units/group");
    // Gives the group time to drop its paratrooper, who doesn't exist until the controller has
    // run.
    tw->RunFor(1.0f);
    const auto soldiers = GameObject::FindGameObjectsWithTag("Soldier");
    ASSERT_EQ(soldiers.size(), 1u);
    GameObject* soldier = soldiers[0];
    soldier->transform()->SetParent(nullptr, true);  // landed: the canopy goes without him
    GameObject* muzzle = soldier->transform()->Find("Muzzle")->gameObject();
    EXPECT_EQ(DamageSource::KindOf(*muzzle), EnemyType::Troops);

    ObjectPool::Despawn(shot);
    GameObject* again = Spawn("shot");
    ASSERT_EQ(again, shot) << "the pool lends the same shot again";
    // Nothing at or above this object is an Enemy. If marking merely did nothing in that case, the
    // shot would still answer AttackHeli from its previous life.
    DamageSource::Mark(*again, *tw->Create("Stray"));
    EXPECT_EQ(DamageSource::Of(*again), std::nullopt) << "no unit: the last life's mark is gone";
}

}  // namespace
}  // namespace gp
