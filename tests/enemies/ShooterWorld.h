#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/LoadError.h"
#include "platform/data/Prefab.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/data/Types.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/ObjectPool.h"
#include "support/TestWorld.h"

namespace gp::test {

// Notes every projectile as it starts a life: when, and which object.
struct ShotLog : Component {
    struct Shot {
        float time;
        GameObject* object;
        glm::vec3 at;
    };
    static inline std::vector<Shot>* shots = nullptr;
    void OnSpawned() override { shots->push_back({Time::time, gameObject(), transform()->position()}); }
};

// A battle ground for enemy weapons: the gun post at the origin and two projectile templates,
// "shot" (flies straight) and "shell" (falls under gravity), both noted in `shots`.
class ShooterWorld : public ::testing::Test {
  protected:
    ShooterWorld() {
        RegisterGameTypes();
        Types::Register<ShotLog>("ShotLog");
        ShotLog::shots = &shots;
        WriteFile(
            root, "project.json",
            R"({"tags": ["Untagged", "Player", "AirMech", "Armor"], "layers": {"10": "EnemyBullet", "18": "Ground"},
                      "ignoreCollisions": [["EnemyBullet", "EnemyBullet"]]})");
        WriteFile(
            root, "prefabs/shot.json",
            R"({"name": "shot", "layer": "EnemyBullet", "components": [{"type": "Rigidbody", "useGravity": false},
                      {"type": "SphereCollider", "radius": 0.05}, {"type": "ShotLog"}]})");
        WriteFile(root, "prefabs/shell.json",
                  R"({"name": "shell", "layer": "EnemyBullet", "components": [{"type": "Rigidbody"},
                      {"type": "SphereCollider", "radius": 0.1}, {"type": "ShotLog"}]})");
    }
    ~ShooterWorld() override { ShotLog::shots = nullptr; }

    // Starts the world at `fps` frames a second, with the gun post at `post`.
    void Start(int fps = 31, glm::vec3 post = glm::vec3(0.0f)) {
        tw.reset();  // one world at a time
        tw = std::make_unique<TestWorld>(root);
        Application::targetFrameRate = fps;
        player = tw->Create("GunPost");
        player->SetTag("Player");
        player->transform()->SetPosition(post);
    }
    // A template of `name` under prefabs/, written from JSON.
    void Template(const std::string& name, const std::string& json) {
        WriteFile(root, "prefabs/" + name + ".json", json);
    }
    GameObject* Spawn(const std::string& name, glm::vec3 at, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
        return ObjectPool::Spawn(Prefab::Load(name), at, rotation);
    }
    // Shots fired in [from, to) of game time.
    int ShotsBetween(float from, float to) const {
        int n = 0;
        for (const ShotLog::Shot& s : shots)
            n += s.time >= from && s.time < to;
        return n;
    }
    // Every problem that loading the template `name` finds, one line each ("file: pointer: message").
    std::vector<std::string> TemplateErrors(const std::string& name) {
        LoadErrors errors;
        tw->world().prefabs().Get(name, errors);
        std::vector<std::string> lines;
        for (const LoadError& e : errors.all())
            lines.push_back(e.ToString());
        return lines;
    }
    static bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    static glm::vec3 VelocityOf(const ShotLog::Shot& shot) {
        return shot.object->GetComponent<Rigidbody>()->velocity();
    }

    std::filesystem::path root = MakeTempDir("gunpost-shooters");
    std::unique_ptr<TestWorld> tw;
    GameObject* player = nullptr;
    std::vector<ShotLog::Shot> shots;
};

}  // namespace gp::test
