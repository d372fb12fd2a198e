/*
 * Checks the analytics file by reading it back from disk: one JSON object per line, with the
 * event's name, its values and a UTC time. Services are opened in turn on the same folder to show
 * that a new one appends to what is there, and that it first mends a file that was cut short. The
 * last test makes the file impossible to write and expects a log line instead of an event.
 */
#include "platform/services/local_analytics_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "platform/core/log.h"
#include "tests/support/temp_folder.h"

namespace zh {
namespace {

using testing_support::TempFolder;

// Parsing throws on a line that is not whole JSON, so a torn line fails the calling test. A last
// line without its newline is still read.
std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> result;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) result.push_back(nlohmann::json::parse(text));
    return result;
}

TEST(LocalAnalyticsService, AppendsOneJsonLinePerEventAcrossRestarts) {
    TempFolder data;
    {
        LocalAnalyticsService service(data.path);
        EXPECT_EQ(service.path(), data.path / "analytics.jsonl");
        service.event("level_start", {{"level_index", 1}});
        service.event("Level1");
    }
    LocalAnalyticsService again(data.path);
    again.event("level_complete", {{"level_index", 10}, {"extra", -3}});
    // Counts only what this object wrote, although the file now holds three events.
    EXPECT_EQ(again.eventsWritten(), 1);

    auto lines = readLines(data.path / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "level_start");
    EXPECT_EQ(lines[0]["values"], (nlohmann::json{{"level_index", 1}}));
    EXPECT_EQ(lines[1]["event"], "Level1");
    // An event sent without values still gets an empty object, not null, so readers find the same
    // shape on every line.
    EXPECT_TRUE(lines[1]["values"].is_object() && lines[1]["values"].empty());
    EXPECT_EQ(lines[2]["values"]["level_index"], 10);
    EXPECT_EQ(lines[2]["values"]["extra"], -3);
    static const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)");
    for (const auto& line : lines) EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), utc)) << line;
}

// Names with quotes, newlines or broken UTF-8 still give one parseable line each.
TEST(LocalAnalyticsService, AwkwardNamesStayOneValidLine) {
    TempFolder data;
    LocalAnalyticsService service(data.path);
    service.event("quote\" and\nnewline", {{"a\"b", 2}});
    // The byte 0xff can never occur in valid UTF-8. Only the number of lines and their parsing are
    // checked for this event, not how its name was stored.
    service.event(std::string("bad \xff utf8"));
    auto lines = readLines(data.path / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "quote\" and\nnewline");
    EXPECT_EQ(lines[0]["values"]["a\"b"], 2);
}

// A crash can cut the file anywhere; whatever is left, the next event is its own readable line and
// every line before it is an event that was written whole.
TEST(LocalAnalyticsService, ACutFileIsRepairedBeforeTheNextEvent) {
    TempFolder data;
    const auto file = data.path / "analytics.jsonl";
    {
        LocalAnalyticsService service(data.path);
        service.event("level_start", {{"level_index", 3}});
        service.event("level_complete", {{"level_index", 3}});
    }
    const std::string whole = testing_support::readBytes(file);
    // Runs from an empty file up to and including the uncut one, so both ends are covered.
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        testing_support::writeBytes(file, whole.substr(0, cut));
        LocalAnalyticsService service(data.path);
        service.event("Level1");
        ASSERT_EQ(service.eventsWritten(), 1) << "cut at " << cut;
        std::vector<nlohmann::json> lines;
        ASSERT_NO_THROW(lines = readLines(file)) << "cut at " << cut << ":\n" << testing_support::readBytes(file);
        std::size_t wholeLines = static_cast<std::size_t>(std::count(whole.begin(), whole.begin() + cut, '\n'));
        // A cut just before a newline leaves a whole event that only lost its newline: it is kept.
        bool keptWithoutNewline = cut > 0 && cut < whole.size() && whole[cut] == '\n';
        // With two events in the file, a cut inside the second line leaves 1 + 0 + 1 = 2 lines, a
        // cut just before the last newline 1 + 1 + 1 = 3, and no cut at all 2 + 0 + 1 = 3.
        ASSERT_EQ(lines.size(), wholeLines + keptWithoutNewline + 1) << "cut at " << cut;
        EXPECT_EQ(lines.back()["event"], "Level1");
    }
}

TEST(LocalAnalyticsService, UnwritableFileLogsAndLosesTheEvent) {
    TempFolder data;
    std::filesystem::create_directories(data.path / "analytics.jsonl");  // a folder where the file belongs
    // The log is shared by the whole process, so it is cleared to make sure the message found
    // below comes from this test.
    log().clear();
    LocalAnalyticsService service(data.path);
    service.event("level_start", {{"level_index", 2}});
    EXPECT_EQ(service.eventsWritten(), 0);
    EXPECT_TRUE(log().contains("Analytics: the event 'level_start' is lost"));
}

}  // namespace
}  // namespace zh
