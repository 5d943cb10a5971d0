/*
 * Records an object tree once and makes copies of it without going back to the JSON. The
 * constructor stores the objects in pre-order and lets each component's describe run against a
 * Recorder, which writes the fields as a flat list of entries. Make creates the objects and
 * components first, then runs the same describe against a Player that hands the entries back in
 * order. This works only if describe asks for the same fields in the same order both times; a
 * mismatch makes the copy fail, and Make then returns null.
 */
#include "platform/data/TreeBlueprint.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/data/Fields.h"

namespace gp {

// One step of a describe, with only the value members that its kind needs filled in. Nesting is
// kept flat by begin and end entries: an array of two ints, visited element by element, becomes
// Array with number 2, then Element 0, Int, EndElement, Element 1, Int, EndElement, EndArray.
struct TreeBlueprint::Entry {
    enum class Kind : std::uint8_t {
        Bool,
        Int,
        Float,
        String,
        Floats,
        Rotation,
        Color,
        Enum,
        Record,
        EndRecord,
        Array,
        Element,
        EndElement,
        EndArray,
        Reference,
        Prefab,
        Asset,
    };
    Kind kind = Kind::Bool;
    // Only the pointer is kept, so the text must outlive the blueprint, as a string literal does.
    const char* name = nullptr;  // as the type's describe names it; null for an array's element
    std::int64_t number = 0;     // a bool, int or enum; an array's size; a reference's node (-1: none)
    std::vector<float> floats;   // a float, vector, rotation or colour
    std::string text;
    // Not owned: copies share the same template or asset, which has to stay alive as long as the
    // blueprint is used.
    void* pointer = nullptr;  // a template or an asset
};

using Kind = TreeBlueprint::Entry::Kind;

// Writes down what a component's describe visits, references as nodes of the tree.
class TreeBlueprint::Recorder final : public Fields {
  public:
    // The map, the list and the flag belong to the caller and are held by reference, so a recorder
    // must not outlive them.
    Recorder(const std::unordered_map<const void*, int>& nodeOf, std::vector<Entry>& out, bool& usable)
        : nodeOf_(nodeOf), out_(out), usable_(usable) {}

  protected:
    void Bool(const char* name, bool& v) override { Add(Kind::Bool, name).number = v ? 1 : 0; }
    void Int(const char* name, int& v) override { Add(Kind::Int, name).number = v; }
    void Float(const char* name, float& v) override { Add(Kind::Float, name).floats = {v}; }
    void String(const char* name, std::string& v) override { Add(Kind::String, name).text = v; }
    void Floats(const char* name, std::span<float> v) override {
        Add(Kind::Floats, name).floats.assign(v.begin(), v.end());
    }
    void Rotation(const char* name, glm::quat& v) override {
        Add(Kind::Rotation, name).floats = {v.x, v.y, v.z, v.w};
    }
    void ColorField(const char* name, Color& v) override {
        Add(Kind::Color, name).floats = {v.r, v.g, v.b, v.a};
    }
    void Enum(const char* name, std::int64_t& v, std::span<const EnumValue>) override {
        Add(Kind::Enum, name).number = v;
    }
    bool EnterRecord(const char* name) override {
        Add(Kind::Record, name);
        return true;
    }
    void LeaveRecord() override { Add(Kind::EndRecord, nullptr); }
    // The size is written ahead of the elements so that the player can give it to describe before
    // the first element is asked for.
    bool EnterArray(const char* name, std::size_t& size) override {
        Add(Kind::Array, name).number = static_cast<std::int64_t>(size);
        return true;
    }
    void EnterElement(std::size_t index) override {
        Add(Kind::Element, nullptr).number = static_cast<std::int64_t>(index);
    }
    void LeaveElement() override { Add(Kind::EndElement, nullptr); }
    void LeaveArray() override { Add(Kind::EndArray, nullptr); }
    // A pointer means nothing in a copy, so the target is stored as the index of its node. No
    // target gives -1. A target outside the tree has no index, and the blueprint is marked
    // unusable instead of losing the reference silently.
    void Reference(const char* name, ReferenceSlot slot) override {
        const void* current = slot.current();
        int node = -1;
        if (current) {
            const auto it = nodeOf_.find(current);
            if (it == nodeOf_.end()) {
                usable_ = false;
            } else {
                node = it->second;
            }
        }
        Add(Kind::Reference, name).number = node;
    }
    void PrefabField(const char* name, Prefab*& v) override { Add(Kind::Prefab, name).pointer = v; }
    void AssetField(const char* name, const char*, Asset*& v, bool (*)(const Asset*)) override {
        Add(Kind::Asset, name).pointer = v;
    }

