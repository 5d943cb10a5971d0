#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace gp {

class Fields;

enum class NavMeshObstacleShape { Capsule, Box };
template <>
struct EnumNames<NavMeshObstacleShape> {
    static constexpr std::pair<NavMeshObstacleShape, const char*> values[] = {
        {NavMeshObstacleShape::Capsule, "Capsule"}, {NavMeshObstacleShape::Box, "Box"}};
};

// An obstacle that, while enabled and carving, cuts its shape out of the navigation mesh so
// that agents path around it. A carving obstacle that moves further than carveMoveThreshold
// is cut again at its new place.
class NavMeshObstacle : public Component {
  public:
    NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // box
    float radius = 0.5f;   // capsule
    float height = 2.0f;   // capsule
    bool carving = true;
    float carveMoveThreshold = 0.1f;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void OnEnable() override;
    void OnDisable() override;
    void SetCarving(bool on);

  private:
    friend class NavSystem;
    unsigned int ref_ = 0;  // in the tile cache, 0 when not cut
    glm::vec3 cutAt_{0.0f};
};

}  // namespace gp
