#pragma once

#include <cstdint>
#include <optional>

namespace gp {

class Hands;
class ScreenView;

// What the battle screen shows of the post's health and stores, and the two presses that fill
// them, as a player keeps an eye on the counters: a reload when the magazine runs low in a quiet moment,
// and a supply drop, while one is owned, once a launcher is empty.
class Stores {
  public:
    // Reads the counters again.
    void Read(const ScreenView& view);
    // Presses RELOAD or SUPPLY when it is time; `quiet`: nothing needs the gun this moment.
    void Refill(const ScreenView& view, Hands& hands, float clock, bool quiet);
    // A new scene: nothing pressed yet.
    void Forget();

    // Rockets and missiles left, by the icons in their rows; none when the rows are not shown.
    std::optional<int> rockets() const { return rockets_; }
    std::optional<int> missiles() const { return missiles_; }
    // A launcher shows no round left: its crates are worth a burst.
    bool LauncherEmpty() const { return rockets_ == 0 || missiles_ == 0; }
    // The post's health bar fell between the last two glances: something hits it.
    bool Hurt() const { return health_ && lastHealth_ && *health_ < *lastHealth_; }

  private:
    bool MagazineLow() const;

    std::optional<float> health_;  // in percent, as the bar says it
    std::optional<float> lastHealth_;
    std::optional<int> rounds_;
    std::optional<int> magazine_;
    std::optional<int> rockets_;
    std::optional<int> missiles_;
    std::uint64_t readAt_ = ~std::uint64_t{0};  // the view's glance the counters were read at
    float reloadedAt_ = -100.0f;
    float calledAt_ = -100.0f;
};

}  // namespace gp
