/*
 * Passes each score and event to the local service first and then to the online client, and brings
 * the worker's answers back to the game's thread. Callbacks on the worker only post to a queue;
 * beginFrame() runs what was posted, where a standing the server did not give is replaced by the
 * local one.
 */
#include "platform/services/online_services.h"

#include "platform/core/log.h"

namespace zh {

std::function<void(std::string)> OnlineWarnings::sink() {
    return [queue = queue_](std::string text) { queue->post([text = std::move(text)] { log().warning(text); }); };
}

void OnlineWarnings::deliver() { queue_->deliver(); }

void OnlineLeaderboardService::submit(std::string_view board, std::int64_t score) {
    local_.submit(board, score);
    client_.submitScore(board, score);
}

Subscription OnlineLeaderboardService::requestStanding(std::string_view board, int count, Standing done) {
    Subscription request = newRequest();
    auto shared = std::make_shared<Standing>(std::move(done));
    client_.fetchStanding(board, count, [queue = results_, alive = request.watch(), shared, board = std::string(board), count,
                                         this](std::optional<BoardStanding> standing) {
        // The worker's thread: only the queue is touched here; the rest runs at the next frame.
        queue->post([alive, shared, standing = std::move(standing), board, count, this] {
            // Tested before `this` or the callback is used, since the caller may have dropped the
            // request in the meantime.
            if (alive.expired()) return;
            (*shared)(standing ? *standing : local_.standing(board, count));
        });
    });
    return request;
}

void OnlineLeaderboardService::beginFrame(float realSeconds) {
    warnings_.deliver();
    results_->deliver();
    local_.beginFrame(realSeconds);
}

void OnlineAnalyticsService::event(std::string_view name, const AnalyticsValues& values) {
    local_.event(name, values);
    client_.sendEvent(name, values);
}

}  // namespace zh
