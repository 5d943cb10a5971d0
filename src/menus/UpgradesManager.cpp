/*
 * Runs the shop screen: shows prices and bought steps at the start, then carries out purchases
 * against PlayerStats. Two local tables say which members of the manager belong to each catalogue
 * row, so the same code serves each line of a kind. A buy action passes a fixed index; that index
 * picks both the catalogue row and the screen row, and the bought count then picks the price and
 * the image. Validate checks the lengths and pointers that Start and the purchases rely on without
 * testing them again.
 */
#include "menus/UpgradesManager.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "menus/UpgradeCatalogue.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/PlayerStats.h"

namespace gp {

namespace {
constexpr float kBoughtAlpha = 0.8f;      // a step bought earlier, or just bought on a step line
constexpr float kJustBoughtAlpha = 1.0f;  // a step just bought on a button line

// Where a line of the catalogue shows on this screen, in the catalogue's order.
struct LineUi {
    // The field names serve Validate's messages, so they must match the names given in describe.
    const char* pricesField;
    const char* imagesField;
    // Accessors return spans so that a vector and Radar's single value look alike to the code that
    // uses them. A span only views the manager's members and must not outlive them.
    std::span<const int> (*prices)(const UpgradesManager&);
    std::span<Image* const> (*images)(const UpgradesManager&);
    Text* UpgradesManager::*priceText;
    const char* priceTextField;
};

// The members are template arguments, not captured values, because only a lambda without captures
// converts to the plain function pointers that LineUi stores.
template <std::vector<int> UpgradesManager::*P, std::vector<Image*> UpgradesManager::*I>
constexpr LineUi Line(const char* prices, const char* images, Text* UpgradesManager::*text,
                      const char* textName) {
    return {prices,
            images,
            [](const UpgradesManager& m) { return std::span<const int>(m.*P); },
            [](const UpgradesManager& m) { return std::span<Image* const>(m.*I); },
            text,
            textName};
}

using M = UpgradesManager;
// Row i here must describe the same line as row i of StepUpgrades; nothing compares the names.
// Member names are no sure guide: the missile speed line, at index 4, shows its price in
// turretRotMoneyTxt.
const std::array<LineUi, 8> kStepLines = {{
    Line<&M::fireRateValues, &M::fireRateUpgradeImg>("fireRateValues", "fireRateUpgradeImg",
                                                     &M::fireRateMoneyTxt, "fireRateMoneyTxt"),
    Line<&M::ammoCapacityUpgradeValues, &M::ammoCapacityUpgradeImg>(
        "ammoCapacityUpgradeValues", "ammoCapacityUpgradeImg", &M::ammoMoneyTxt, "ammoMoneyTxt"),
    Line<&M::rocketsSpeedUpgradeValues, &M::rocketsSpeedUpgradeImg>(
        "rocketsSpeedUpgradeValues", "rocketsSpeedUpgradeImg", &M::rocketSpeedMoneyTxt,
        "rocketSpeedMoneyTxt"),
    Line<&M::rocketsRadiusUpgradeValues, &M::rocketsRadiusUpgradeImg>(
        "rocketsRadiusUpgradeValues", "rocketsRadiusUpgradeImg", &M::rocketRadiusTxt, "rocketRadiusTxt"),
    Line<&M::missileSpeedUpgradeValues, &M::missileSpeedUpgradeImg>(
        "missileSpeedUpgradeValues", "missileSpeedUpgradeImg", &M::turretRotMoneyTxt, "turretRotMoneyTxt"),
    Line<&M::rocketUpgradeValues, &M::rocketUpgradeImg>("rocketUpgradeValues", "rocketUpgradeImg",
                                                        &M::rocketCapacityTxt, "rocketCapacityTxt"),
    Line<&M::missileUpgradeValues, &M::missileUpgradeImg>("missileUpgradeValues", "missileUpgradeImg",
                                                          &M::missileCapacityTxt, "missileCapacityTxt"),
    Line<&M::bulletSpeedUpgradeValues, &M::bulletSpeedUpgradeImg>(
        "bulletSpeedUpgradeValues", "bulletSpeedUpgradeImg", &M::bulletSpeedMoneyTxt, "bulletSpeedMoneyTxt"),
}};

// Follows the order of ButtonUpgrades. Radar is written out by hand because its price and image
// are single members, which the accessors present as spans of length one.
const std::array<LineUi, 5> kButtonLines = {{
    Line<&M::armorUpgradeValues, &M::armorButtons>("armorUpgradeValues", "armorButtons", &M::armorMoneyTxt,
                                                   "armorMoneyTxt"),
    Line<&M::scopesUpgradeValues, &M::scopesButtons>("scopesUpgradeValues", "scopesButtons",
                                                     &M::scopeMoneyTxt, "scopeMoneyTxt"),
    Line<&M::bulletsUpgradeValues, &M::bulletsDamageButtons>(
        "bulletsUpgradeValues", "bulletsDamageButtons", &M::bulletDamageMoneyTxt, "bulletDamageMoneyTxt"),
    Line<&M::healthRegenUpgradeValues, &M::healthRegenButtons>(
        "healthRegenUpgradeValues", "healthRegenButtons", &M::healthRegenMoneyTxt, "healthRegenMoneyTxt"),
    {"radarValue", "radarButton", [](const M& m) { return std::span<const int>(&m.radarValue, 1); },
     [](const M& m) { return std::span<Image* const>(&m.radarButton, 1); }, &M::radarMoneyTxt,
     "radarMoneyTxt"},
}};

std::string Money(int amount) {
    return "$ " + std::to_string(amount);
}

// Changes only the alpha and leaves the image's colour as it was. The pointer must not be null.
void SetAlpha(Image* image, float alpha) {
    image->color.a = alpha;
}

// Negative counts become 0 before the cast, which would otherwise turn -1 into a huge number. The
// count is also capped at the number of images, so 3 bought steps out of 6 images mark indices 0
// to 2.
void MarkFirst(std::span<Image* const> images, int count, float alpha) {
    const std::size_t n = std::min(images.size(), static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 0; i < n; ++i)
        SetAlpha(images[i], alpha);
}

// The line's buy button: the nearest one at or above its price text.
void HideBuyButton(Text* priceText) {
    // Switches off the button's whole game object, not just the component. Without a button above
    // the text nothing happens.
    if (Button* b = priceText->GetComponentInParent<Button>()) b->gameObject()->SetActive(false);
}
}  // namespace

// Ties each member to the name it has in the scene data. A renamed entry must also be renamed in
// the line tables above, or Validate would report a name that the data does not use.
void UpgradesManager::describe(Fields& f) {
    f("moneyTxt", moneyTxt);
    f("fireRateValues", fireRateValues);
    f("fireRateUpgradeImg", fireRateUpgradeImg);
    f("fireRateMoneyTxt", fireRateMoneyTxt);
    f("ammoCapacityUpgradeValues", ammoCapacityUpgradeValues);
    f("ammoCapacityUpgradeImg", ammoCapacityUpgradeImg);
    f("ammoMoneyTxt", ammoMoneyTxt);
    f("rocketsSpeedUpgradeValues", rocketsSpeedUpgradeValues);
    f("rocketsSpeedUpgradeImg", rocketsSpeedUpgradeImg);
    f("rocketSpeedMoneyTxt", rocketSpeedMoneyTxt);
    f("rocketsRadiusUpgradeValues", rocketsRadiusUpgradeValues);
    f("rocketsRadiusUpgradeImg", rocketsRadiusUpgradeImg);
    f("rocketRadiusTxt", rocketRadiusTxt);
    f("missileSpeedUpgradeValues", missileSpeedUpgradeValues);
    f("missileSpeedUpgradeImg", missileSpeedUpgradeImg);
    f("turretRotMoneyTxt", turretRotMoneyTxt);
    f("rocketUpgradeValues", rocketUpgradeValues);
    f("rocketUpgradeImg", rocketUpgradeImg);
    f("rocketCapacityTxt", rocketCapacityTxt);
    f("missileUpgradeValues", missileUpgradeValues);
    f("missileUpgradeImg", missileUpgradeImg);
    f("missileCapacityTxt", missileCapacityTxt);
    f("bulletSpeedUpgradeValues", bulletSpeedUpgradeValues);
    f("bulletSpeedUpgradeImg", bulletSpeedUpgradeImg);
    f("bulletSpeedMoneyTxt", bulletSpeedMoneyTxt);
    f("armorUpgradeValues", armorUpgradeValues);
    f("armorButtons", armorButtons);
    f("armorMoneyTxt", armorMoneyTxt);
    f("scopesUpgradeValues", scopesUpgradeValues);
    f("scopesButtons", scopesButtons);
    f("scopeMoneyTxt", scopeMoneyTxt);
    f("bulletsUpgradeValues", bulletsUpgradeValues);
    f("bulletsDamageButtons", bulletsDamageButtons);
    f("bulletDamageMoneyTxt", bulletDamageMoneyTxt);
    f("healthRegenUpgradeValues", healthRegenUpgradeValues);
    f("healthRegenButtons", healthRegenButtons);
    f("healthRegenMoneyTxt", healthRegenMoneyTxt);
    f("radarValue", radarValue);
    f("radarButton", radarButton);
    f("radarMoneyTxt", radarMoneyTxt);
    // Each action leads to BuyStep or BuyButton with the fixed index of its line.
    f.action("UpgradeFireRate", &UpgradesManager::UpgradeFireRate);
    f.action("UpgradeAmmoCapacity", &UpgradesManager::UpgradeAmmoCapacity);
    f.action("UpgradeRocketSpeed", &UpgradesManager::UpgradeRocketSpeed);
    f.action("UpgradeRocketExplosion", &UpgradesManager::UpgradeRocketExplosion);
    f.action("UpgradeMissileSpeed", &UpgradesManager::UpgradeMissileSpeed);
    f.action("UpgradeRocketCapacity", &UpgradesManager::UpgradeRocketCapacity);
    f.action("UpgradeMissilesCapacity", &UpgradesManager::UpgradeMissilesCapacity);
    f.action("UpgradeBulletSpeed", &UpgradesManager::UpgradeBulletSpeed);
    f.action("UpgradeArmor", &UpgradesManager::UpgradeArmor);
    f.action("UpgradeScope", &UpgradesManager::UpgradeScope);
    f.action("UpgradeBullets", &UpgradesManager::UpgradeBullets);
    f.action("UpgradeHealthRegen", &UpgradesManager::UpgradeHealthRegen);
    f.action("UpgradeRadar", &UpgradesManager::UpgradeRadar);
}

void UpgradesManager::Validate(Problems& problems) const {
    if (!moneyTxt) problems.Error("moneyTxt", "expected the shop's cash Text");
    // Checks one line of either kind. Only button lines need a buy button around the price text,
    // since only they hide it when full.
    auto check = [&](const LineUi& ui, int steps, bool buttonLine) {
        const std::span<const int> prices = ui.prices(*this);
        const std::span<Image* const> images = ui.images(*this);
        const std::string s = std::to_string(steps);
        // More prices than steps are accepted; fewer would let a purchase or Start read past the
        // end of the list.
        if (prices.size() < static_cast<std::size_t>(steps))
            problems.Error(ui.pricesField,
                           "expected " + s + " prices, one per step, found " + std::to_string(prices.size()));
        // Buying subtracts the price, so a negative one would add cash. In a list the message
        // names the entry, such as "armorUpgradeValues/2"; a single value like radarValue is named
        // without an index.
        for (std::size_t i = 0; i < prices.size(); ++i)
            if (prices[i] < 0)
                problems.Error(
                    std::string(ui.pricesField) + (prices.size() > 1 ? "/" + std::to_string(i) : ""),
                    "expected a price of 0 or more");
        if (images.size() < static_cast<std::size_t>(steps))
            problems.Error(ui.imagesField, "expected " + s + " step images, one per step, found " +
                                               std::to_string(images.size()));
        // Goes through all images, including any beyond the number of steps.
        for (std::size_t i = 0; i < images.size(); ++i)
            if (!images[i])
                problems.Error(
                    std::string(ui.imagesField) + (images.size() > 1 ? "/" + std::to_string(i) : ""),
                    "expected an Image");
        const Text* text = this->*ui.priceText;
        if (!text)
            problems.Error(ui.priceTextField, "expected the line's price Text");
        else if (buttonLine && !text->GetComponentInParent<Button>())
            problems.Error(ui.priceTextField, "expected the price Text on or under the line's buy Button");
    };
    // Steps come from the catalogue, so raising a maximum there also raises the number of prices
    // and images expected here.
    for (std::size_t i = 0; i < kStepLines.size(); ++i)
        check(kStepLines[i], StepUpgrades()[i].max, false);
    for (std::size_t i = 0; i < kButtonLines.size(); ++i)
        check(kButtonLines[i], ButtonUpgrades()[i].steps, true);
}

void UpgradesManager::Start() {
    // The progress record must already exist when this screen starts, as it is used without a
    // test.
    const PlayerStats& stats = *PlayerStats::Instance();
    const SaveStore& store = world().saveStore();
    ShowCash();
    for (std::size_t i = 0; i < kButtonLines.size(); ++i) {
        const LineUi& ui = kButtonLines[i];
        const ButtonUpgrade& line = ButtonUpgrades()[i];
        // With 1 of 3 armor steps bought, the first image is marked and the price at index 1 is
        // shown. A full line has no next price, so its button goes instead; a negative count shows
        // the first price.
        const int count = (stats.*line.count)();
        MarkFirst(ui.images(*this), count, kBoughtAlpha);
        if (count >= line.steps)
            HideBuyButton(this->*ui.priceText);
        else
            (this->*ui.priceText)->text =
                Money(ui.prices(*this)[static_cast<std::size_t>(std::max(count, 0))]);
    }
    for (std::size_t i = 0; i < kStepLines.size(); ++i) {
        const LineUi& ui = kStepLines[i];
        const StepUpgrade& line = StepUpgrades()[i];
        // Clamped so that the count can serve as an index. At 6 of 6 the price index below is held
        // at 5, the last entry.
        const int count = std::clamp((stats.*line.count)(), 0, line.max);
        // At the maximum the last price stays shown.
        (this->*ui.priceText)->text =
            Money(ui.prices(*this)[static_cast<std::size_t>(std::min(count, line.max - 1))]);
        // The saved value decides, not the count alone: without its key the images stay as they
        // are, even if the count is above 0.
        if (store.HasKey(line.valueKey)) MarkFirst(ui.images(*this), count, kBoughtAlpha);
    }
}

// Buys the next step of a step line, or returns with nothing changed when the line is full or the
// cash is short. The price and image are those at the index of the old count.
void UpgradesManager::BuyStep(std::size_t index) {
    const LineUi& ui = kStepLines[index];
    const StepUpgrade& line = StepUpgrades()[index];
    PlayerStats& stats = *PlayerStats::Instance();
    const int count = (stats.*line.count)();
    // For a maximum of 6, counts 0 to 5 can still buy. Anything else would index outside the price
    // and image lists.
    if (count < 0 || count > line.max - 1) return;
    const int price = ui.prices(*this)[static_cast<std::size_t>(count)];
    // Cash equal to the price is enough and leaves 0.
    if (stats.Cash() < price) return;
    SetAlpha(ui.images(*this)[static_cast<std::size_t>(count)], kBoughtAlpha);
    // On the third purchase the old count is 2: this key gets 2, while the line's own count
    // becomes 3 below.
    world().saveStore().SetInt(line.mirrorKey, count);
    (stats.*line.setValue)((stats.*line.value)() + line.step);
    stats.SetCash(stats.Cash() - price);
    (stats.*line.setCount)(count + 1);
    // After the last step there is no next price to read, so the text keeps the last one. The buy
    // button stays too, and further presses end at the range test above.
    if (count + 1 != line.max)
        (this->*ui.priceText)->text = Money(ui.prices(*this)[static_cast<std::size_t>(count + 1)]);
    ShowCash();
}

// Buys the next step of a button line. The effect comes from the line's apply function instead of
// a fixed addition, and no mirror key is written.
void UpgradesManager::BuyButton(std::size_t index) {
    const LineUi& ui = kButtonLines[index];
    const ButtonUpgrade& line = ButtonUpgrades()[index];
    PlayerStats& stats = *PlayerStats::Instance();
    const int count = (stats.*line.count)();
    if (count >= 0 && count <= line.steps - 1) {
        const int price = ui.prices(*this)[static_cast<std::size_t>(count)];
        if (stats.Cash() >= price) {
            // Gets the count from before the purchase, so the first regeneration step passes 0 and
            // sets 0.04.
            line.apply(stats, count);
            stats.SetCash(stats.Cash() - price);
            // Full alpha lasts only for this visit: Start marks the same step with the lower alpha
            // when the screen is next opened.
            SetAlpha(ui.images(*this)[static_cast<std::size_t>(count)], kJustBoughtAlpha);
            (stats.*line.setCount)(count + 1);
            // Either a further step remains and its price is shown, or this was the last one and
            // the button goes. For Radar, with one step, the first purchase hides it.
            if (count + 1 <= line.steps - 1)
                (this->*ui.priceText)->text = Money(ui.prices(*this)[static_cast<std::size_t>(count + 1)]);
            if (count + 1 == line.steps) HideBuyButton(this->*ui.priceText);
        }
    }
    // Reached also when nothing was bought, so the cash text is refreshed on every press.
    ShowCash();
}

// Reads the cash from the record, so it must run after SetCash to show the new amount.
void UpgradesManager::ShowCash() {
    moneyTxt->text = Money(PlayerStats::Instance()->Cash());
}

}  // namespace gp
