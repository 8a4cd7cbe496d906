#pragma once

#include <cstddef>
#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "gui/widgets/Button.h"

namespace lumo::gui {

// A toggle button of a group, with an optional part drawn over it in its own state.
class ToggleButtonGroupButton : public ToggleButton {
public:
    explicit ToggleButtonGroupButton(const String& styleName);

    String overlayPart;

    void paintOverlay(Canvas& canvas) override;
};

// A row (or grid) of equal toggle buttons laid out edge to edge, with style parts that let
// the skin draw the row as one segmented bar; it reports every change of any button.
class ToggleButtonGroup : public Control {
public:
    ToggleButtonGroup(size_t count, const String& partPrefix, bool positionalParts,
                      const String& buttonStyleName);
    ~ToggleButtonGroup() override;

    // A button's checked state changed: its index and new state.
    util::Signal2<size_t, bool> OnButtonCheckedChanged;

    // Gap between neighbouring buttons.
    double spacing = 0;

    // Inserted before `position` when that names a button, else appended.
    ToggleButtonGroupButton* addButton(int position = -1);
    void removeButton(Widget* button);
    // Null, reported, for an index outside the group.
    ToggleButtonGroupButton* button(size_t id);
    size_t buttonCount() const { return _buttons.size(); }
    // 0 is one row; otherwise the number of columns of a grid.
    void setColumns(size_t columns);
    void setButtonOverlayPart(const String& part, size_t index);
    void setButtonCaption(const String& caption, size_t index);
    void setButtonToolTip(const String& text, size_t index);
    bool isButtonChecked(size_t index) const;
    void setButtonChecked(size_t id, bool checked);
    // Checks the button at index and unchecks every other, then repaints.
    void checkOnly(size_t index);
    // Tool tips belong on the buttons: reported, nothing stored.
    void setToolTip(const String& text) override;

    Vec preferredSize() override;
    void onResize() override;

private:
    void renameParts();
    void buttonCheckedChanged(ToggleButtonGroupButton* button, bool checked);
    bool validIndex(size_t index) const;

    std::vector<ToggleButtonGroupButton*> _buttons;
    String _partPrefix;
    String _buttonStyleName;
    bool _positionalParts;
    size_t _columns = 0;
};

// A toggle group in which exactly one button is checked; it reports which one was chosen.
class MultiToggleButtonGroup : public ToggleButtonGroup {
public:
    // The first button starts checked.
    MultiToggleButtonGroup(size_t count, const String& partPrefix, bool positionalParts,
                           const String& buttonStyleName);

    // The index of the button that became the checked one, once per click.
    util::Signal1<size_t> OnButtonSelected;

private:
    void selectionRule(size_t index);

    bool _reentered = false;
};

}  // namespace lumo::gui
