/*
 * Paints the red fallback for styles and keeps a process-wide highlight flag that threads can set
 * and read without a lock.
 */
#include "gui/Style.h"

#include <atomic>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Canvas.h"

namespace lumo::gui {

namespace {
std::atomic<bool> s_debugHighlight{false};
}  // namespace

void Style::drawPart(Canvas& canvas, const Rect& rect, const String&, const String&,
                     const String&) {
    LUMO_FAIL("0");
    paintFallback(canvas, rect);
}

void Style::paintFallback(Canvas& canvas, const Rect& rect) {
    const CanvasColor red(1.0f, 0.0f, 0.0f, 1.0f);
    canvas.fillRectGradient(rect, CornerColors{red, red, red, red});
}

void setStyleDebugHighlight(bool on) {
    // Relaxed order is enough because the flag publishes no other data along with its own value.
    s_debugHighlight.store(on, std::memory_order_relaxed);
}

bool styleDebugHighlight() {
    return s_debugHighlight.load(std::memory_order_relaxed);
}

}  // namespace lumo::gui
