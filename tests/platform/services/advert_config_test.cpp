// The advert settings file is read strictly: the game's own file reads, and each kind of mistake
// is refused with a message that names where it is.
#include "platform/services/advert_config.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace zh {
namespace {

// The refusal cases each start from this text, so it must read without error itself. Their JSON
// pointers count on the order here: placement 0 is rewardedVideo and placement 1 is video.
const char* good = R"({
  "account": {"gameId": "4127793", "gameIdAndroid": "4127792", "testMode": false},
  "defaultPlacement": "video",
  "placements": [
    {"name": "rewardedVideo", "rewarded": true, "loadSeconds": 2, "lengthSeconds": 15, "closableAfterSeconds": 0},
    {"name": "video", "rewarded": false, "loadSeconds": 2, "lengthSeconds": 10, "closableAfterSeconds": 5}
  ],
  "house": {"backdrop": "b", "title": "T", "tagline": "t", "pictures": [{"sprite": "s", "at": [0.5, 0.5], "height": 0.3}]},
  "headless": {"lengthSeconds": 0.5, "loadSeconds": 0.1}
})";

// The good file with one value replaced (or added), by a JSON pointer.
std::string with(const char* pointer, nlohmann::json value) {
    nlohmann::json j = nlohmann::json::parse(good);
    // Indexing by a pointer creates a key that is not there: "/colour" adds one at the top,
    // "/account/secret" one inside account.
    j[nlohmann::json::json_pointer(pointer)] = value;
    return j.dump();
}

// Takes a plain key of the outermost object, not a pointer. A key that is not there would leave
// the good text unchanged.
std::string without(const char* key) {
    nlohmann::json j = nlohmann::json::parse(good);
    j.erase(key);
    return j.dump();
}

TEST(AdvertConfig, TheGamesFileAndAGoodOneRead) {
    std::string error;
    // Read from the source tree, so a mistake made in the game's own settings fails here.
    auto shipped = readAdvertConfig(std::string(ZH_SOURCE_DIR) + "/content/adverts.json", error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_TRUE(shipped->find("rewardedVideo"));
    EXPECT_TRUE(shipped->find(shipped->defaultPlacement));

    auto config = parseAdvertConfig(good, error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->account.gameIdAndroid, "4127792");
    const AdvertPlacement* video = config->find("video");
    ASSERT_TRUE(video);
    EXPECT_FALSE(video->rewarded);
    EXPECT_FLOAT_EQ(video->closableAfterSeconds, 5);
    // Headless: the same placements, short, with the close at the same share of the length.
    AdvertConfig quick = config->forHeadless();
    EXPECT_FLOAT_EQ(quick.find("video")->lengthSeconds, 0.5f);
    // The video can be closed after 5 of its 10 seconds, which is half. Half of the headless
    // length of 0.5 is 0.25.
    EXPECT_FLOAT_EQ(quick.find("video")->closableAfterSeconds, 0.25f);
    EXPECT_FLOAT_EQ(quick.find("rewardedVideo")->loadSeconds, 0.1f);
}

TEST(AdvertConfig, MistakesAreRefusedNamingThePlace) {
    // Each pair is a whole file's text and a part of the message it must give. The repeated
    // "account" needs its own case because nlohmann's plain parse accepts repeated keys without
    // complaint. 1e300 is there beside 2 because it fits a double but not a float.
    const std::pair<std::string, const char*> cases[] = {
        {"{", "adverts.json"},
        {R"({"account": {}, "account": {}})", "adverts.json"},
        {with("/account/testMode", 0), "account: 'testMode': expected true or false"},
        {with("/account/gameId", "12ab"), "digits only"},
        {with("/account/secret", "x"), "account: 'secret': unknown key"},
        {with("/defaultPlacement", "banner"), "no placement named 'banner'"},
        {with("/placements", nlohmann::json::array()), "at least one placement"},
        {with("/placements/1/name", "rewardedVideo"), "placement 'rewardedVideo' is given twice"},
        {with("/placements/0/lengthSeconds", -1), "placements[0]: 'lengthSeconds': expected a number from"},
        {with("/placements/1/closableAfterSeconds", 12), "longer than 'lengthSeconds'"},
        {with("/placements/1/lengthSeconds", "10"), "expected a number"},
        {with("/house/pictures/0/at", nlohmann::json::array({2, 0})), "pictures[0]: 'at': expected fractions"},
        {with("/house/pictures/0/at", nlohmann::json::array({1e300, 0})), "pictures[0]: 'at': expected fractions"},
        {with("/headless/lengthSeconds", 0), "headless: 'lengthSeconds'"},
        {with("/colour", "red"), "'colour': unknown key"},
        {without("headless"), "'headless': missing"},
    };
    for (const auto& [text, message] : cases) {
        // Fresh for each case, so a message left by the one before cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(parseAdvertConfig(text, error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << text << "\n" << error;
    }
}

}  // namespace
}  // namespace zh
