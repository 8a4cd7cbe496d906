#pragma once

#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "gui/Widget.h"

namespace lumo::gui {

// The check box of the back end's dialogs, drawn without the style sheet so that it looks the
// same in every skin and at every size: a 14-pixel box at the left, centred on the height,
// and the title beside it. A click toggles it.
class PanelCheckBox : public Widget {
public:
    explicit PanelCheckBox(const String& title);

    bool isChecked() const { return _checked; }
    void setChecked(bool checked);
    // After a click changed it.
    util::Signal1<bool> toggled;

    void paint(Canvas& canvas) override;
    bool onMouseDown(const MouseButtonEvent& event) override;

private:
    String _title;
    bool _checked = false;
};

// The stepped slider of the back end's dialogs, drawn without the style sheet: positions 0 to
// `count` - 1 with a tick mark each, the thumb at the position; a press or drag moves it to
// the nearest position.
class PanelSlider : public Widget {
public:
    explicit PanelSlider(int count);

    int value() const { return _value; }
    void setValue(int value);
    // After the user moved it to another position.
    util::Signal1<int> changed;

    void paint(Canvas& canvas) override;
    bool onMouseDown(const MouseButtonEvent& event) override;
    bool onDrag(const MouseEvent& event) override;

private:
    double xOf(int position) const;
    void moveTo(double x);

    int _count;
    int _value = 0;
};

}  // namespace lumo::gui