  private:
    // The returned reference holds only until the next Add, which may move the list's storage;
    // callers fill in the value at once.
    Entry& Add(Kind kind, const char* name) {
        Entry& e = out_.emplace_back();
        e.kind = kind;
        e.name = name;
        return e;
    }

    const std::unordered_map<const void*, int>& nodeOf_;
    std::vector<Entry>& out_;
    bool& usable_;
};

// Gives a new component the fields written down, as its describe asks for them; a step that
// does not match what was written marks the copy failed.
class TreeBlueprint::Player final : public Fields {
  public:
    Player(const std::vector<Entry>& entries, const std::vector<GameObject*>& nodes)
        : entries_(entries), nodes_(nodes) {}
    // Entries left over count as a failure too: if 5 were written and describe asked for 3, the
    // component no longer matches its record. Ask only after describe has finished.
    bool failed() const { return failed_ || next_ != entries_.size(); }

  protected:
    void Bool(const char* name, bool& v) override {
        if (const Entry* e = Take(Kind::Bool, name)) v = e->number != 0;
    }
    void Int(const char* name, int& v) override {
        if (const Entry* e = Take(Kind::Int, name)) v = static_cast<int>(e->number);
    }
    void Float(const char* name, float& v) override {
        // A Float entry is written with exactly one value, and Take has checked the kind, so index
        // 0 exists.
        if (const Entry* e = Take(Kind::Float, name)) v = e->floats[0];
    }
    void String(const char* name, std::string& v) override {
        if (const Entry* e = Take(Kind::String, name)) v = e->text;
    }
    void Floats(const char* name, std::span<float> v) override {
        const Entry* e = Take(Kind::Floats, name);
        if (!e) return;
        // The span's length is fixed by the component; a different count fails here, before the
        // copy could run past its end.
        if (e->floats.size() != v.size()) {
            failed_ = true;
            return;
        }
        std::copy(e->floats.begin(), e->floats.end(), v.begin());
    }
    // The values were stored as x, y, z, w, but the glm constructor takes w first, hence index 3
    // in front.
    void Rotation(const char* name, glm::quat& v) override {
        if (const Entry* e = Take(Kind::Rotation, name))
            v = glm::quat(e->floats[3], e->floats[0], e->floats[1], e->floats[2]);
    }
    void ColorField(const char* name, Color& v) override {
        if (const Entry* e = Take(Kind::Color, name))
            v = Color(e->floats[0], e->floats[1], e->floats[2], e->floats[3]);
    }
    void Enum(const char* name, std::int64_t& v, std::span<const EnumValue>) override {
        if (const Entry* e = Take(Kind::Enum, name)) v = e->number;
    }
    bool EnterRecord(const char* name) override { return Take(Kind::Record, name) != nullptr; }
    void LeaveRecord() override { Take(Kind::EndRecord, nullptr); }
    bool EnterArray(const char* name, std::size_t& size) override {
        const Entry* e = Take(Kind::Array, name);
        // Sets the recorded count through the reference, so describe can see how many elements are
        // to follow.
        if (e) size = static_cast<std::size_t>(e->number);
        return e != nullptr;
    }
    void EnterElement(std::size_t index) override {
        const Entry* e = Take(Kind::Element, nullptr);
        // The entry has been consumed by now, so a wrong index has to set the flag itself; the
        // next Take then refuses.
        if (e && e->number != static_cast<std::int64_t>(index)) failed_ = true;
    }
    void LeaveElement() override { Take(Kind::EndElement, nullptr); }
    void LeaveArray() override { Take(Kind::EndArray, nullptr); }
    void Reference(const char* name, ReferenceSlot slot) override {
        const Entry* e = Take(Kind::Reference, name);
        if (!e) return;
        // The index leads to the object of this copy, not to the one in the template. A reference
        // to a component was stored as the node of its object, so the slot is given the object in
        // that case as well.
        GameObject* target = e->number < 0 ? nullptr : nodes_[static_cast<std::size_t>(e->number)];
        // Only a real target that the slot refuses is a failure; assigning null may return false
        // without harm.
        if (!slot.assign(target) && target) failed_ = true;
    }
    void PrefabField(const char* name, Prefab*& v) override {
        if (const Entry* e = Take(Kind::Prefab, name)) v = static_cast<Prefab*>(e->pointer);
    }
    void AssetField(const char* name, const char*, Asset*& v, bool (*)(const Asset*)) override {
        if (const Entry* e = Take(Kind::Asset, name)) v = static_cast<Asset*>(e->pointer);
    }

