#include "app/window_start.h"

#include <future>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zh::app {

WindowStart startWithWindow(GameSession& session, const WindowOptions& options) {
    WindowStart result;
#if defined(__GLIBC__)
    // glibc gives each thread that allocates its own heap, and the start's helpers would leave
    // megabytes freed in theirs for the rest of the run: every thread shares the one heap instead
    // (the game's threads seldom allocate at the same moment).
    mallopt(M_ARENA_MAX, 1);
#endif
    // SDL video belongs to this thread (the main one); the session's start touches no window.
    std::future<bool> started = std::async(std::launch::async, [&session] { return session.start(); });
    std::unique_ptr<Window> window = Window::prepare(options, result.windowError);
    result.started = started.get();
    if (result.started && window) {
        window->attach(session.engine());
        result.window = std::move(window);
    }
    return result;
}

}  // namespace zh::app
