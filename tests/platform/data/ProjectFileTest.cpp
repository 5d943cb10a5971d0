/*
 * Loads a project.json with good and bad renderer features and checks that the good ones are kept
 * and the bad ones are reported by file and place.
 */
#include <gtest/gtest.h>

#include "platform/data/LoadError.h"
#include "platform/data/ProjectFile.h"
#include "support/TestWorld.h"

namespace gp {
namespace {

TEST(ProjectFileTest, RendererPassesAreReadInOrderAndBadEntriesAreErrorsWithTheirPlace) {
    const auto root = test::MakeTempDir("gunpost-project");
    test::WriteFile(root, "project.json", R"({"rendererFeatures": [
        {"name": "glow"}, {"name": "outline", "active": false}, {"name": ""}, {"active": true},
        {"name": "bloom", "active": "yes"}, {"name": "rain", "speed": 2}]})");
    LoadErrors errors;
    const ProjectSettings s = LoadProjectSettings(root, errors);
    ASSERT_EQ(s.rendererFeatures.size(), 2u);
    EXPECT_TRUE(s.RendererFeatureActive("glow"));
    EXPECT_FALSE(s.RendererFeatureActive("outline"));
    EXPECT_FALSE(s.RendererFeatureActive("unlisted"));
    ASSERT_EQ(errors.all().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(errors.all()[i].file, "project.json");
        // Entries 0 and 1 are valid and 2 to 5 each have one mistake, so error i belongs to entry
        // i + 2; errors must come in file order.
        EXPECT_EQ(errors.all()[i].pointer, "/rendererFeatures/" + std::to_string(i + 2));
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace gp
