/*
 * Checks the script language in its three stages: parsing text into numbered lines, checking those
 * lines against the known verbs, and running them on an engine. The parser and check tests need no
 * engine; the runner tests share a fixture with a single built scene and a captured output stream.
 * Errors come back as an optional holding the script line and a message, so an empty result means
 * success.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/automation/script_runner.h"
#include "platform/engine/engine.h"

namespace zh {
namespace {

// For scripts that must parse. The message is read only when the expectation fails, which is when
// error holds a value.
std::vector<ScriptLine> parse(std::string_view text) {
    std::optional<ScriptError> error;
    auto lines = parseScript(text, error);
    EXPECT_FALSE(error) << error->message;
    return lines;
}

TEST(ScriptParser, SplitsWordsQuotesAndComments) {
    auto lines = parse("# a comment\n\nexpect text Canvas/Label \"03: \\\"ok\\\"\"  # trailing\nframes 3\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].verb, "expect");
    EXPECT_EQ(lines[0].args, (std::vector<std::string>{"text", "Canvas/Label", "03: \"ok\""}));
    EXPECT_EQ(lines[1].number, 4);
}

TEST(ScriptParser, UnterminatedQuoteNamesTheLine) {
    std::optional<ScriptError> error;
    parseScript("frames 1\nexpect log \"never closed\n", error);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 2);
}

struct BadLine {
    const char* script;
    const char* message;
};

class ScriptCheck : public testing::TestWithParam<BadLine> {};

// check gets neither an engine nor a context, so it judges the words alone; whether Player exists
// plays no part. The leading "frames 1" puts the bad line at number 2.
TEST_P(ScriptCheck, BadLinesAreReportedBeforeAnythingRuns) {
    ScriptRunner runner;
    addStandardVerbs(runner);
    auto lines = parse(std::string("frames 1\n") + GetParam().script);
    auto error = runner.check(lines);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 2);
    EXPECT_NE(error->message.find(GetParam().message), std::string::npos) << error->message;
}

INSTANTIATE_TEST_SUITE_P(Lines, ScriptCheck,
                         testing::Values(BadLine{"fly away", "unknown verb 'fly'"},
                                         BadLine{"frames", "takes 1 arguments, found 0"},
                                         BadLine{"frames -2", "not a count"},
                                         BadLine{"frames 1.5", "not a count"},
                                         BadLine{"teleport Player x 1", "'x' is not a number"},
                                         BadLine{"expect active Player maybe", "not yes or no"},
                                         BadLine{"expect position P 1 2 3 4", "found 5"},
                                         BadLine{"timescale 1e99", "not a number"}));

// context is initialised from engine and out, so both have to be declared before it.
struct RunnerFixture : testing::Test {
    Engine engine{{.sound = false, .seed = 7}};
    std::ostringstream out;
    ScriptContext context{engine, 1.0f / 60, out, {}};
    ScriptRunner runner;
    RunnerFixture() {
        addStandardVerbs(runner);
        engine.scenes().setBuildOrder({"Only"});
        // The outer function hands out the same builder for any scene name; the inner one fills
        // the scene with a Box at (1, 2, 0) and returns true for success.
        engine.scenes().setBuilders([](const std::string&) -> SceneManager::Builder {
            return [](Scene& scene, std::string&) {
                scene.create("Box").transform().setPosition({1, 2, 0});
                return true;
            };
        });
        engine.scenes().loadNow("Only");
    }
    std::optional<ScriptError> run(std::string_view script) { return runner.run(context, parse(script)); }
};

// Two frames are counted although the time scale is 0, and an object that does not exist passes as
// not active.
TEST_F(RunnerFixture, PassingScriptRunsEveryLine) {
    auto error = run("expect scene Only\nteleport Box 4 5\nexpect position Box 4 5\ntimescale 0\n"
                     "frames 2\nexpect timescale 0\nexpect active Box yes\nexpect active Nothing no\nprint Box\n");
    EXPECT_FALSE(error) << error->message;
    EXPECT_EQ(engine.time().frameCount(), 2);
    EXPECT_NE(out.str().find("Box: tag Untagged"), std::string::npos);
}

// The last argument, 0.5, is the tolerance. A frame count of 1 proves that "frames 5" after the
// failure never ran.
TEST_F(RunnerFixture, FailedExpectationSaysExpectedAndFoundAndStops) {
    auto error = run("frames 1\nexpect position Box 9 9 0.5\nframes 5\n");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 2);
    EXPECT_NE(error->message.find("expected 'Box' at (9, 9) within 0.5, found (1, 2)"), std::string::npos)
        << error->message;
    EXPECT_EQ(engine.time().frameCount(), 1);
}

// The key still reads as down once the script returns, and one more engine frame ends that.
TEST_F(RunnerFixture, KeyGoesDownInTheNextFrameOnly) {
    ASSERT_FALSE(run("key space"));
    EXPECT_TRUE(engine.input().keyDown(Key::space));
    engine.frame(1.0f / 60);
    EXPECT_FALSE(engine.input().keyDown(Key::space));
}

// A part of a logged message is enough to satisfy the verb.
TEST_F(RunnerFixture, ExpectLogReadsTheDebugLog) {
    log().warning("The ad did not finish due to an error.");
    EXPECT_FALSE(run("expect log \"did not finish\""));
    EXPECT_TRUE(run("expect log \"never written anywhere\""));
}

}  // namespace
}  // namespace zh
