/*
 * Checks what the tree loader accepts and how it words what it refuses. Most cases pass tree text
 * to the fixture's Errors, which turns each problem into a "pointer: message" line and checks that
 * a tree comes back exactly when there are no errors. The asset tests go through a world's prefab
 * library or assets instead, where object paths in a tree can also be checked against the prefab
 * that uses it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BtFixture.h"
#include "platform/data/Assets.h"
#include "platform/data/PrefabLibrary.h"

namespace gp {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class TreeLoadTest : public test::BtFixture {};

TEST_F(TreeLoadTest, EveryMistakeIsReportedWithItsPlaceAndWhatWasExpected) {
    struct Case {
        const char* what;
        const char* text;
        Lines expected;
    };
    // The part before the first colon is the JSON pointer to the mistake; for the whole document
    // it is empty, so the "no root" line begins with a colon. Node types are case-sensitive. The
    // list of tasks in the unknown-type message is made from the registered ones, Probe included,
    // so registering another task changes that expected line. Cases with several mistakes show
    // that loading goes on after the first one and reports them in the order of the text.
    const std::vector<Case> cases = {
        {"not JSON", "{\"root\": ", {}},
        {"no root", R"({"variables": []})", {": expected \"root\": the tree's first node"}},
        {"an unknown node type",
         R"({"root": {"type": "sequence", "children": [{"type": "Sequence"}]}})",
         {"/root/children/0/type: no node type \"Sequence\" (built in: sequence, selector, parallel, invert, "
          "repeat, untilFailure, cooldown, wait, setVariable, compareVariable; tasks: Attack, MoveTo, Probe, "
          "WithinAngle, WithinDistance)"}},
        {"a composite without children",
         R"({"root": {"type": "selector", "children": []}})",
         {"/root/children: a selector needs \"children\": an array of at least one node"}},
        {"a decorator without its child",
         R"({"root": {"type": "invert"}})",
         {"/root: a invert needs \"child\": one node"}},
        {"a variable the tree does not declare",
         R"({"root": {"type": "Probe", "ticks": {"var": "count"}}})",
         {"/root/ticks/var: the tree declares no variable \"count\""}},
        {"a variable of the wrong type",
         R"({"variables": [{"name": "count", "type": "float"}],
             "root": {"type": "Probe", "ticks": {"var": "count"}}})",
         {"/root/ticks/var: the variable \"count\" is a float; the field takes a int"}},
        {"a plain field bound to a variable",
         R"({"variables": [{"name": "s", "type": "float"}], "root": {"type": "Probe", "script": {"var": "s"}}})",
         {"/root/script: no field \"script\" of Probe takes a variable"}},
        {"a task field of the wrong kind and an unknown one",
         R"({"root": {"type": "Probe", "ticks": "three", "colour": 1}})",
         {"/root/ticks: expected an integer, found a string", "/root/colour: unknown field \"colour\""}},
        {"a bad variable declaration and default",
         R"({"variables": [{"name": "a", "type": "quaternion"}, {"name": "b", "type": "vector", "default": [1, 2]},
                           {"name": "b", "type": "int"}],
             "root": {"type": "wait", "seconds": -1}})",
         {"/variables/0/type: expected float, int, bool, vector, object, transform or objects, found "
          "\"quaternion\"",
          "/variables/1/default: expected [x, y, z], found an array",
          "/variables/2/name: a second variable \"b\"", "/root/seconds: expected 0 or more seconds"}},
        {"comparisons that do not fit the variable",
         R"({"variables": [{"name": "on", "type": "bool"}, {"name": "t", "type": "transform"}],
             "root": {"type": "sequence", "children": [
                 {"type": "compareVariable", "variable": "on", "op": "<", "value": true},
                 {"type": "compareVariable", "variable": "t", "op": "==", "value": null},
                 {"type": "setVariable", "variable": "t", "value": "@/Head"}]}})",
         {"/root/children/0/op: a bool variable compares with == or !=",
          "/root/children/1/op: a transform variable compares with isSet",
          "/root/children/2/value: expected null (a node cannot hold the unit's objects), found a string"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Lines errors = Errors(c.text);
        // An empty list stands for text that is not JSON at all. The details then come from the
        // JSON reader, so only the fixed part of the message is compared.
        if (c.expected.empty()) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("not valid JSON"), std::string::npos) << errors[0];
        } else {
            // Compares the whole list, so an extra, missing or reordered error fails as well.
            EXPECT_EQ(errors, c.expected);
        }
    }
}

TEST_F(TreeLoadTest, NestingIsBoundedSoNoFileCanExhaustTheStack) {
    // Trees deeper than their limit; far deeper files stop at the JSON reader's own limit.
    const std::pair<int, const char*> cases[] = {{70, "nested deeper than 64"},
                                                 {100000, "nested more than 100 deep"}};
    // Wraps one wait node in `depth` inverts. Each invert opens one brace, closed by the run of
    // `depth` braces, and the last brace closes the document. At 70 the text nests 72 objects
    // deep, which is under the JSON reader's 100, so it is the tree's own limit that answers.
    for (const auto& [depth, message] : cases) {
        std::string text = R"({"root": )";
        for (int i = 0; i < depth; ++i)
            text += R"({"type": "invert", "child": )";
        const Lines errors = Errors(text + "{\"type\": \"wait\", \"seconds\": 0}" +
                                    std::string(static_cast<std::size_t>(depth), '}') + "}");
        // One error and no more: reading stops at the limit instead of complaining again at each
        // level below it.
        ASSERT_EQ(errors.size(), 1u) << depth;
        EXPECT_NE(errors[0].find(message), std::string::npos) << errors[0];
    }
}

TEST(TreeAssetTest, ABehaviorTreeInAPrefabFindsItsTreeByNameAndChecksItsPathsOnTheUnit) {
    // This test does not use the fixture, because its world has to open a folder prepared
    // beforehand. It must therefore register the node types and the probe itself, before any
    // prefab is loaded.
    RegisterBtTypes();
    Tasks::Register<test::Probe>("Probe");
    const auto root = test::MakeTempDir();
    fs::copy(test::TestWorld::GameDataRoot() / "project.json", root / "project.json");
    // "@/" starts at the object that carries the tree. The tree file alone cannot tell whether the
    // path exists, so the same file is good for the guard prefab and an error for the typo prefab,
    // whose Gun has no Muzzle.
    test::WriteFile(root, "trees/guard.json",
                    R"({"root": {"type": "Probe", "muzzle": "@/Gun/Muzzle"}} // comments are allowed)");
    test::WriteFile(root, "prefabs/guard.json", R"({"name": "Guard", "components": [{"type": "BehaviorTree",
        "tree": "trees/guard"}], "children": [{"name": "Gun", "children": [{"name": "Muzzle"}]}]})");
    test::WriteFile(root, "prefabs/typo.json", R"({"name": "Typo", "components": [{"type": "BehaviorTree",
        "tree": "trees/guard"}], "children": [{"name": "Gun"}]})");
    test::WriteFile(
        root, "prefabs/missing.json",
        R"({"name": "Missing", "components": [{"type": "BehaviorTree", "tree": "trees/nothing"}]})");
    test::WriteFile(root, "prefabs/wrong_kind.json",
                    R"({"name": "WrongKind", "components": [{"type": "BehaviorTree",
        "tree": "trees/peer"}], "children": [{"name": "Gun"}]})");
    // The object Gun does exist here, but `peer` is a BehaviorTree pointer and Gun has no such
    // component. That gives a different message from a path that leads nowhere.
    test::WriteFile(root, "trees/peer.json", R"({"root": {"type": "Probe", "peer": "@/Gun"}})");
    test::WriteFile(root, "prefabs/bare.json",
                    R"({"name": "Bare", "components": [{"type": "BehaviorTree", "tree": "guard"}]})");
    {
        // The world lives in this inner block so that it is gone before its folder is removed.
        test::TestWorld world(root);
        LoadErrors errors;
        Prefab* guard = world->prefabs().Get("guard", errors);
        ASSERT_NE(guard, nullptr) << errors.ToString();
        EXPECT_TRUE(errors.empty()) << errors.ToString();
        // The first two messages name the tree file and the field in it, although a prefab was
        // being loaded, because that is where the path is written. The other two are about the
        // name: it must begin with "trees/", and the file is looked up as that name plus ".json".
        const struct {
            const char* prefab;
            const char* message;
        } broken[] = {
            {"typo", "trees/guard.json: /root/muzzle: the unit has no object \"@/Gun/Muzzle\""},
            {"wrong_kind", "trees/peer.json: /root/peer: \"@/Gun\" has no component of the field's type"},
            {"missing", "no tree \"trees/nothing\" (trees/nothing.json)"},
            {"bare", "\"guard\" is not a tree name (\"trees/NAME\""},
        };
        for (const auto& b : broken) {
            SCOPED_TRACE(b.prefab);
            // A fresh list for each prefab, so an error left from an earlier one cannot satisfy
            // this check.
            LoadErrors e;
            world->prefabs().Get(b.prefab, e);
            EXPECT_NE(e.ToString().find(b.message), std::string::npos) << e.ToString();
        }
    }
    fs::remove_all(root);
}

TEST_F(TreeLoadTest, TheSoldiersAttackTreeOfTheGameLoads) {
    // Reads a tree file through the fixture world's assets rather than from text in the test.
    // Renaming a node type or a field that this tree uses makes the load fail here, with the
    // loader's errors in the output.
    LoadErrors errors;
    EXPECT_NE(tw->assets().Get(BehaviorTreeAsset::kAssetKind, "trees/soldier_attack", errors), nullptr)
        << errors.ToString();
}

}  // namespace
}  // namespace gp
