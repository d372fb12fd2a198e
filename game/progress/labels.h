#pragma once
// Writing a label and showing or hiding an object through references that may be empty or gone:
// a scene that leaves a reference unset loses that label, not the frame.
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace zh::game {

inline void setLabel(const Ref<GameObject>& object, std::string_view text) {
    if (GameObject* o = object.get())
        if (Text* label = o->get<Text>()) label->setText(text);
}

inline void setShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

}  // namespace zh::game
