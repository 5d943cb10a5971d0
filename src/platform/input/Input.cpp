/*
 * Gives game code static access to the current world's input system. Calls by key name first turn
 * the name into a scancode and then take the same path as calls by scancode. Axes are put together
 * here from keys, stick and mouse motion; the input system does the rest of the bookkeeping.
 */
#include "platform/input/Input.h"

#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/core/Debug.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace gp {

namespace {
constexpr float kMouseAxisPerPixel = 0.1f;

// Two keys serve each direction, and holding both of them still counts once. Opposite directions
// cancel to 0.
float KeyAxis(const InputSystem& in, SDL_Scancode negA, SDL_Scancode negB, SDL_Scancode posA,
              SDL_Scancode posB) {
    float v = 0.0f;
    if (in.Key(negA) || in.Key(negB)) v -= 1.0f;
    if (in.Key(posA) || in.Key(posB)) v += 1.0f;
    return v;
}

// Picks by size and keeps the sign; a tie goes to the first argument, which for GetAxis is the
// keys. With no key held, a stick at -0.4 gives -0.4; with the right key held, the result is 1.
float Strongest(float a, float b) {
    return std::abs(a) >= std::abs(b) ? a : b;
}
}  // namespace

InputSystem& Input::System() {
    // Needs a current world, and adds the input system to it if this is the first use.
    return World::Current().GetOrAddSystem<InputSystem>();
}

SDL_Scancode Input::KeyFromName(std::string_view name) {
    // SDL searches its whole table of names; game code asks for the same few keys every frame.
    static std::unordered_map<std::string, SDL_Scancode, StringHash, std::equal_to<>> known;
    if (auto it = known.find(name); it != known.end()) return it->second;
    const SDL_Scancode k = SDL_GetScancodeFromName(std::string(name).c_str());
    // Names SDL does not know are remembered too, as SDL_SCANCODE_UNKNOWN, so a misspelt name
    // costs only one search.
    known.emplace(std::string(name), k);
    return k;
}

bool Input::GetKey(SDL_Scancode key) {
    return System().Key(key);
}
bool Input::GetKeyDown(SDL_Scancode key) {
    return System().KeyDown(key);
}
bool Input::GetKeyUp(SDL_Scancode key) {
    return System().KeyUp(key);
}
bool Input::GetKey(std::string_view name) {
    return GetKey(KeyFromName(name));
}
bool Input::GetKeyDown(std::string_view name) {
    return GetKeyDown(KeyFromName(name));
}
bool Input::GetKeyUp(std::string_view name) {
    return GetKeyUp(KeyFromName(name));
}
bool Input::GetMouseButton(int button) {
    return System().MouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return System().MouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return System().MouseButtonUp(button);
}
glm::vec2 Input::mousePosition() {
    return System().mousePosition();
}

float Input::GetAxis(std::string_view name) {
    const InputSystem& in = System();
    // Mouse axes are not limited to -1 to 1: a motion of 30 pixels reads 3.
    if (name == "Mouse X") return in.mouseDelta().x * kMouseAxisPerPixel;
    if (name == "Mouse Y") return in.mouseDelta().y * kMouseAxisPerPixel;
    if (name == "Horizontal")
        return Strongest(KeyAxis(in, SDL_SCANCODE_LEFT, SDL_SCANCODE_A, SDL_SCANCODE_RIGHT, SDL_SCANCODE_D),
                         in.stick().x);
    if (name == "Vertical")
        return Strongest(KeyAxis(in, SDL_SCANCODE_DOWN, SDL_SCANCODE_S, SDL_SCANCODE_UP, SDL_SCANCODE_W),
                         in.stick().y);
    // The axis name is part of the key, so each unknown name gets its own message.
    Debug::LogOnce("axis:" + std::string(name), "no input axis \"" + std::string(name) + "\"; it reads 0");
    return 0.0f;
}

int Input::touchCount() {
    return static_cast<int>(System().touches().size());
}

// The index is a place in this frame's list, not a finger: when an earlier touch goes, later ones
// move down. Follow a finger across frames by its fingerId. A bad index logs an error and gives a
// default touch.
Touch Input::GetTouch(int index) {
    const auto& touches = System().touches();
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Debug::LogError("Input::GetTouch(" + std::to_string(index) + "): there are " +
                        std::to_string(touches.size()) + " touches");
        return {};
    }
    return touches[static_cast<std::size_t>(index)];
}

}  // namespace gp
