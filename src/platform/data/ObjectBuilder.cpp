/*
 * Turns the JSON nodes of one file into live objects, recording problems and carrying on with the
 * rest. Build creates an object, or an instance of a template, and Apply writes the node's keys
 * onto it, recursing through ApplyChildren back into Build or Apply. Along the way references_
 * gathers the references still to be connected and built_ the components still to be checked.
 * ResolveReferences therefore needs every root built first, since a reference may point to an
 * object later in the file, and Validate belongs last, when overrides and references are in place.
 */
#include "platform/data/ObjectBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/data/Types.h"

namespace gp {

namespace {
struct TransformData {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    void describe(Fields& f) {
        f("position", position);
        f("rotation", rotation);
        f("scale", scale);
    }
};

const std::vector<std::string> kObjectKeys = {"name",      "tag",        "layer",    "active",
                                              "transform", "components", "children", "prefab"};
}  // namespace

// The world and the error list are held by reference and must outlive the builder.
ObjectBuilder::ObjectBuilder(World& world, Scene* scene, std::string file, LoadErrors& errors)
    : world_(world), scene_(scene), file_(std::move(file)), errors_(errors) {}

// Answers null when the node is not an object or its template cannot be used, with the problem
// left to the error list. Errors inside a usable node do not stop it: the object is still
// returned, so the caller has to look at the errors as well.
GameObject* ObjectBuilder::Build(const Json& node, const std::string& pointer, Transform* parent) {
    if (!node.is_object()) {
        errors_.Add(file_, pointer, std::string("expected an object, found ") + JsonKindName(node));
        return nullptr;
    }
    GameObject* g = nullptr;
    bool isInstance = false;
    if (auto it = node.find("prefab"); it != node.end()) {
        const std::string at = PointerTo(pointer, "prefab");
        if (!it->is_string() || it->get<std::string>().empty()) {
            errors_.Add(file_, at, "expected the name of a template, as \"units/soldier\"");
            return nullptr;
        }
        std::string name = it->get<std::string>();
        // The prefix is optional: "prefab:units/soldier" loses its first 7 characters and becomes
        // "units/soldier", the same as the bare form.
        if (name.rfind("prefab:", 0) == 0) name = name.substr(7);
        Prefab* prefab = world_.prefabs().Get(name, errors_, file_, at);
        if (!prefab) return nullptr;
        // A template that is still being built has been reached again from within itself; going on
        // would recurse without end.
        if (prefab->building()) {
            errors_.Add(file_, at, "the template \"" + name + "\" contains an instance of itself");
            return nullptr;
        }
        // Marks where the template's components start in built_. With 4 entries before and 3
        // added, entries 4 to 6 are the ones given this node's pointer below, so that it fits the
        // file name reported beside it.
        const std::size_t before = built_.size();
        // The template's own problems were reported once, when the library first read it.
        LoadErrors reportedAlready;
        g = prefab->Build(world_, scene_, reportedAlready, &built_);
        if (!g) return nullptr;
        // The template's components are checked after the overrides, as part of this file.
        for (std::size_t i = before; i < built_.size(); ++i)
            built_[i].second = pointer;
        isInstance = true;
    } else {
        g = world_.CreateUnintroduced("GameObject", scene_);
    }
    // Parenting comes before Apply, so the node's transform values are written to an object
    // already in its place.
    if (parent) g->transform()->SetParent(parent, false);
    Apply(g, node, pointer, isInstance);
    return g;
}

// Json keeps an object's keys sorted, so they are applied alphabetically whatever their order in
// the file: children, then components, then name, with transform last. A key with a bad value is
// reported and leaves the object's present value, and the loop goes on to the next key.
void ObjectBuilder::Apply(GameObject* g, const Json& node, const std::string& pointer, bool isOverride) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = *it;
        const std::string at = PointerTo(pointer, key);
        if (key == "name") {
            if (v.is_string()) {
                g->SetName(v.get<std::string>());
            } else {
                errors_.Add(file_, at, std::string("expected a string, found ") + JsonKindName(v));
            }
        } else if (key == "tag") {
            if (!v.is_string() || !world_.project().HasTag(v.get<std::string>())) {
                errors_.Add(file_, at, "expected a tag named in project.json, found " + v.dump());
            } else {
                g->SetTag(v.get<std::string>());
            }
        } else if (key == "layer") {
            std::optional<int> layer;
            // Only whole numbers from 0 to 31 pass; 3.0 is stored as a float and is refused. A
            // string is looked up by name, and a name that is not found leaves `layer` empty, so
            // both failures share one message.
            if (v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() < 32) {
                layer = static_cast<int>(v.get<std::int64_t>());
            } else if (v.is_string()) {
                layer = world_.project().LayerIndex(v.get<std::string>());
            }
            if (layer) {
                g->SetLayer(*layer);
            } else {
                errors_.Add(file_, at,
                            "expected a layer 0 to 31 or a layer name from project.json, found " + v.dump());
            }
        } else if (key == "active") {
            if (v.is_boolean()) {
                g->SetActive(v.get<bool>());
            } else {
                errors_.Add(file_, at, std::string("expected true or false, found ") + JsonKindName(v));
            }
        } else if (key == "transform") {
            // Starts from the object's present values, so keys missing from the node change
            // nothing: an override with only "position" keeps the template's rotation and scale.
            TransformData t;
            Transform* tr = g->transform();
            t.position = tr->localPosition();
            t.rotation = tr->localRotation();
            t.scale = tr->localScale();
            // TransformData has no reference fields, so nothing is gathered here and the list can
            // be dropped.
            std::vector<PendingReference> none;
            FieldReader reader(world_, v, file_, at, errors_, none);
            if (!v.is_object()) {
                errors_.Add(file_, at, std::string("expected an object, found ") + JsonKindName(v));
                continue;
            }
            t.describe(reader);
            // Finish must follow describe, because it reports the keys that no field has taken by
            // then.
            reader.Finish();
            tr->SetLocalPosition(t.position);
            tr->SetLocalRotation(t.rotation);
            tr->SetLocalScale(t.scale);
        } else if (key == "components") {
            ApplyComponents(g, v, at, isOverride);
        } else if (key == "children") {
            // Nested objects are created or overridden here, before this object's own name and
            // transform are applied.
            ApplyChildren(g, v, at, isOverride);
        } else if (key != "prefab") {
            errors_.Add(file_, at, "unknown key \"" + key + "\" in an object");
        }
    }
}

