/*
 * Reads typed fields out of a JSON tree into variables the caller already holds, collecting errors
 * instead of stopping at the first. A stack of frames tracks the node being read, and lookups go
 * to the top frame, which also notes the names asked for. Leaving a record, or finishing the root,
 * reports the keys nobody asked for. An absent field leaves its variable untouched, so the value
 * already there serves as the default. References to objects are only queued here, while templates
 * and assets are fetched at once through the world.
 */
#include "platform/data/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/data/PrefabLibrary.h"

namespace gp {

// The frame keeps a pointer to `node`, so the JSON must outlive the reader. The ignored keys start
// out as already taken, which keeps them from being reported as unknown.
FieldReader::FieldReader(World& world, const Json& node, std::string file, std::string pointer,
                         LoadErrors& errors, std::vector<PendingReference>& references,
                         std::vector<std::string> ignoredKeys)
    : world_(world), file_(std::move(file)), errors_(errors), references_(references) {
    stack_.push_back(Frame{&node, std::move(pointer), std::move(ignoredKeys)});
}

// Covers the root frame only, since nested records are checked in LeaveRecord. Call it after the
// last root field is read, or fields still to come are reported as unknown.
void FieldReader::Finish() {
    ReportUnknownKeys(stack_.front());
}

void FieldReader::ReportUnknownKeys(const Frame& frame) {
    if (!frame.node->is_object()) return;
    for (auto it = frame.node->begin(); it != frame.node->end(); ++it) {
        if (std::find(frame.taken.begin(), frame.taken.end(), it.key()) == frame.taken.end())
            errors_.Add(file_, PointerTo(frame.pointer, it.key()), "unknown field \"" + it.key() + "\"");
    }
}

// A null name stands for the frame's own node, which is how an array element that is a plain value
// gets read. `pointer` is set only when a node is returned.
const Json* FieldReader::Lookup(const char* name, std::string& pointer) {
    Frame& f = stack_.back();
    if (!name) {
        pointer = f.pointer;
        return f.node;
    }
    // Noted before the value is examined, so a field of the wrong type gives one error and is not
    // called unknown as well.
    f.taken.emplace_back(name);
    if (!f.node->is_object()) return nullptr;
    auto it = f.node->find(name);
    if (it == f.node->end()) return nullptr;
    pointer = PointerTo(f.pointer, name);
    return &*it;
}

void FieldReader::Expected(const std::string& pointer, const char* what, const Json& got) {
    errors_.Add(file_, pointer, std::string("expected ") + what + ", found " + JsonKindName(got));
}

void FieldReader::Bool(const char* name, bool& v) {
    std::string p;
    const Json* j = Lookup(name, p);
    if (!j) return;
    if (j->is_boolean()) {
        v = j->get<bool>();
    } else {
        Expected(p, "true or false", *j);
    }
}

void FieldReader::Int(const char* name, int& v) {
    std::string p;
    const Json* j = Lookup(name, p);
    if (!j) return;
    if (j->is_number_integer()) {
        // Read as 64 bits first so the range can be tested before narrowing: 3000000000 is refused
        // instead of wrapping. A value written 5.0 is a floating-point number in JSON terms here
        // and falls to the last branch.
        const auto n = j->get<std::int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
            errors_.Add(file_, p, "integer out of the 32-bit range");
        } else {
            v = static_cast<int>(n);
        }
    } else if (j->is_number_unsigned()) {
        errors_.Add(file_, p, "integer out of the 32-bit range");
    } else {
        Expected(p, "an integer", *j);
    }
}

