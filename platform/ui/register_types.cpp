/*
 * Ties each ui component type to the text a scene file names it by, taken from the class's own
 * componentTypeName, so the registered name and the class's constant stay the same; a type left
 * out here is not registered by this function.
 */
#include "platform/content/registry.h"
#include "platform/ui/event_relay.h"
#include "platform/ui/ui.h"

namespace zh {

// The ui components that scene files may name.
void registerUiTypes(Registry& registry) {
    registry.add<Canvas>(Canvas::componentTypeName);
    registry.add<RectTransform>(RectTransform::componentTypeName);
    registry.add<Text>(Text::componentTypeName);
    registry.add<Image>(Image::componentTypeName);
    registry.add<Button>(Button::componentTypeName);
    registry.add<Dropdown>(Dropdown::componentTypeName);
    registry.add<Slider>(Slider::componentTypeName);
    registry.add<Toggle>(Toggle::componentTypeName);
    registry.add<Joystick>(Joystick::componentTypeName);
    registry.add<GridLayout>(GridLayout::componentTypeName);
    registry.add<EventRelay>(EventRelay::componentTypeName);
}

}  // namespace zh
