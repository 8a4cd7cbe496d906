#pragma once

#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "plugin/common/base/ScopedConnection.h"

namespace lumo::gui {
class GenericViewport;
class KeyEvent;
}  // namespace lumo::gui

namespace lumo::plugin_common {

// The product window's keyboard shortcuts: the keys no widget handled, matched on the key and
// the whole modifier word, each shortcut a signal. It also tells focused line edits which keys
// to let through (Tab, Command Y and Z, Command Shift Z and A), so those shortcuts work while
// typing; one such filter is installed at a time, the newest layer's, and a layer's end removes
// it. A product extends it by deriving: it passes no viewport, connects the viewport's keys to
// its own operations and hands the keys it does not take to these.
class KeyboardInteractionLayer {
public:
    explicit KeyboardInteractionLayer(gui::GenericViewport* viewport);
    virtual ~KeyboardInteractionLayer();
    KeyboardInteractionLayer(const KeyboardInteractionLayer&) = delete;
    KeyboardInteractionLayer& operator=(const KeyboardInteractionLayer&) = delete;

    util::Signal0 tabPressed;
    util::Signal0 fPressed;
    util::Signal0 bPressed;
    util::Signal0 kPressed;
    util::Signal0 commandZPressed;
    util::Signal0 commandYPressed;
    util::Signal0 commandWPressed;
    util::Signal0 commandQPressed;
    util::Signal0 shiftSPressed;
    util::Signal0 shiftHPressed;
    util::Signal0 commandShiftZPressed;
    util::Signal0 commandShiftAPressed;
    util::Signal0 commandShiftOptionAPressed;
    // True while 'P' is held.
    util::Signal1<bool> pKeyChanged;
    util::Signal0 escapePressed;
    util::Signal0 returnPressed;

    // Emits the key's signal, if any; the result is whether the key counts as handled.
    virtual bool onKeyDown(const gui::KeyEvent& event);
    virtual bool onKeyUp(const gui::KeyEvent& event);
    // False for the keys a focused line edit must leave to the shortcuts.
    virtual bool lineEditMayConsume(const gui::KeyEvent& event);

private:
    std::vector<ScopedConnection> _connections;
};

}  // namespace lumo::plugin_common