// In a new object each entry adds a component. In an override, the n-th entry of a type edits the
// n-th component of that type, and a new one is added when there are not that many.
void ObjectBuilder::ApplyComponents(GameObject* g, const Json& list, const std::string& pointer,
                                    bool isOverride) {
    if (!list.is_array()) {
        errors_.Add(file_, pointer,
                    std::string("expected an array of components, found ") + JsonKindName(list));
        return;
    }
    std::vector<std::pair<const TypeInfo*, int>> seen;  // n-th component of a type, for overrides
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& node = list[i];
        const std::string at = PointerTo(pointer, i);
        if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
            errors_.Add(file_, at, "expected a component {\"type\": \"Name\", ...fields}");
            continue;
        }
        const std::string typeName = node["type"].get<std::string>();
        const TypeInfo* type = Types::Find(typeName);
        if (!type || !type->create) {
            errors_.Add(file_, PointerTo(at, "type"), "unknown component type \"" + typeName + "\"");
            continue;
        }
        Component* target = nullptr;
        if (isOverride) {
            int nth = 0;
            // The first entry of a type finds no counter, so nth stays 0 and a counter of 0 is
            // stored; the second raises it to 1. If the instance has a single "Health" and the
            // override lists two, the first entry edits it and the second, finding no component 1,
            // adds another.
            for (auto& s : seen)
                if (s.first == type) nth = ++s.second;
            if (nth == 0) seen.emplace_back(type, 0);
            int found = 0;
            for (const auto& c : g->components()) {
                // Types are compared by the address of their TypeInfo, so a component of a derived
                // type does not count as a match.
                if (&c->typeInfo() != type) continue;
                if (found++ == nth) {
                    target = c.get();
                    break;
                }
            }
        }
        if (!target) {
            target = g->AddComponent(type->create(), *type);
            // Only new components are recorded. Those from a template entered built_ in Build, and
            // a second entry would have them checked twice.
            built_.emplace_back(target, at);
        }
        ReadComponent(target, node, at);
    }
}

