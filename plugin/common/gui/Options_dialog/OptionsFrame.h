#pragma once

#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/FrameLayout.h"

namespace lumo::plugin_common {

// The settings dialog's content: the pages above a line with OK at the right and CANCEL left
// of it.
class OptionsFrame : public gui::FrameLayout {
public:
    // The bottom line of the dialog, 34 high.
    class ButtonLine : public gui::FrameLayout {
    public:
        ButtonLine(gui::Pusher& ok, gui::Pusher& cancel);
        ~ButtonLine() override;
    };

    static constexpr int kButtonLineHeight = 34;

    OptionsFrame();
    ~OptionsFrame() override;

    util::Connection connectOk(const util::Function0<void>& slot);
    util::Connection connectCancel(const util::Function0<void>& slot);
    // The height above the button line.
    double contentHeight() const { return height() - kButtonLineHeight; }

    gui::Pusher& okButton() { return _okButton; }
    gui::Pusher& cancelButton() { return _cancelButton; }

private:
    gui::Pusher _okButton;
    gui::Pusher _cancelButton;
    ButtonLine _buttonLine;
};

}  // namespace lumo::plugin_common
