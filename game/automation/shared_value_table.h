#pragma once
// Every shared value by its owner class and value name joined by a point:
// "PlayerController.Death", "FinishControllerLevel5.Level4Unlock",
// "RewardedAddManager1.Level3CoinsForTime2Mal5", "StatsMenuDeath.Level7".
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/handle.h"

namespace zh {
class Behaviour;
}

namespace zh::game {

using SharedValueTarget = std::variant<float*, std::int32_t*, bool*, std::string*, Ref<Behaviour>*>;

struct SharedValueEntry {
    std::string name;  // "Owner.Value"
    SharedValueTarget target;
};

// All entries, pointing into zh::game::shared (built once; `shared = {}` keeps them good). The
// record keepers' records are not listed: scripts read them through the keys they are saved under.
std::span<const SharedValueEntry> sharedValueTable();
const SharedValueEntry* findSharedValue(std::string_view name);  // nullptr when unknown

// The value as a script writes it: numbers as numbers, texts as they are, a flag as "true" or
// "false", a reference as "set" or "none".
std::string sharedValueText(const SharedValueEntry& entry);
// Whether the value equals `expected` as a script writes it (numbers within 1e-4).
bool sharedValueMatches(const SharedValueEntry& entry, std::string_view expected);

}  // namespace zh::game
