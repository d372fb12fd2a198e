// Script verbs for the local advert service: decide how the next advert ends, close the one on
// screen as the player would, and check what is on screen and which calls the game made.
#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "platform/automation/script_runner.h"
#include "platform/engine/engine.h"
#include "platform/services/local_ad_service.h"

namespace zh {

namespace {
using Args = std::vector<std::string>;
using Result = std::optional<std::string>;

// Null when the engine runs with another advert service or none; the verbs below test this first
// and fail with `noAdverts`.
LocalAdService* localAdverts(ScriptContext& c) { return dynamic_cast<LocalAdService*>(c.engine.adverts()); }
const char* noAdverts = "the game runs without the local advert service";

// A verb returns nullopt on success and the failure text otherwise. The runner has checked the
// argument count against the signature, so a[0] exists.
Result next(ScriptContext& c, const Args& a) {
    LocalAdService* s = localAdverts(c);
    if (!s) return noAdverts;
    // The word has to equal a name from adResultName exactly; this list and the one in the message
    // change together.
    for (AdResult r : {AdResult::finished, AdResult::skipped, AdResult::failed})
        if (a[0] == adResultName(r)) {
            s->forceNextResult(r);
            return std::nullopt;
        }
    return fmt::format("unknown advert result '{}' (finished, skipped, failed)", a[0]);
}

Result length(ScriptContext& c, const Args& a) {
    LocalAdService* s = localAdverts(c);
    if (!s) return noAdverts;
    float seconds = argNumber(a[0]);
    // The negated comparison refuses NaN along with zero and negative lengths.
    if (!(seconds > 0)) return std::string("an advert's length is more than 0 seconds");
    s->setLengthSeconds(seconds);
    return std::nullopt;
}

Result close(ScriptContext& c, const Args&) {
    LocalAdService* s = localAdverts(c);
    if (!s) return noAdverts;
    AdvertOverlay* advert = s->overlay();
    if (!advert) return std::string("no advert is on screen");
    // close() itself decides whether the advert may go; a refusal fails the verb and reports the
    // seconds left.
    if (!advert->close())
        return fmt::format("the advert cannot be closed yet ({} s to go)", advert->secondsUntilClosable());
    return std::nullopt;
}

Result expectShowing(ScriptContext& c, const Args& a) {
    LocalAdService* s = localAdverts(c);
    if (!s) return noAdverts;
    const AdvertOverlay* advert = s->overlay();
    // With no advert up the word is `none`, so `expect advert none` checks that no advert is
    // showing.
    std::string found = advert ? advert->showing().placement : "none";
    if (found == a[0]) return std::nullopt;
    return fmt::format("expected the advert on screen to be {}, found {}", a[0], found);
}

Result expectCalls(ScriptContext& c, const Args& a) {
    LocalAdService* s = localAdverts(c);
    if (!s) return noAdverts;
    // Counts calls equal to the whole text, not calls that contain it; a count of 0 checks that a
    // call was not made.
    auto count = std::count(s->calls().begin(), s->calls().end(), a[0]);
    if (count == argInt(a[1])) return std::nullopt;
    std::string last;
    // Despite its name, `last` gathers the whole call list in order, for the message.
    for (const std::string& call : s->calls()) last += (last.empty() ? "" : ", ") + call;
    return fmt::format("expected the call \"{}\" {} times, found {} among: {}", a[0], a[1], count,
                       last.empty() ? "no calls" : last);
}
}  // namespace

// The signature words are what ScriptRunner checks before a verb runs: `count` ensures that argInt
// gets a whole number of 0 or more, while `word` and `text` accept anything. Two-word names match
// the first two words of a script line, so `advert` and `advert-calls` stay separate.
void addAdvertVerbs(ScriptRunner& r) {
    r.addVerb("advert next", "word", next);
    r.addVerb("advert length", "number", length);
    r.addVerb("advert close", "", close);
    r.addVerb("expect advert", "word", expectShowing);
    r.addVerb("expect advert-calls", "text count", expectCalls);
}

}  // namespace zh
