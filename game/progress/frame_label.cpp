#include "game/progress/frame_label.h"

#include <bit>

namespace zh::game {

namespace {
constexpr std::uint64_t wholeNumberKind = std::uint64_t{1} << 48;
constexpr std::uint64_t clockFieldKind = std::uint64_t{2} << 48;
}  // namespace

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

std::string_view FrameLabel::wholeNumber(float value) {
    std::uint64_t key = wholeNumberKind | std::bit_cast<std::uint32_t>(value);
    if (key != numberKey_) {
        numberText_ = wholeNumberText(value);
        numberKey_ = key;
    }
    return numberText_.view();
}

std::string_view FrameLabel::clockField(int value, char separator) {
    std::uint64_t key = clockFieldKind | std::uint64_t{static_cast<unsigned char>(separator)} << 32 |
                        static_cast<std::uint32_t>(value);
    if (key != numberKey_) {
        numberText_ = clockFieldText(value, separator);
        numberKey_ = key;
    }
    return numberText_.view();
}

}  // namespace zh::game
