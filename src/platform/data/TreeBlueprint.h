#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <utility>
#include <vector>

namespace gp {

class World;
class Scene;
class GameObject;
class Component;
struct TypeInfo;

// An object tree as its file built it, written down once with every field of every component:
// further copies are made from it without reading the file again, each copy's references
// pointing into its own tree. A template's instances are made so, many of them per battle.
class TreeBlueprint {
  public:
    // Writes down the tree under `root`, fresh from its file and never introduced; `places`
    // says where in the file each component was written, for the copies' data checks.
    TreeBlueprint(const GameObject& root, const std::vector<std::pair<Component*, std::string>>& places);
    ~TreeBlueprint();
    TreeBlueprint(const TreeBlueprint&) = delete;
    TreeBlueprint& operator=(const TreeBlueprint&) = delete;

    // False when some field could not be written down (a reference out of the tree): the
    // tree is then built from its file each time.
    bool usable() const { return usable_; }
    // A copy that is not yet part of the running world, its components appended to `built`
    // with their places; null (and nothing left behind) if a component's fields did not come
    // back as they were written down.
    GameObject* Make(World& world, Scene* scene,
                     std::vector<std::pair<Component*, std::string>>* built = nullptr) const;

    // The same objects, components and fields, references to the same places in the tree (the
    // components' places in the file aside).
    bool operator==(const TreeBlueprint& other) const;

    // One step of a component's fields as its type visits them.
    struct Entry;

  private:
    class Recorder;
    class Player;
    struct ComponentPlan {
        const TypeInfo* type = nullptr;
        bool enabled = true;
        std::string place;
        std::vector<Entry> fields;
    };
    struct Node {
        int parent = -1;  // index of an earlier node; -1 for the root
        std::string name;
        std::string tag;
        int layer = 0;
        bool active = true;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        std::vector<ComponentPlan> components;
    };

    std::vector<Node> nodes_;  // a parent before its children, children in their order
    bool usable_ = true;
};

}  // namespace gp
