/*
 * Writes small JSON projects to a temporary folder, loads them through the real scene and template
 * loaders, and checks the resulting objects or the reported error lines. The fixture registers the
 * component types and writes a project file and a dummy template that the tests build on. One
 * component carries a field of many different kinds, so a single scene can exercise parsing,
 * references and validation together. Further tests cover copies of templates, a template that
 * contains itself, and synchronous and asynchronous scene loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/data/PrefabLibrary.h"
#include "platform/data/SceneBuild.h"
#include "platform/data/Types.h"
#include "platform/pool/ObjectPool.h"
#include "support/TestWorld.h"

namespace gp {
// Kept outside the unnamed namespace so that the EnumNames specialization, which must sit in gp,
// can name it.
enum class Mood { Calm, Angry };
template <>
struct EnumNames<Mood> {
    // These strings are what a scene file writes, and an error for an unknown value lists them in
    // this order.
    static constexpr std::pair<Mood, const char*> values[] = {{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}};
};

namespace {

// Not a component: it shows that a plain struct with its own describe can be the element of a
// vector field. The two lists run in parallel, one time for each enemy.
struct Wave {
    std::vector<int> enemy;
    std::vector<float> timeBetweenSpawn;
    void describe(Fields& f) {
        f("enemy", enemy);
        f("timeBetweenSpawn", timeBetweenSpawn);
    }
};

struct Target : Component {
    // The default 1 differs from the template's 5 and from the overrides 9 and 7, so a test can
    // tell which layer supplied the value.
    int hp = 1;
    void describe(Fields& f) { f("hp", hp); }
};

struct Everything : Component {
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    glm::vec3 offset{0};
    // glm's constructor takes w first, so this is the identity rotation. Files give the field as
    // Euler angles in degrees.
    glm::quat turn{1, 0, 0, 0};
    Color tint;
    Mood mood = Mood::Calm;
    std::vector<Wave> waves;
    GameObject* other = nullptr;
    Transform* muzzle = nullptr;
    // A component reference is written as the path of an object; the loader then picks the
    // component of the field's type on it.
    Target* target = nullptr;
    Ref<Target> targetRef;
    Ref<GameObject> otherRef;
    Prefab* spawn = nullptr;
    void describe(Fields& f) {
        f("flag", flag);
        f("count", count);
        f("speed", speed);
        f("label", label);
        f("offset", offset);
        f("turn", turn);
        f("tint", tint);
        f("mood", mood);
        f("waves", waves);
        f("other", other);
        f("muzzle", muzzle);
        f("target", target);
        f("targetRef", targetRef);
        f("otherRef", otherRef);
        f("spawn", spawn);
    }
    // Extra times are accepted and only a shortage is an error: 3 enemies with 1 time fails, 1
    // enemy with 2 times passes. The path is relative to the component, and the loader puts the
    // component's own place in front, giving /objects/0/components/0/waves/0/timeBetweenSpawn.
    void Validate(Problems& p) const override {
        for (std::size_t i = 0; i < waves.size(); ++i)
            if (waves[i].timeBetweenSpawn.size() < waves[i].enemy.size())
                p.Error("waves/" + std::to_string(i) + "/timeBetweenSpawn",
                        "needs at least as many entries as enemy");
    }
};

class DataFilesTest : public ::testing::Test {
  protected:
    // Files name components by these strings, so both types have to be registered before a scene
    // or template is loaded.
    DataFilesTest() {
        Types::Register<Everything>("Everything");
        Types::Register<Target>("Target");
    }
    std::filesystem::path root = test::MakeTempDir("gunpost-data");
    void SetUp() override {
        // The tags and layers that scenes may use come from here; the layer name "Ground" stands
        // for 18, the number the tests check.
        test::WriteFile(root, "project.json",
                        R"({"tags": ["Untagged", "Player"], "layers": {"18": "Ground"}})");
        test::WriteFile(root, "prefabs/units/dummy.json",
                        R"({"name": "Dummy", "components": [{"type": "Target", "hp": 5}],
                            "children": [{"name": "Muzzle"}]})");
    }
    // Worlds are locals of the test bodies, so they are gone before the folder is deleted.
    void TearDown() override { std::filesystem::remove_all(root); }

    // Loads scenes/NAME.json into a fresh world; answers the error lines.
    std::vector<std::string> LoadErrorsOf(const std::string& sceneText) {
        // Overwrites the same file on every call, so one test can try many scenes in turn.
        test::WriteFile(root, "scenes/s.json", sceneText);
        return test::SceneErrorLines(root, "s");
    }
};

TEST_F(DataFilesTest, ASceneLoadsEveryKindOfField) {
    // Post refers to Enemy, which comes later in the list, so references can only be resolved once
    // the objects exist. Enemy is inactive and must still be found. Its Muzzle entry has the same
    // name as the template's child and changes that child's position.
    test::WriteFile(root, "scenes/good.json", R"({
      // comments are allowed
      "objects": [
        {"name": "Post", "tag": "Player", "layer": "Ground", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
         "components": [{"type": "Everything", "flag": true, "count": -4, "speed": 2.5, "label": "hi",
                         "offset": [1, 0, 0], "turn": [0, 180, 0], "tint": "#FF000080", "mood": "Angry",
                         "waves": [{"enemy": [1, 2], "timeBetweenSpawn": [0.5, 1]}],
                         "other": "@/Enemy", "muzzle": "@/Enemy/Muzzle", "target": "@/Enemy",
                         "targetRef": "@/Enemy", "otherRef": "@/Enemy/Muzzle",
                         "spawn": "prefab:units/dummy"}]},
        {"name": "Enemy", "prefab": "units/dummy", "active": false,
         "components": [{"type": "Target", "hp": 9}], "children": [{"name": "Muzzle", "transform": {"position": [0, 0, 4]}}]}
      ],
      "pool": [{"prefab": "units/dummy", "count": 2}]
    })");
    test::TestWorld tw(root);
    ASSERT_TRUE(tw->LoadSceneNow("good"));
    GameObject* post = tw->Find("Post");
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->tag(), "Player");
    EXPECT_EQ(post->layer(), 18);
    // A heading of 90 degrees turns forward from +Z to +X.
    EXPECT_NEAR(post->transform()->forward().x, 1.0f, 1e-5f);
    auto* e = post->GetComponent<Everything>();
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->count, -4);
    EXPECT_FLOAT_EQ(e->speed, 2.5f);
    EXPECT_EQ(e->label, "hi");
    // The last two hex digits are alpha: 80 is 128 of 255.
    EXPECT_NEAR(e->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(e->mood, Mood::Angry);
    ASSERT_EQ(e->waves.size(), 1u);
    EXPECT_EQ(e->waves[0].enemy, (std::vector<int>{1, 2}));
    ASSERT_NE(e->other, nullptr);
    EXPECT_EQ(e->other->name(), "Enemy");
    EXPECT_FALSE(e->other->activeSelf());
    ASSERT_NE(e->target, nullptr);
    EXPECT_EQ(e->target->hp, 9) << "the instance overrides the template's field";
    EXPECT_EQ(e->targetRef.get(), e->target) << "a Ref field resolves like a pointer field";
    ASSERT_TRUE(e->otherRef);
    EXPECT_EQ(e->otherRef->name(), "Muzzle");
    EXPECT_EQ(e->other->GetComponents<Target>().size(), 1u) << "an override changes the component, adds none";
    EXPECT_EQ(e->muzzle->localPosition(), glm::vec3(0, 0, 4));
    ASSERT_NE(e->spawn, nullptr);
    // The pool holds the 2 instances it was asked for; the Enemy placed in the scene does not
    // count against them.
    EXPECT_EQ(tw->pool().AvailableCount(*e->spawn), 2u);
}

TEST_F(DataFilesTest, BadScenesReportEveryProblemWithItsPlace) {
    // The expected errors are substrings, so a case may leave out the file name, and their order
    // does not matter.
    struct Case {
        const char* what;
        std::string scene;
        std::vector<std::string> errors;
    };
    // Builds nesting too long to write out. In the children case 5000 repeats open an object and
    // an array each, 10000 levels in all, far beyond the limit of 100.
    const auto repeat = [](const std::string& part, int times) {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += part;
        return out;
    };
    // A scene with several faults must report them all in one load, while text that cannot be
    // parsed or is nested too deeply gives a single error at the root. The words after "not valid
    // JSON" in the overflow case come from the JSON library, so a change of that library can alter
    // them.
    const std::vector<Case> cases = {
        {"not JSON", "{ objects: ", {"scenes/s.json: (root): not valid JSON"}},
        {"a number past a double's range",
         R"({"objects": [{"layer": 1e400}]})",
         {"scenes/s.json: (root): not valid JSON: [json.exception.out_of_range.406] number overflow"}},
        {"unknown type and field, all reported together",
         R"({"objects": [{"components": [{"type": "Nope"}, {"type": "Target", "hq": 1}]}]})",
         {"scenes/s.json: /objects/0/components/0/type: unknown component type \"Nope\"",
          "scenes/s.json: /objects/0/components/1/hq: unknown field \"hq\""}},
        {"wrong types",
         R"({"objects": [{"components": [{"type": "Everything", "count": 1.5, "flag": 1,
                           "offset": [1, 2], "mood": "Sad", "label": 3}]}]})",
         {"/objects/0/components/0/count: expected an integer, found a number",
          "/objects/0/components/0/flag: expected true or false, found an integer",
          "/objects/0/components/0/offset: expected an array of 3 numbers",
          "/objects/0/components/0/mood: expected one of Calm, Angry, found \"Sad\"",
          "/objects/0/components/0/label: expected a string, found an integer"}},
        {"broken references",
         R"({"objects": [{"name": "A", "components": [{"type": "Everything", "other": "@/Nobody",
                          "target": "@/A", "spawn": "prefab:units/missing", "muzzle": "Muzzle"}]}]})",
         {"/objects/0/components/0/other: no object at \"@/Nobody\"",
          "/objects/0/components/0/target: the object at \"@/A\" has no component of the field's type",
          "/objects/0/components/0/spawn: no template \"units/missing\"",
          "/objects/0/components/0/muzzle: expected a reference"}},
        {"an unsafe template name",
         R"({"objects": [{"prefab": "../../etc/passwd"}]})",
         {"/objects/0/prefab: \"../../etc/passwd\" is not a template name"}},
        {"failed Validate",
         R"({"objects": [{"components": [{"type": "Everything", "waves": [{"enemy": [1, 2, 3], "timeBetweenSpawn": [1]}]}]}]})",
         {"/objects/0/components/0/waves/0/timeBetweenSpawn: needs at least as many entries as enemy"}},
        {"bad object keys",
         R"({"objects": [{"tag": "Enemy", "layer": 40, "colour": 1}], "extra": 1})",
         {"/objects/0/tag: expected a tag named in project.json",
          "/objects/0/layer: expected a layer 0 to 31", "/objects/0/colour: unknown key",
          "/extra: unknown key"}},
        // Deeper than any real file, and deep enough to exhaust the stack of a recursive walk.
        {"children nested thousands deep",
         R"({"objects": [)" + repeat(R"({"children": [)", 5000) + repeat("]}", 5000) + "]}",
         {"scenes/s.json: (root): arrays and objects nested more than 100 deep"}},
        {"a deep value quoted in a message",
         R"({"objects": [{"tag": )" + repeat("[", 100000) + repeat("]", 100000) + "}]}",
         {"scenes/s.json: (root): arrays and objects nested more than 100 deep"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> got = LoadErrorsOf(c.scene);
        // The count must match as well, so an unexpected follow-up error fails the case even when
        // the listed ones are all present.
        EXPECT_EQ(got.size(), c.errors.size()) << ::testing::PrintToString(got);
        for (const std::string& expected : c.errors) {
            const bool found = std::any_of(got.begin(), got.end(), [&](const std::string& line) {
                return line.find(expected) != std::string::npos;
            });
            EXPECT_TRUE(found) << "missing: " << expected << "\nin: " << ::testing::PrintToString(got);
        }
    }
}

// Instances after the first are copies of it, not built from the file again.
TEST_F(DataFilesTest, TemplateInstancesAreWholeCopiesThatPointIntoThemselves) {
    // Inside a template "@/" starts at the instance's own root, so otherRef must come back as the
    // spawned object itself. The values differ from the fields' defaults, so a field that the
    // copying skips shows up below.
    test::WriteFile(root, "prefabs/units/squad.json", R"({"name": "Squad", "layer": "Ground",
        "components": [{"type": "Everything", "count": 3, "label": "squad", "turn": [0, 45, 0],
                        "tint": "#00FF00", "mood": "Angry", "waves": [{"enemy": [4], "timeBetweenSpawn": [2]}],
                        "other": "@/Leader", "muzzle": "@/Leader/Muzzle", "target": "@/Leader",
                        "targetRef": "@/Leader", "otherRef": "@/", "spawn": "prefab:units/dummy"},
                       {"type": "Target", "enabled": false}],
        "children": [{"name": "Leader", "prefab": "units/dummy", "components": [{"type": "Target", "hp": 7}]},
                     {"name": "Spare", "active": false, "transform": {"position": [0, 1, 2], "scale": [2, 2, 2]}}]})");
    // The scene has no objects of its own; it only makes the pool prepare two squads.
    test::WriteFile(root, "scenes/s.json",
                    R"({"objects": [], "pool": [{"prefab": "units/squad", "count": 2}]})");
    test::TestWorld tw(root);
    ASSERT_TRUE(tw->LoadSceneNow("s"));
    Prefab* squad = Prefab::Load("units/squad");
    ASSERT_NE(squad, nullptr);
    std::vector<GameObject*> spawned;
    for (int i = 0; i < 3; ++i)  // two made ahead, the third when asked
        spawned.push_back(ObjectPool::Spawn(squad, {float(i), 0, 0}, glm::quat(1, 0, 0, 0)));
    for (GameObject* g : spawned) {
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->layer(), 18);
        auto* e = g->GetComponent<Everything>();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->count, 3);
        EXPECT_EQ(e->label, "squad");
        // A quaternion stores the sine of half the angle: 45 degrees about Y gives y = sin(22.5
        // degrees), about 0.383.
        EXPECT_NEAR(e->turn.y, std::sin(glm::radians(22.5f)), 1e-6f);
        EXPECT_EQ(e->tint, Color(0, 1, 0, 1));
        EXPECT_EQ(e->mood, Mood::Angry);
        ASSERT_EQ(e->waves.size(), 1u);
        EXPECT_EQ(e->waves[0].timeBetweenSpawn, std::vector<float>{2.0f});
        // Equal pointers: loading the same name again must answer the same template, not a second
        // one.
        EXPECT_EQ(e->spawn, Prefab::Load("units/dummy"));
        // This is the Target on the squad's root, not the leader's, and its disabled state must
        // survive copying.
        EXPECT_FALSE(g->GetComponent<Target>()->enabled());
        Transform* leader = g->transform()->Find("Leader");
        ASSERT_NE(leader, nullptr);
        EXPECT_EQ(e->other, leader->gameObject()) << "its own leader, not the template's";
        EXPECT_EQ(e->muzzle, leader->Find("Muzzle"));
        EXPECT_EQ(e->target, leader->gameObject()->GetComponent<Target>());
        EXPECT_EQ(e->target->hp, 7) << "the nested template's override";
        EXPECT_EQ(e->targetRef.get(), e->target);
        EXPECT_EQ(e->otherRef.get(), g);
        const Transform* spare = g->transform()->Find("Spare");
        ASSERT_NE(spare, nullptr);
        EXPECT_FALSE(spare->gameObject()->activeSelf());
        EXPECT_EQ(spare->localPosition(), glm::vec3(0, 1, 2));
        EXPECT_EQ(spare->localScale(), glm::vec3(2));
    }
    // Changes a vector nested inside another vector, which would show up in the second squad if
    // the copy were shallow.
    spawned[0]->GetComponent<Everything>()->waves[0].enemy.push_back(5);
    EXPECT_EQ(spawned[1]->GetComponent<Everything>()->waves[0].enemy, std::vector<int>{4})
        << "copies share nothing";
}

TEST_F(DataFilesTest, ATemplateThatContainsItselfIsAnErrorNotARecursion) {
    test::WriteFile(root, "prefabs/loop.json", R"({"name": "Loop", "children": [{"prefab": "loop"}]})");
    const auto errors = LoadErrorsOf(R"({"objects": [{"prefab": "loop"}]})");
    // Stops here when there is no error, since the next line reads the first entry.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("contains an instance of itself"), std::string::npos) << errors[0];
}

TEST_F(DataFilesTest, ScenesLoadByNameSynchronouslyAndAsynchronously) {
    test::WriteFile(root, "scenes/one.json", R"({"objects": [{"name": "First"}, {"name": "Keeper"}]})");
    test::WriteFile(root, "scenes/two.json", R"({"objects": [{"name": "Second"}]})");
    test::TestWorld tw(root);
    ASSERT_TRUE(tw->LoadSceneNow("one"));
    // Marked before the next load, so that Keeper outlives the scene it came from while First does
    // not.
    tw->DontDestroyOnLoad(tw->Find("Keeper"));
    SceneManager::LoadScene("two");
    EXPECT_NE(tw->Find("First"), nullptr) << "a synchronous load replaces the scene at the end of the frame";
    tw.Step();
    EXPECT_EQ(tw->Find("First"), nullptr);
    EXPECT_NE(tw->Find("Second"), nullptr);
    EXPECT_NE(tw->Find("Keeper"), nullptr) << "objects marked to survive loads live on";

    auto op = SceneManager::LoadSceneAsync("one");
    std::vector<float> progress;
    // The bound of 10 frames keeps a load that never finishes from hanging the test; the assertion
    // after the loop then fails instead.
    for (int i = 0; i < 10 && !op->isDone; ++i) {
        tw.Step();
        progress.push_back(op->progress);
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_GE(progress.size(), 3u) << "the load spreads over several frames";
    // Sorted in the order recorded, so progress never goes backwards; the last value was taken in
    // the frame that finished the load.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_NE(tw->Find("First"), nullptr);
    EXPECT_EQ(tw->Find("Second"), nullptr);

    // No scene of this name was written. A failed load still sets isDone, so a caller has to look
    // at failed as well before relying on the new scene.
    auto bad = SceneManager::LoadSceneAsync("missing");
    tw.Step(3);
    EXPECT_TRUE(bad->isDone);
    EXPECT_TRUE(bad->failed);
    EXPECT_NE(tw->Find("First"), nullptr) << "a failed load keeps the current scene";
}

}  // namespace
}  // namespace gp