  private:
    // Gives the next entry if its kind and name are those asked for, and moves on only then.
    // Failure sticks: after the first mismatch each later call returns null, so the remaining
    // fields are left untouched instead of being filled from the wrong entries.
    const Entry* Take(Kind kind, const char* name) {
        if (failed_ || next_ >= entries_.size()) {
            failed_ = true;
            return nullptr;
        }
        const Entry& e = entries_[next_];
        // The pointer test comes first because it also covers two null names, which strcmp must
        // not be given.
        const bool sameName = e.name == name || (e.name && name && std::strcmp(e.name, name) == 0);
        if (e.kind != kind || !sameName) {
            failed_ = true;
            return nullptr;
        }
        ++next_;
        return &e;
    }

    const std::vector<Entry>& entries_;
    const std::vector<GameObject*>& nodes_;
    std::size_t next_ = 0;
    bool failed_ = false;
};

// Works in two passes. The first numbers all objects and their components, the second records the
// fields, so a reference to an object further down the tree already has its index.
TreeBlueprint::TreeBlueprint(const GameObject& root,
                             const std::vector<std::pair<Component*, std::string>>& places) {
    std::unordered_map<const void*, int> nodeOf;
    std::vector<const GameObject*> objects;
    // Pre-order, as the copy is made: every parent before its children.
    auto collect = [&](auto& self, const GameObject& g, int parent) -> void {
        const int index = static_cast<int>(nodes_.size());
        objects.push_back(&g);
        // Numbers follow the walk: the root is 0, its first child 1, that child's own child 2, and
        // the root's second child 3. Components are entered under the number of their object.
        nodeOf[&g] = index;
        // This reference must not be used once the walk below reaches a child, since adding nodes
        // may move the vector; the fields are therefore filled first.
        Node& n = nodes_.emplace_back();
        n.parent = parent;
        n.name = g.name();
        n.tag = g.tag();
        n.layer = g.layer();
        n.active = g.activeSelf();
        n.position = g.transform()->localPosition();
        n.rotation = g.transform()->localRotation();
        n.scale = g.transform()->localScale();
        for (const auto& c : g.components())
            nodeOf[c.get()] = index;
        for (const Transform* child : g.transform()->children())
            self(self, *child->gameObject(), index);
    };
    collect(collect, root, -1);

    // Points into the caller's list to save copies; the map ends with the constructor, and each
    // plan takes its own copy of the text.
    std::unordered_map<const Component*, const std::string*> placeOf;
    for (const auto& [component, place] : places)
        placeOf[component] = &place;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        for (const auto& c : objects[i]->components()) {
            ComponentPlan& plan = nodes_[i].components.emplace_back();
            plan.type = &c->typeInfo();
            plan.enabled = c->enabled();
            // A component missing from the list keeps an empty place and is still copied.
            if (const auto it = placeOf.find(c.get()); it != placeOf.end()) plan.place = *it->second;
            // Without a create function the component cannot be made again, which rules out the
            // whole blueprint. The walk goes on, but Make will refuse.
            if (!plan.type->create) usable_ = false;
            // A type without describe has no fields to write down; its copies keep what create
            // gives them.
            if (!plan.type->describe) continue;
            Recorder recorder(nodeOf, plan.fields, usable_);
            plan.type->describe(*c, recorder);
        }
    }
}

