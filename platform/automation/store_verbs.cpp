#include <fmt/format.h>

#include "platform/automation/script_runner.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"

namespace zh {

namespace {
using Args = std::vector<std::string>;
using Result = std::optional<std::string>;

std::string describe(const StoredValue& v) {
    return v.kind == ValueKind::integer ? fmt::format("{} (integer)", v.asInt()) : fmt::format("{} (float)", v.asFloat());
}
}  // namespace

void addStoreVerbs(ScriptRunner& r) {
    // A key compares with the kind it is held as; a missing key reads 0 like the game's reads.
    r.addVerb("expect key", "text number", [](ScriptContext& c, const Args& a) -> Result {
        Store* store = c.engine.store();
        if (!store) return "the game runs without a store";
        float expected = argNumber(a[1]);
        std::optional<StoredValue> found = store->find(a[0]);
        if (!found) {
            if (expected == 0) return std::nullopt;
            return fmt::format("expected key \"{}\" to hold {}, found it missing", a[0], a[1]);
        }
        bool same = found->kind == ValueKind::integer ? static_cast<float>(found->asInt()) == expected
                                                      : std::fabs(found->asFloat() - expected) <= 1e-4f;
        if (same) return std::nullopt;
        return fmt::format("expected key \"{}\" to hold {}, found {}", a[0], a[1], describe(*found));
    });
    // From here on every save fails, as with a file the game may no longer write.
    r.addVerb("refuse saves", "", [](ScriptContext& c, const Args&) -> Result {
        Store* store = c.engine.store();
        if (!store) return "the game runs without a store";
        store->refuseWrites();
        return std::nullopt;
    });
    // Writes a key and saves, so a script can leave a save behind for the next start of the game
    // (a fixture): a float, or with "integer" an integer.
    r.addVerb("set key", "text number ?word", [](ScriptContext& c, const Args& a) -> Result {
        Store* store = c.engine.store();
        if (!store) return "the game runs without a store";
        if (a.size() > 2 && a[2] != "integer") return fmt::format("set key: \"{}\" is not a kind (only integer)", a[2]);
        if (a.size() > 2)
            store->setInt(a[0], static_cast<std::int32_t>(argNumber(a[1])));
        else
            store->setFloat(a[0], argNumber(a[1]));
        if (!store->save()) return fmt::format("set key: the store did not save \"{}\"", a[0]);
        return std::nullopt;
    });
    r.addVerb("dump keys", "", [](ScriptContext& c, const Args&) -> Result {
        Store* store = c.engine.store();
        if (!store) return "the game runs without a store";
        for (const auto& [key, value] : store->entries()) c.out << key << " = " << describe(value) << '\n';
        return std::nullopt;
    });
}

}  // namespace zh
