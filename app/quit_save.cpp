/*
 * Decides whether a requested quit may go ahead, saving first and asking the player when that
 * fails. A failed save cancels the quit and shows a notice, so the game keeps running. Either
 * button requests the quit again, and the next mayQuit call acts on the flags the answer left.
 */
#include "app/quit_save.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/ui/notice.h"

namespace zh::app {

SaveOnQuit::SaveOnQuit(Engine& engine, std::function<bool(std::string& why)> save)
    : engine_(engine), save_(std::move(save)) {}

bool SaveOnQuit::mayQuit() {
    if (quitAnyway_) return true;
    if (asking_) {
        // The window was closed again instead of answering: that is an answer too.
        log().warning("Quitting without saving: the window was closed while the save failure was shown");
        quitAnyway_ = true;
        return true;
    }
    std::string why;
    if (save_(why)) return true;
    Scene* scene = engine_.scenes().active();
    // With no scene there is nowhere to show the question, so the quit goes ahead unsaved.
    if (!scene) {
        quitAnyway_ = true;
        return true;
    }
    log().error(fmt::format("Saving progress on quit failed ({}); asking the player", why));
    asking_ = true;
    engine_.cancelQuit();
    showNotice(*scene,
               fmt::format("Your progress could not be saved ({}). Free some space and try again, or quit "
                           "anyway and lose what changed since the last save.",
                           why),
               {{"Try again",
                 [this] {
                     // Cleared before quitting again, so the next mayQuit retries the save instead
                     // of taking the open question as a closed window.
                     asking_ = false;
                     engine_.quit();
                 },
                 "enter"},
                {"Quit anyway",
                 [this] {
                     asking_ = false;
                     quitAnyway_ = true;
                     engine_.quit();
                 },
                 "escape"}});
    return false;
}

}  // namespace zh::app
