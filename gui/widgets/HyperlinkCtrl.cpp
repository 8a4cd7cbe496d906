#include "gui/widgets/HyperlinkCtrl.h"

#include "gui/OpenUrl.h"
#include "gui/Style.h"

namespace lumo::gui {

namespace {

const unsigned kPointingHandCursor = 6;

}  // namespace

HyperlinkCtrl::HyperlinkCtrl(const String& caption, const String& stylePart,
                             const String& styleName)
    : Pusher(caption, stylePart, styleName, true) {
    setAutoResize(true);
}

void HyperlinkCtrl::viewportChanged(GenericViewport* viewport) {
    if (viewport) {
        setCursorId(kPointingHandCursor);
    }
}

void HyperlinkCtrl::click(int clickCount) {
    Pusher::click(clickCount);
    openUrl(linkTarget, linkIsFilePath);
}

StaticWidget::StaticWidget(const String& stylePart, bool focusOnClick, bool acceptsClicks)
    : CaptionControl(focusOnClick, acceptsClicks), state("normal", text::MrmStatic) {
    setStylePart(stylePart);
}

void StaticWidget::paint(Canvas& canvas) {
    if (style()) {
        style()->drawPart(canvas, Rect(0, 0, width(), height()), stylePart(), state, caption());
    }
}

}  // namespace lumo::gui
