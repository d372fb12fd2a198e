/*
 * Runs a selection list whose open state, scroll position and current touch are kept in shared
 * members. A touch passes through pointerDown, which records where it began, pointerMove, which
 * scrolls relative to that start, and pointerUp, which opens, closes or picks. Row geometry is
 * worked out from the closed control's screen rectangle at each call, so the rows follow it when
 * it moves. A tap on a row and a call to choose both end in pick.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>
#include <cmath>

#include "platform/content/fields.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace zh {

void DropdownOption::describe(Fields& f) { f.field("text", text); }

Dropdown::~Dropdown() { hide(); }

void Dropdown::setValue(int index) {
    value_ = std::max(index, 0);
    // Skipped for an empty list, where the upper bound would be -1.
    if (!options.empty()) value_ = std::min(value_, static_cast<int>(options.size()) - 1);
}

void Dropdown::addOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) options.push_back({text});
}

void Dropdown::clearOptions() {
    options.clear();
    value_ = 0;
    hide();
}

void Dropdown::refreshShownValue() {
    if (!options.empty()) setValue(value_);
    if (Text* caption = captionText.get())
        caption->setText(value_ < static_cast<int>(options.size()) ? options[value_].text : std::string_view{});
}

bool Dropdown::choose(int index) {
    if (index < 0 || index >= static_cast<int>(options.size()) || !tappable()) return false;
    pick(index);
    return true;
}

void Dropdown::pick(int index) {
    // Compared before value_ is overwritten. The handlers run last, so they find the list closed
    // and the caption already showing the new option.
    bool changed = index != value_;
    value_ = index;
    hide();
    refreshShownValue();
    if (changed) onValueChanged.invoke(index);
}

void Dropdown::show() {
    if (options.empty() || !uiSystem()) return;
    // Must come before scrollTo: visibleOptionCount is 0 for a closed list, and the scroll would
    // then land one row past the selection.
    expanded_ = true;
    scrollTo(value_);
    uiSystem()->setExpanded(this);
}

void Dropdown::hide() {
    expanded_ = false;
    downInList_ = false;
    // Clears the system's entry only if it is this dropdown, so hiding one that is closed leaves
    // another's open list alone.
    if (uiSystem() && uiSystem()->expandedDropdown() == this) uiSystem()->setExpanded(nullptr);
}

int Dropdown::rowsThatFit(bool below) const {
    Rect own = screenRect();
    float row = own.height();
    if (!(row > 0)) return 0;
    float room = below ? own.min.y : (uiSystem() ? uiSystem()->screenHeight() : 0) - own.max.y;
    return room > 0 ? static_cast<int>(std::floor(room / row)) : 0;
}

bool Dropdown::opensBelow() const {
    int below = rowsThatFit(true);
    // Below wins if the whole list fits there or on a tie. With 8 options, room for 5 rows below
    // and 6 above, the list opens above; with room for 8 below it opens below, whatever is above.
    return below >= static_cast<int>(options.size()) || below >= rowsThatFit(false);
}

int Dropdown::visibleOptionCount() const {
    if (!expanded_ || options.empty()) return 0;
    int fit = std::max(1, rowsThatFit(opensBelow()));  // one row at least, even on a tiny screen
    return std::min(fit, static_cast<int>(options.size()));
}

void Dropdown::scrollTo(int index) {
    int count = static_cast<int>(options.size());
    int visible = visibleOptionCount();
    if (index < first_) first_ = index;
    // Scrolls just far enough to make the index the last row in view: with 4 rows visible from 0,
    // index 6 gives first_ 3, showing 3 to 6.
    if (index >= first_ + visible) first_ = index - visible + 1;
    first_ = std::clamp(first_, 0, std::max(0, count - visible));
}

Rect Dropdown::optionRect(int index) const {
    int row = index - first_;
    int visible = visibleOptionCount();
    if (row < 0 || row >= visible) return {};
    Rect own = screenRect();
    float height = own.height();
    // Rows read top to bottom either way; a list above the dropdown ends just over it.
    float top = opensBelow() ? own.min.y : own.max.y + visible * height;
    // Screen y grows upward, so later rows subtract. Three 50-pixel rows above a control whose top
    // is at 200 start at 350, and the last one spans 200 to 250.
    top -= row * height;
    return {{own.min.x, top - height}, {own.max.x, top}};
}

int Dropdown::optionAt(Vec2 at) const {
    for (int i = first_, end = first_ + visibleOptionCount(); i < end; ++i)
        if (optionRect(i).contains(at)) return i;
    return -1;
}

void Dropdown::pointerDown(Vec2 at) {
    downInList_ = expanded_;
    downAt_ = at;
    firstAtDown_ = first_;
    rowAtDown_ = expanded_ ? optionAt(at) : -1;
    dragged_ = false;
}

// Counts rows from where the touch began, not from the last move, so rounding doesn't add up: with
// 40-pixel rows, 90 pixels up is 2.25, hence 2 rows past firstAtDown_.
void Dropdown::pointerMove(Vec2 at) {
    if (!downInList_ || !expanded_) return;
    float row = screenRect().height();
    if (!(row > 0)) return;
    // Dragging up brings later options into view, one row per row height moved.
    int rows = static_cast<int>(std::lround((at.y - downAt_.y) / row));
    // Once a drag has scrolled, coming back to 0 rows must still restore the first position.
    // dragged_ stays set for the rest of the touch, so pointerUp picks nothing.
    if (rows == 0 && !dragged_) return;
    dragged_ = true;
    int count = static_cast<int>(options.size());
    first_ = std::clamp(firstAtDown_ + rows, 0, std::max(0, count - visibleOptionCount()));
}

void Dropdown::pointerUp(Vec2 at) {
    bool inList = downInList_;
    downInList_ = false;
    if (!interactable || !shown()) return;
    if (!inList) {
        if (hitRect().contains(at)) show();
        return;
    }
    if (!expanded_ || dragged_) return;
    int row = optionAt(at);
    // A tap that began outside the rows closes the list; one that began on a row picks it if it
    // ends there too.
    if (rowAtDown_ < 0) hide();
    else if (row == rowAtDown_) pick(row);
}

void Dropdown::pointerCancel() { downInList_ = false; }

void Dropdown::beforeLayout() {
    if (expanded_ && !interactable) hide();
    // Until options arrive the caption keeps what the scene wrote into it.
    if (!options.empty()) refreshShownValue();
}

void Dropdown::onActiveChanged(bool activeInHierarchy) {
    if (!activeInHierarchy) hide();
}

void Dropdown::describe(Fields& f) {
    f.field("options", options)
        .field("value", value_, {0, 1e6})
        .field("interactable", interactable)
        .field("captionText", captionText)
        .field("onValueChanged", onValueChanged);
}

}  // namespace zh
