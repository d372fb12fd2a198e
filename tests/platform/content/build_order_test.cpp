// The build order names the scene files; a name that could leave the scenes folder is refused.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "platform/content/build_order.h"
#include "platform/content/content_library.h"
#include "platform/content/layer_names.h"
#include "platform/content/registry.h"
#include "tests/platform/content/content_folder.h"

namespace zh {
namespace {

// The refusals go beyond path separators: a drive prefix, a leading dot, a bare extension, an
// extension other than .json and a line break inside the name each have a row.
TEST(BuildOrder, OnlyPlainJsonNamesInsideTheScenesFolderPass) {
    struct Case {
        const char* name;
        bool plain;
    };
    const Case cases[] = {
        {"level1.json", true},       {"start_scene.json", true}, {"Level 10.json", true},
        {"../secrets.json", false},  {"..", false},              {"sub/level.json", false},
        {"/etc/passwd.json", false}, {"C:\\x.json", false},      {".hidden.json", false},
        {"level1.txt", false},       {".json", false},           {"", false},
        {"a\nb.json", false},
    };
    for (const Case& c : cases) EXPECT_EQ(content::isPlainSceneFileName(c.name), c.plain) << c.name;
}

// A build order of `count` distinct scenes.
std::string manyScenes(std::size_t count) {
    std::string text = R"({"scenes": [)";
    // Name and file both carry the index, so no entry trips the duplicate check, and the comma
    // goes in front of each entry but the first. For i = 1 the piece is , {"name": "S1", "file":
    // "s1.json"} because fmt turns doubled braces into single ones.
    for (std::size_t i = 0; i < count; ++i)
        text += fmt::format(R"({}{{"name": "S{}", "file": "s{}.json"}})", i ? ", " : "", i, i);
    return text + "]}";
}

// The limit itself must pass; the row with one scene more in the next test holds the other side of
// the boundary.
TEST(BuildOrder, TheLongestAllowedListLoads) {
    std::vector<content::BuildOrderEntry> entries;
    std::string error;
    EXPECT_TRUE(content::parseBuildOrder(manyScenes(content::maxBuildOrderScenes), "order.json", entries, error)) << error;
    EXPECT_EQ(entries.size(), content::maxBuildOrderScenes);
}

TEST(BuildOrder, BrokenFilesAreRefusedWithTheReason) {
    struct Case {
        std::string text;
        const char* expected;
    };
    // In the second row only the name repeats while the files differ, so one repeated value is
    // enough for a refusal although the message mentions both.
    const Case cases[] = {
        {R"({"scenes": [{"name": "Evil", "file": "../../save.json"}]})",
         "scene 0: file '../../save.json' must be a plain name inside scenes/"},
        {R"({"scenes": [{"name": "A", "file": "a.json"}, {"name": "A", "file": "b.json"}]})",
         "scene 1: scene 'A' or file 'b.json' is listed twice"},
        {R"({"scenes": [{"name": "A", "file": "a.json", "fiel": "b.json"}]})", "scene 0: unknown key \"fiel\""},
        {R"({"scenes": [{"name": "A", "file": "a.json", "file": "b.json"}]})", "duplicate key 'file'"},
        {R"({"scene": []})", "expected an object with the one key \"scenes\""},
        {R"({"scenes": [{"name": "", "file": "a.json"}]})", "scene 0: \"name\" must be a non-empty string"},
        {manyScenes(content::maxBuildOrderScenes + 1), "1001 scenes listed, at most 1000 are allowed"},
    };
    for (const Case& c : cases) {
        std::vector<content::BuildOrderEntry> entries;
        std::string error;
        // The last row's text lists 1001 scenes, so a failure prints just its first 80 characters.
        EXPECT_FALSE(content::parseBuildOrder(c.text, "order.json", entries, error)) << c.text.substr(0, 80);
        // The prefix must stand directly before the reason, which ties the message to the file
        // name passed in; text after the reason is free to vary.
        EXPECT_NE(error.find(std::string("order.json: ") + c.expected), std::string::npos) << error;
    }
}

TEST(BuildOrder, TheLibraryRefusesToOpenWithAnEscapingFileName) {
    testing::ContentFolder folder;
    // Neither scene file is written to the folder, so the refusal has to come from the name.
    // Scenes count from 0, which makes Level 1 the "scene 1" of the message.
    folder.writeBuildOrder({{"Start Scene", "start.json"}, {"Level 1", "../level1.json"}});
    Registry registry;
    ContentLibrary content(folder.path(), registry);
    std::string error;
    EXPECT_FALSE(content.open(error));
    EXPECT_NE(error.find("build_order.json: scene 1: file '../level1.json' must be a plain name"), std::string::npos)
        << error;
    // The first entry was valid, yet it must not show: a refused order leaves the list empty, not
    // half filled.
    EXPECT_TRUE(content.buildOrder().empty());
}

TEST(LayerNames, TheFileMustNameThirtyTwoDistinctLayers) {
    struct Case {
        std::string text;
        const char* expected;
    };
    std::string names;
    // Gives L0 to L30, each followed by a comma and a space. A row then adds its own 32nd name, or
    // cuts the last two characters to end up with a valid list of 31.
    for (int i = 0; i < 31; ++i) names += "\"L" + std::to_string(i) + "\", ";
    const Case cases[] = {
        {"{\"layers\": [" + names + "\"L0\"]}", "layer 31: the name 'L0' is already layer 0"},
        {"{\"layers\": [" + names + "\"\"]}", "layer 31: expected a non-empty name"},
        {"{\"layers\": [" + names.substr(0, names.size() - 2) + "]}", "must list exactly 32 names"},
    };
    for (const Case& c : cases) {
        LayerNames layers;
        std::string error;
        EXPECT_FALSE(layers.parse(c.text, "layers.json", error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    LayerNames layers;
    std::string error;
    ASSERT_TRUE(layers.parse("{\"layers\": [" + names + "\"Top\"]}", "layers.json", error)) << error;
    EXPECT_EQ(layers.indexOf("Top"), 31);
    // L0 is layer 0 and sets bit 0 (0x00000001), Top is layer 31 and sets bit 31 (0x80000000);
    // together they give 0x80000001.
    EXPECT_EQ(layers.mask({"L0", "Top"})->bits, 0x80000001u);
    // One unknown name voids the whole mask; the bit of L0 is not returned alone.
    EXPECT_FALSE(layers.mask({"L0", "Nope"}));
    // 32 is one past the last layer and gives an empty name.
    EXPECT_EQ(layers.name(32), "");
}

}  // namespace
}  // namespace zh
