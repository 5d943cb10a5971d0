#pragma once

#include <string>
#include <vector>

#include "platform/data/Fields.h"
#include "platform/data/JsonFile.h"

namespace gp {

class World;

// A reference read from a file, resolved once every object of the file exists.
struct PendingReference {
    std::string path;     // "/PlayerCanvas/Health" from the file's root
    std::string pointer;  // where it was written
    Fields::ReferenceSlot slot;
};

// Reads a component's or record's fields from a JSON object. Keys that no field takes
// are errors, so a misspelt field never passes silently.
class FieldReader final : public Fields {
  public:
    FieldReader(World& world, const Json& node, std::string file, std::string pointer, LoadErrors& errors,
                std::vector<PendingReference>& references, std::vector<std::string> ignoredKeys = {});
    // Reports the keys that no field took.
    void Finish();

  protected:
    void Bool(const char* name, bool& v) override;
    void Int(const char* name, int& v) override;
    void Float(const char* name, float& v) override;
    void String(const char* name, std::string& v) override;
    void Floats(const char* name, std::span<float> v) override;
    void Rotation(const char* name, glm::quat& v) override;
    void ColorField(const char* name, Color& v) override;
    void Enum(const char* name, std::int64_t& v, std::span<const EnumValue> names) override;
    bool EnterRecord(const char* name) override;
    void LeaveRecord() override;
    bool EnterArray(const char* name, std::size_t& size) override;
    void EnterElement(std::size_t index) override;
    void LeaveElement() override;
    void LeaveArray() override;
    void Reference(const char* name, ReferenceSlot slot) override;
    void PrefabField(const char* name, Prefab*& v) override;
    void AssetField(const char* name, const char* kind, Asset*& v,
                    bool (*isRightType)(const Asset*)) override;

  private:
    struct Frame {
        const Json* node;
        std::string pointer;
        std::vector<std::string> taken;
    };
    // The value of field `name` in the current node (the node itself for a null name).
    const Json* Lookup(const char* name, std::string& pointer);
    void Expected(const std::string& pointer, const char* what, const Json& got);
    void ReportUnknownKeys(const Frame& frame);
    bool ReadFloat(const Json& j, const std::string& pointer, float& out);

    World& world_;
    std::string file_;
    LoadErrors& errors_;
    std::vector<PendingReference>& references_;
    std::vector<Frame> stack_;
};

}  // namespace gp
