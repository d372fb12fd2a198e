// Every button of the real scenes that does something clicks: its first handler is a ButtonAudio's
// ButtonGetsPressed (the scene's "Button Audio", or a level's "Sounds").
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace zh::game::testing {
namespace {

// Walks one object and its children depth first, adding to buttons as it goes. A failed ASSERT
// leaves only the current call, so that object's remaining components and children are skipped
// while its siblings are still checked.
void checkButtons(const nlohmann::json& object, const std::string& where, int& buttons) {
    std::string here = where + "/" + object.value("name", object.value("template", std::string("?")));
    if (auto components = object.find("components"); components != object.end())
        for (const auto& c : *components) {
            // A button without an onClick key is neither counted nor checked, while one with an
            // empty onClick list is counted and fails below.
            if (c.value("type", "") != "Button" || !c.contains("onClick")) continue;
            ++buttons;
            const auto& handlers = c["onClick"];
            // Has to stop the call here: handlers is const, and indexing an empty const array is
            // undefined.
            ASSERT_FALSE(handlers.empty()) << here;
            EXPECT_EQ(handlers[0].value("behaviour", ""), "ButtonAudio") << here;
            EXPECT_EQ(handlers[0].value("handler", ""), "ButtonGetsPressed") << here;
        }
    if (auto children = object.find("children"); children != object.end())
        for (const auto& child : *children) checkButtons(child, here, buttons);
}

TEST(ButtonClicks, EveryButtonOfTheRealScenesClicksFirst) {
    int buttons = 0;
    std::filesystem::path content = std::filesystem::path(ZH_SOURCE_DIR) / "content";
    for (const char* folder : {"scenes", "shared"})
        for (const auto& file : std::filesystem::directory_iterator(content / folder)) {
            if (file.path().extension() != ".json") continue;
            std::ifstream in(file.path());
            nlohmann::json scene = nlohmann::json::parse(in);
            const nlohmann::json objects = scene.value("objects", nlohmann::json::array());
            // Kept in a named value because items() refers to it for the whole loop below.
            const nlohmann::json templates = scene.value("templates", nlohmann::json::object());
            for (const auto& o : objects) checkButtons(o, file.path().filename().string(), buttons);
            for (const auto& [name, t] : templates.items())
                checkButtons(t, file.path().filename().string() + ": template " + name, buttons);
        }
    // Keeps the test from passing with nothing checked: if no button matched, the loops above
    // would succeed silently, so at least 41 must be found.
    EXPECT_GT(buttons, 40);
}

}  // namespace
}  // namespace zh::game::testing
