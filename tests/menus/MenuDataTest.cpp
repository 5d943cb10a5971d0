/*
 * Checks how the menu components validate their scene data. One test writes a small project with
 * lists of the wrong length, a negative price and missing or misplaced texts, then looks for an
 * error line for each; the other loads the real menu scenes and expects no lines at all. The
 * helpers at the top generate the repetitive JSON and count matching lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

// Counts the error lines that name the file, the field's place and say what was expected.
int Mentions(const std::vector<std::string>& lines, const std::string& place, const std::string& expected) {
    int n = 0;
    // All three parts must be on the same line for it to count. Callers compare with exactly 1, so
    // a problem reported twice fails like one not reported.
    for (const std::string& l : lines)
        n += l.find("scenes/menu.json") != std::string::npos && l.find(place) != std::string::npos &&
             l.find(expected) != std::string::npos;
    return n;
}

// "@/UI/N0", "@/UI/N1", ...: `count` references to objects of one kind.
std::string Refs(const std::string& prefix, int count) {
    std::string s;
    // Refs("I", 3) gives ["@/I0", "@/I1", "@/I2"]; a count of 0 gives an empty list.
    for (int i = 0; i < count; ++i)
        s += std::string(i ? ", " : "") + "\"@/" + prefix + std::to_string(i) + "\"";
    return "[" + s + "]";
}

// Writes the objects that Refs points at, named with the same prefix and numbers. Each one starts
// with a comma, so the result must follow an element already in the array; the "Unused" object
// plays that part below.
std::string Objects(const std::string& prefix, int count, const std::string& components) {
    std::string s;
    for (int i = 0; i < count; ++i)
        s += R"(, {"name": ")" + prefix + std::to_string(i) + R"(", "components": [)" + components + "]}";
    return s;
}

TEST(MenuDataTest, ShortListsInTheMenuScenesAreLoadErrorsWithTheirPlace) {
    RegisterGameTypes();
    const auto root = test::MakeTempDir("gunpost-menu-data");
    test::WriteFile(root, "project.json", R"({"tags": ["Untagged"]})");
    // Most lists are one entry short, such as 20 lock images of 21 and 21 play buttons of 22. The
    // objects they name do exist further down, so the complaint is about the length and not about
    // a dangling reference.
    test::WriteFile(root, "scenes/menu.json",
                    R"({"objects": [{"name": "UI", "components": [
        {"type": "MenuChooseWave", "waveImgContainer": "@/R0", "moneyTxt": "@/T0", "supplyDropsTxt": "@/T0",
         "mainPanel": "@/G0", "shopContainer": "@/R0", "achievmentsContainer": "@/R0",
         "loadingPanel": "@/G0", "loadingBar": "@/I0",
         "lockImages": )" +
                        Refs("I", 20) + R"(, "playButtons": )" + Refs("B", 21) + R"(, "clearImages": )" +
                        Refs("I", 11) + R"(},
        {"type": "UpgradesManager", "moneyTxt": "@/T0",
         "fireRateValues": [1, 2, 3, 4, 5], "fireRateUpgradeImg": )" +
                        Refs("I", 6) + R"(,
         "ammoCapacityUpgradeValues": [1, 2, 3, 4, 5, -6], "ammoCapacityUpgradeImg": )" +
                        Refs("I", 4) + R"(,
         "armorUpgradeValues": [1, 2, 3], "armorButtons": )" +
                        Refs("I", 2) + R"(, "armorMoneyTxt": "@/T0"}]},
      {"name": "Unused"})" +
                        Objects("I", 20, R"({"type": "Image"})") + Objects("B", 21, R"({"type": "Button"})") +
                        Objects("T", 1, R"({"type": "Text"})") +
                        Objects("R", 1, R"({"type": "RectTransform"})") +
                        Objects("G", 1, R"({"type": "CanvasGroup"})") + "]}");
    const std::vector<std::string> lines = test::SceneErrorLines(root, "menu");
    EXPECT_EQ(Mentions(lines, "/lockImages", "expected 21 lock images"), 1);
    EXPECT_EQ(Mentions(lines, "/playButtons", "expected 22 play buttons"), 1);
    EXPECT_EQ(Mentions(lines, "/clearImages", "expected 12 achievement marks"), 1);
    EXPECT_EQ(Mentions(lines, "/fireRateValues", "expected 6 prices"), 1);
    EXPECT_EQ(Mentions(lines, "/ammoCapacityUpgradeImg", "expected 6 step images"), 1);
    // This list has its full six prices, and the place ends in the zero-based index of the bad
    // one: entry 5 is the -6.
    EXPECT_EQ(Mentions(lines, "/ammoCapacityUpgradeValues/5", "a price of 0 or more"), 1);
    EXPECT_EQ(Mentions(lines, "/armorButtons", "expected 3 step images"), 1);
    // T0 exists and is a Text, but it is a root object of its own with no Button above it, so the
    // reference resolves and is still refused.
    EXPECT_EQ(Mentions(lines, "/armorMoneyTxt", "on or under the line's buy Button"), 1);
    // The scene leaves this field out altogether, and the absence is reported at the place where
    // the field would be.
    EXPECT_EQ(Mentions(lines, "/rocketRadiusTxt", "expected the line's price Text"), 1);
    std::filesystem::remove_all(root);
}

TEST(MenuDataTest, TheGamesMenuScenesLoadWithoutProblems) {
    RegisterGameTypes();
    // Comparing with an empty list instead of checking a size makes a failure print the error
    // lines themselves.
    for (const char* scene : {"start-up", "Main_Menu", "Shop1"})
        EXPECT_EQ(test::SceneErrorLines(test::TestWorld::GameDataRoot(), scene), std::vector<std::string>{})
            << scene;
}

}  // namespace
}  // namespace gp
