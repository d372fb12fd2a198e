#pragma once
// The last save when the player quits a window session. When it fails (a full disk, a file that
// cannot be written), the window stays: the player is told and chooses to try again or to quit
// anyway, knowing what is lost. Closing the window again while asked means quit anyway.
#include <functional>
#include <string>

namespace zh {
class Engine;
}

namespace zh::app {

class SaveOnQuit {
public:
    // `save` makes progress durable; false with the reason in its argument.
    SaveOnQuit(Engine& engine, std::function<bool(std::string& why)> save);
    // Call when the engine asks to quit: true when the application may end now (saved, or the
    // player chose to quit anyway); false when the question is on screen and frames go on.
    bool mayQuit();
    bool lostChanges() const { return quitAnyway_; }  // the session ended without its last save

private:
    Engine& engine_;
    std::function<bool(std::string&)> save_;
    bool asking_ = false;     // the question is on screen
    bool quitAnyway_ = false;  // the player chose to leave without saving
};

}  // namespace zh::app
