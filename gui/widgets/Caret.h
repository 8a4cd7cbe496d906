#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"
#include "gui/Widget.h"

namespace lumo::gui {

class TimerHandleObj;

// The blinking text cursor: one vertical line in its own colour. While active it is shown and
// hidden by turns every 0.6 s; while inactive it stays hidden and schedules nothing.
class Caret : public Widget {
public:
    explicit Caret(const Color& color);
    ~Caret() override;

    // The owner repaints as needed.
    void setColor(const Color& color) { _color = color; }
    // Every activation restarts the cycle with the caret shown at once.
    void setActive(bool active);
    bool isActive() const { return _active; }

    void paint(Canvas& canvas) override;

private:
    void blink();
    void cancelPendingBlink();

    Color _color;
    bool _active = false;
    util::SharedPtr<TimerHandleObj> _pendingBlink;
};

}  // namespace lumo::gui
