/*
 * Checks SetSavedValue, which changes a key in a save from text, but only when the key is already
 * there and the text fits the type it was saved with. Each test starts from a new save with one
 * int, one float and one bool, and opens the store again to see what really reached the file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SaveEditing.h"
#include "platform/core/Debug.h"
#include "platform/store/SaveStore.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

class SaveEditingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetQuiet(true);
        SaveStore store(path);
        store.SetInt("CurrentWave", 0);
        store.SetFloat("ArmorLevel", 1.0f);
        store.SetBool("Tutorial", true);
    }
    std::filesystem::path path = test::MakeTempDir("gunpost-save-set") / "save.db";
};

TEST_F(SaveEditingTest, AValueOfTheKeysTypeIsWrittenAndKeepsTheType) {
    {
        // The inner block closes this store before the file is opened again, so the values below
        // come from the file and not from the store that wrote them.
        SaveStore store(path);
        std::string error;
        EXPECT_TRUE(SetSavedValue(store, "CurrentWave", "35", error)) << error;
        EXPECT_TRUE(SetSavedValue(store, "ArmorLevel", "0.75", error)) << error;
        EXPECT_TRUE(SetSavedValue(store, "Tutorial", "false", error)) << error;
    }
    SaveStore reopened(path);
    EXPECT_EQ(reopened.GetInt("CurrentWave", -1), 35);
    EXPECT_FLOAT_EQ(reopened.GetFloat("ArmorLevel", -1.0f), 0.75f);
    EXPECT_FALSE(reopened.GetBool("Tutorial", true));
}

TEST_F(SaveEditingTest, AnUnknownKeyOrAValueOfAnotherTypeIsRefusedAndNothingIsWritten) {
    // Keys match with their capitals, and the whole text must be the value: a leading space or a
    // trailing x is refused. 2147483648 is one more than an int can hold, and a bool is not
    // written as 1 or True.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"Cash", "100"},  // not in this save
        {"currentwave", "3"},   {"CurrentWave", "3.5"}, {"CurrentWave", "ten"}, {"CurrentWave", "2147483648"},
        {"CurrentWave", " 3"},  {"CurrentWave", ""},    {"ArmorLevel", "nan"},  {"ArmorLevel", "inf"},
        {"ArmorLevel", "1.5x"}, {"Tutorial", "1"},      {"Tutorial", "True"},
    };
    for (const auto& [key, value] : refused) {
        SaveStore store(path);
        std::string error;
        EXPECT_FALSE(SetSavedValue(store, key, value, error)) << key << " " << value;
        EXPECT_NE(error.find(path.string()), std::string::npos) << "names the file: " << error;
    }
    SaveStore reopened(path);
    // Still three entries: neither Cash nor the misspelt currentwave was added. The fallbacks
    // below differ from the saved values, so a lost key would show as well.
    EXPECT_EQ(reopened.Entries().size(), 3u);
    EXPECT_EQ(reopened.GetInt("CurrentWave", -1), 0);
    EXPECT_FLOAT_EQ(reopened.GetFloat("ArmorLevel", -1.0f), 1.0f);
    EXPECT_TRUE(reopened.GetBool("Tutorial", false));
}

}  // namespace
}  // namespace gp
