/*
 * Tests the shop's upgrade lines: what a purchase costs, which stat it raises, which step images
 * light up and which price is shown next. A line's upgrade count ties these together, as it
 * indexes the price list and tells how many images are marked. Step lines stay visible when full,
 * while button lines such as armour and the radar hide their Buy button. Several tests open the
 * shop again to check that the screen is rebuilt from the save alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuScene.h"
#include "menus/UpgradesManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gp {
namespace {

class UpgradesManagerTest : public test::MenuScene {
  protected:
    UpgradesManager& shop() { return *Get<UpgradesManager>("ShopCanvas/ShopPanel"); }
    // An image's alpha is its mark: dim for a step not yet bought, 0.8 or 1 for one that is.
    static std::vector<float> Alphas(const std::vector<Image*>& images) {
        std::vector<float> a;
        for (const Image* i : images)
            a.push_back(i->color.a);
        return a;
    }
    bool BuyButtonShown(const std::string& row) {
        return Find("ShopCanvas/ShopPanel/" + row + "/Buy")->activeSelf();
    }
};

TEST_F(UpgradesManagerTest, AFirstOpeningMarksNothingAndShowsEveryFirstPrice) {
    Open("Shop1");
    UpgradesManager& s = shop();
    // The dim value is taken from the scene and not written down here. It has to be below 0.8, or
    // the comparisons could not tell a bought step from an open one.
    const float dim = s.fireRateUpgradeImg[0]->color.a;
    EXPECT_LT(dim, 0.8f);
    // Holds references into the UpgradesManager, so a Line is valid just as long as the scene it
    // came from is open.
    struct Line {
        const std::vector<int>& prices;
        const std::vector<Image*>& images;
        const Text* text;
    };
    // Spells out which prices, images and text belong together, since the names don't always
    // match: the missile speed prices go with turretRotMoneyTxt. The radar has one price and one
    // image and is checked apart.
    const std::vector<Line> lines = {
        {s.fireRateValues, s.fireRateUpgradeImg, s.fireRateMoneyTxt},
        {s.ammoCapacityUpgradeValues, s.ammoCapacityUpgradeImg, s.ammoMoneyTxt},
        {s.rocketsSpeedUpgradeValues, s.rocketsSpeedUpgradeImg, s.rocketSpeedMoneyTxt},
        {s.rocketsRadiusUpgradeValues, s.rocketsRadiusUpgradeImg, s.rocketRadiusTxt},
        {s.missileSpeedUpgradeValues, s.missileSpeedUpgradeImg, s.turretRotMoneyTxt},
        {s.rocketUpgradeValues, s.rocketUpgradeImg, s.rocketCapacityTxt},
        {s.missileUpgradeValues, s.missileUpgradeImg, s.missileCapacityTxt},
        {s.bulletSpeedUpgradeValues, s.bulletSpeedUpgradeImg, s.bulletSpeedMoneyTxt},
        {s.armorUpgradeValues, s.armorButtons, s.armorMoneyTxt},
        {s.scopesUpgradeValues, s.scopesButtons, s.scopeMoneyTxt},
        {s.bulletsUpgradeValues, s.bulletsDamageButtons, s.bulletDamageMoneyTxt},
        {s.healthRegenUpgradeValues, s.healthRegenButtons, s.healthRegenMoneyTxt},
    };
    for (const Line& l : lines) {
        EXPECT_EQ(l.text->text, "$ " + std::to_string(l.prices[0]));
        for (const Image* i : l.images)
            EXPECT_EQ(i->color.a, dim);
    }
    EXPECT_EQ(s.radarMoneyTxt->text, "$ " + std::to_string(s.radarValue));
    EXPECT_EQ(s.radarButton->color.a, dim);
    EXPECT_EQ(s.moneyTxt->text, "$ 1000");
}

TEST_F(UpgradesManagerTest, AStepLineRaisesItsValueMirrorsItsCountAndShowsTheNextPrice) {
    // Two steps are already bought, so the next one costs fireRateValues[2] and lights image 2.
    // The count then becomes 3, and the price shown is fireRateValues[3].
    Open("Shop1", {{"Cash", 100000}, {"FireRateUpgradeCount", 2}, {"FireRate", 10}});
    UpgradesManager& s = shop();
    s.UpgradeFireRate();
    // The mirrored key receives the count from before the purchase, 2, while the line's own count
    // goes on to 3.
    EXPECT_EQ(store().GetInt("EngineUpgradeCount"), 2);
    EXPECT_EQ(stats().FireRateUpgradeCount(), 3);
    EXPECT_EQ(stats().FireRate(), 11);
    EXPECT_EQ(stats().Cash(), 100000 - s.fireRateValues[2]);
    EXPECT_EQ(s.fireRateMoneyTxt->text, "$ " + std::to_string(s.fireRateValues[3]));
    EXPECT_EQ(s.moneyTxt->text, "$ " + std::to_string(stats().Cash()));
    EXPECT_FLOAT_EQ(s.fireRateUpgradeImg[2]->color.a, 0.8f);
}

TEST_F(UpgradesManagerTest, AStepLineAtItsMaximumShowsItsLastPriceAndIgnoresPresses) {
    Open("Shop1", {{"Cash", 100000}, {"AmmoCapacityUpgradeCount", 6}, {"AmmoCapacity", 280}});
    UpgradesManager& s = shop();
    // With all 6 steps bought the count is one past the last price, so the text stays on index 5.
    EXPECT_EQ(s.ammoMoneyTxt->text, "$ " + std::to_string(s.ammoCapacityUpgradeValues[5]));
    EXPECT_EQ(Alphas(s.ammoCapacityUpgradeImg), std::vector<float>(6, 0.8f));
    // The marker text shows that a press on a full line returns before it redraws the cash.
    s.moneyTxt->text = "untouched";
    s.UpgradeAmmoCapacity();
    EXPECT_EQ(stats().AmmoCapacity(), 280);
    EXPECT_EQ(stats().Cash(), 100000);
    EXPECT_EQ(s.moneyTxt->text, "untouched");
}

TEST_F(UpgradesManagerTest, CashEqualToThePriceBuysTheStepAndLeavesNothing) {
    Open("Shop1");
    UpgradesManager& s = shop();
    stats().SetCash(s.rocketUpgradeValues[0]);
    s.UpgradeRocketCapacity();
    EXPECT_EQ(stats().Cash(), 0);
    EXPECT_EQ(stats().RocketsCapacity(), 6);
    // One short of the second price: capacity and count must both stay where the first purchase
    // left them.
    stats().SetCash(s.rocketUpgradeValues[1] - 1);
    s.UpgradeRocketCapacity();
    EXPECT_EQ(stats().RocketsCapacity(), 6);
    EXPECT_EQ(stats().RocketsUpgradeCount(), 1);
}

TEST_F(UpgradesManagerTest, TheBulletSpeedLineBuysBulletSpeedAndLeavesTheBlastRadiusAlone) {
    Open("Shop1", {{"Cash", 100000}});
    shop().UpgradeBulletSpeed();
    shop().UpgradeBulletSpeed();
    EXPECT_EQ(stats().BulletSpeed(), 500);
    EXPECT_EQ(stats().BulletSpeedUpgradeCount(), 2);
    // The blast radius keeps its first-launch value and count, so a handler that wrote to the
    // wrong line's stats would be caught here.
    EXPECT_EQ(stats().RocketRadius(), 6);
    EXPECT_EQ(stats().RocketRadiusUpgradeCount(), 0);
    Open("Shop1");
    const float dim = shop().bulletSpeedUpgradeImg[5]->color.a;
    // Two steps were bought before the restart, so images 0 and 1 are marked, the other four are
    // dim, and the next price is the one at index 2.
    EXPECT_EQ(Alphas(shop().bulletSpeedUpgradeImg), (std::vector<float>{0.8f, 0.8f, dim, dim, dim, dim}));
    EXPECT_EQ(shop().bulletSpeedMoneyTxt->text, "$ " + std::to_string(shop().bulletSpeedUpgradeValues[2]));
}

TEST_F(UpgradesManagerTest, TheThirdArmourStepHidesItsButtonForGood) {
    Open("Shop1", {{"Cash", 100000}});
    for (int i = 0; i < 3; ++i)
        shop().UpgradeArmor();
    // The tolerance leaves room for float rounding in a level that is reached over three steps.
    EXPECT_NEAR(stats().ArmorLevel(), 0.4f, 1e-5f);
    EXPECT_EQ(stats().ArmorUpgradeCount(), 3);
    // A step bought on the open screen is drawn at full alpha; after the shop is opened again the
    // same step shows at 0.8.
    EXPECT_EQ(Alphas(shop().armorButtons), std::vector<float>(3, 1.0f));
    EXPECT_FALSE(BuyButtonShown("Armour"));
    Open("Shop1");
    EXPECT_FALSE(BuyButtonShown("Armour"));
    EXPECT_EQ(Alphas(shop().armorButtons), std::vector<float>(3, 0.8f));
}

TEST_F(UpgradesManagerTest, RegenerationStepsSetTheirLevelWhateverItWas) {
    // The stored level is far above any the line gives. Adding to it would yield more than 5, so
    // the expected 0.04, 0.07 and 0.1 prove that each step sets the level outright.
    Open("Shop1", {{"Cash", 100000}, {"HealthRegenLevel", 5.0f}});
    for (const float level : {0.04f, 0.07f, 0.1f}) {
        shop().UpgradeHealthRegen();
        EXPECT_FLOAT_EQ(stats().HealthRegenLevel(), level);
    }
    EXPECT_FALSE(BuyButtonShown("Regeneration"));
    const int cash = stats().Cash();
    // The Buy button is hidden by now, but the handler can still be called, and a fourth call must
    // not charge anything.
    shop().UpgradeHealthRegen();
    EXPECT_EQ(stats().Cash(), cash);
}

TEST_F(UpgradesManagerTest, AButtonLineWithoutEnoughCashStillShowsTheCash) {
    Open("Shop1", {{"Cash", 10}});
    // Emptied first, so the "$ 10" below can come from nothing but the refused press. A full step
    // line behaves differently and leaves the text alone.
    shop().moneyTxt->text = "";
    shop().UpgradeScope();
    EXPECT_EQ(stats().Scope(), 0);
    EXPECT_EQ(shop().moneyTxt->text, "$ 10");
}

TEST_F(UpgradesManagerTest, TheRadarIsBoughtOnce) {
    Open("Shop1", {{"Cash", 100000}});
    shop().UpgradeRadar();
    EXPECT_EQ(stats().Radar(), 1);
    EXPECT_EQ(stats().Cash(), 100000 - shop().radarValue);
    EXPECT_FLOAT_EQ(shop().radarButton->color.a, 1.0f);
    EXPECT_FALSE(BuyButtonShown("Radar"));
    // Ownership has to come back from the save: the button stays hidden in the new world, and the
    // image is at the 0.8 of an earlier purchase instead of the 1 of a fresh one.
    Open("Shop1");
    EXPECT_FALSE(BuyButtonShown("Radar"));
    EXPECT_FLOAT_EQ(shop().radarButton->color.a, 0.8f);
}

TEST_F(UpgradesManagerTest, EachLineSaysWhatItsNextStepDoes) {
    // The fire rate is at its last step, 8 + 6 = 14, so its line says "full" and names no next
    // value. The other lines start from first-launch values.
    Open("Shop1", {{"FireRateUpgradeCount", 6}, {"FireRate", 14}});
    tw().Step();
    auto info = [&](const std::string& row) {
        return Get<Text>("ShopCanvas/ShopPanel/" + row + "/Info")->text;
    };
    EXPECT_EQ(info("FireRate"), "Fire rate 14 rounds a second (full)");
    // A step adds 30 rounds, which agrees with the 280 of a full magazine line: 100 + 6 * 30.
    EXPECT_EQ(info("Magazine"), "Magazine 100 \u2192 130 rounds");
    EXPECT_EQ(info("Armour"), "Damage taken 100% \u2192 80%");
    EXPECT_EQ(info("Scope"), "Scope: iron sight \u2192 scope 1");
}

}  // namespace
}  // namespace gp
