#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "battle/Health.h"
#include "battle/UIManager.h"
#include "battle/WaveSpawner.h"
#include "game/GameTypes.h"
#include "platform/core/GameObject.h"
#include "platform/data/Prefab.h"
#include "platform/pool/ObjectPool.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/PlayerStats.h"
#include "support/TestWorld.h"

namespace gp::test {

// Data for the damage tests: a soldier with a jointed body, an explosion, and the record.
// Tests write further files, then `Launch` starts the world.
class DamageWorld {
  public:
    // `paratrooper`: the text of prefabs/paratrooper.json, when a test wants one.
    explicit DamageWorld(const char* paratrooper = nullptr) {
        if (paratrooper) Write("prefabs/paratrooper.json", paratrooper);
        RegisterGameTypes();
        Write("project.json", kProject);
        Write("anim/soldier.json", kController);
        Write("trees/idle.json", R"({"root": {"type": "wait", "seconds": 1}})");
        Write("prefabs/soldier.json", kSoldier);
        Write("prefabs/boom.json", R"({"name": "Boom"})");
    }

    void Write(const std::string& relative, const std::string& text) { WriteFile(root, relative, text); }

    // The record's stored values before the world starts (control scheme, kills).
    void Launch(int controlScheme = 0, int soldiersKilled = 0) {
        tw.reset();  // one world at a time, and the save file free
        {
            SaveStore store(root / "save.db");
            store.SetInt("ControlScheme", controlScheme);
            store.SetInt("SoldiersKilled", soldiersKilled);
        }
        tw = std::make_unique<TestWorld>(TestWorld::Options(root, 7, root / "save.db"));
        tw->Create("Stats")->AddComponent<PlayerStats>();
        tw->Step();
    }

    // The gun post ("Player", Health) with its health bar, and a spawner that only holds values.
    Health* GunPost(glm::vec3 at = glm::vec3(0)) {
        GameObject* canvas = tw->Create("Canvas");
        canvas->SetActive(false);
        ui = canvas->AddComponent<UIManager>();
        ui->slider = canvas->AddComponent<Slider>();
        ui->healthPercent = canvas->AddComponent<Text>();
        GameObject* spawnerObject = tw->Create("Spawner");
        spawnerObject->SetActive(false);
        spawner = spawnerObject->AddComponent<WaveSpawner>();
        spawner->canSpawn = true;
        spawner->state = SpawnState::COUNTING;
        GameObject* post = tw->Create("Post");
        post->SetTag("Player");
        post->transform()->SetPosition(at);
        Health* health = post->AddComponent<Health>();
        health->uimanager = ui;
        health->waveSpawner = spawner;
        ui->healthScript = health;
        tw->Step();
        return health;
    }

    Prefab* Template(const std::string& name) { return Prefab::Load(name); }
    GameObject* Spawn(const std::string& name, glm::vec3 at = glm::vec3(0)) {
        return ObjectPool::Spawn(Template(name), at, glm::quat(1, 0, 0, 0));
    }

    std::filesystem::path root = MakeTempDir("gunpost-damage");
    std::unique_ptr<TestWorld> tw;
    UIManager* ui = nullptr;
    WaveSpawner* spawner = nullptr;

  private:
    static inline const char* kProject = R"({
      "tags": ["Untagged", "Player", "Soldier", "Armor", "Tank2", "AirMech", "EnemieHead", "EnemieBody",
               "SoldierMainCollider", "Metal", "Dirt", "Concrete", "Blood", "Target", "SpawnManager", "PlayerCanvas"],
      "layers": {"18": "Ground", "21": "Soldier", "23": "Vehicle", "31": "Aircraft"}})";
    static inline const char* kController = R"({
      "parameters": [{"name": "Die", "type": "trigger"}],
      "layers": [{"name": "Base", "defaultState": "Idle",
        "states": [{"name": "Idle", "duration": 1, "loop": true}, {"name": "Die", "duration": 1.2}],
        "anyState": [{"to": "Die", "conditions": [{"parameter": "Die"}]}]}]})";
    // The soldier: a small core collider on its root (what blasts find), a movement capsule,
    // a body and a head joined to it.
    static inline const char* kSoldier = R"({
      "name": "Soldier", "tag": "Soldier", "layer": "Soldier",
      "components": [
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
        {"type": "SphereCollider", "radius": 0.15, "center": [0, 1, 0]},
        {"type": "Animator", "controller": "soldier"},
        {"type": "NavMeshAgent"},
        {"type": "BehaviorTree", "tree": "trees/idle"},
        {"type": "RagdollCharacter"},
        {"type": "EnemieSoldier", "startHealth": 10, "cashValue": 50, "anim": "@/", "agent": "@/", "tree": "@/",
         "ragdollCharacter": "@/", "mainCollider": "@/Main"}],
      "children": [
        {"name": "Main", "tag": "SoldierMainCollider",
         "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}]},
        {"name": "Body", "tag": "EnemieBody", "transform": {"position": [0, 1.1, 0]},
         "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [0.5, 0.6, 0.3]}],
         "children": [
           {"name": "Head", "tag": "EnemieHead", "transform": {"position": [0, 0.5, 0]},
            "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.13},
                           {"type": "CharacterJoint", "connectedBody": "@/Body"}]}]}]})";
};

}  // namespace gp::test
