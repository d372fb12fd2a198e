/*
 * Turns the text of adverts.json into an AdvertConfig or an error message. parseAdvertConfig takes
 * the top-level values and hands each section to its own reader, which goes through StrictObject
 * first and then checks the rules that span fields. The first problem ends the parse with nullopt,
 * so a caller gets a whole config or none. readAdvertConfig puts file reading in front of this,
 * and forHeadless derives a copy with other timings from a finished config.
 */
#include "platform/services/advert_config.h"

#include <fmt/format.h>

#include "platform/content/strict_json.h"
#include "platform/content/strict_object.h"
#include "platform/content/text_file.h"

namespace zh {

namespace {

using content::StrictObject;

constexpr float longestAdvertSeconds = 600;

// Identifiers are handed to the service as they stand, so they are kept to what an account id is.
bool allDigits(const std::string& s) {
    // The loop below would accept an empty string, so it is refused here.
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool readAccount(const nlohmann::json& json, AdvertAccount& account, std::string& error) {
    StrictObject o(json, "adverts.json: account");
    o.text("gameId", account.gameId).text("gameIdAndroid", account.gameIdAndroid).boolean("testMode", account.testMode);
    // The comma expression stores the message and returns false in one statement; the other
    // readers fail the same way.
    if (!o.finish()) return (error = o.error(), false);
    for (const std::string* id : {&account.gameId, &account.gameIdAndroid})
        if (!allDigits(*id)) return (error = fmt::format("{}: a game identifier is digits only, found '{}'", o.where(), *id), false);
    return true;
}

bool readPlacement(const nlohmann::json& json, std::size_t index, AdvertPlacement& p, std::string& error) {
    StrictObject o(json, fmt::format("adverts.json: placements[{}]", index));
    // The lower bound of 0.1 on lengthSeconds also keeps forHeadless from dividing by zero.
    o.text("name", p.name)
        .boolean("rewarded", p.rewarded)
        .number("loadSeconds", p.loadSeconds, 0, longestAdvertSeconds)
        .number("lengthSeconds", p.lengthSeconds, 0.1f, longestAdvertSeconds)
        .number("closableAfterSeconds", p.closableAfterSeconds, 0, longestAdvertSeconds);
    if (!o.finish()) return (error = o.error(), false);
    if (p.name.empty()) return (error = o.where() + ": 'name' is empty", false);
    // Equal values pass: 30 of 30 is accepted, 31 of 30 is not. This keeps the share computed in
    // forHeadless at 1 or below.
    if (p.closableAfterSeconds > p.lengthSeconds)
        return (error = o.where() + ": 'closableAfterSeconds' is longer than 'lengthSeconds'", false);
    return true;
}

bool readPicture(const nlohmann::json& json, std::size_t index, AdvertPicture& picture, std::string& error) {
    StrictObject o(json, fmt::format("adverts.json: house: pictures[{}]", index));
    double x = 0, y = 0;
    const nlohmann::json* at = o.text("sprite", picture.sprite).value("at");
    o.number("height", picture.height, 0.01f, 1).boolean("flipX", picture.flipX, true);
    if (!o.finish()) return (error = o.error(), false);
    // The shape is checked before the elements are converted, so get<double>() below meets only
    // numbers.
    if (!at->is_array() || at->size() != 2 || !(*at)[0].is_number() || !(*at)[1].is_number())
        return (error = o.where() + ": 'at': expected [x, y]", false);
    // Checked as read: a number beyond a float's range must not be narrowed first.
    x = (*at)[0].get<double>();
    y = (*at)[1].get<double>();
    // Both ends are allowed. The negated form also refuses a NaN, which fails every comparison.
    if (!(x >= 0 && x <= 1 && y >= 0 && y <= 1)) return (error = o.where() + ": 'at': expected fractions from 0 to 1", false);
    picture.at = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

bool readHouse(const nlohmann::json& json, HouseAdvert& house, std::string& error) {
    StrictObject o(json, "adverts.json: house");
    o.text("backdrop", house.backdrop).text("title", house.title).text("tagline", house.tagline);
    const nlohmann::json* pictures = o.value("pictures");
    if (!o.finish()) return (error = o.error(), false);
    // An empty list is accepted here, unlike the list of placements.
    if (!pictures->is_array()) return (error = "adverts.json: house: 'pictures': expected a list", false);
    for (std::size_t i = 0; i < pictures->size(); ++i) {
        AdvertPicture picture;
        if (!readPicture((*pictures)[i], i, picture, error)) return false;
        // A later failure leaves the earlier pictures in house; parseAdvertConfig then drops the
        // whole config.
        house.pictures.push_back(std::move(picture));
    }
    return true;
}

bool readHeadless(const nlohmann::json& json, AdvertConfig& config, std::string& error) {
    StrictObject o(json, "adverts.json: headless");
    o.number("lengthSeconds", config.headlessLengthSeconds, 0.01f, longestAdvertSeconds)
        .number("loadSeconds", config.headlessLoadSeconds, 0, longestAdvertSeconds);
    return o.finish() || (error = o.error(), false);
}

}  // namespace

// Exact, case-sensitive match. The result points into placements, so it must not be kept past a
// change to that list or the end of this config.
const AdvertPlacement* AdvertConfig::find(std::string_view name) const {
    for (const AdvertPlacement& p : placements)
        if (p.name == name) return &p;
    return nullptr;
}

AdvertConfig AdvertConfig::forHeadless() const {
    AdvertConfig quick = *this;
    for (AdvertPlacement& p : quick.placements) {
        // The close keeps its place in the advert's length, so an interstitial still starts closed.
        float share = p.closableAfterSeconds / p.lengthSeconds;
        // The share is taken from the old length, so it has to be computed before this overwrite.
        // Closable after 5 of 30 seconds is a share of 1/6; with a headless length of 0.6 the
        // close comes at 0.1.
        p.lengthSeconds = headlessLengthSeconds;
        p.closableAfterSeconds = share * headlessLengthSeconds;
        p.loadSeconds = headlessLoadSeconds;
    }
    return quick;
}

std::optional<AdvertConfig> parseAdvertConfig(std::string_view text, std::string& error) {
    nlohmann::json json;
    content::JsonProblem problem;
    if (!content::parseStrictJson(text, json, problem)) {
        error = "adverts.json: " + problem.message;
        return std::nullopt;
    }
    AdvertConfig config;
    StrictObject top(json, "adverts.json");
    const nlohmann::json* account = top.value("account");
    top.text("defaultPlacement", config.defaultPlacement);
    const nlohmann::json* placements = top.value("placements");
    const nlohmann::json* headless = top.value("headless");
    const nlohmann::json* house = top.value("house");
    // The pointers from value() are dereferenced only once finish() has succeeded, so this check
    // stays ahead of the section readers.
    if (!top.finish()) return (error = top.error(), std::nullopt);
    if (!readAccount(*account, config.account, error)) return std::nullopt;
    if (!placements->is_array() || placements->empty())
        return (error = "adverts.json: 'placements': expected a list of at least one placement", std::nullopt);
    for (std::size_t i = 0; i < placements->size(); ++i) {
        AdvertPlacement p;
        if (!readPlacement((*placements)[i], i, p, error)) return std::nullopt;
        // Looked up before the push, or the placement would find itself. Names must be unique
        // because find() returns the first match only.
        if (config.find(p.name)) return (error = fmt::format("adverts.json: placement '{}' is given twice", p.name), std::nullopt);
        config.placements.push_back(std::move(p));
    }
    // Checked after the loop, since the default may name any placement in the list. An empty
    // default fails too, as no placement has an empty name.
    if (!config.find(config.defaultPlacement))
        return (error = fmt::format("adverts.json: 'defaultPlacement': no placement named '{}'", config.defaultPlacement),
                std::nullopt);
    // A failed headless section stops the house section from being read, so the first error is the
    // one kept.
    if (!readHeadless(*headless, config, error) || !readHouse(*house, config.house, error)) return std::nullopt;
    return config;
}

std::optional<AdvertConfig> readAdvertConfig(const std::filesystem::path& file, std::string& error) {
    std::string text;
    if (!content::readTextFile(file, text, error)) return std::nullopt;
    auto config = parseAdvertConfig(text, error);
    // Messages written by the parser begin with adverts.json, so only the parent folder goes in
    // front, as in content/adverts.json. A failed read has returned above with its own message.
    if (!config) error = file.parent_path().string() + "/" + error;
    return config;
}

}  // namespace zh
