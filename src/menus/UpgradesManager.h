/*
 * Declares the shop screen's component, whose public members are filled from scene data and whose
 * public actions each buy the next step of one line. Lines come in two kinds, told apart by which
 * private routine their action calls. For either kind, the prices and images are parallel lists
 * indexed by the number of steps already bought.
 */
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace gp {

class Image;
class Text;

// The upgrade shop: every line's price list, step marks and price text, and one buy action
// per line. It keeps nothing itself: counts, values and cash live in the progress record,
// and each purchase is saved as it happens.
class UpgradesManager : public Component {
  public:
    Text* moneyTxt = nullptr;

    // From here to the bullet speed members are the step lines. Entry i is the price of step i +
    // 1, and the image at i marks that step.
    std::vector<int> fireRateValues;
    std::vector<Image*> fireRateUpgradeImg;
    Text* fireRateMoneyTxt = nullptr;
    std::vector<int> ammoCapacityUpgradeValues;
    std::vector<Image*> ammoCapacityUpgradeImg;
    Text* ammoMoneyTxt = nullptr;
    std::vector<int> rocketsSpeedUpgradeValues;
    std::vector<Image*> rocketsSpeedUpgradeImg;
    Text* rocketSpeedMoneyTxt = nullptr;
    std::vector<int> rocketsRadiusUpgradeValues;
    std::vector<Image*> rocketsRadiusUpgradeImg;
    Text* rocketRadiusTxt = nullptr;
    // The missile speed line: its price text is the member with the turret name.
    std::vector<int> missileSpeedUpgradeValues;
    std::vector<Image*> missileSpeedUpgradeImg;
    Text* turretRotMoneyTxt = nullptr;
    std::vector<int> rocketUpgradeValues;
    std::vector<Image*> rocketUpgradeImg;
    Text* rocketCapacityTxt = nullptr;
    std::vector<int> missileUpgradeValues;
    std::vector<Image*> missileUpgradeImg;
    Text* missileCapacityTxt = nullptr;
    std::vector<int> bulletSpeedUpgradeValues;
    std::vector<Image*> bulletSpeedUpgradeImg;
    Text* bulletSpeedMoneyTxt = nullptr;

    // The button lines start here. Each price text must sit on or under the buy button, which is
    // found by searching upward from the text.
    std::vector<int> armorUpgradeValues;
    std::vector<Image*> armorButtons;
    Text* armorMoneyTxt = nullptr;
    std::vector<int> scopesUpgradeValues;
    std::vector<Image*> scopesButtons;
    Text* scopeMoneyTxt = nullptr;
    std::vector<int> bulletsUpgradeValues;
    std::vector<Image*> bulletsDamageButtons;
    Text* bulletDamageMoneyTxt = nullptr;
    std::vector<int> healthRegenUpgradeValues;
    std::vector<Image*> healthRegenButtons;
    Text* healthRegenMoneyTxt = nullptr;
    // Radar has a single step, so one price and one image take the place of lists.
    int radarValue = 0;
    Image* radarButton = nullptr;
    Text* radarMoneyTxt = nullptr;

    void describe(Fields& f);
    void Validate(Problems& problems) const override;
    void Start() override;

    // The numbers are positions in the catalogue's step table and must change with its order.
    void UpgradeFireRate() { BuyStep(0); }
    void UpgradeAmmoCapacity() { BuyStep(1); }
    void UpgradeRocketSpeed() { BuyStep(2); }
    void UpgradeRocketExplosion() { BuyStep(3); }
    void UpgradeMissileSpeed() { BuyStep(4); }
    void UpgradeRocketCapacity() { BuyStep(5); }
    void UpgradeMissilesCapacity() { BuyStep(6); }
    void UpgradeBulletSpeed() { BuyStep(7); }
    // Counting starts again at 0, because button lines have a table of their own.
    void UpgradeArmor() { BuyButton(0); }
    void UpgradeScope() { BuyButton(1); }
    void UpgradeBullets() { BuyButton(2); }
    void UpgradeHealthRegen() { BuyButton(3); }
    void UpgradeRadar() { BuyButton(4); }

  private:
    // Index into the catalogue's step lines and button lines.
    void BuyStep(std::size_t line);
    // Hides the line's buy button after the last step, whereas BuyStep leaves it in place.
    void BuyButton(std::size_t line);
    void ShowCash();
};

}  // namespace gp
