#pragma once
// A list of options showing the selected one. A tap opens the list of options below it (above when
// there is more room there); a tap on an option selects it, calls the handlers if the selection
// changed and closes the list; a tap anywhere else closes it. A list longer than the screen shows
// what fits and scrolls by whole rows when dragged. setValue from code changes the selection
// silently, and keeps it while the options are still being filled.
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/ui/widget.h"

namespace zh {

class Text;

struct DropdownOption {
    std::string text;  // what the option reads
    void describe(Fields& fields);
};

class Dropdown : public Control {
public:
    static constexpr const char* componentTypeName = "Dropdown";

    std::vector<DropdownOption> options;  // in list order
    Ref<Text> captionText;                // shows the selected option's text (optional)
    Event<int> onValueChanged;            // called with the new index after the player chose

    int value() const { return value_; }  // the selected index
    // Selects `index` without calling the handlers (negative counts as 0). With options present it
    // is clamped to the last one; with none yet it is kept as given, so that a selection can come
    // before the options.
    void setValue(int index);
    void addOptions(const std::vector<std::string>& texts);  // appended behind the present ones
    void clearOptions();                                     // selection back to 0
    // Clamps the selection to the options and writes the selected text into captionText.
    void refreshShownValue();

    // Picks option `index` as a player would (opening the list and tapping it): false, and no
    // change, for an index outside the options or while the dropdown is hidden or disabled.
    bool choose(int index);

    // The open list, for the renderer (which draws it over everything) and for tests.
    bool expanded() const { return expanded_; }
    void show();   // opens the list
    void hide();   // closes it
    int firstVisibleOption() const { return first_; }
    int visibleOptionCount() const;
    Rect optionRect(int index) const;  // screen pixels; empty for an option not in view

    ~Dropdown() override;  // closes its list
    void describe(Fields& fields) override;
    void onActiveChanged(bool activeInHierarchy) override;

protected:
    unsigned frameCalls() const override { return callsBeforeLayout; }
    void beforeLayout() override;
    void pointerDown(Vec2 at) override;
    void pointerMove(Vec2 at) override;
    void pointerUp(Vec2 at) override;
    void pointerCancel() override;

private:
    int optionAt(Vec2 at) const;  // -1 outside the visible rows
    int rowsThatFit(bool below) const;
    bool opensBelow() const;
    void scrollTo(int index);
    void pick(int index);  // selects, closes and calls the handlers last
    int value_ = 0;
    bool expanded_ = false;
    int first_ = 0;          // first option in view
    // The finger of this touch: where it went down, the first row then, and whether it began in
    // the open list (false: on the closed dropdown).
    Vec2 downAt_;
    int firstAtDown_ = 0;
    int rowAtDown_ = -1;
    bool downInList_ = false;
    bool dragged_ = false;
};

}  // namespace zh
