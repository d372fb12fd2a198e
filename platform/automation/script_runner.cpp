/*
 * Checks a script against a table of verbs and runs it on an engine. Verbs are registered with a
 * signature of argument kinds; the lines are matched against these for the whole script before the
 * first action, so a typo near the end is reported before anything has happened. The actions rely
 * on this order, because the number conversions they use throw on malformed text.
 */
#include "platform/automation/script_runner.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/engine/engine.h"

namespace zh {

// A `step` that is set replaces the plain engine frame. Quitting is tested before a frame starts,
// so no further frames run after it.
void ScriptContext::runFrames(int count) {
    for (int i = 0; i < count && !engine.quitRequested(); ++i) {
        if (step) step(frameTime);
        else engine.frame(frameTime);
    }
}

// std::stof throws on text that is not a number, so use this on arguments declared `number`.
float argNumber(const std::string& text) { return std::stof(text); }
int argInt(const std::string& text) { return std::stoi(text); }

std::string noObject(const std::string& path) { return "no object at '" + path + "'"; }
bool near(float found, float expected, float tolerance) { return std::fabs(found - expected) <= tolerance; }

namespace {
bool isNumber(const std::string& text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up, so `1.5s` is refused. The limit sits just below the
    // largest float, so a large value does not overflow in argNumber.
    return ec == std::errc{} && end == text.data() + text.size() && std::isfinite(value) &&
           std::fabs(value) < 3.4e38;
}

bool isInt(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports a value outside int, such as 3000000000, as an error, so argInt does not
    // throw on it later.
    return ec == std::errc{} && end == text.data() + text.size();
}

// Kinds without a rule here, such as `word` and `text`, accept any argument. For `count`, isInt
// goes first because argInt would throw on text that is no number.
std::optional<std::string> checkArg(const std::string& kind, const std::string& arg) {
    if (kind == "number" && !isNumber(arg)) return "'" + arg + "' is not a number";
    if (kind == "int" && !isInt(arg)) return "'" + arg + "' is not a whole number";
    if (kind == "count" && (!isInt(arg) || argInt(arg) < 0)) return "'" + arg + "' is not a count";
    if (kind == "yesno" && arg != "yes" && arg != "no") return "'" + arg + "' is not yes or no";
    if (kind == "path" && arg.empty()) return "an empty object path";
    return std::nullopt;
}
}  // namespace

// A kind that starts with `?` marks an optional argument. Adding a name again replaces the earlier
// verb.
void ScriptRunner::addVerb(std::string name, std::string signature, Action action) {
    Verb verb{{}, std::move(action)};
    std::istringstream words(signature);
    for (std::string kind; words >> kind;) verb.kinds.push_back(kind);
    verbs_[std::move(name)] = std::move(verb);
}

const ScriptRunner::Verb* ScriptRunner::match(const ScriptLine& line, std::vector<std::string>& args,
                                              std::string& name) const {
    // The two-word name is tried first: `expect screen width 800` finds `expect screen` with the
    // arguments `width` and `800`. `args` and `name` stay unchanged when nothing matches.
    if (!line.args.empty()) {
        auto two = verbs_.find(line.verb + " " + line.args.front());
        if (two != verbs_.end()) {
            name = two->first;
            args.assign(line.args.begin() + 1, line.args.end());
            return &two->second;
        }
    }
    auto one = verbs_.find(line.verb);
    if (one == verbs_.end()) return nullptr;
    name = one->first;
    args = line.args;
    return &one->second;
}

std::optional<ScriptError> ScriptRunner::check(const std::vector<ScriptLine>& lines) const {
    for (const ScriptLine& line : lines) {
        std::vector<std::string> args;
        std::string name;
        const Verb* verb = match(line, args, name);
        if (!verb) return ScriptError{line.number, "unknown verb '" + line.verb + "'"};
        // With the signature `path ?number`, one argument is required and two are the most.
        // Arguments pair with kinds by position, so optional kinds belong at the end.
        std::size_t required = 0;
        for (const auto& kind : verb->kinds)
            if (kind[0] != '?') ++required;
        if (args.size() < required || args.size() > verb->kinds.size())
            return ScriptError{line.number, "'" + name + "' takes " + std::to_string(required) +
                                                (required == verb->kinds.size() ? "" : " or more") +
                                                " arguments, found " + std::to_string(args.size())};
        for (std::size_t i = 0; i < args.size(); ++i) {
            std::string kind = verb->kinds[i][0] == '?' ? verb->kinds[i].substr(1) : verb->kinds[i];
            if (auto problem = checkArg(kind, args[i])) return ScriptError{line.number, name + ": " + *problem};
        }
    }
    return std::nullopt;
}

std::optional<ScriptError> ScriptRunner::run(ScriptContext& context, const std::vector<ScriptLine>& lines) const {
    if (auto bad = check(lines)) return bad;
    for (const ScriptLine& line : lines) {
        std::vector<std::string> args;
        std::string name;
        const Verb* verb = match(line, args, name);
        // check has already matched this line, so `verb` is not null. The first failure ends the
        // run.
        if (auto failure = verb->action(context, args)) return ScriptError{line.number, name + ": " + *failure};
        // Quitting ends the script as a success, with the remaining lines not run.
        if (context.engine.quitRequested()) break;
    }
    return std::nullopt;
}

}  // namespace zh
