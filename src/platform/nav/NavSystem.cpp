/*
 * Owns the Detour navigation mesh and the crowd that walks it. Build turns ground triangles into
 * tiles, from memory, a file or fresh rasterizing, then lets the listed agents join and cuts the
 * obstacles. After that AfterUpdate drives each frame: obstacles are recut, agents join or are
 * placed anew, the crowd steps when enough time has gathered, and the objects are moved. Agents
 * and obstacles stay listed when the mesh goes, so a later build takes them up again; their crowd
 * indices and cut references belong to one mesh and are reset with it.
 */
#include "platform/nav/NavSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavTileBuilder.h"
#include "platform/nav/PlainTileCompressor.h"

namespace gp {

namespace {

// The crowd's pool is sized once at init; an agent beyond it gets a negative index and stays
// outside.
constexpr int kMaxAgents = 256;
// Counted in crowd steps: 8 steps of 0.05 seconds make a turn come round about every 0.4 seconds.
constexpr std::uint32_t kStraightenEvery = 8;
// The crowd steers at most this often (a soldier's few centimetres a step); between its steps the
// objects go on at the velocities it gave them. A new target is taken up at the next frame.
constexpr float kCrowdStep = 0.05f;
// The polygon flag that MarkWalkable sets and the query filter asks for; the two must agree or
// searches find no polygon.
constexpr unsigned short kWalkable = 1;
// Half sizes of the search box: a point finds the mesh up to 2 units away along x and z and 4 up
// or down.
const float kPlacementExtents[3] = {2.0f, 4.0f, 2.0f};

// Scratch memory for rebuilding one tile, reused.
struct LinearAllocator : dtTileCacheAlloc {
    explicit LinearAllocator(std::size_t size) : buffer(size) {}
    void reset() override { top = 0; }
    void* alloc(const size_t size) override {
        // Rounds up to a multiple of 16 so that each block starts at an aligned offset: 20 bytes
        // take 32. When the buffer is used up the caller gets null, and the buffer never grows,
        // since growing would move blocks already handed out.
        const std::size_t aligned = (size + 15) & ~static_cast<std::size_t>(15);
        if (top + aligned > buffer.size()) return nullptr;
        void* p = buffer.data() + top;
        top += aligned;
        return p;
    }
    // Single blocks are not given back; reset, which the tile cache calls before it rebuilds a
    // tile, releases them together.
    void free(void* /*ptr*/) override {}
    std::vector<unsigned char> buffer;
    std::size_t top = 0;
};

struct MarkWalkable : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            // The tile cache's own walkable mark becomes plain area 0. The flag set next is what
            // makes a polygon pass the filter.
            if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
            polyFlags[i] = kWalkable;
        }
    }
};

glm::vec3 V(const float* p) {
    return {p[0], p[1], p[2]};
}

// Avoidance settings by priority band: the more important an agent, the less it gives way.
void SetAvoidanceBands(dtCrowd& crowd) {
    for (int band = 0; band < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++band) {
        // Starts from slot 0 for the fields not set below. Band 0 overwrites that slot on the
        // first pass, but each field it changes is set again for the later bands, so nothing
        // carries over.
        dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
        // With Detour's 8 bands, band 0 yields 1/8 and looks 0.31 seconds ahead, while band 7
        // yields 1 and looks the full 2.5.
        const float yield = static_cast<float>(band + 1) / DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS;
        p.velBias = 0.5f;
        // Two rounds of eleven headings each: enough for a unit to step round another, at half
        // the samples of a finer search, whose paths look no different at a soldier's pace.
        p.adaptiveDivs = 5;
        p.adaptiveRings = 2;
        p.adaptiveDepth = 2;
        p.weightDesVel = 2.0f;
        p.weightCurVel = 0.75f;
        p.weightSide = 0.75f * yield;
        p.weightToi = 2.5f * yield;
        p.horizTime = 2.5f * yield;
        crowd.setObstacleAvoidanceParams(band, &p);
    }
}

}  // namespace

