#pragma once
// The start of a session with a window. Opening the window (SDL video, the display connection,
// the renderer and its fonts) and starting the session (the save's careful open, the services'
// files, the content and the first scene) each take a good part of the time before the first
// frame and need nothing of each other, so the session starts on a helper thread while the
// window opens on this one; the window joins the engine when both are done.
#include <memory>
#include <string>

#include "app/game_session.h"
#include "platform/render/window.h"

namespace zh::app {

struct WindowStart {
    bool started = false;            // session.start() succeeded (it printed why not)
    std::unique_ptr<Window> window;  // attached to the session's engine; null when either failed
    std::string windowError;         // why no window opened; empty when it did or was not tried
};

WindowStart startWithWindow(GameSession& session, const WindowOptions& options);

}  // namespace zh::app
