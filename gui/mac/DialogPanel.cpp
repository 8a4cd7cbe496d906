/*
 * Builds a dialog window from a face and the widgets placed on it, and carries its result to the
 * caller. Widgets are added first, then either run blocks until the dialog ends and returns the
 * result, or show returns at once and the result comes through a signal. Buttons, keys and the
 * close request of a shown panel lead to end, which uses _running to choose between the two ways
 * and _ended to act only once.
 */
#include "gui/mac/DialogPanel.h"

#include <cmath>
#include <string>

#include "gui/Widget.h"
#include "gui/mac/GenericViewportMac.h"
#include "gui/mac/PanelWidgets.h"
#include "gui/mac/WindowMac.h"
#include "gui/widgets/Button.h"

namespace lumo::gui {

namespace {

constexpr int kTextSize = 12;
constexpr int kFieldHeight = 24;
constexpr int kButtonHeight = 24;

}  // namespace

DialogPanel::DialogPanel(const String& title, int width, int height, int windowStyle)
    : _window(std::make_unique<WindowMac>(
          windowStyle ? windowStyle : WindowMac::StyleTitled | WindowMac::StyleClosable, nullptr)),
      _face(new PanelFace(PanelFace::Color(0.93f, 0.93f, 0.94f, 1.0f))) {
    _window->setTitle(title);
    _window->setSize(math::GenVec<int, 2>(width, height), false);
    _window->viewport().rootWidget()->addChild(_face);
    _face->setGeometry(0, 0, width, height);
    _widgets.push_back(_face);
    _keys = _window->viewport().OnKeyDown.connect([this](const KeyEvent& e) { key(e); });
    onReturn = [this] { end(1); };
    onEscape = [this] { end(kCancelled); };
}

// The order matters: the key connection captures this, children are deleted before the parents
// that hold them, and the window goes last because its root widget holds the face.
DialogPanel::~DialogPanel() {
    _keys.disconnect();
    for (auto it = _widgets.rbegin(); it != _widgets.rend(); ++it) {
        delete *it;
    }
    _widgets.clear();
    _window.reset();
}

GenericViewportMac& DialogPanel::viewport() {
    return _window->viewport();
}

// Widgets are recorded in the order they are placed, so a parent has to be placed before its
// children for the destructor's reverse order to hold.
void DialogPanel::place(Widget* widget, double x, double y, double width, double height,
                        Widget* parent) {
    (parent ? parent : _face)->addChild(widget);
    widget->setGeometry(x, y, width, height);
    _widgets.push_back(widget);
}

PanelText* DialogPanel::addText(const String& text, int size, double x, double y, double width) {
    auto* label = new PanelText(text, size);
    const Widget::Vec measured = label->measure(Widget::Vec(width, 1000.0));
    // Whole pixels, so that the rows below stay crisp.
    return add(label, x, y, width, measured.y > 0 ? std::ceil(measured.y) : size + 4);
}

// An empty text takes no row. With top 20 and only a message 16 high, the answer is 20 + 16 + 8 =
// 44.
double DialogPanel::addMessage(const String& message, const String& informativeText, double top,
                               double margin) {
    const double width = _face->width() - 2 * margin;
    double y = top;
    if (!message.empty()) {
        y += addText(message, 13, margin, y, width)->height() + 8;
    }
    if (!informativeText.empty()) {
        y += addText(informativeText, 11, margin, y, width)->height() + 8;
    }
    return y;
}

// Window and face are resized together; widgets already placed are not moved here.
void DialogPanel::setHeight(double height) {
    const int width = int(_face->width());
    _window->setSize(math::GenVec<int, 2>(width, int(height)), false);
    _face->setGeometry(0, 0, width, height);
}

PanelTextField* DialogPanel::addField(const String& text, double x, double y, double width) {
    return add(new PanelTextField(text), x, y, width, kFieldHeight);
}

Button* DialogPanel::addButton(const String& caption, double x, double y, double width,
                               const util::Function0<void>& onClick) {
    auto* button = new Button(caption, String(std::string("PushButton")), true);
    add(button, x, y, width, kButtonHeight);
    button->OnClick.connect([onClick](int) { onClick(); });
    return button;
}

void DialogPanel::focus(Widget* widget) {
    _window->viewport().setFocusWidget(widget);
}

bool DialogPanel::key(const KeyEvent& event) {
    // The handler comes first, so it can keep Return or Escape from ending the dialog. An empty
    // onReturn or onEscape switches that key off.
    if (_keyHandler && _keyHandler(event)) {
        return true;
    }
    if (event.keyCode == KcReturn && onReturn) {
        onReturn();
        return true;
    }
    if (event.keyCode == KcEscape && onEscape) {
        onEscape();
        return true;
    }
    return false;
}

int DialogPanel::run() {
    _running = true;
    _ended = false;
    const int result = _window->runModal();
    _running = false;
    // Set however the modal loop stopped, so that a later end does nothing.
    _ended = true;
    _result = result;
    return result;
}

void DialogPanel::show() {
    _ended = false;
    _window->show(false);
    _window->closeRequested.connect([this] { end(kCancelled); });
}

void DialogPanel::end(int result) {
    if (_ended) {
        return;
    }
    // State is stored before the signal goes out, so a listener reads the final result and a
    // nested call to end returns at once.
    _ended = true;
    _result = result;
    if (_running) {
        _window->endModal(result);
        return;
    }
    _window->hide(false);
    ended.emit(result);
}

}  // namespace lumo::gui
