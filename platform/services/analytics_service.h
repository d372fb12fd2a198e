#pragma once
// The analytics service as the game sees it: a named custom event with or without named values.
// The game does not look at what happens to an event.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/service.h"

namespace zh {

// Named values of one event, in the order they are written.
using AnalyticsValues = std::vector<std::pair<std::string, std::int64_t>>;

class AnalyticsService : public Service {
public:
    virtual void event(std::string_view name, const AnalyticsValues& values = {}) = 0;
};

}  // namespace zh
