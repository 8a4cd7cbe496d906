#pragma once

#include <memory>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Function.h"
#include "gui/widgets/FrameLayout.h"

namespace lumo::gui {
class Button;
class Checkbox;
class Icon;
class Label;
class LineEdit;
class Window;
}  // namespace lumo::gui

namespace lumo::plugin_common {

// Makes the top-level window of a dialog from the window style flags.
using WindowFactory = util::Function1<gui::Window*, int>;

// The modal message box of the plug-in window: a message with an icon and one or two buttons,
// optionally a "Do not show again" box or a one-line text field, in a window of its own made
// through the caller's factory. Results: 1 for the first button and Return, 2 for the second
// button, Escape and the close box. GUI thread only.
class MessageDialog : public gui::FrameLayout {
public:
    using String = text::FastString<char>;

    enum Kind : int {
        OneButton = 0,
        OneButtonNotAgain = 1,
        OkCancel = 2,
        OkCancelNotAgain = 3,
        YesNo = 4,
        YesNoNotAgain = 5,
        Input = 6,
    };
    static constexpr int kResultFirst = 1;
    static constexpr int kResultSecond = 2;

    // A built dialog of the kind, owned by the caller; null for an unknown kind.
    static MessageDialog* create(const WindowFactory& factory, const String& title,
                                 const String& message, int kind);
    // Two buttons with the captions exactly as given.
    static MessageDialog* createTwoButton(const WindowFactory& factory, const String& title,
                                          const String& message, const String& firstCaption,
                                          const String& secondCaption);
    // Asks for a line of text; `text` is the field's first content and receives what the user
    // left in it, whatever the result.
    static int runInputDialog(const WindowFactory& factory, const String& title,
                              const String& message, String& text);

    ~MessageDialog() override;

    // Shows the window and waits for the answer.
    int runModal();
    // Writes false under `key` of "Sticky UI States" when the box is ticked.
    void storeDoNotShowAgain(const String& key);
    bool isDoNotShowAgainChecked() const;
    // Ends the run with the result; 1 is ignored while the first button is disabled.
    void closeDialog(int result);

    int kind() const { return _kind; }
    gui::Window* window() const { return _window.get(); }
    gui::Button& okButton() const { return *_ok; }
    gui::Button* secondButton() const { return _second.get(); }
    gui::Checkbox* doNotShowAgainBox() const { return _notAgain.get(); }
    gui::LineEdit* lineEdit() const { return _lineEdit.get(); }
    gui::Label& messageLabel() const { return *_label; }
    // Width and height below which the window is never made.
    math::GenVec<int, 2> dialogMinimumSize() const;

    bool onKeyDown(const gui::KeyEvent& event) override;
    void onVisibilityChanged(bool shown) override;

private:
    MessageDialog(const WindowFactory& factory, const String& title, const String& message,
                  int kind, const String& firstCaption, const String& secondCaption);
    void build();
    void styleWidgets();
    void arrangeWidgets();

    int _kind;
    std::unique_ptr<gui::Window> _window;
    gui::FrameLayout _content;
    gui::FrameLayout _buttonBar;
    std::unique_ptr<gui::Button> _ok;
    std::unique_ptr<gui::Icon> _icon;
    std::unique_ptr<gui::Label> _label;
    String _firstCaption;
    std::unique_ptr<gui::Button> _second;
    std::unique_ptr<gui::Checkbox> _notAgain;
    std::unique_ptr<gui::LineEdit> _lineEdit;
    util::Connection _closeRequest;
    util::Connection _unhandledKeys;
};

}  // namespace lumo::plugin_common