// Owns the Detour objects of one build. A build that stops halfway leaves some pointers null,
// which the dtFree functions accept. The crowd and the query point into the navigation mesh, so
// they are freed before it, and the cache is freed while the allocator and the mesh process it
// points to still exist.
struct NavSystem::Mesh {
    Mesh() : alloc(48 * 1024) {}
    ~Mesh() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeTileCache(cache);
        dtFreeNavMesh(nav);
    }
    LinearAllocator alloc;
    MarkWalkable process;
    dtNavMesh* nav = nullptr;
    dtTileCache* cache = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
};

NavSystem::NavSystem(World& world) : world_(world) {}

// Defined here because deleting a Mesh needs its complete type.
NavSystem::~NavSystem() = default;

bool NavSystem::hasMesh() const {
    return mesh_ != nullptr;
}

bool NavSystem::Build(const NavMeshSurface& s, const std::vector<glm::vec3>& vertices,
                      const std::vector<int>& indices) {
    // Comes before any check, so a failed build also ends without a mesh.
    DropMesh();
    if (indices.empty()) return false;

    std::vector<float> verts;
    verts.reserve(vertices.size() * 3);
    for (const glm::vec3& v : vertices)
        verts.insert(verts.end(), {v.x, v.y, v.z});
    NavTileBuilder builder(s, verts, indices);
    const rcConfig& cfg = builder.config();
    const float* bmin = cfg.bmin;
    const int tw = builder.tilesWide();
    const int th = builder.tilesHigh();

    // On the heap from the start: the cache keeps the addresses of alloc and process, and these
    // stay the same when ownership moves to mesh_.
    auto mesh = std::make_unique<Mesh>();
    dtTileCacheParams tcp{};
    rcVcopy(tcp.orig, bmin);
    tcp.cs = cfg.cs;
    tcp.ch = cfg.ch;
    tcp.width = cfg.tileSize;
    tcp.height = cfg.tileSize;
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    tcp.walkableClimb = s.agentMaxClimb;
    tcp.maxSimplificationError = cfg.maxSimplificationError;
    // Room for the most layers each grid tile may have: a 10 by 10 grid gets 400.
    tcp.maxTiles = tw * th * kNavLayersPerTile;
    tcp.maxObstacles = std::max(1, s.maxObstacles);
    mesh->cache = dtAllocTileCache();
    if (!mesh->cache ||
        dtStatusFailed(mesh->cache->init(&tcp, &mesh->alloc, &PlainTileCompressor(), &mesh->process)))
        return false;

    const unsigned int tileBits = NavTileBits(tw, th);
    dtNavMeshParams np{};
    rcVcopy(np.orig, bmin);
    np.tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
    np.tileHeight = static_cast<float>(cfg.tileSize) * cfg.cs;
    np.maxTiles = 1 << tileBits;
    // Tile and polygon bits share 22 of a 32-bit reference, which leaves the 10 bits Detour needs
    // at least for its salt. With 9 tile bits there is room for 512 tiles of 8192 polygons each.
    np.maxPolys = 1 << (22 - tileBits);
    mesh->nav = dtAllocNavMesh();
    if (!mesh->nav || dtStatusFailed(mesh->nav->init(&np))) return false;
    mesh->query = dtAllocNavMeshQuery();
    if (!mesh->query || dtStatusFailed(mesh->query->init(mesh->nav, 2048))) return false;

    const std::vector<float> settings = SettingsOf(s);
    // The full input is compared, not a hash. On a match the tiles still in memory serve again,
    // with neither the file nor the rasterizer used.
    const bool sameGround = lastLayers_.settings == settings && lastLayers_.vertices == vertices &&
                            lastLayers_.indices == indices;
    const std::filesystem::path& folder = world_.cacheFolder();
    std::optional<NavLayerFile> file;
    if (!folder.empty()) file.emplace(folder, cfg, tw, th, verts, indices);
    if (!sameGround) {
        lastLayers_ = Layers{settings, vertices, indices, {}};
        // Read leaves the empty list untouched when it fails, and the builder then fills it.
        if (!file || !file->Read(lastLayers_.tiles)) lastLayers_.tiles = builder.AllTiles();
    }
    int layersBuilt = 0;
    bool meshMade = false;
    for (NavTile& tile : lastLayers_.tiles)
        layersBuilt += AddTileLayers(*mesh, tile, meshMade);
    // Kept for the next start once anything had to be made (the first start, a damaged file).
    if (file && meshMade) file->Write(lastLayers_.tiles);
    // Nothing has reached mesh_ yet, so returning here frees the half-made mesh and leaves the
    // system without one.
    if (layersBuilt == 0) return false;

    mesh->crowd = dtAllocCrowd();
    // The largest agent radius the crowd prepares for, from which it sizes its neighbour grid and
    // search boxes: 2 for a surface radius of 0.5.
    if (!mesh->crowd || !mesh->crowd->init(kMaxAgents, s.agentRadius * 4.0f, mesh->nav)) return false;
    SetAvoidanceBands(*mesh->crowd);
    mesh->filter.setIncludeFlags(kWalkable);
    mesh->filter.setExcludeFlags(0);
    *mesh->crowd->getEditableFilter(0) = mesh->filter;
    // Must precede the joins and the obstacle pass, which do nothing while mesh_ is null. Agents
    // with a waiting destination get it planned as they join.
    mesh_ = std::move(mesh);
    builtBy_ = &s;
    for (NavMeshAgent* a : agents_)
        Join(a);
    UpdateObstacles();
    return true;
}

