#pragma once

#include <memory>

namespace gp {

// Shared liveness flag of an engine object, so that references held elsewhere can tell
// that the object was destroyed instead of dangling.
struct Lifetime {
    bool alive = true;
};

// Base of GameObject and Component: carries the liveness flag that Ref<T> watches.
class Object {
  public:
    Object() : life_(std::make_shared<Lifetime>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    bool alive() const { return life_->alive; }
    const std::shared_ptr<Lifetime>& lifetime() const { return life_; }

  protected:
    void MarkDestroyed() { life_->alive = false; }

  private:
    std::shared_ptr<Lifetime> life_;
};

// A reference to an object (or a transform) that reads as empty once it is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }

    void reset(T* target = nullptr) {
        ptr_ = target;
        life_ = target ? target->lifetime() : nullptr;
    }
    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<Lifetime> life_;
};

}  // namespace gp
