#pragma once
// A label written every frame, for the clocks and the finished panel: the label's Text is found
// once and kept, and the text of the latest number is kept, so a frame in which the number did
// not change neither formats it nor looks the Text up again. The label still gets its text
// written every frame, as setLabel does.
#include <cstdint>
#include <string_view>

#include "game/level/number_text.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace zh::game {

class FrameLabel {
public:
    FrameLabel() = default;
    FrameLabel(const FrameLabel&) = delete;
    FrameLabel& operator=(const FrameLabel&) = delete;

    // Writes the text into the object's Text; nothing when the object is gone or has none.
    void write(const Ref<GameObject>& object, std::string_view text);
    // wholeNumberText(value) and clockFieldText(value, separator), formatted only on a change.
    std::string_view wholeNumber(float value);
    std::string_view clockField(int value, char separator);

private:
    // Components stay as long as their object, and the handle answers gone with it; the Text is
    // looked for again when the reference names another object, or while that object has none.
    Ref<Text> text_;
    ObjectId owner_{};
    struct Shown {  // what numberText_ shows
        enum class Kind : unsigned char { none, wholeNumber, clockField } kind = Kind::none;
        std::uint64_t bits = 0;  // the whole number's double, or the field's value
        char separator = 0;
        friend bool operator==(const Shown&, const Shown&) = default;
    } shown_;
    ShortText numberText_;
};

}  // namespace zh::game
