#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace gp {

// Anything class-wide that must start afresh when a world is torn down, so that one
// process can run many worlds (tests) without state leaking between them.
class ClassWideState {
  public:
    ClassWideState();
    virtual ~ClassWideState();
    ClassWideState(const ClassWideState&) = delete;
    ClassWideState& operator=(const ClassWideState&) = delete;

    virtual void ResetClassWide() = 0;
    // Resets every class-wide event and counter of the process.
    static void ResetAll();
};

// A list of subscribers called in subscription order. Raising works on a copy of the list,
// so a subscriber may unsubscribe itself (or others) while it runs.
template <class... Args>
class Event {
  public:
    using Token = std::uint64_t;
    using Handler = std::function<void(Args...)>;

    Token Subscribe(Handler handler) {
        const Token token = ++lastToken_;
        handlers_.emplace_back(token, std::move(handler));
        return token;
    }
    void Unsubscribe(Token token) {
        std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
    }
    void Raise(Args... args) {
        // One subscriber (the usual case, once a frame for many objects) is copied alone: a
        // small handler's copy allocates nothing, a list's always does.
        if (handlers_.size() == 1) {
            const Handler only = handlers_.front().second;
            only(args...);
            return;
        }
        const auto copy = handlers_;
        for (const auto& h : copy)
            h.second(args...);
    }
    void Clear() { handlers_.clear(); }
    bool HasSubscribers() const { return !handlers_.empty(); }
    std::size_t SubscriberCount() const { return handlers_.size(); }

  private:
    std::vector<std::pair<Token, Handler>> handlers_;
    Token lastToken_ = 0;
};

// An event shared by a whole class (a static member), emptied when the world is torn down.
template <class... Args>
class ClassWideEvent : public Event<Args...>, public ClassWideState {
  public:
    void ResetClassWide() override { this->Clear(); }
};

// A class-wide value (a battle tally, a counter) that returns to its initial value when
// the world is torn down.
template <class T>
class ClassWide : public ClassWideState {
  public:
    explicit ClassWide(T initial = T{}) : initial_(initial), value_(initial) {}
    operator T() const { return value_; }
    ClassWide& operator=(T v) {
        value_ = v;
        return *this;
    }
    ClassWide& operator+=(T v) {
        value_ += v;
        return *this;
    }
    ClassWide& operator-=(T v) {
        value_ -= v;
        return *this;
    }
    ClassWide& operator++() {
        ++value_;
        return *this;
    }
    T value() const { return value_; }
    void ResetClassWide() override { value_ = initial_; }

  private:
    T initial_;
    T value_;
};

}  // namespace gp
