// The player's settings file: read strictly (a broken value means the defaults and a log line),
// written atomically and only on a change, and other keys of the file (the services address)
// kept as they are.
#include "platform/engine/player_settings.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "tests/support/temp_folder.h"

namespace zh {
namespace {

TEST(PlayerSettings, ValuesAreReadStrictly) {
    const std::pair<const char*, const char*> broken[] = {
        {R"({"volume": 3})", "'volume'"},
        {R"({"volume": "loud"})", "'volume'"},
        {R"({"resolution": [1280]})", "'resolution'"},
        {R"({"resolution": [1280.5, 720]})", "'resolution'"},
        {R"({"resolution": [0, 720]})", "'resolution'"},
        {R"({"quality": 7})", "'quality'"},
        {R"({"fullScreen": 1})", "'fullScreen'"},
        {R"({"quality": 1, "quality": 2})", "quality"},
        {R"([1, 2])", "not a JSON object"},
        {R"({"volume": )", ""},
    };
    for (auto [text, message] : broken) {
        std::string problem;
        EXPECT_FALSE(parsePlayerSettings(text, problem)) << text;
        EXPECT_NE(problem.find(message), std::string::npos) << text << ": " << problem;
    }
    std::string problem;
    auto read = parsePlayerSettings(R"({"services": "http://x:1", "volume": -20, "resolution": [1280, 720],
                                        "quality": 1, "fullScreen": true})", problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(*read, (PlayerSettings{-20, 1280, 720, 1, true}));
}

TEST(PlayerSettings, ChoicesSurviveARestartBesideTheOtherKeys) {
    testing_support::TempFolder data;
    std::ofstream(data.path / "settings.json") << R"({"services": "http://127.0.0.1:8080"})";
    {
        Engine engine{{.sound = false, .seed = 1}};
        PlayerSettingsKeeper keeper(data.path);
        keeper.load(engine);
        engine.audio().mixer().setFloat("Volume", -30);
        engine.screen().qualityLevel = 0;
        engine.screen().fullScreen = true;
        EXPECT_TRUE(keeper.keep(engine));
    }
    std::ifstream in(data.path / "settings.json");
    nlohmann::json file = nlohmann::json::parse(in);
    EXPECT_EQ(file["services"], "http://127.0.0.1:8080");
    EXPECT_FALSE(std::filesystem::exists(data.path / "settings.json.new"));
    Engine again{{.sound = false, .seed = 1}};
    PlayerSettingsKeeper keeper(data.path);
    keeper.load(again);
    float volume = 0;
    again.audio().mixer().getFloat("Volume", volume);
    EXPECT_EQ(volume, -30);
    EXPECT_EQ(again.screen().qualityLevel, 0);
    EXPECT_TRUE(again.screen().fullScreen);
}

TEST(PlayerSettings, ABrokenFileMeansTheDefaultsAndALogLine) {
    testing_support::TempFolder data;
    std::ofstream(data.path / "settings.json") << R"({"volume": -20, "fullScreen": "yes"})";
    log().clear();
    Engine engine{{.sound = false, .seed = 1}};
    engine.screen().qualityLevel = 2;
    PlayerSettingsKeeper keeper(data.path);
    keeper.load(engine);
    EXPECT_TRUE(log().contains("'fullScreen' must be true or false"));
    float volume = -1;
    engine.audio().mixer().getFloat("Volume", volume);
    EXPECT_EQ(volume, 0);
    EXPECT_EQ(engine.screen().qualityLevel, 2);  // the window's own
    EXPECT_FALSE(engine.screen().fullScreen);
}

// A FIFO as the file is told, not waited on; what a crash or someone else left in the way of the
// new file (a FIFO, a link) neither blocks the write nor is written through.
TEST(PlayerSettings, NothingInTheWayBlocksOrRedirectsTheFile) {
    testing_support::TempFolder data, elsewhere;
    const std::filesystem::path file = data / "settings.json", next = data / "settings.json.new";
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    log().clear();
    Engine engine{{.sound = false, .seed = 1}};
    PlayerSettingsKeeper keeper(data.path);
    keeper.load(engine);
    EXPECT_TRUE(log().contains("settings.json: not a regular file (a FIFO)"));
    std::filesystem::remove(file);
    std::ofstream(elsewhere / "target") << "not the game's";
    int reader = -1;
    for (bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link in the way" : "a FIFO in the way");
        if (link) {
            std::filesystem::create_symlink(elsewhere / "target", next);
        } else {
            ASSERT_EQ(mkfifo(next.c_str(), 0600), 0);
            // A reader, so that a writer that opens the FIFO fails the test instead of waiting.
            reader = ::open(next.c_str(), O_RDONLY | O_NONBLOCK);
        }
        engine.audio().mixer().setFloat("Volume", link ? -10.0f : -20.0f);
        EXPECT_TRUE(keeper.keep(engine));
        std::ifstream in(file);
        EXPECT_EQ(nlohmann::json::parse(in)["volume"], link ? -10.0f : -20.0f);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(next)));
    }
    if (reader >= 0) ::close(reader);
    std::ifstream target(elsewhere / "target");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), "not the game's");
}

}  // namespace
}  // namespace zh
