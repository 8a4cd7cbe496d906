#pragma once

#include <memory>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/Event.h"

namespace lumo::gui {

class Button;
class GenericViewportMac;
class PanelFace;
class PanelText;
class PanelTextField;
class Widget;
class WindowMac;

// A window of the back end's own dialogs, drawn by the toolkit: a plain face holding the
// dialog's widgets, which the panel owns. Keys no widget took go to the key handler (Return
// and Escape by default end the run through `onReturn` and `onEscape`). It runs modally to the
// result given to `end`, or the cancel result 2 when the window is closed or destroyed; shown
// without a modal run it reports its end through `ended`.
class DialogPanel {
public:
    using String = text::FastString<char>;
    using KeyHandler = util::Function1<bool, const KeyEvent&>;
    static constexpr int kCancelled = 2;

    // A titled window with a close button unless another window style is given.
    DialogPanel(const String& title, int width, int height, int windowStyle = 0);
    ~DialogPanel();
    DialogPanel(const DialogPanel&) = delete;
    DialogPanel& operator=(const DialogPanel&) = delete;

    // The widget becomes the panel's, placed at (x, y) in the face (or in `parent`, one of
    // the panel's widgets), with the given size.
    template <class W>
    W* add(W* widget, double x, double y, double width, double height, Widget* parent = nullptr) {
        place(widget, x, y, width, height, parent);
        return widget;
    }
    PanelText* addText(const String& text, int size, double x, double y, double width);
    PanelTextField* addField(const String& text, double x, double y, double width);
    Button* addButton(const String& caption, double x, double y, double width,
                      const util::Function0<void>& onClick);

    // The message (13 pixels) and the informative text (11) of an alert, from `top` down
    // across the panel within `margin`; answers where the next row starts.
    double addMessage(const String& message, const String& informativeText, double top,
                      double margin);
    // Makes the panel `height` high.
    void setHeight(double height);

    // Called for each key press no widget took; answers whether it took it.
    void setKeyHandler(const KeyHandler& handler) { _keyHandler = handler; }
    util::Function0<void> onReturn;
    util::Function0<void> onEscape;

    void focus(Widget* widget);
    // Shows the panel and serves the loop until `end` or the window's close.
    int run();
    // Shows it without a modal run.
    void show();
    void end(int result);
    bool isEnded() const { return _ended; }
    int result() const { return _result; }
    // Emitted once with the result when a panel shown without a modal run ends.
    util::Signal1<int> ended;

    WindowMac& window() { return *_window; }
    GenericViewportMac& viewport();
    PanelFace& face() { return *_face; }

private:
    void place(Widget* widget, double x, double y, double width, double height, Widget* parent);
    bool key(const KeyEvent& event);

    std::unique_ptr<WindowMac> _window;
    PanelFace* _face;
    // Parents before their children; deleted the other way round.
    std::vector<Widget*> _widgets;
    KeyHandler _keyHandler;
    util::Connection _keys;
    bool _running = false;
    bool _ended = false;
    int _result = kCancelled;
};

}  // namespace lumo::gui
