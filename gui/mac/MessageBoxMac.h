#pragma once

#include <vector>

#include "gui/IMessageBox.h"

namespace lumo::gui {

class Window;

// A message box in a modal window of its own, drawn by our toolkit: its message, informative
// text, the "do not show again" box when asked for and its buttons, the default one on the
// right. Return answers the first (default) button, Escape and closing the window the
// cancelling one, the digit keys 1 to 3 the button of that place, a click any button. When the
// application answers message boxes itself, nothing is shown.
class MessageBoxMac : public IMessageBox {
public:
    enum AlertStyle { Warning, Informational, Critical };

    MessageBoxMac(Window* parent, const String& messageText, const String& informativeText,
                  int icon, MessageBoxButtons buttons);

    void setMessageText(const String& text) override { _messageText = text; }
    void setInformativeText(const String& text) override { _informativeText = text; }
    void setButtons(MessageBoxButtons buttons) override { _buttons = buttons; }
    void setIcon(int icon) override { _icon = icon; }
    void setShowDoNotShowAgain(bool show) override { _showDoNotShowAgain = show; }
    void setDoNotShowAgainText(const String& text) override { _doNotShowAgainText = text; }
    bool showAgain() override { return _showAgain; }
    MessageBoxResult run() override;

    // The translated button titles of a set, default button first; empty for an unknown set.
    static std::vector<String> buttonTitles(MessageBoxButtons buttons);
    // The answer of the button at `index` (0 first); `MbrCancel` for a button the set lacks.
    static MessageBoxResult resultForButton(MessageBoxButtons buttons, int index);
    // The answer when the box is dismissed without a button: the set's cancelling button.
    static MessageBoxResult cancelResult(MessageBoxButtons buttons);
    static AlertStyle alertStyle(int icon);

private:
    MessageBoxResult runWindow();

    String _messageText;
    String _informativeText;
    int _icon;
    MessageBoxButtons _buttons;
    bool _showDoNotShowAgain = false;
    String _doNotShowAgainText;
    bool _showAgain = true;
};

}  // namespace lumo::gui
