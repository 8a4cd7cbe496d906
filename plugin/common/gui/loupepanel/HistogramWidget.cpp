/*
 * Runs an optional hook and then paints the base histogram, so the hook can still change what gets
 * drawn.
 */
#include "plugin/common/gui/loupepanel/HistogramWidget.h"

namespace lumo::plugin_common {

HistogramWidget::HistogramWidget()
    : guiext::HistogramWidget(String("Histogram", text::MrmStatic)) {}

void HistogramWidget::paint(gui::Canvas& canvas) {
    if (_paintHook) {
        _paintHook();
    }
    guiext::HistogramWidget::paint(canvas);
}

}  // namespace lumo::plugin_common
