#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "game/GameTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/store/SaveStore.h"
#include "progress/PlayerStats.h"
#include "support/TestWorld.h"

namespace gp::test {

// One of the game's menu scenes started on a save that holds `stored` (the rest first-launch
// values), in a world that can be started again on the same save (a restart).
class MenuScene : public ::testing::Test {
  protected:
    using Stored = std::map<std::string, std::variant<int, float, bool>>;

    MenuScene() : saveDir_(MakeTempDir("gunpost-menus")) { RegisterGameTypes(); }
    ~MenuScene() override {
        world_.reset();
        std::filesystem::remove_all(saveDir_);
    }

    // `beforeLoad` runs in the new world before the scene is built (device overrides).
    void Open(const std::string& scene, const Stored& stored = {},
              const std::function<void()>& beforeLoad = {}) {
        world_.reset();
        {
            SaveStore store(savePath());
            for (const auto& [key, value] : stored)
                std::visit(
                    [&, k = key](auto v) {
                        if constexpr (std::is_same_v<decltype(v), int>) store.SetInt(k, v);
                        if constexpr (std::is_same_v<decltype(v), float>) store.SetFloat(k, v);
                        if constexpr (std::is_same_v<decltype(v), bool>) store.SetBool(k, v);
                    },
                    value);
        }
        world_ =
            std::make_unique<TestWorld>(TestWorld::Options(TestWorld::GameDataRoot(), 12345, savePath()));
        if (beforeLoad) beforeLoad();
        ASSERT_TRUE((*world_)->LoadSceneNow(scene));
        world_->Step(2);
    }

    std::filesystem::path savePath() const { return saveDir_ / "save.db"; }
    TestWorld& tw() { return *world_; }
    PlayerStats& stats() { return *PlayerStats::Instance(); }
    SaveStore& store() { return (*world_)->saveStore(); }

    // An object by its path from its live scene root, active or not.
    GameObject* Find(const std::string& path) {
        const std::size_t slash = path.find('/');
        const std::string root = path.substr(0, slash);
        for (GameObject* g : (*world_)->objects()) {
            if (!g || g->isDestroyed() || !g->activeInHierarchy() || g->transform()->parent() ||
                g->name() != root)
                continue;
            if (slash == std::string::npos) return g;
            if (Transform* t = g->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        ADD_FAILURE() << "no object " << path;
        return nullptr;
    }
    template <class T>
    T* Get(const std::string& path) {
        GameObject* g = Find(path);
        return g ? g->GetComponent<T>() : nullptr;
    }

  private:
    std::filesystem::path saveDir_;
    std::unique_ptr<TestWorld> world_;
};

}  // namespace gp::test
