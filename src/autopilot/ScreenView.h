#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/HudMarkers.h"
#include "platform/ui/UiRect.h"

namespace gp {

class World;
class Camera;
class Button;
class GameObject;
class TerrainMesh;
class Transform;

// A whole number as drawn ("25"); none for other words.
std::optional<int> ReadNumber(std::string_view text);

// What a unit looks like to a player: something that flies, armour, a soldier, or a supply crate.
enum class SeenKind : std::uint8_t { Aircraft, Armour, Soldier, Crate };

// What a person sees on the screen: the units in the view of the camera that draws the world
// (not the soldiers lying on the ground), the buttons shown (with their labels and whether they
// take a press), the texts and the radar's marks. It reads the scene as the screen shows it and
// nothing a player could not see.
//
// Like a person it takes the whole screen in at a glance a few times a second: the HUD, the
// buttons, the marks, and which units have come into view. A unit is noticed when it covers a few
// pixels (more towards the screen's edges, fewer through the scope, one under a radar mark) and
// the ground does not hide it. Between glances the eye stays on the units it has noticed and on
// the tracers, every frame, as aiming needs.
class ScreenView {
  public:
    struct Unit {
        const GameObject* object;  // identity only, to follow a unit from frame to frame
        SeenKind kind;
        glm::vec3 position;  // the middle of what is drawn (a soldier's torso), in the world
        glm::vec2 screen;    // window pixels, y up
        float distance;      // from the camera
    };
    struct ShownButton {
        Ref<gp::Button> button;
        std::vector<std::string> texts;  // the words drawn on it, in drawing order
        UiRect rect;                     // window pixels, y up
        bool interactable;               // takes a press, and nothing lies on top of it
        std::string key;                 // its keyboard shortcut, when it takes one now
        bool Says(std::string_view words, bool prefix) const;
    };

    // `glanceSeconds`: real time between glances; 0 takes everything in at every look.
    explicit ScreenView(World& world, float glanceSeconds = 0.0f)
        : world_(world), glanceSeconds_(glanceSeconds) {}

    // Looks at the screen again, `dt` seconds of real time after the last look.
    void Look(float dt);
    // A new scene: the next look is a glance, and nothing is noticed yet.
    void Forget();
    // Counts the glances: what is read off the HUD and the buttons changes only with it.
    std::uint64_t glances() const { return glances_; }

    const std::vector<Unit>& units() const { return units_; }
    // Where the gun's tracers are: the player's bullets in flight, in the world.
    const std::vector<glm::vec3>& tracers() const { return tracers_; }
    // Where the post's rockets in flight are, in the world (their flames show them).
    const std::vector<glm::vec3>& rockets() const { return rockets_; }
    // The radar's marks, as last glanced at.
    const std::vector<HudMark>& marks() const { return marks_; }
    const std::vector<ShownButton>& buttons() const { return buttons_; }
    // The first button shown that says this (compared without regard to case), if any.
    const ShownButton* Button(std::string_view words, bool prefix = false) const;
    // Whether these words are drawn anywhere on the screen ("DEFEAT").
    bool Shows(std::string_view words) const;
    // Read along a row, as a person reads a shop line or a caption and its value: the button
    // or the words nearest to the right of these words, on the same line.
    const ShownButton* ButtonInRowOf(std::string_view words) const;
    const std::string* TextRightOf(std::string_view words) const;
    // Read under a caption, as a person reads a counter on the battle screen: the number drawn
    // just below it ("AMMUNITION" over "25"), or how many icons stand in the row below it
    // ("ROCKETS" over two rocket icons). None when the caption is not shown.
    std::optional<int> NumberBelow(std::string_view words) const;
    // And the words drawn just above a caption ("85 %" over "HEALTH"), if any.
    const std::string* TextAbove(std::string_view words) const;
    std::optional<int> IconsBelow(std::string_view words) const;

