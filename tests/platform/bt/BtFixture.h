#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/bt/ActionTask.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/bt/BehaviorTreeAsset.h"
#include "platform/bt/BtTypes.h"
#include "support/TestWorld.h"

namespace gp::test {

// A task of the tests' own, written as the game writes its tasks: it answers the statuses
// of `script` one tick after another (the last one from then on; "S", "F", "R"), counts
// its ticks in a shared int, and writes every hook it hears into a log.
class Probe : public ActionTask {
  public:
    std::string label = "probe";
    std::string script = "S";
    Shared<int> ticks;
    Transform* muzzle = nullptr;
    BehaviorTree* peer = nullptr;
    static inline std::vector<std::string> log;

    void describe(TaskFields& f) {
        f("label", label);
        f("script", script);
        f("ticks", ticks);
        f("muzzle", muzzle);
        f("peer", peer);
    }
    void OnAwake() override { log.push_back(label + ".awake"); }
    void OnStart() override {
        step_ = 0;
        log.push_back(label + ".start");
    }
    TaskStatus OnUpdate() override {
        log.push_back(label + ".tick");
        ticks = ticks + 1;
        const char c = script[std::min(step_++, script.size() - 1)];
        return c == 'S' ? TaskStatus::Success : c == 'F' ? TaskStatus::Failure : TaskStatus::Running;
    }
    void OnAbort() override { log.push_back(label + ".abort"); }
    void OnReset() override { script = "S"; }

  private:
    std::size_t step_ = 0;
};

// A world with the tree types and the probe registered, and trees read from text.
class BtFixture : public ::testing::Test {
  protected:
    BtFixture() {
        RegisterBtTypes();
        Tasks::Register<Probe>("Probe");
        Probe::log.clear();
    }
    ~BtFixture() override { Probe::log.clear(); }

    // Reads a tree; a failure to load fails the test with its errors.
    BehaviorTreeAsset* Tree(const std::string& text) {
        TreeLoad load = LoadBehaviorTree(tw.world(), text, "trees/test");
        EXPECT_TRUE(load.errors.empty()) << load.errors.ToString();
        if (!load.tree) return nullptr;
        trees.push_back(std::move(load.tree));
        return trees.back().get();
    }
    // The tree's problems, one "pointer: message" line each.
    std::vector<std::string> Errors(const std::string& text) {
        std::vector<std::string> out;
        TreeLoad load = LoadBehaviorTree(tw.world(), text, "trees/test");
        EXPECT_EQ(load.tree == nullptr, !load.errors.empty());
        for (const LoadError& e : load.errors.all()) {
            EXPECT_EQ(e.file, "trees/test.json");
            out.push_back(e.pointer + ": " + e.message);
        }
        return out;
    }
    BehaviorTree* Unit(BehaviorTreeAsset* tree, const std::string& name = "Unit") {
        GameObject* g = tw.Create(name);
        auto* bt = g->AddComponent<BehaviorTree>();
        bt->tree = tree;
        return bt;
    }
    std::vector<std::string> TakeLog() { return std::exchange(Probe::log, {}); }

    std::vector<std::unique_ptr<BehaviorTreeAsset>> trees;  // outlive the units of the world
    TestWorld tw;
};

}  // namespace gp::test
