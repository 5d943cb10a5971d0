#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace gp {

class World;
class MeshRenderer;
class Camera;
class Light;
class RenderSettings;
class PostProcessVolume;
class HudMarker;

// What there is to draw: every live (active and enabled) renderer, camera, light, scene
// setting, post-processing volume and HUD marker. Components enter on OnEnable and leave on
// OnDisable, so headless runs keep the same lists without any drawing back end.
class RenderScene final : public EngineSystem {
  public:
    explicit RenderScene(World&) {}

    template <class T>
    class List {
      public:
        void Add(T* item) {
            if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
        }
        void Remove(T* item) { std::erase(items_, item); }
        const std::vector<T*>& items() const { return items_; }
        // The most recently enabled one: the one that a newly activated set-up replaces.
        T* latest() const { return items_.empty() ? nullptr : items_.back(); }

      private:
        std::vector<T*> items_;
    };

    List<MeshRenderer> renderers;
    List<Camera> cameras;
    List<Light> lights;
    List<RenderSettings> settings;
    List<PostProcessVolume> volumes;
    List<HudMarker> markers;

    // Cameras in drawing order: by depth, then in the order they were enabled.
    std::vector<Camera*> CamerasByDepth() const;
};

}  // namespace gp
