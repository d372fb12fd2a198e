#include "game/progress/frame_label.h"

#include <bit>

namespace zh::game {

void FrameLabel::write(const Ref<GameObject>& object, std::string_view text) {
    GameObject* o = object.get();
    if (!o) return;
    Text* label = owner_ == object.owner() ? text_.get() : nullptr;
    if (!label) {
        text_ = o->getRef<Text>();
        owner_ = object.owner();
        label = text_.get();
    }
    if (label) label->setText(text);
}

// The text depends on the rounded number only, so a sub-second count that grows every frame is
// formatted when its whole number moves.
std::string_view FrameLabel::wholeNumber(float value) {
    Shown shown{Shown::Kind::wholeNumber, std::bit_cast<std::uint64_t>(wholeNumberOf(value)), 0};
    if (shown != shown_) {
        numberText_ = wholeNumberText(value);
        shown_ = shown;
    }
    return numberText_.view();
}

std::string_view FrameLabel::clockField(int value, char separator) {
    Shown shown{Shown::Kind::clockField, static_cast<std::uint64_t>(static_cast<std::uint32_t>(value)), separator};
    if (shown != shown_) {
        numberText_ = clockFieldText(value, separator);
        shown_ = shown;
    }
    return numberText_.view();
}

}  // namespace zh::game