// Defined here because destroying the entry lists needs the full type of Entry.
TreeBlueprint::~TreeBlueprint() = default;

// Compares what the copies would be made from. Floats must match exactly, and templates and assets
// must be the same objects. The place of a component in its file is left out, so equal trees
// written at different places still compare equal. The four-iterator form of std::equal also
// compares lengths, so a list that is only the start of another is not equal to it.
bool TreeBlueprint::operator==(const TreeBlueprint& other) const {
    auto sameEntry = [](const Entry& a, const Entry& b) {
        const bool sameName = a.name == b.name || (a.name && b.name && std::strcmp(a.name, b.name) == 0);
        return a.kind == b.kind && sameName && a.number == b.number && a.floats == b.floats &&
               a.text == b.text && a.pointer == b.pointer;
    };
    auto sameComponent = [&](const ComponentPlan& a, const ComponentPlan& b) {
        return a.type == b.type && a.enabled == b.enabled &&
               std::equal(a.fields.begin(), a.fields.end(), b.fields.begin(), b.fields.end(), sameEntry);
    };
    auto sameNode = [&](const Node& a, const Node& b) {
        return a.parent == b.parent && a.name == b.name && a.tag == b.tag && a.layer == b.layer &&
               a.active == b.active && a.position == b.position && a.rotation == b.rotation &&
               a.scale == b.scale &&
               std::equal(a.components.begin(), a.components.end(), b.components.begin(), b.components.end(),
                          sameComponent);
    };
    return usable_ == other.usable_ &&
           std::equal(nodes_.begin(), nodes_.end(), other.nodes_.begin(), other.nodes_.end(), sameNode);
}

// Returns null if the blueprint is unusable or a component does not accept its record. In both
// cases built is left as it was, so the caller can build by another route into the same list.
GameObject* TreeBlueprint::Make(World& world, Scene* scene,
                                std::vector<std::pair<Component*, std::string>>* built) const {
    if (!usable_) return nullptr;
    std::vector<GameObject*> made;
    made.reserve(nodes_.size());
    std::vector<Component*> components;
    for (const Node& n : nodes_) {
        GameObject* g = world.CreateUnintroduced(n.name, scene);
        // Pre-order puts a parent at a lower index than its children, so it has already been made.
        // Only the root has -1.
        if (n.parent >= 0)
            g->transform()->SetParent(made[static_cast<std::size_t>(n.parent)]->transform(), false);
        g->SetTag(n.tag);
        g->SetLayer(n.layer);
        g->SetActive(n.active);
        // Set after the parent, because the pose was recorded relative to it.
        g->transform()->SetLocalPose(n.position, n.rotation, n.scale);
        for (const ComponentPlan& plan : n.components) {
            Component* c = g->AddComponent(plan.type->create(), *plan.type);
            if (c->enabled() != plan.enabled) c->SetEnabled(plan.enabled);
            components.push_back(c);
        }
        made.push_back(g);
    }
    // Fields after every object exists: a reference may point further down the tree.
    std::size_t k = 0;
    for (const Node& n : nodes_) {
        for (const ComponentPlan& plan : n.components) {
            // The flat list has the order of these nested loops. The index must move on before the
            // test below, or a type without describe would shift all later components onto the
            // wrong plans.
            Component* c = components[k++];
            if (!plan.type->describe) continue;
            Player player(plan.fields, made);
            plan.type->describe(*c, player);
            if (player.failed()) {
                // The other objects were parented below the first, so the half-filled tree is
                // given up through its root.
                world.DiscardUnintroduced(made.front());
                return nullptr;
            }
        }
    }
    // Filled only when all components have succeeded, so the list never receives parts of a
    // discarded copy. The places are those of the template's file, which lets problems in a copy
    // be reported there.
    if (built) {
        k = 0;
        for (const Node& n : nodes_)
            for (const ComponentPlan& plan : n.components)
                built->emplace_back(components[k++], plan.place);
    }
    return made.front();
}

}  // namespace gp
