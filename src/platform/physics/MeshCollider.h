#pragma once

#include "platform/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace gp {

// A triangle mesh for static ground and buildings (or a kinematic body): dynamic bodies
// cannot carry one.
class MeshCollider : public Collider {
  public:
    MeshCollider();
    ~MeshCollider() override;

    std::vector<glm::vec3> vertices;  // local space
    std::vector<int> triangles;       // three vertex indices per triangle

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    // Replaces the mesh; takes effect when the collider next enters the world.
    void SetMesh(std::vector<glm::vec3> meshVertices, std::vector<int> meshTriangles);
    void AppendTriangles(std::vector<glm::vec3>& out, std::vector<int>& indices) const override;

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) override;
    std::pair<glm::vec3, glm::vec3> LocalBounds() const override;
    bool HasShape() const override;

  private:
    std::vector<float> scaled_;  // the vertices Bullet reads, at the shape's scale
    std::unique_ptr<btTriangleIndexVertexArray> mesh_;
};

}  // namespace gp