// The surface values that shape a tile. The obstacle limit only sizes the tile cache, and the
// layer names show in the triangles, which Build compares separately.
std::vector<float> NavSystem::SettingsOf(const NavMeshSurface& s) {
    return {s.cellSize,
            s.cellHeight,
            s.agentMaxSlope,
            s.agentHeight,
            s.agentMaxClimb,
            s.agentRadius,
            static_cast<float>(s.tileSize)};
}

int NavSystem::AddTileLayers(Mesh& mesh, NavTile& tile, bool& meshMade) {
    int added = 0;
    for (const std::vector<unsigned char>& layer : tile.layers) {
        const int size = static_cast<int>(layer.size());
        // The cache gets its own copy and frees it with the tile, so the kept layer stays usable
        // for the next build. If addTile refuses, ownership stays here and the copy must be freed.
        auto* data = static_cast<unsigned char*>(dtAlloc(layer.size(), DT_ALLOC_PERM));
        if (!data) continue;
        std::memcpy(data, layer.data(), layer.size());
        if (dtStatusFailed(mesh.cache->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            continue;
        }
        ++added;
    }
    // A tile that was not built gets no mesh. For the others the kept mesh tiles are tried first,
    // and only without them is the mesh made from the layers just added.
    if (!tile.built || AddMeshTiles(mesh, tile)) return added;
    mesh.cache->buildNavMeshTilesAt(tile.tx, tile.ty, mesh.nav);
    meshMade = true;
    // Build cuts obstacles only after all tiles are in, so what is copied here is the uncarved
    // mesh and can serve whatever obstacles exist next time.
    tile.meshTiles.clear();
    std::vector<const dtMeshTile*> made(kNavLayersPerTile);
    made.resize(static_cast<std::size_t>(
        mesh.nav->getTilesAt(tile.tx, tile.ty, made.data(), static_cast<int>(made.size()))));
    // Kept in the order they went in (a fresh mesh hands out its slots in order), so that a mesh
    // put together from them numbers its tiles and polygons as this one does.
    std::sort(made.begin(), made.end(), [&](const dtMeshTile* a, const dtMeshTile* b) {
        return mesh.nav->decodePolyIdTile(mesh.nav->getTileRef(a)) <
               mesh.nav->decodePolyIdTile(mesh.nav->getTileRef(b));
    });
    for (const dtMeshTile* t : made)
        tile.meshTiles.emplace_back(t->data, t->data + t->dataSize);
    return added;
}

bool NavSystem::AddMeshTiles(Mesh& mesh, const NavTile& tile) {
    if (tile.meshTiles.empty()) return false;
    for (const std::vector<unsigned char>& kept : tile.meshTiles) {
        auto* data = static_cast<unsigned char*>(dtAlloc(kept.size(), DT_ALLOC_PERM));
        if (!data) return false;
        std::memcpy(data, kept.data(), kept.size());
        if (dtStatusFailed(
                mesh.nav->addTile(data, static_cast<int>(kept.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            // A refused tile is still ours to free; the ones accepted before it own their data,
            // and removeTile frees it.
            dtFree(data);
            // Made again from the layers, as a whole.
            const dtMeshTile* added[kNavLayersPerTile];
            const int count = mesh.nav->getTilesAt(tile.tx, tile.ty, added, kNavLayersPerTile);
            for (int i = 0; i < count; ++i)
                mesh.nav->removeTile(mesh.nav->getTileRef(added[i]), nullptr, nullptr);
            return false;
        }
    }
    return true;
}

void NavSystem::DropMesh() {
    // Agents leave while the crowd still exists. Their wished destinations are kept, so they are
    // planned again on the next mesh.
    for (NavMeshAgent* a : agents_)
        Leave(a);
    // The references number obstacles in the cache about to be freed; 0 makes the next obstacle
    // pass cut them anew.
    for (NavMeshObstacle* o : obstacles_)
        o->ref_ = 0;
    mesh_.reset();
    builtBy_ = nullptr;
}

void NavSystem::Clear(const NavMeshSurface* surface) {
    // Only the surface that built the current mesh may take it away; disabling an older one
    // changes nothing.
    if (surface != builtBy_ || !mesh_) return;
    DropMesh();
}

bool NavSystem::NearestPoint(const glm::vec3& p, glm::vec3& onMesh) const {
    if (!mesh_) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    const float at[3] = {p.x, p.y, p.z};
    // The search can succeed and still find nothing in the box, which shows as a zero reference.
    // onMesh is then left as it was.
    if (dtStatusFailed(mesh_->query->findNearestPoly(at, kPlacementExtents, &mesh_->filter, &ref, nearest)) ||
        !ref)
        return false;
    onMesh = V(nearest);
    return true;
}

// ---- agents -----------------------------------------------------------------------------

void NavSystem::AddAgent(NavMeshAgent* a) {
    // Listed even if joining fails for want of a mesh or ground nearby, because AfterUpdate tries
    // again each frame.
    agents_.push_back(a);
    Join(a);
}

void NavSystem::RemoveAgent(NavMeshAgent* a) {
    Leave(a);
    std::erase(agents_, a);
}

void NavSystem::PushParams(NavMeshAgent* a) {
    dtCrowdAgent* ag = mesh_->crowd->getEditableAgent(a->crowdIndex_);
    dtCrowdAgentParams& p = ag->params;
    p.radius = a->radius;
    p.height = a->height;
    p.maxAcceleration = a->acceleration;
    p.maxSpeed = a->stopped_ ? 0.0f : a->speed;
    // Brake in time to stop at the goal rather than run past it.
    if (a->wantsPath_ && TargetValid(a)) {
        const float left = std::max(0.0f, Remaining(a) - a->stoppingDistance);
        // The speed from which the agent can just stop in the distance left, v = sqrt(2ad). At
        // acceleration 8, 0.25 units left allow 2 units a second. The floor of 0.2 keeps it
        // creeping to the goal, and the outer minimum keeps a stopped agent at 0.
        p.maxSpeed = std::min(p.maxSpeed, std::max(0.2f, std::sqrt(2.0f * a->acceleration * left)));
    }
    p.collisionQueryRange = a->radius * 12.0f;
    p.pathOptimizationRange = a->radius * 30.0f;
    p.separationWeight = 2.0f;
    // Maps 0 to 99 onto the avoidance bands: with 8 of them, priority 50 gives band 4 and 99 gives
    // band 7. The clamp keeps values set at run time within the bands.
    p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(a->avoidancePriority, 0, 99) *
                                                         DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS / 100);
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    // With nobody and no edge of the mesh in reach at the last step there is nothing to steer
    // round: the agent takes its path's own heading, not the nearest of the sampled ones. What
    // comes into reach is seen at that step and avoided from the next (reach is 12 radii).
    if (ag->nneis > 0 || ag->boundary.getSegmentCount() > 0) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    // Straightening the path towards a corner in sight is worth a look about twice a second
    // (every few steps), not every step: the agents take turns, so that no step does them all.
    if ((crowdUpdates_ + static_cast<std::uint32_t>(a->crowdIndex_)) % kStraightenEvery == 0)
        p.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
    p.queryFilterType = 0;
}

void NavSystem::Join(NavMeshAgent* a) {
    if (!mesh_ || a->crowdIndex_ >= 0) return;
    glm::vec3 at;
    if (!NearestPoint(a->transform()->position(), at)) return;
    dtCrowdAgentParams p{};
    // Just enough to be added; PushParams fills in the rest, as it needs the crowd's agent to
    // exist.
    p.radius = a->radius;
    p.height = a->height;
    const float pos[3] = {at.x, at.y, at.z};
    a->crowdIndex_ = mesh_->crowd->addAgent(pos, &p);
    if (a->crowdIndex_ < 0) {
        Debug::LogOnce("crowd-full", "the navigation crowd is full; further agents stand still");
        return;
    }
    PushParams(a);
    // The pose as of joining, against which AfterUpdate tells whether something else has moved the
    // object.
    a->poseVersion_ = a->transform()->version();
    a->placedAt_ = a->transform()->position();
    if (a->wantsPath_) RequestTarget(a, a->destination_);
}

void NavSystem::Leave(NavMeshAgent* a) {
    if (a->crowdIndex_ < 0) return;
    if (mesh_) mesh_->crowd->removeAgent(a->crowdIndex_);
    a->crowdIndex_ = -1;
}

bool NavSystem::Place(NavMeshAgent* a) {
    // Leaving drops the agent's corridor and target. Join finds the mesh at the object's present
    // position and asks again for a destination still wanted.
    Leave(a);
    Join(a);
    return a->crowdIndex_ >= 0;
}

bool NavSystem::RequestTarget(NavMeshAgent* a, const glm::vec3& target) {
    if (!mesh_ || a->crowdIndex_ < 0) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    const float at[3] = {target.x, target.y, target.z};
    if (dtStatusFailed(mesh_->query->findNearestPoly(at, kPlacementExtents, &mesh_->filter, &ref, nearest)) ||
        !ref)
        return false;
    if (!mesh_->crowd->requestMoveTarget(a->crowdIndex_, ref, nearest)) return false;
    // Makes the next AfterUpdate with time to pass step the crowd at once instead of waiting for
    // the full interval.
    targetRequested_ = true;
    return true;
}

void NavSystem::ResetTarget(NavMeshAgent* a) {
    if (mesh_ && a->crowdIndex_ >= 0) mesh_->crowd->resetMoveTarget(a->crowdIndex_);
}

bool NavSystem::TargetValid(const NavMeshAgent* a) const {
    if (!mesh_ || a->crowdIndex_ < 0) return false;
    const dtCrowdAgent* ag = mesh_->crowd->getAgent(a->crowdIndex_);
    return ag->active && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavSystem::TargetPending(const NavMeshAgent* a) const {
    if (!mesh_ || a->crowdIndex_ < 0) return false;
    const dtCrowdAgent* ag = mesh_->crowd->getAgent(a->crowdIndex_);
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavSystem::Remaining(const NavMeshAgent* a) const {
    if (!mesh_ || a->crowdIndex_ < 0) return 0.0f;
    const dtCrowdAgent* ag = mesh_->crowd->getAgent(a->crowdIndex_);
    glm::vec3 from = V(ag->npos);
    float total = 0.0f;
    // Adds up the legs between corners: one 3 units off and another 4 beyond it give 7. The crowd
    // holds only the next few corners, so the last need not be the goal.
    for (int i = 0; i < ag->ncorners; ++i) {
        const glm::vec3 corner = V(&ag->cornerVerts[i * 3]);
        total += glm::distance(from, corner);
        from = corner;
    }
    // Past the corners in view, the rest of the way is counted as the crow flies.
    if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
        total += glm::distance(from, V(ag->targetPos));
    return total;
}

glm::vec3 NavSystem::Velocity(const NavMeshAgent* a) const {
    if (!mesh_ || a->crowdIndex_ < 0) return glm::vec3(0.0f);
    return V(mesh_->crowd->getAgent(a->crowdIndex_)->vel);
}

void NavSystem::SetVelocity(NavMeshAgent* a, const glm::vec3& v) {
    if (!mesh_ || a->crowdIndex_ < 0) return;
    dtCrowdAgent* ag = mesh_->crowd->getEditableAgent(a->crowdIndex_);
    // Replaces the current velocity: objects drift along it until the next crowd step, which
    // accelerates from it.
    dtVset(ag->vel, v.x, v.y, v.z);
}

glm::vec3 NavSystem::DesiredVelocity(const NavMeshAgent* a) const {
    if (!mesh_ || a->crowdIndex_ < 0) return glm::vec3(0.0f);
    // The velocity that path following asks for, before avoidance adjusts it.
    return V(mesh_->crowd->getAgent(a->crowdIndex_)->dvel);
}

glm::vec3 NavSystem::Position(const NavMeshAgent* a) const {
    if (!mesh_ || a->crowdIndex_ < 0) return a->transform()->position();
    return V(mesh_->crowd->getAgent(a->crowdIndex_)->npos);
}

void NavSystem::SetPosition(NavMeshAgent* a, const glm::vec3& p) {
    if (!mesh_ || a->crowdIndex_ < 0) return;
    // The crowd keeps the agent on the mesh as it moves its corridor to the new place.
    dtVset(mesh_->crowd->getEditableAgent(a->crowdIndex_)->npos, p.x, p.y, p.z);
}

// ---- obstacles --------------------------------------------------------------------------

void NavSystem::AddObstacle(NavMeshObstacle* o) {
    // The cut waits for the next obstacle pass; without a mesh the obstacle simply stays listed.
    obstacles_.push_back(o);
}

void NavSystem::RemoveObstacle(NavMeshObstacle* o) {
    if (o->ref_ && mesh_) {
        mesh_->cache->removeObstacle(o->ref_);
        bool upToDate = false;
        // Each update rebuilds at most one tile, so it is repeated until the cache reports itself
        // current. This happens here because, once unlisted, the obstacle no longer marks a change
        // for UpdateObstacles.
        for (int i = 0; i < 256 && !upToDate; ++i)
            mesh_->cache->update(0.0f, mesh_->nav, &upToDate);
    }
    o->ref_ = 0;
    std::erase(obstacles_, o);
}

void NavSystem::UpdateObstacles() {
    if (!mesh_) return;
    bool changed = false;
    for (NavMeshObstacle* o : obstacles_) {
        const bool wanted = o->carving;
        const glm::vec3 at = o->transform()->TransformPoint(o->center);
        // Measured from where the shape was last cut, so small moves add up: with a threshold of
        // 0.1, steps of 0.04 cause a new cut at the third. The old cut goes first and the code
        // below makes the new one in the same pass.
        if (o->ref_ && (!wanted || glm::distance(at, o->cutAt_) > o->carveMoveThreshold)) {
            mesh_->cache->removeObstacle(o->ref_);
            o->ref_ = 0;
            changed = true;
        }
        if (!wanted || o->ref_) continue;
        dtObstacleRef ref = 0;
        dtStatus status;
        if (o->shape == NavMeshObstacleShape::Box) {
            // Half extents in world units: a size of 2 at scale 1.5 gives 1.5. The absolute value
            // keeps them positive under a mirrored scale.
            const glm::vec3 half = o->size * glm::abs(o->transform()->lossyScale()) * 0.5f;
            const glm::vec3 fwd = o->transform()->forward();
            // Only the turn about the vertical axis is passed on: forward along z gives 0, along x
            // a quarter turn.
            const float yaw = std::atan2(fwd.x, fwd.z);
            const float centre[3] = {at.x, at.y, at.z};
            const float halfExtents[3] = {half.x, half.y, half.z};
            status = mesh_->cache->addBoxObstacle(centre, halfExtents, yaw, &ref);
        } else {
            // Detour places a cylinder by its base, so a height of 2 centred at y = 1 starts at 0.
            const float foot[3] = {at.x, at.y - o->height * 0.5f, at.z};
            status = mesh_->cache->addObstacle(foot, o->radius, o->height, &ref);
        }
        if (dtStatusFailed(status)) continue;  // the request queue is full: tried again next frame
        o->ref_ = ref;
        o->cutAt_ = at;
        changed = true;
    }
    // The calls above only queue requests; the tiles they touch are rebuilt here, and a frame
    // without changes skips the work.
    bool upToDate = !changed;
    for (int i = 0; i < 256 && !upToDate; ++i)
        mesh_->cache->update(0.0f, mesh_->nav, &upToDate);
}

// ---- the frame --------------------------------------------------------------------------

void NavSystem::MoveObjects(float dt, bool crowdStepped) {
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = mesh_->crowd->getAgent(a->crowdIndex_);
        Transform* t = a->transform();
        const glm::vec3 flat(ag->vel[0], 0.0f, ag->vel[2]);
        // Carries the object on between crowd steps: at 3 units a second and 0.02 seconds since
        // the last step it stands 0.06 ahead. Just after a step the time is 0 and it stands where
        // the crowd has it. Height comes from the crowd alone.
        const glm::vec3 at = V(ag->npos) + flat * sinceCrowdStep_;
        // A nearly still agent has no reliable direction to face, so it keeps its rotation.
        const bool turns = a->updateRotation && glm::length(flat) > 0.05f;
        // Both at once where both change: the object and its parts are marked once.
        const glm::quat heading =
            turns ? Math::RotateTowards(t->rotation(), Math::LookRotation(flat), a->angularSpeed * dt)
                  : glm::quat();
        if (a->updatePosition && turns) {
            t->SetPositionAndRotation(at, heading);
        } else if (a->updatePosition) {
            t->SetPosition(at);
        } else if (turns) {
            t->SetRotation(heading);
        }
        // Recorded after the system's own writes, so that AfterUpdate does not take them for a
        // teleport.
        a->poseVersion_ = t->version();
        a->placedAt_ = t->position();
        // The path changes only with a crowd step, so arrival is judged then. The least distance
        // of 0.1 lets an agent with a stopping distance of 0 finish too.
        if (crowdStepped && a->wantsPath_ && TargetValid(a) &&
            Remaining(a) <= std::max(a->stoppingDistance, 0.1f)) {
            a->wantsPath_ = false;
            ResetTarget(a);
        }
    }
}

void NavSystem::AfterUpdate(float dt) {
    if (!mesh_) return;
    // Comes first, so that agents join and steer on a mesh with this frame's cuts.
    UpdateObstacles();
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0) Join(a);
        if (a->crowdIndex_ < 0) continue;
        // Moved by something else (a spawn, a teleport): the agent starts again from there. Only
        // a move counts: a unit that turns itself (to its animation's heading) keeps its path.
        if (a->transform()->version() != a->poseVersion_ && a->updatePosition &&
            a->transform()->position() != a->placedAt_)
            Place(a);
    }
    // With no time passing, cuts and teleports are still taken up, but nobody walks.
    if (dt <= 0.0f) return;
    sinceCrowdStep_ += dt;
    // The small tolerance absorbs rounding: at 60 frames a second three frames sum to about 0.05
    // and must count as a step, not wait for a fourth.
    const bool step = sinceCrowdStep_ >= kCrowdStep - 1e-4f || targetRequested_;
    if (step) {
        for (NavMeshAgent* a : agents_)
            if (a->crowdIndex_ >= 0) PushParams(a);
        // Steps by all the time gathered, not one frame's, after the parameters have been pushed
        // so that changed speeds or stops apply in this step.
        mesh_->crowd->update(sinceCrowdStep_, nullptr);
        ++crowdUpdates_;
        sinceCrowdStep_ = 0.0f;
        targetRequested_ = false;
    }
    MoveObjects(dt, step);
}

}  // namespace gp
