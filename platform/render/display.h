#pragma once
// The resolutions the display offers, for a settings screen. The window fills the list from the
// display's full-screen modes; headless it stays empty unless a test sets it. Changing
// engine().screen() (width, height, fullScreen, qualityLevel) is how a behaviour applies a choice:
// the window notices the change before it draws the next frame.
#include <vector>

namespace zh {

struct Resolution {
    int width = 0;        // pixels
    int height = 0;       // pixels
    int refreshRate = 0;  // hertz; 0 when the display does not say
    friend bool operator==(Resolution, Resolution) = default;
};

const std::vector<Resolution>& screenResolutions();       // largest first
void setScreenResolutions(std::vector<Resolution> list);  // platform side (the window, tests)

}  // namespace zh
