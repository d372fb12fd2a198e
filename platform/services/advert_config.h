#pragma once
// The advert account and its placements, read from adverts.json in the content folder. The reader
// is strict: a missing or unknown key, a wrong kind of value or a value out of range is an error
// that names the key, so a typo cannot quietly change how adverts behave.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace zh {

// What the game passes when it initialises the advert service.
struct AdvertAccount {
    std::string gameId;         // the account's second game identifier (digits)
    std::string gameIdAndroid;  // the account's main game identifier (digits)
    bool testMode = false;      // show test adverts: no revenue, marked as a test on screen
};

// A picture of the house advert: a sprite of the game's art, placed in fractions of the screen.
struct AdvertPicture {
    std::string sprite;
    Vec2 at;             // centre: 0..1 of the screen's width and height, from the bottom left
    float height = 0.2f; // fraction of the screen's height; the width follows the sprite
    bool flipX = false;  // mirrored, facing left
};

// What the local service shows: the game's own advert, drawn with the game's art.
struct HouseAdvert {
    std::string backdrop;  // sprite stretched over the whole screen
    std::string title;     // large, at the top
    std::string tagline;   // under the title
    std::vector<AdvertPicture> pictures;  // in drawing order
};

struct AdvertPlacement {
    std::string name;                 // "rewardedVideo", "video", ...
    bool rewarded = false;            // closing before the end is "skipped"; the close shows at once
    float loadSeconds = 2;            // until ready: after initialising, and again after each showing
    float lengthSeconds = 15;         // how long the advert plays
    float closableAfterSeconds = 0;   // when the close control appears (0 to lengthSeconds)
};

struct AdvertConfig {
    static constexpr const char* fileName = "adverts.json";  // inside the content folder

    AdvertAccount account;
    std::string defaultPlacement;            // the placement showDefault() shows; one of placements
    std::vector<AdvertPlacement> placements;
    HouseAdvert house;
    // Headless runs play every advert for this long and load it this fast, so scripts stay quick.
    float headlessLengthSeconds = 0.5f;
    float headlessLoadSeconds = 0.1f;

    const AdvertPlacement* find(std::string_view name) const;  // nullptr for an unknown name
    // The same placements with the headless timings.
    AdvertConfig forHeadless() const;
};

// Reads `text` (the file's contents); nullopt with `error` naming the key when it is not valid.
std::optional<AdvertConfig> parseAdvertConfig(std::string_view text, std::string& error);
// Reads the file; nullopt with `error` starting with the file's path.
std::optional<AdvertConfig> readAdvertConfig(const std::filesystem::path& file, std::string& error);

}  // namespace zh