// "type" and "enabled" are handled outside describe, so the reader is told to ignore them;
// otherwise Finish would report them as unknown. References read here wait in references_. A type
// without a describe function takes no fields, so any other key in its node is an error.
void ObjectBuilder::ReadComponent(Component* c, const Json& node, const std::string& pointer) {
    FieldReader reader(world_, node, file_, pointer, errors_, references_, {"type", "enabled"});
    if (auto it = node.find("enabled"); it != node.end()) {
        if (it->is_boolean()) {
            c->SetEnabled(it->get<bool>());
        } else {
            errors_.Add(file_, PointerTo(pointer, "enabled"), "expected true or false");
        }
    }
    if (c->typeInfo().describe) c->typeInfo().describe(*c, reader);
    reader.Finish();
}

void ObjectBuilder::ApplyChildren(GameObject* g, const Json& list, const std::string& pointer,
                                  bool isOverride) {
    if (!list.is_array()) {
        errors_.Add(file_, pointer, std::string("expected an array of objects, found ") + JsonKindName(list));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& node = list[i];
        const std::string at = PointerTo(pointer, i);
        // Only a named node without "prefab" can address an existing child. One with "prefab" asks
        // for a new instance even if its name is already in use.
        if (isOverride && node.is_object() && !node.contains("prefab") && node.contains("name") &&
            node["name"].is_string()) {
            if (Transform* existing = g->transform()->Find(node["name"].get<std::string>())) {
                // Find also accepts paths, so a name such as "Body/Arm" could reach a grandchild.
                // Only a direct child is overridden; otherwise the node is built as a new one.
                if (existing->parent() == g->transform()) {
                    Apply(existing->gameObject(), node, at, true);
                    continue;
                }
            }
        }
        Build(node, at, g->transform());
    }
}

// In a template the path starts below the single root, and an empty path is that root. In a scene
// the first segment names a root: "/PlayerCanvas/Health" splits into "PlayerCanvas" and "Health",
// and the second part is searched for beneath it.
GameObject* ObjectBuilder::Resolve(const std::string& path, const std::vector<GameObject*>& roots,
                                   bool templateFile) const {
    std::string_view rest(path);
    if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    if (templateFile) {
        if (roots.empty()) return nullptr;
        if (rest.empty()) return roots.front();
        Transform* t = roots.front()->transform()->Find(rest);
        return t ? t->gameObject() : nullptr;
    }
    const std::size_t slash = rest.find('/');
    const std::string_view first = rest.substr(0, slash);
    for (GameObject* r : roots) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r;
        Transform* t = r->transform()->Find(rest.substr(slash + 1));
        // Roots may share a name, so when the rest of the path is missing under one of them the
        // search moves on to the next.
        if (t) return t->gameObject();
    }
    return nullptr;
}

// A reference whose path leads nowhere is reported and its field is left as it was, while a target
// of the wrong kind clears the field.
void ObjectBuilder::ResolveReferences(const std::vector<GameObject*>& roots, bool templateFile) {
    for (PendingReference& ref : references_) {
        GameObject* target = Resolve(ref.path, roots, templateFile);
        if (!target) {
            errors_.Add(file_, ref.pointer, "no object at \"@" + ref.path + "\"");
            continue;
        }
        // The target is not null here, so false can only mean that it lacks the component. The
        // slot's kind completes the message.
        if (!ref.slot.assign(target))
            errors_.Add(
                file_, ref.pointer,
                "the object at \"@" + ref.path + "\" has no " + ref.slot.kind + " of the field's type");
    }
    // Resolved slots are dropped, so a later call handles only references read since.
    references_.clear();
}

// A problem tied to a field is placed beneath the component: "/components/1" and field "speed"
// give "/components/1/speed". Components from a template are placed at the node of their instance.
// The list is not emptied, so a second call checks the same components again.
void ObjectBuilder::Validate() {
    for (const auto& [component, pointer] : built_) {
        Problems problems;
        component->Validate(problems);
        for (const Problems::Entry& e : problems.entries())
            errors_.Add(file_, e.field.empty() ? pointer : pointer + "/" + e.field, e.message);
    }
}

}  // namespace gp
