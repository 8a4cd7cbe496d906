/*
 * Stores the text first, then lets captionChanged() resize and repaint, and notifies listeners
 * last; an equal text stops before that.
 */
#include "gui/widgets/Control.h"

namespace lumo::gui {

void CaptionControl::setCaption(const String& caption) {
    if (caption == _caption) {
        return;
    }
    _caption = caption;
    captionChanged();
    OnCaptionChanged.emit();
}

void CaptionControl::captionChanged() {
    updateAutoSize();
    repaint();
}

}  // namespace lumo::gui
