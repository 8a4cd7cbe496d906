#pragma once

#include <memory>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo::gui {

class PanelFace;
class PanelText;
class TimerHandleObj;
class WindowMac;

// The small window that shows a widget's tool tip next to the pointer: undecorated, above the
// other windows, never taking the keyboard focus, pale yellow with the text wrapped within
// 250 pixels. It belongs to the window it tells about (the window manager keeps it with that
// window), lets the pointer through to the windows below and fades out when it is hidden.
// Made at the first tip and reused.
class ToolTipWindow {
public:
    using String = text::FastString<char>;
    using Vec2i = math::GenVec<int, 2>;
    using Rect = math::GenRect<int>;

    static constexpr int kWrapWidth = 250;
    static constexpr int kMaxHeight = 1000;
    static constexpr int kInset = 2;

    // The fade out: eight steps of 25 ms.
    static constexpr int kFadeSteps = 8;
    static constexpr double kFadeStepSeconds = 0.025;

    // The tip of the window `parent`.
    explicit ToolTipWindow(WindowMac* parent);
    ~ToolTipWindow();
    ToolTipWindow(const ToolTipWindow&) = delete;
    ToolTipWindow& operator=(const ToolTipWindow&) = delete;

    // Gives the window the text and places it by the pointer (screen pixels).
    void updateWithToolTip(const String& text, const Vec2i& pointer);
    // Shows it fully opaque, ending a fade.
    void show();
    // Fades a fully opaque tip out and then hides it; nothing while it is fading already.
    void hide();
    // Shown, also while it fades.
    bool isVisible() const;
    bool isFading() const { return bool(_fade); }
    const String& toolTip() const;
    // The frame it last got, in screen pixels.
    const Rect& frame() const { return _frame; }
    WindowMac& window() { return *_window; }

    // The frame of a tip of `textSize` for the pointer at `pointer` on `screen` (all in
    // screen pixels, y downwards): below the pointer's cursor, moved back onto the screen
    // right and bottom first, then left and top; its size never changes.
    static Rect frameFor(const Vec2i& textSize, const Vec2i& pointer, const Rect& screen);
    // The screen that holds the point, the last first; the first screen when none does.
    static Rect screenAt(const Vec2i& point);

private:
    void fadeStep(int step);

    std::unique_ptr<WindowMac> _window;
    util::SharedPtr<TimerHandleObj> _fade;
    std::unique_ptr<PanelFace> _face;
    std::unique_ptr<PanelText> _text;
    Rect _frame;
};

}  // namespace lumo::gui
