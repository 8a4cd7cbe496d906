/*
 * Builds the bottom bar with the OK and CANCEL buttons and passes their clicks to the caller's
 * slots. OptionsFrame holds the buttons and the line; the line only arranges them, from
 * references.
 */
#include "plugin/common/gui/Options_dialog/OptionsFrame.h"

#include "common/libs/stdlib/i18n/Translation.h"

namespace lumo::plugin_common {

namespace {

using String = gui::Widget::String;

String L(const char* text) {
    return String(text);
}

}  // namespace

OptionsFrame::ButtonLine::ButtonLine(gui::Pusher& ok, gui::Pusher& cancel)
    : FrameLayout(false, true) {
    setStylePart(L("BottomBarBGNoSizeBtn"));
    resize(500, kButtonLineHeight);
    setAutoResize(false);
    addWidget(&ok, Right, 0, 3, 0, 0, 12);
    addWidget(&cancel, Right, 0, 1, 0, 0, 12);
}

OptionsFrame::ButtonLine::~ButtonLine() {
    // The buttons are members of OptionsFrame, so the line lets go of them before it is destroyed.
    removeAllChildren();
}

OptionsFrame::OptionsFrame()
    : FrameLayout(false, false),
      _okButton(i18n::translate(L("OK")), L("BottomBarButtonFocus"), L("Button"), true),
      _cancelButton(i18n::translate(L("CANCEL")), L("BottomBarButton"), L("Button"), true),
      _buttonLine(_okButton, _cancelButton) {
    for (gui::Pusher* button : {&_okButton, &_cancelButton}) {
        button->resize(87, 25);
        button->setAutoResize(false);
    }
    addWidget(&_buttonLine, Bottom, 0, 0, 0, 0, 0);
    setAutoResize(true);
}

OptionsFrame::~OptionsFrame() {
    removeAllChildren();
}

util::Connection OptionsFrame::connectOk(const util::Function0<void>& slot) {
    // OnClick passes an int that the slot does not take, so a lambda drops it. The lambda holds
    // its own copy of the slot.
    return _okButton.OnClick.connect([slot](int) { slot(); });
}

util::Connection OptionsFrame::connectCancel(const util::Function0<void>& slot) {
    return _cancelButton.OnClick.connect([slot](int) { slot(); });
}

}  // namespace lumo::plugin_common