    // The camera's pose and lens: how far a point is from the middle of the view, in degrees
    // right and up, as the eye judges it from the screen.
    bool hasCamera() const { return hasCamera_; }
    glm::vec2 OffsetFromCrosshair(glm::vec3 world) const;
    float fieldOfView() const { return fieldOfView_; }
    // The scope is up: the view is clearly narrower than the gun's own.
    bool zoomed() const;
    glm::vec3 eye() const { return cameraPosition_; }
    // Where the middle of the view looks, as a unit direction in the world.
    glm::vec3 lookDirection() const { return glm::transpose(toCamera_) * glm::vec3(0.0f, 0.0f, 1.0f); }
    glm::vec2 screenSize() const { return screen_; }

  private:
    struct Candidate {
        const GameObject* object;
        SeenKind kind;
        const Transform* torso;          // a soldier's, once looked for
        std::optional<glm::vec3> shape;  // a vehicle's middle in its own frame, once worked out
    };
    // A unit the eye has noticed and follows from frame to frame, by the part of it looked at
    // (a soldier's torso moves with him between glances; that he has fallen shows at the next).
    struct Followed {
        Ref<const GameObject> unit;
        SeenKind kind;
        glm::vec3 middle;  // in the unit's own frame
    };
    // Which of the world's objects are units (by their tags), tracers or rockets (by their names): learnt
    // once an object, as a player knows a tank when he sees one, and again only once the world
    // has deleted, renamed or retagged something.
    void LearnObjects();
    void LookAtCamera(const Camera& camera);
    // Where a point is drawn (window pixels) and how far in front of the eye; none outside the view.
    struct Sighting {
        glm::vec2 screen;
        float depth;
    };
    std::optional<Sighting> Sight(glm::vec3 world) const;
    void LookForTracers();
    // Every frame: where the noticed units are now, and which went out of sight.
    void FollowUnits(const Camera& camera);
    // At a glance: which units of all there are the eye notices.
    void NoticeUnits(const Camera& camera);
    // Where a unit's middle is now; none for a soldier who lies on the ground.
    std::optional<glm::vec3> Middle(Candidate& c) const;
    // The fewest pixels across a unit must cover, there on the screen, to be noticed.
    float NoticedFrom(glm::vec2 screen, bool followed, bool marked) const;
    bool Marked(glm::vec2 screen, float pixelsAcross) const;
    // The ground rises between the eye and this point.
    bool Hidden(glm::vec3 point) const;
    void LearnGround(const TerrainMesh& ground);
    void LookForButtons();
    void Read();

    World& world_;
    float glanceSeconds_;
    float sinceGlance_ = 0.0f;
    bool glanceDue_ = true;
    std::uint64_t glances_ = 0;
    std::vector<Candidate> candidates_;
    std::vector<const GameObject*> tracerCandidates_;
    std::vector<const GameObject*> rocketCandidates_;
    std::size_t learntUpTo_ = 0;
    std::uint64_t learntAt_ = ~std::uint64_t{0};
    std::vector<Followed> followed_;
    std::vector<Followed> stillFollowed_;  // the next frame's, kept to reuse its room
    std::vector<Unit> units_;
    std::vector<glm::vec3> tracers_;
    std::vector<glm::vec3> rockets_;
    std::vector<HudMark> marks_;
    Ref<const TerrainMesh> ground_;
    float groundTop_ = 0.0f;  // the highest the ground rises, in its own frame
    std::vector<ShownButton> buttons_;
    struct ShownText {
        std::string text;
        glm::vec2 middle;
        UiRect rect;
    };
    const ShownText* Find(std::string_view words) const;
    const ShownText* Below(std::string_view words) const;
    std::vector<ShownText> texts_;
    std::vector<UiRect> icons_;
    bool hasCamera_ = false;
    glm::vec3 cameraPosition_{0.0f};
    glm::mat3 toCamera_{1.0f};
    float fieldOfView_ = 60.0f;
    float focal_ = 1.0f;  // pixels a metre covers a metre in front of the eye
    float nearClip_ = 0.3f;
    float farClip_ = 1000.0f;
    glm::vec2 screen_{1280.0f, 720.0f};
};

}  // namespace gp
