#pragma once
// The settings panel: a volume slider (the mixer's "Volume", in decibels), a resolution list filled
// from the display's modes, a quality list and a full-screen switch. Each handler applies its choice
// to the engine at once; the platform keeps the choices in its own settings file.
#include <string>
#include <vector>

#include "platform/content/fields.h"
#include "platform/core/behaviour.h"
#include "platform/render/display.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace zh::game {

class SettingMenu : public Behaviour {
public:
    void describe(Fields& f) override;
    void start() override;  // fills the resolution list and shows the present settings

    void SetResolution(int resolutionIndex);  // an index outside the list is ignored
    void SetVolume(float volume);             // decibels, -80 to 0
    void SetQuality(int qualityIndex);        // an index outside the quality levels is ignored
    void SetFullScreen(bool isFullscreen);

    std::string audioMixer = "Main";   // the mixer whose "Volume" the slider sets
    Ref<Dropdown> resolutionsDropdown;
    Ref<GameObject> resolutionsHint;   // shown while the display offers no modes (headless)
    Ref<Slider> volumeSlider;          // set to the mixer's volume when the panel first runs
    Ref<Dropdown> qualityDropdown;     // set to the quality level
    Ref<Toggle> fullScreenToggle;      // set to the full-screen flag

private:
    void fillResolutions();
    void showPresentSettings();
    std::vector<Resolution> resolutions;
};

}  // namespace zh::game
