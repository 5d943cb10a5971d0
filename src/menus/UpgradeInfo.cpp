/*
 * Keeps one text in step with one shop line by comparing the line's bought count with the count
 * last shown.
 */
#include "menus/UpgradeInfo.h"

#include "menus/UpgradeCatalogue.h"
#include "platform/ui/Text.h"
#include "progress/PlayerStats.h"

namespace gp {

void UpgradeInfo::describe(Fields& f) {
    f("line", line);
    f("text", text);
}

void UpgradeInfo::Validate(Problems& problems) const {
    if (!text) problems.Error("text", "expected the Text to write into");
    // The name must match a catalogue row in either table exactly, including case.
    bool known = false;
    for (const StepUpgrade& u : StepUpgrades())
        known = known || u.line == line;
    for (const ButtonUpgrade& u : ButtonUpgrades())
        known = known || u.line == line;
    if (!known)
        problems.Error("line",
                       "expected a shop line (FireRate, AmmoCapacity, RocketSpeed, RocketRadius, "
                       "MissileSpeed, RocketsCapacity, MissilesCapacity, BulletSpeed, Armor, Scope, "
                       "BulletDamage, HealthRegen, Radar), found \"" +
                           line + "\"");
}

void UpgradeInfo::Update() {
    const PlayerStats* stats = PlayerStats::Instance();
    // The shown count stays untouched here, so the text is still written once the record exists.
    if (!stats) return;
    const int count = UpgradeCount(line, *stats);
    // The first real count, even 0, differs from the initial -1 and so fills the text. A value
    // that changes while the count stays the same does not rewrite it.
    if (count == shownCount_) return;
    shownCount_ = count;
    text->text = DescribeUpgrade(line, *stats);
}

}  // namespace gp
