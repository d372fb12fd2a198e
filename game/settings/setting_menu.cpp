/*
 * Couples the panel's controls with the engine's screen and audio mixer in both directions. At
 * start the controls take their positions from the current values, the resolution list first;
 * after that the handlers write the player's choices back. The resolutions vector ties the two
 * halves together: a dropdown index means the entry at the same position, so the options must be
 * added in its order.
 */
#include "game/settings/setting_menu.h"

#include <fmt/format.h>

#include "game/progress/labels.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"

namespace zh::game {

void SettingMenu::describe(Fields& f) {
    f.field("audioMixer", audioMixer)
        .field("resolutionsDropdown", resolutionsDropdown)
        .field("resolutionsHint", resolutionsHint)
        .field("volumeSlider", volumeSlider)
        .field("qualityDropdown", qualityDropdown)
        .field("fullScreenToggle", fullScreenToggle);
    f.handler("SetResolution", &SettingMenu::SetResolution)
        .handler("SetVolume", &SettingMenu::SetVolume)
        .handler("SetQuality", &SettingMenu::SetQuality)
        .handler("SetFullScreen", &SettingMenu::SetFullScreen);
}

void SettingMenu::start() {
    fillResolutions();
    showPresentSettings();
}

void SettingMenu::fillResolutions() {
    resolutions = screenResolutions();
    const Screen& screen = engine().screen();
    std::vector<std::string> options;
    int chosen = 0;
    for (std::size_t i = 0; i < resolutions.size(); ++i) {
        options.push_back(fmt::format("{}x{}", resolutions[i].width, resolutions[i].height));
        // If no mode equals the screen's size, chosen stays 0 and the first mode is shown; if two
        // modes share that size, the later one wins.
        if (resolutions[i].width == screen.width && resolutions[i].height == screen.height) chosen = static_cast<int>(i);
    }
    // Set before the list is looked up, so the hint also works in a panel without a dropdown.
    setShown(resolutionsHint, resolutions.empty());
    Dropdown* list = resolutionsDropdown.get();
    if (!list) return;
    // Cleared first, so a list filled again does not offer every mode twice, and the selection set
    // once the options exist, so it is not clamped to a list that is still empty.
    list->clearOptions();
    list->addOptions(options);
    list->setValue(chosen);
    list->refreshShownValue();
    list->interactable = !resolutions.empty();
}

void SettingMenu::showPresentSettings() {
    float volume = 0;
    // The slider moves only if the mixer exists and yields the value; otherwise it keeps its
    // position instead of jumping to the initial 0.
    if (AudioMixer* mixer = engine().audio().findMixer(audioMixer); mixer && mixer->getFloat("Volume", volume))
        if (Slider* slider = volumeSlider.get()) slider->setValue(volume);
    if (Dropdown* quality = qualityDropdown.get()) {
        quality->setValue(engine().screen().qualityLevel);
        quality->refreshShownValue();
    }
    if (Toggle* toggle = fullScreenToggle.get()) toggle->setIsOn(engine().screen().fullScreen);
}

void SettingMenu::SetResolution(int resolutionIndex) {
    // An empty list, as on a display without modes, refuses every index, so the screen keeps its
    // size.
    if (resolutionIndex < 0 || static_cast<std::size_t>(resolutionIndex) >= resolutions.size()) return;
    const Resolution& r = resolutions[static_cast<std::size_t>(resolutionIndex)];
    Screen& screen = engine().screen();
    screen.width = r.width;  // the full-screen flag stays as it is
    screen.height = r.height;
}

void SettingMenu::SetVolume(float volume) {
    if (AudioMixer* mixer = engine().audio().findMixer(audioMixer)) mixer->setFloat("Volume", volume);
}

void SettingMenu::SetQuality(int qualityIndex) {
    // highestQuality is itself a valid index, not a count, hence the strict comparison.
    if (qualityIndex < 0 || qualityIndex > Screen::highestQuality) return;
    engine().screen().qualityLevel = qualityIndex;
}

void SettingMenu::SetFullScreen(bool isFullscreen) { engine().screen().fullScreen = isFullscreen; }

}  // namespace zh::game
