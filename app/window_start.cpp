#include "app/window_start.h"

#include <future>

namespace zh::app {

WindowStart startWithWindow(GameSession& session, const WindowOptions& options) {
    WindowStart result;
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
