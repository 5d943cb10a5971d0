/*
 * Tests navigation from ground boxes to walking agents: building and rebuilding the mesh, path
 * finding, steering, obstacles, avoidance, the tile builder, the tile cache on disk and load
 * errors. Most tests put boxes on the ground layer, step the world so that a mesh is there, set a
 * destination and step again before reading the path. Remaining distance serves as the measure of
 * a mesh, since a wall or a carved block makes the way across longer than the 12 units of the
 * straight line. The cache tests share nothing but a folder between worlds, as separate runs
 * would.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/data/SceneBuild.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/NavTileBuilder.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// A box on the layer that navigation builds on.
GameObject* GroundBox(test::TestWorld& tw, const std::string& name, glm::vec3 at, glm::vec3 size) {
    GameObject* g = tw.Create(name);
    // The layer that the surfaces here name as Ground; the project.json of the data test maps 18
    // to that name too.
    g->SetLayer(18);
    g->transform()->SetPosition(at);
    g->AddComponent<BoxCollider>()->size = size;
    return g;
}

// A world with a 30 x 30 ground and a surface that builds from the Ground layer. Tests add their
// walls, obstacles and agents before the first step, after which they expect a mesh.
class NavTest : public ::testing::Test {
  protected:
    NavTest() {
        // Centred at -0.5 with a height of 1, the ground has its top at y = 0, where the agents
        // are placed.
        GameObject* ground = Box("Ground", {0, -0.5f, 0}, {30, 1, 30});
        surface = ground->AddComponent<NavMeshSurface>();
        surface->layers = {"Ground"};
    }
    GameObject* Box(const std::string& name, glm::vec3 at, glm::vec3 size) {
        return GroundBox(tw, name, at, size);
    }
    NavMeshAgent* Agent(glm::vec3 at) {
        GameObject* g = tw.Create("Unit");
        g->transform()->SetPosition(at);
        return g->AddComponent<NavMeshAgent>();
    }
    // Walks until the agent stops wanting a path (or time runs out); answers the largest |x| seen.
    float Walk(NavMeshAgent* agent, float seconds) {
        // Time is counted in frames of 1/60 s. Asking for pathPending as well keeps the loop from
        // ending at once while a new path is still being worked out.
        float widest = 0.0f;
        for (float t = 0.0f; t < seconds && (agent->hasPath() || agent->pathPending()); t += 1.0f / 60.0f) {
            tw.Step();
            widest = std::max(widest, std::abs(agent->transform()->position().x));
        }
        return widest;
    }

    test::TestWorld tw;
    NavMeshSurface* surface = nullptr;
};

TEST_F(NavTest, AnAgentWalksAroundAWallToItsDestination) {
    // The wall covers x from -6 to 6 on a ground that reaches from -15 to 15, so there is a way
    // round either end.
    Box("Wall", {0, 1.5f, 0}, {12, 3, 0.5f});
    NavMeshAgent* agent = Agent({0, 0, -6});
    tw.Step();
    ASSERT_TRUE(tw->GetOrAddSystem<NavSystem>().hasMesh());
    ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
    tw.Step(2);
    EXPECT_TRUE(agent->hasPath());
    // Round the wall's end at x = 6 the way is about 2 x sqrt(6 x 6 + 6 x 6) = 17, well over the
    // limit of 14.
    EXPECT_GT(agent->remainingDistance(), 14.0f) << "the way round is longer than the 12 straight across";
    EXPECT_GT(glm::length(agent->desiredVelocity()), 0.5f);
    EXPECT_LE(glm::length(agent->velocity()), agent->speed + 1e-3f);

    const float widest = Walk(agent, 20.0f);
    EXPECT_FALSE(agent->hasPath()) << "arrived";
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_LT(glm::distance(agent->transform()->position(), glm::vec3(0, 0, 6)), 0.3f);
    EXPECT_GT(widest, 6.0f) << "it went round the end of the wall";
    EXPECT_GT(agent->transform()->forward().z, 0.3f)
        << "it turned to face the way it walked, not where it began";
}

TEST_F(NavTest, ARebuildFollowsTheGroundAsItIsNowAlsoWhenItIsTheSameAsLastTime) {
    GameObject* wall = Box("Wall", {0, 1.5f, 0}, {12, 3, 0.5f});
    NavMeshAgent* agent = Agent({0, 0, -6});
    tw.Step();
    // Asks for the path afresh and gives it two frames to be found. The agent hardly moves in that
    // time, so lengths can be compared from one build to the next.
    auto wayAcross = [&] {
        EXPECT_TRUE(agent->SetDestination({0, 0, 6}));
        tw.Step(2);
        return agent->remainingDistance();
    };
    EXPECT_GT(wayAcross(), 14.0f) << "round the wall";
    wall->SetActive(false);
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_LT(wayAcross(), 13.0f) << "straight across, the wall gone";
    // The wall back twice: once built anew, then from the layers kept of that build.
    for (int build = 0; build < 2; ++build) {
        wall->SetActive(true);
        ASSERT_TRUE(surface->BuildNavMesh());
        EXPECT_GT(wayAcross(), 14.0f) << "round the wall again, build " << build;
    }
}

TEST_F(NavTest, AnAgentWhoseObjectIsTurnedEveryFrameKeepsWalkingAtItsSpeed) {
    NavMeshAgent* agent = Agent({0, 0, -10});
    // Keeps the agent from turning the object itself, so the only rotation is the one made in the
    // loop.
    agent->updateRotation = false;
    tw.Step();
    ASSERT_TRUE(agent->SetDestination({0, 0, 10}));
    // Lets the agent get up to speed before its progress is measured.
    tw.Step(30);
    const float start = agent->transform()->position().z;
    for (int frame = 0; frame < 60; ++frame) {
        agent->transform()->Rotate({0, 3, 0});  // an animation turning the unit
        tw.Step();
    }
    // Sixty frames are one second at 60 a second, in which full speed would cover one times speed;
    // 0.8 leaves some slack. An agent that lost its path or speed at each turn would fall far
    // short.
    EXPECT_GT(agent->transform()->position().z - start, 0.8f * agent->speed)
        << "a turn is not a move: the agent kept its path and its speed";
}

// The crowd steers less often than frames are drawn; the object must not stand still between.
TEST_F(NavTest, AWalkingAgentsObjectMovesEveryFrameAtAnEvenPace) {
    NavMeshAgent* agent = Agent({0, 0, -10});
    tw.Step();
    ASSERT_TRUE(agent->SetDestination({0, 0, 10}));
    tw.RunFor(1.0f);  // up to speed
    // One frame's share of the speed. An object moved only when the crowd steers would stand still
    // in some frames and jump in others, and both fall outside the quarter allowed either way.
    const float perFrame = agent->speed / static_cast<float>(Application::EffectiveFrameRate());
    float last = agent->transform()->position().z;
    for (int frame = 0; frame < 30; ++frame) {
        tw.Step();
        const float now = agent->transform()->position().z;
        EXPECT_NEAR(now - last, perFrame, 0.25f * perFrame) << "frame " << frame;
        last = now;
    }
}

TEST_F(NavTest, ACarvingObstacleForcesADetourUntilItIsDisabled) {
    GameObject* block = tw.Create("Block");
    auto* obstacle = block->AddComponent<NavMeshObstacle>();
    // 8 wide and centred on x = 0, the block reaches x = 4 on both sides, hence the limit of 4 for
    // the detour.
    obstacle->size = {8, 2, 1};
    block->transform()->SetPosition({0, 1, 0});
    NavMeshAgent* agent = Agent({0, 0, -6});
    tw.Step();
    ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
    EXPECT_GT(Walk(agent, 20.0f), 4.0f) << "round the carved block";
    EXPECT_LT(glm::distance(agent->transform()->position(), glm::vec3(0, 0, 6)), 0.3f);

    // The agent now stands at z = 6, so the way back crosses the same spot, and any sideways walk
    // would show the old hole still in the mesh.
    obstacle->SetEnabled(false);
    tw.Step();
    ASSERT_TRUE(agent->SetDestination({0, 0, -6}));
    EXPECT_LT(Walk(agent, 20.0f), 1.0f) << "straight back once the block no longer carves";
}

TEST_F(NavTest, ADisabledAgentLeavesTheCrowdAndNoLongerMovesItsObject) {
    NavMeshAgent* agent = Agent({-5, 0, 0});
    tw.Step();
    agent->SetDestination({8, 0, 0});
    tw.Step(30);
    const glm::vec3 stoppedAt = agent->transform()->position();
    EXPECT_GT(stoppedAt.x, -4.5f);
    agent->SetEnabled(false);
    // Thirty frames are as many as the agent had to walk before, so one still being steered would
    // show it; the position must not change at all.
    tw.Step(30);
    EXPECT_EQ(agent->transform()->position(), stoppedAt);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));

    agent->SetEnabled(true);
    // Disabling dropped the path, so the destination has to be given again after enabling.
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    Walk(agent, 10.0f);
    EXPECT_NEAR(agent->transform()->position().x, 8.0f, 0.3f)
        << "enabled again, it walks from where it stood";
}

TEST_F(NavTest, WithUpdatePositionOffTheSimulationRunsAheadOfTheObject) {
    NavMeshAgent* agent = Agent({0, 0, 0});
    agent->updatePosition = false;
    tw.Step();
    agent->SetDestination({0, 0, 8});
    tw.Step(30);
    // The object stays exactly where it was; nextPosition is the only sign of the walk. A caller
    // that turns updatePosition off has to move the object itself.
    EXPECT_EQ(agent->transform()->position(), glm::vec3(0, 0, 0));
    EXPECT_GT(agent->nextPosition().z, 1.0f);
    // Puts the simulation back to z = 0.5. A single frame of walking cannot carry it past 1 again,
    // so a value below 1 shows that the position was taken over.
    agent->SetNextPosition({0, 0, 0.5f});
    tw.Step();
    EXPECT_LT(agent->nextPosition().z, 1.0f) << "the simulation takes the position it is given";
    agent->SetVelocity({0, 0, 0});
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
}

TEST_F(NavTest, ASlowerPriorityAgentGivesWay) {
    NavMeshAgent* first = Agent({-6, 0, 0});
    // The two start only 0.1 apart in z and head for each other, so one has to step aside. Each
    // one's drift is measured from its own line, hence the 0.1 taken off for the second.
    NavMeshAgent* second = Agent({6, 0, 0.1f});
    first->avoidancePriority = 10;
    second->avoidancePriority = 90;
    tw.Step();
    first->SetDestination({6, 0, 0});
    second->SetDestination({-6, 0, 0});
    float firstOff = 0.0f, secondOff = 0.0f;
    for (int i = 0; i < 300; ++i) {
        tw.Step();
        firstOff = std::max(firstOff, std::abs(first->transform()->position().z));
        secondOff = std::max(secondOff, std::abs(second->transform()->position().z - 0.1f));
    }
    EXPECT_LT(glm::distance(first->transform()->position(), glm::vec3(6, 0, 0)), 0.5f);
    EXPECT_GT(secondOff, firstOff) << "the lower number keeps closer to its line";
}

// Tiles that take the layers of one alike, or work their height field out from one cell of level
// ground, must come out as each would on its own: the battle ground's mesh is made so.
TEST(NavTilesTest, EveryTileOfAGroundGetsTheLayersItGetsBuiltOnItsOwn) {
    // A box, or with no size a level sheet of two triangles: `at` one corner, `turn` the other.
    struct Part {
        // For a box, at is its centre and turn its Euler angles in degrees. A size of zero is what
        // marks a sheet, and turn is then a position.
        glm::vec3 at, size, turn;
    };
    const struct {
        const char* what;
        // tileSize counts cells, so a tile is cellSize x tileSize wide: 1 x 32 = 32 units for the
        // open ground, 0.5 x 24 = 12 for the level sheets. Changing either moves the tile borders
        // that the sheets are placed against.
        float cellSize, cellHeight;
        int tileSize;
        std::vector<Part> parts;
        // Compared for equality below, so the fullest tile must have exactly this many layers. The
        // bridge over the ground is what makes 2 in the second case.
        int layersAtMost;  // in a tile
    } grounds[] = {
        {"open ground on whole cells", 1.0f, 0.5f, 32, {{{0, -0.5f, 40}, {300, 1, 200}, {}}}, 1},
        {"ground off the grid with a wall, a ramp and a bridge",
         0.3f,
         0.2f,
         48,
         {{{3.37f, -0.5f, -1.9f}, {97.3f, 1, 83.1f}, {}},
          {{-10.1f, 1.5f, 4.2f}, {12, 3, 0.5f}, {}},
          {{20.3f, 0.8f, -15.6f}, {6, 0.4f, 14}, {12, 0, 0}},
          {{-5.4f, 4.1f, -20.2f}, {24, 0.5f, 5}, {}}},
         2},
        {"ground turned on its post", 0.5f, 0.25f, 40, {{{-6.1f, -0.5f, 2.3f}, {120, 1, 90}, {0, 30, 0}}}, 1},
        // A sheet that holds the inner tiles of one row whole and ends within the next row's, and
        // one that begins within a row after a tile of open ground.
        {"a level sheet over the ground",
         0.5f,
         0.25f,
         24,
         {{{0, -0.5f, 0}, {60, 1, 60}, {}}, {{-25, 1.5f, -24}, {}, {25, 1.5f, 2}}},
         1},
        {"a level sheet beside open ground",
         0.5f,
         0.25f,
         24,
         {{{0, -0.5f, 0}, {84, 1, 60}, {}}, {{-10, 1.5f, -24}, {}, {25, 1.5f, 2}}},
         1},
    };
    for (const auto& g : grounds) {
        test::TestWorld tw;
        std::vector<glm::vec3> vertices;
        std::vector<int> indices;
        for (const Part& part : g.parts) {
            if (part.size == glm::vec3(0)) {
                // Indices count from the start of the shared list, so the offset has to be taken
                // before this sheet's corners are added.
                const int first = static_cast<int>(vertices.size());
                const glm::vec3 a = part.at, c = part.turn;
                vertices.insert(vertices.end(), {a, {c.x, a.y, a.z}, c, {a.x, a.y, c.z}});
                // Both triangles are wound so that their normals point to +Y, which holds as long
                // as turn lies beyond at in both x and z.
                indices.insert(indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
                continue;
            }
            GameObject* box = GroundBox(tw, "Part", part.at, part.size);
            // The turn has to come before the triangles are taken, or they would describe the box
            // unturned.
            box->transform()->SetRotation(Math::Euler(part.turn));
            box->GetComponent<BoxCollider>()->AppendTriangles(vertices, indices);
        }
        // The surface only carries the build settings here. The world is never stepped, and the
        // geometry goes to the builder through the two lists.
        auto* surface = tw.Create("NavMesh")->AddComponent<NavMeshSurface>();
        surface->cellSize = g.cellSize;
        surface->cellHeight = g.cellHeight;
        surface->tileSize = g.tileSize;
        std::vector<float> verts;
        for (const glm::vec3& v : vertices)
            verts.insert(verts.end(), {v.x, v.y, v.z});

        NavTileBuilder builder(*surface, verts, indices);
        const std::vector<NavTile> all = builder.AllTiles();
        ASSERT_EQ(all.size(), static_cast<std::size_t>(builder.tilesWide() * builder.tilesHigh())) << g.what;
        ASSERT_GT(all.size(), 9u) << g.what << ": inner tiles among them";
        std::size_t layersAtMost = 0, withLayers = 0;
        for (const NavTile& tile : all) {
            // Tile works out this one tile alone, which makes it the reference for the one from
            // AllTiles, where work may be shared between tiles.
            const NavTile own = builder.Tile(tile.tx, tile.ty);
            EXPECT_EQ(tile.built, own.built) << g.what << ", tile " << tile.tx << " " << tile.ty;
            EXPECT_TRUE(tile.layers == own.layers) << g.what << ", tile " << tile.tx << " " << tile.ty;
            // Two empty tiles are equal without proving anything, so the tiles that have layers
            // are counted and checked as well.
            withLayers += own.layers.empty() ? 0 : 1;
            layersAtMost = std::max(layersAtMost, tile.layers.size());
        }
        EXPECT_GT(withLayers, 9u) << g.what << ": ground to walk on";
        EXPECT_EQ(layersAtMost, static_cast<std::size_t>(g.layersAtMost)) << g.what;
    }
}

// A world of a ground whose navigation tiles are kept in `cache`, with a wall across it or none,
// and an agent at one side.
struct GroundWithCache {
    explicit GroundWithCache(const std::filesystem::path& cache, bool wall = true) : tw(Options(cache)) {
        Box("Ground", {0, -0.5f, 0}, {30, 1, 30})->AddComponent<NavMeshSurface>()->layers = {"Ground"};
        if (wall) Box("Wall", {0, 1.5f, 0}, {12, 3, 0.5f});
        GameObject* g = tw.Create("Unit");
        g->transform()->SetPosition({0, 0, -6});
        agent = g->AddComponent<NavMeshAgent>();
        // The step comes last, with ground, wall and agent in place, so the mesh that is built or
        // read from the cache is the one for this ground.
        tw.Step();
    }
    static test::TestWorld::Options Options(const std::filesystem::path& cache) {
        test::TestWorld::Options o;
        // The folder is handed over when the world is made, which is why it goes through the
        // options and not through a later call.
        o.cacheFolder = cache;
        return o;
    }
    GameObject* Box(const std::string& name, glm::vec3 at, glm::vec3 size) {
        return GroundBox(tw, name, at, size);
    }
    // The way to the other side as the agent plans it: longer than the 12 straight across when
    // it goes round the wall.
    float WayAcross() {
        if (!agent->SetDestination({0, 0, 6})) return 0.0f;
        tw.Step(2);
        return agent->remainingDistance();
    }
    test::TestWorld tw;
    NavMeshAgent* agent = nullptr;
};

std::vector<std::filesystem::path> TileFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        files.push_back(e.path());
    // A directory iterator gives no fixed order, and the lists are compared whole.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(NavCacheTest, TheTilesOfAGroundAreKeptAndTheNextRunReadsThemAsTheyAre) {
    const auto cache = test::MakeTempDir("gunpost-nav-cache");
    // The temporary world is destroyed at the end of this line, so the next one has to start over,
    // as a new run would.
    const float built = GroundWithCache(cache).WayAcross();
    EXPECT_GT(built, 14.0f);
    const std::vector<std::filesystem::path> files = TileFiles(cache);
    ASSERT_EQ(files.size(), 1u) << "one file, and nothing left aside";
    const auto written = std::filesystem::last_write_time(files[0]);
    const std::string bytes = test::ReadFile(files[0]);

    // Exact equality is meant here: the same tiles must lead to the same path, with no rounding
    // lost on the way through the file.
    EXPECT_EQ(GroundWithCache(cache).WayAcross(), built) << "the same mesh, from the file";
    EXPECT_EQ(TileFiles(cache), files);
    EXPECT_EQ(std::filesystem::last_write_time(files[0]), written) << "read, not built and written again";
    EXPECT_LT(GroundWithCache(cache, false).WayAcross(), 13.0f) << "other ground, other tiles";
    EXPECT_EQ(TileFiles(cache).size(), 2u);

    // This ground matches the second file. The block is added after the first step, so it carves
    // tiles that are already in place; the way round its end at x = 4 is about 2 x sqrt(6 x 6 + 4
    // x 4) = 14.4.
    GroundWithCache open(cache, false);
    GameObject* block = open.tw.Create("Block");
    block->transform()->SetPosition({0, 1, 0});
    block->AddComponent<NavMeshObstacle>()->size = {8, 2, 1};
    open.tw.Step();
    EXPECT_GT(open.WayAcross(), 13.0f) << "an obstacle carves the mesh read from the file";
    std::filesystem::remove_all(cache);
}

// Whatever lies in the file, the ground is built as it is, and the file written again.
TEST(NavCacheTest, ATilesFileThatIsDamagedOrOfOtherGroundIsNeverTaken) {
    const auto cache = test::MakeTempDir("gunpost-nav-cache");
    GroundWithCache{cache, false};
    // Only the open ground has been run so far, so the single file is its own. The walled ground
    // must come after this line, as the names alone do not tell the two apart.
    const std::filesystem::path open = TileFiles(cache).at(0);
    // Braces are needed: with parentheses this would declare a variable named cache instead of
    // making a world.
    GroundWithCache{cache};
    std::filesystem::path walled;
    for (const auto& f : TileFiles(cache))
        if (f != open) walled = f;
    const std::string good = test::ReadFile(walled);
    ASSERT_GT(good.size(), 100u);
    const std::string flipped = [&] {
        std::string b = good;
        // Flips one bit in the middle. The length stays the same, so only a check of the contents
        // can notice it.
        b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x40);
        return b;
    }();
    // The last case is an undamaged tiles file, but for the ground without the wall. Taking it
    // would give a path straight through the wall, so an intact file alone is not enough.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"a byte changed", flipped},
        {"not tiles at all", std::string(good.size(), 'x')},
        {"the open ground's tiles", test::ReadFile(open)},
    };
    for (const auto& c : cases) {
        // The temporary stream is closed at the end of the statement, so the bytes are in the file
        // before the next world opens it.
        std::ofstream(walled, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_GT(GroundWithCache(cache).WayAcross(), 14.0f) << c.what << ": round the wall all the same";
        // Compared byte for byte with the first file, so building the same ground twice has to
        // write the same bytes.
        EXPECT_TRUE(test::ReadFile(walled) == good) << c.what << ": written again";
    }
    std::filesystem::remove_all(cache);
}

TEST(NavDataTest, BadSurfaceAndAgentDataAreLoadErrorsWithTheirPlace) {
    RegisterPhysicsTypes();
    RegisterNavTypes();
    const auto root = std::filesystem::temp_directory_path() / "gunpost-nav-data";
    // The folder has a fixed name, so whatever an earlier run left there has to go first.
    std::filesystem::remove_all(root);
    test::WriteFile(root, "project.json", R"({"tags": ["Untagged"], "layers": {"18": "Ground"}})");
    // The surface has two mistakes: the misspelt second layer, and no collider on Ground, as the
    // Roof's box is given no layer. The agent's radius and priority are each just outside their
    // range.
    test::WriteFile(root, "scenes/s.json", R"({"objects": [
        {"name": "Roof", "components": [{"type": "BoxCollider"}]},
        {"name": "Nav", "components": [{"type": "NavMeshSurface", "layers": ["Ground", "Grond"]}]},
        {"name": "Unit", "components": [{"type": "NavMeshAgent", "radius": 0, "avoidancePriority": 100}]}
    ]})");
    const std::vector<std::string> errors = test::SceneErrorLines(root, "s");
    std::filesystem::remove_all(root);
    for (const char* expected :
         {"scenes/s.json: /objects/1/components/0/layers/1: expected a layer named in project.json, found "
          "\"Grond\"",
          "scenes/s.json: /objects/1/components/0/layers: no static collider on these layers",
          "scenes/s.json: /objects/2/components/0/radius: expected a radius above 0",
          "scenes/s.json: /objects/2/components/0/avoidancePriority: expected 0 to 99"}) {
        // Position 0 means that the line begins with the expected text; more may follow it, and
        // other errors are allowed beside these four.
        const bool found = std::any_of(errors.begin(), errors.end(),
                                       [&](const std::string& line) { return line.find(expected) == 0; });
        EXPECT_TRUE(found) << "missing: " << expected << "\nin: " << ::testing::PrintToString(errors);
    }
}

TEST(NavGroundTest, ASurfaceWithNoGroundBuildsNothingAndAgentsWait) {
    test::TestWorld tw;
    GameObject* nav = tw.Create("Nav");
    auto* surface = nav->AddComponent<NavMeshSurface>();
    surface->layers = {"Ground"};
    GameObject* unit = tw.Create("Unit");
    auto* agent = unit->AddComponent<NavMeshAgent>();
    // No object is on the Ground layer, so there is nothing to build from. Three frames give a
    // mesh or a move the chance to turn up wrongly.
    tw.Step(3);
    EXPECT_FALSE(tw->GetOrAddSystem<NavSystem>().hasMesh());
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    // Without a mesh to stand on, the agent must leave its object exactly where it is.
    EXPECT_EQ(unit->transform()->position(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace gp
