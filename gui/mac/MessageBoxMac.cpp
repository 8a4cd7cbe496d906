/*
 * Asks a modal question with one to three buttons and turns the way it was closed into a
 * MessageBoxResult. run first offers the question to the application, and only if that declines
 * does runWindow build a DialogPanel. Each button, Return and the digit keys end the panel with
 * 100 plus the button's place, and a smaller result is read as a dismissal. The titles, the result
 * table and the cancelling answers are keyed by the same button set, so a new set has to be
 * considered in all three.
 */
#include "gui/mac/MessageBoxMac.h"

#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/Application.h"
#include "gui/Event.h"
#include "gui/mac/DialogPanel.h"
#include "gui/mac/PanelControls.h"
#include "gui/mac/PanelWidgets.h"

namespace lumo::gui {

namespace {

constexpr int kWidth = 360;
constexpr int kMargin = 16;
constexpr int kButtonWidth = 80;
constexpr int kButtonGap = 8;
constexpr int kCheckboxHeight = 20;
// Results of the box's window: a pressed button is kButton + its place.
constexpr int kButton = 100;

}  // namespace

MessageBoxMac::MessageBoxMac(Window*, const String& messageText, const String& informativeText,
                             int icon, MessageBoxButtons buttons)
    : _messageText(messageText),
      _informativeText(informativeText),
      _icon(icon),
      _buttons(buttons),
      _doNotShowAgainText(i18n::translate(String(std::string("Do not show again")))) {}

std::vector<MessageBoxMac::String> MessageBoxMac::buttonTitles(MessageBoxButtons buttons) {
    std::vector<const char*> titles;
    switch (buttons) {
        case MbbOk:
            titles = {"OK"};
            break;
        case MbbOkCancel:
            titles = {"OK", "Cancel"};
            break;
        case MbbYesNo:
            titles = {"Yes", "No"};
            break;
        case MbbYesNoCancel:
            titles = {"Yes", "No", "Cancel"};
            break;
        case MbbRetryAbortIgnore:
            titles = {"Retry", "Abort", "Ignore"};
            break;
        default:
            LUMO_FAIL("unknown button set");
            break;
    }
    std::vector<String> out;
    for (const char* title : titles) {
        out.push_back(i18n::translate(String(std::string(title))));
    }
    return out;
}

// Looks the answer up in a table whose rows are indexed by the enum value, so rows and counts must
// stay in the enum's order. For example, place 1 of MbbYesNo gives MbrNo.
MessageBoxResult MessageBoxMac::resultForButton(MessageBoxButtons buttons, int index) {
    static const MessageBoxResult kTable[5][3] = {
        {MbrOk, MbrCancel, MbrCancel}, {MbrOk, MbrCancel, MbrCancel},   {MbrYes, MbrNo, MbrCancel},
        {MbrYes, MbrNo, MbrCancel},    {MbrRetry, MbrAbort, MbrIgnore},
    };
    static const int kCounts[5] = {1, 2, 2, 3, 3};
    // The count, not the row width, bounds the place: place 1 of MbbOk has a filler entry in the
    // table but is refused here, since that set has one button.
    if (buttons < MbbOk || buttons > MbbRetryAbortIgnore || index < 0 ||
        index >= kCounts[buttons]) {
        LUMO_FAIL("unknown button");
        return MbrCancel;
    }
    return kTable[buttons][index];
}

// A known set that has no Cancel button answers with one of its own: OK, No or Abort.
MessageBoxResult MessageBoxMac::cancelResult(MessageBoxButtons buttons) {
    switch (buttons) {
        case MbbOk:
            return MbrOk;
        case MbbYesNo:
            return MbrNo;
        case MbbRetryAbortIgnore:
            return MbrAbort;
        default:
            return MbrCancel;
    }
}

MessageBoxMac::AlertStyle MessageBoxMac::alertStyle(int icon) {
    switch (icon) {
        case 1:
            return Informational;
        case 4:
            return Critical;
        case 0:
        case 2:
        case 3:
            return Warning;
        // The fallback stays inside the enum, as runWindow uses the style to index the three face
        // colours.
        default:
            LUMO_FAIL("icon <= 4");
            return Warning;
    }
}

MessageBoxResult MessageBoxMac::run() {
    int answer = 0;
    if (hasApplication() && application()->answerMessageBoxExternally(&answer, _buttons)) {
        return static_cast<MessageBoxResult>(answer);
    }
    return runWindow();
}

MessageBoxResult MessageBoxMac::runWindow() {
    const std::vector<String> titles = buttonTitles(_buttons);
    // The window is titled with the message, as a desktop's task list shows it.
    DialogPanel panel(_messageText.empty() ? String(std::string(" ")) : _messageText, kWidth, 1);
    // The alert's style tints the face.
    static const float kFace[3][3] = {
        {0.98f, 0.94f, 0.80f}, {0.93f, 0.93f, 0.93f}, {0.98f, 0.84f, 0.82f}};
    // The rows of kFace follow the order of AlertStyle: Warning, Informational, Critical.
    const float* rgb = kFace[alertStyle(_icon)];
    panel.face().setColor(PanelFace::Color(rgb[0], rgb[1], rgb[2], 1.0f));
    double y = panel.addMessage(_messageText, _informativeText, kMargin, kMargin);
    const double textWidth = kWidth - 2 * kMargin;
    PanelCheckBox* suppress = nullptr;
    if (_showDoNotShowAgain) {
        suppress = panel.add(new PanelCheckBox(_doNotShowAgainText), kMargin, y, textWidth,
                             kCheckboxHeight);
        y += kCheckboxHeight + 8;
    }
    // The default button on the right, the others to its left in their order.
    double right = kWidth - kMargin;
    // With the width of 360, places 0, 1 and 2 start at x 264, 176 and 88, each 80 wide with a gap
    // of 8.
    for (size_t i = 0; i < titles.size(); ++i) {
        panel.addButton(titles[i], right - kButtonWidth, y, kButtonWidth,
                        [&panel, i] { panel.end(kButton + int(i)); });
        right -= kButtonWidth + kButtonGap;
    }
    panel.setHeight(y + 24 + kMargin);
    const int count = int(titles.size());
    panel.onReturn = [&panel, count] {
        if (count > 0) {
            panel.end(kButton);
        }
    };
    panel.setKeyHandler([&panel, count](const KeyEvent& e) {
        // With two buttons only keys 1 and 2 match; key 2 ends the panel with 101, which is place
        // 1.
        if (e.keyCode >= Kc1 && e.keyCode < Kc1 + count) {
            panel.end(kButton + e.keyCode - Kc1);
            return true;
        }
        return false;
    });
    const int result = panel.run();
    // The check box counts however the panel ended, by dismissal too. It can only turn _showAgain
    // off; a later run does not turn it on again.
    if (suppress && suppress->isChecked()) {
        _showAgain = false;
    }
    return result >= kButton ? resultForButton(_buttons, result - kButton) : cancelResult(_buttons);
}

}  // namespace lumo::gui
