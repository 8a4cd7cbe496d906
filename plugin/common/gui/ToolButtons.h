#pragma once

#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "gui/Canvas.h"
#include "gui/widgets/Button.h"
#include "plugin/common/base/ScopedConnection.h"

namespace lumo::plugin_common {

// The button that locks the loupe where it stands. It shows checked exactly while the
// controller's pin-tool state is "pinned"; a click unlocks a locked loupe, arms locking on a
// following one and disarms it while armed. A release anywhere else while armed disarms too
// (a click on the preview sets the state itself first).
class PinToolButton : public gui::Pusher {
public:
    PinToolButton(const String& caption, const String& stylePart, const String& styleName,
                  bool focusOnClick);

    void viewportChanged(gui::GenericViewport* viewport) override;

protected:
    // After a click toggled the button: the click goes through the controller's state.
    void userChecked() override;

private:
    void stateChanged();
    void released(const gui::MouseEvent& event);

    ScopedConnection _stateConnection;
    ScopedConnection _viewportConnection;
};

// A toggle for one-shot tools: it switches itself off at the next release anywhere else in the
// window and on Escape.
class DeactivateOnNextClickToggleButton : public gui::ToggleButton {
public:
    DeactivateOnNextClickToggleButton(const String& caption, const String& stylePart,
                                      const String& styleName, bool focusOnClick);

    bool onKeyDown(const gui::KeyEvent& event) override;
    void viewportChanged(gui::GenericViewport* viewport) override;

private:
    void released(const gui::MouseEvent& event);

    ScopedConnection _viewportConnection;
};

// A colour swatch in a black frame and a grey ring, two pixels in all.
class ColorpickerButton : public gui::Button {
public:
    explicit ColorpickerButton(const gui::CanvasColor& color);

    void setColor(const gui::CanvasColor& color);
    const gui::CanvasColor& color() const { return _color; }
    // Shows every colour `signal` emits until the button goes.
    void followColor(util::Signal1<gui::CanvasColor>& signal);

    void paint(gui::Canvas& canvas) override;

private:
    gui::CanvasColor _color;
    std::vector<ScopedConnection> _connections;
};

}  // namespace lumo::plugin_common
