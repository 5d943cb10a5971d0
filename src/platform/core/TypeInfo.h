#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/data/Fields.h"

namespace gp {

class Component;

// Per-frame hooks that a component type overrides; the world walks only those.
enum Phase : std::uint8_t {
    kPhaseUpdate = 1,
    kPhaseLateUpdate = 2,
    kPhaseFixedUpdate = 4,
};

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// What the engine knows of a component type: its data name, how to make one, how its
// fields are visited, the messages it answers and the per-frame hooks it uses.
struct TypeInfo {
    std::string name;
    std::uint8_t phases = 0;
    std::unique_ptr<Component> (*create)() = nullptr;
    void (*describe)(Component&, Fields&) = nullptr;
    std::unordered_map<std::string, ActionFn, StringHash, std::equal_to<>> actions;

    const ActionFn* FindAction(std::string_view message) const {
        auto it = actions.find(message);
        return it == actions.end() ? nullptr : &it->second;
    }

    template <class T>
    static TypeInfo& Of();
};

namespace detail {

// Collects the actions a type registers in `describe`, and nothing else.
class ActionCollector final : public Fields {
  public:
    explicit ActionCollector(TypeInfo& info) : info_(info) {}

  protected:
    bool WantsActions() const override { return true; }
    void Action(const char* name, ActionFn fn) override { info_.actions[name] = std::move(fn); }
    void Bool(const char*, bool&) override {}
    void Int(const char*, int&) override {}
    void Float(const char*, float&) override {}
    void String(const char*, std::string&) override {}
    void Floats(const char*, std::span<float>) override {}
    void Rotation(const char*, glm::quat&) override {}
    void ColorField(const char*, Color&) override {}
    void Enum(const char*, std::int64_t&, std::span<const EnumValue>) override {}
    bool EnterRecord(const char*) override { return false; }
    void LeaveRecord() override {}
    bool EnterArray(const char*, std::size_t&) override { return false; }
    void EnterElement(std::size_t) override {}
    void LeaveElement() override {}
    void LeaveArray() override {}
    void Reference(const char*, ReferenceSlot) override {}
    void PrefabField(const char*, Prefab*&) override {}
    void AssetField(const char*, const char*, Asset*&, bool (*)(const Asset*)) override {}

  private:
    TypeInfo& info_;
};

}  // namespace detail
}  // namespace gp
