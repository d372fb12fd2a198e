/*
 * Keeps one list of resolutions, built on first use; setting it replaces the contents, so
 * references already handed out see the new list.
 */
#include "platform/render/display.h"

namespace zh {

namespace {
std::vector<Resolution>& list() {
    static std::vector<Resolution> resolutions;
    return resolutions;
}
}  // namespace

const std::vector<Resolution>& screenResolutions() { return list(); }

void setScreenResolutions(std::vector<Resolution> resolutions) { list() = std::move(resolutions); }

}  // namespace zh
