/*
 * Supplies a triangle mesh to Bullet and to the navigation mesh builder. HasShape guards both uses
 * against broken indices, since Validate just reports them. Bullet reads scaled_ and triangles in
 * place through mesh_, so all three have to outlive the shape.
 */
#include "platform/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/physics/Rigidbody.h"

namespace gp {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::describe(Fields& f) {
    Collider::describe(f);
    f("vertices", vertices);
    f("triangles", triangles);
}

void MeshCollider::Validate(Problems& problems) const {
    if (triangles.empty()) problems.Error("triangles", "expected at least one triangle");
    if (triangles.size() % 3 != 0) problems.Error("triangles", "expected three vertex indices per triangle");
    for (std::size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || static_cast<std::size_t>(triangles[i]) >= vertices.size()) {
            problems.Error("triangles/" + std::to_string(i),
                           "expected a vertex index below " + std::to_string(vertices.size()));
            // One bad index is enough; stopping here avoids an error for each further one.
            break;
        }
    // A body found on the object or an ancestor must be kinematic.
    if (const Rigidbody* body = GetComponentInParent<Rigidbody>(); body && !body->isKinematic())
        problems.Error("", "a MeshCollider can only sit on a static or kinematic object");
}

void MeshCollider::SetMesh(std::vector<glm::vec3> meshVertices, std::vector<int> meshTriangles) {
    vertices = std::move(meshVertices);
    triangles = std::move(meshTriangles);
}

bool MeshCollider::HasShape() const {
    if (triangles.empty() || triangles.size() % 3 != 0) return false;
    for (int i : triangles)
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) return false;
    return true;
}

// Scale is baked into a copy of the vertices, leaving the local ones untouched for later rebuilds:
// vertex (1, 2, 0) at scale 2 is stored as 2, 4, 0.
std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const glm::vec3& scale) {
    scaled_.clear();
    scaled_.reserve(vertices.size() * 3);
    for (const glm::vec3& v : vertices) {
        const glm::vec3 s = v * scale;
        scaled_.insert(scaled_.end(), {s.x, s.y, s.z});
    }
    // Bullet gets pointers and byte strides, not copies, so resizing either vector while the shape
    // is in use would leave it reading freed memory.
    mesh_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(triangles.size() / 3), triangles.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices.size()), scaled_.data(), static_cast<int>(3 * sizeof(float)));
    return std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
}

std::pair<glm::vec3, glm::vec3> MeshCollider::LocalBounds() const {
    glm::vec3 lo(0.0f), hi(0.0f);
    // Starting from the first vertex keeps the origin out of the bounds of a mesh that lies away
    // from it; an empty mesh gives a point at center.
    if (!vertices.empty()) lo = hi = vertices.front();
    for (const glm::vec3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    return {center + lo, center + hi};
}

// Replaces the base's bounding box with the real triangles.
void MeshCollider::AppendTriangles(std::vector<glm::vec3>& out, std::vector<int>& indices) const {
    if (!HasShape()) return;
    const glm::mat4& m = transform()->localToWorldMatrix();
    // Indices are shifted past what other colliders added: with 8 vertices already in `out`, local
    // index 2 becomes 10.
    const int base = static_cast<int>(out.size());
    for (const glm::vec3& v : vertices)
        out.push_back(glm::vec3(m * glm::vec4(v + center, 1.0f)));
    for (int i : triangles)
        indices.push_back(base + i);
}

}  // namespace gp
