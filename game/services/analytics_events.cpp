/*
 * Sends level and custom events to the analytics service, or logs a warning and drops the event
 * when the engine has none. The handlers all end in report(), so that case is handled in one place
 * and nothing is queued for later.
 */
#include "game/services/analytics_events.h"

#include <fmt/format.h>

#include <utility>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/services/analytics_service.h"

namespace zh::game {

namespace {

// The level comes from the table entry, not its position, and has to be a compile-time constant as
// a template argument.
template <std::size_t... I>
void addLevelHandlers(Fields& f, std::index_sequence<I...>) {
    (f.handler(levelTable[I].triedHandler, &IsLevelCompleted::Tried<levelTable[I].level>), ...);
    (f.handler(levelTable[I].completedHandler, &IsLevelCompleted::Completed<levelTable[I].level>), ...);
}

void report(Engine& engine, std::string_view event, const AnalyticsValues& values) {
    if (AnalyticsService* service = engine.analytics())
        service->event(event, values);
    else
        log().warning(fmt::format("Analytics: no analytics service; the event '{}' is lost", event));
}

}  // namespace

void IsLevelCompleted::describe(Fields& f) {
    addLevelHandlers(f, std::make_index_sequence<levelTable.size()>{});
}

void IsLevelCompleted::send(std::string_view event, int level) { report(engine(), event, {{"level_index", level}}); }

void Level1CustomEvent::Level1Finished() { report(engine(), "Level1", {}); }

}  // namespace zh::game