bool FieldReader::ReadFloat(const Json& j, const std::string& pointer, float& out) {
    if (!j.is_number()) {
        Expected(pointer, "a number", j);
        return false;
    }
    const double d = j.get<double>();
    // Tested while still a double, because converting a value beyond float's range is undefined;
    // 1e39 stops here.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) {
        errors_.Add(file_, pointer, "number out of range");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

void FieldReader::Float(const char* name, float& v) {
    std::string p;
    if (const Json* j = Lookup(name, p)) ReadFloat(*j, p, v);
}

void FieldReader::String(const char* name, std::string& v) {
    std::string p;
    const Json* j = Lookup(name, p);
    if (!j) return;
    if (j->is_string()) {
        v = j->get<std::string>();
    } else {
        Expected(p, "a string", *j);
    }
}

// The span's length fixes how many numbers the array must hold. Elements are stored one at a time,
// so a bad one keeps its old value while its neighbours are still updated.
void FieldReader::Floats(const char* name, std::span<float> v) {
    std::string p;
    const Json* j = Lookup(name, p);
    if (!j) return;
    if (!j->is_array() || j->size() != v.size()) {
        const std::string what = "an array of " + std::to_string(v.size()) + " numbers";
        Expected(p, what.c_str(), *j);
        return;
    }
    for (std::size_t i = 0; i < v.size(); ++i)
        ReadFloat((*j)[i], PointerTo(p, i), v[i]);
}

void FieldReader::Rotation(const char* name, glm::quat& v) {
    glm::vec3 euler = Math::EulerAngles(v);
    std::string p;
    const Json* j = Lookup(name, p);
    if (!j) return;
    if (!j->is_array() || j->size() != 3) {
        Expected(p, "Euler angles in degrees [x, y, z]", *j);
        return;
    }
    // ReadFloat stands before `&& ok` so that it runs for each component even after a failure, and
    // one pass reports all the bad ones. The rotation changes only if all three were read.
    bool ok = true;
    for (std::size_t i = 0; i < 3; ++i)
        ok = ReadFloat((*j)[i], PointerTo(p, i), euler[static_cast<int>(i)]) && ok;
    if (ok) v = Math::Euler(euler);
}

// Accepts 7 characters, or 9 with alpha, and writes `out` only once all channels have parsed.
// "#FF8000" gives red 1, green 128/255 (about 0.502), blue 0 and alpha 1.
static bool ParseHexColor(const std::string& s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Reads two hex digits of either case starting at `at`: "80" becomes 8 * 16 + 0 = 128. The
    // length test above keeps these indices inside the string.
    auto hex = [&](std::size_t at, float& channel) {
        int value = 0;
        for (std::size_t i = at; i < at + 2; ++i) {
            const char c = s[i];
            int d = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
            if (d < 0) return false;
            value = value * 16 + d;
        }
        channel = static_cast<float>(value) / 255.0f;
        return true;
    };
    Color c;
    if (!hex(1, c.r) || !hex(3, c.g) || !hex(5, c.b)) return false;
    c.a = 1.0f;
    if (s.size() == 9 && !hex(7, c.a)) return false;
    out = c;
    return true;
}

void FieldReader::ColorField(const char* name, Color& v) {
    std::string p;
    const Json* j = Lookup(name, p);
    if (!j) return;
    if (j->is_string()) {
        if (!ParseHexColor(j->get<std::string>(), v))
            errors_.Add(file_, p, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    if (!j->is_array() || (j->size() != 3 && j->size() != 4)) {
        Expected(p, "a colour [r, g, b] or [r, g, b, a] (0 to 1) or \"#RRGGBB\"", *j);
        return;
    }
    // Alpha starts at 1, not at the old `v.a`, so a three-number array gives an opaque colour.
    float ch[4] = {v.r, v.g, v.b, 1.0f};
    bool ok = true;
    for (std::size_t i = 0; i < j->size(); ++i)
        ok = ReadFloat((*j)[i], PointerTo(p, i), ch[i]) && ok;
    if (ok) v = Color(ch[0], ch[1], ch[2], ch[3]);
}

// Takes a listed name or a listed number. A string or number that matches nothing, and a value of
// another type, all drop through to the single error at the end, which lists the allowed names.
void FieldReader::Enum(const char* name, std::int64_t& v, std::span<const EnumValue> names) {
    std::string p;
    const Json* j = Lookup(name, p);
    if (!j) return;
    if (j->is_string()) {
        const std::string s = j->get<std::string>();
        for (const EnumValue& e : names)
            if (s == e.name) {
                v = e.value;
                return;
            }
    } else if (j->is_number_integer()) {
        const auto n = j->get<std::int64_t>();
        for (const EnumValue& e : names)
            if (n == e.value) {
                v = n;
                return;
            }
    }
    std::string allowed;
    for (const EnumValue& e : names)
        allowed += (allowed.empty() ? "" : ", ") + std::string(e.name);
    errors_.Add(file_, p, "expected one of " + allowed + ", found " + j->dump());
}

// True means a frame was pushed, and only then must the caller call LeaveRecord; after false, that
// call would pop the enclosing frame.
bool FieldReader::EnterRecord(const char* name) {
    std::string p;
    const Json* j = Lookup(name, p);
    if (!j) return false;
    if (!j->is_object()) {
        Expected(p, "an object", *j);
        return false;
    }
    stack_.push_back(Frame{j, p, {}});
    return true;
}

void FieldReader::LeaveRecord() {
    // Must come before the pop, which discards the list of names taken.
    ReportUnknownKeys(stack_.back());
    stack_.pop_back();
}

// Pairs with LeaveArray only when it returns true; otherwise `size` is left as it was.
bool FieldReader::EnterArray(const char* name, std::size_t& size) {
    std::string p;
    const Json* j = Lookup(name, p);
    if (!j) return false;
    if (!j->is_array()) {
        Expected(p, "an array", *j);
        return false;
    }
    size = j->size();
    stack_.push_back(Frame{j, p, {}});
    return true;
}

// `index` must be below the size EnterArray gave, as the element access is unchecked. The new
// frame is fully built before the push, which may move the stack's storage and leave `array`
// dangling.
void FieldReader::EnterElement(std::size_t index) {
    const Frame& array = stack_.back();
    stack_.push_back(Frame{&(*array.node)[index], PointerTo(array.pointer, index), {}});
}

// Nothing is reported here: an object element entered with EnterRecord and a null name has a frame
// of its own, which LeaveRecord checks.
void FieldReader::LeaveElement() {
    stack_.pop_back();
}
void FieldReader::LeaveArray() {
    stack_.pop_back();
}

// A null is assigned at once, but a path is queued with its slot, so reading does not depend on
// the target object existing yet.
void FieldReader::Reference(const char* name, ReferenceSlot slot) {
    std::string p;
    const Json* j = Lookup(name, p);
    if (!j) return;
    if (j->is_null()) {
        slot.assign(nullptr);
        return;
    }
    if (!j->is_string() || j->get<std::string>().rfind("@/", 0) != 0) {
        Expected(p, "a reference \"@/path/from/the/file/root\" or null", *j);
        return;
    }
    // Drops the "@" and keeps the slash: "@/Door/Handle" is queued as "/Door/Handle".
    references_.push_back(PendingReference{j->get<std::string>().substr(1), p, std::move(slot)});
}

void FieldReader::PrefabField(const char* name, Prefab*& v) {
    std::string p;
    const Json* j = Lookup(name, p);
    if (!j) return;
    if (j->is_null()) {
        v = nullptr;
        return;
    }
    // A value that is not a string becomes an empty one, so the prefix test below rejects it too.
    // The length of 7 is that of "prefab:" alone, a template with no name.
    const std::string s = j->is_string() ? j->get<std::string>() : std::string();
    if (s.rfind("prefab:", 0) != 0 || s.size() == 7) {
        Expected(p, "a template \"prefab:folder/name\" or null", *j);
        return;
    }
    // The result is stored as it comes, even if null, unlike AssetField, which keeps the old value
    // when nothing is found.
    v = world_.prefabs().Get(s.substr(7), errors_, file_, p);
}

void FieldReader::AssetField(const char* name, const char* kind, Asset*& v,
                             bool (*isRightType)(const Asset*)) {
    std::string p;
    const Json* j = Lookup(name, p);
    if (!j) return;
    if (j->is_null()) {
        v = nullptr;
        return;
    }
    if (!j->is_string() || j->get<std::string>().empty()) {
        const std::string what = std::string("the name of a ") + kind;
        Expected(p, what.c_str(), *j);
        return;
    }
    // Passing the file and pointer lets a failed load be reported at this field, so a null result
    // adds no second error here.
    Asset* a = world_.assets().Get(kind, j->get<std::string>(), errors_, file_, p);
    // The lookup yields a plain Asset, so the caller's predicate confirms the concrete type before
    // the pointer is stored.
    if (a && !isRightType(a)) {
        errors_.Add(file_, p, std::string("\"") + j->get<std::string>() + "\" is not a " + kind);
        return;
    }
    if (a) v = a;
}

}  // namespace gp
