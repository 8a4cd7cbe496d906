#include "gui/widgets/HyperlinkCtrl.h"

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/DragData.h"
#include "gui/ExchangeContext.h"
#include "gui/GenericViewport.h"
#include "gui/MenuItem.h"
#include "gui/OpenUrl.h"
#include "gui/Style.h"

namespace lumo::gui {

namespace {

const unsigned kPointingHandCursor = 6;
// Tells a native menu to open where the current mouse event happened.
const double kAtTheMouse = -1e100;

}  // namespace

HyperlinkCtrl::HyperlinkCtrl(const String& caption, const String& stylePart,
                             const String& styleName)
    : Pusher(caption, stylePart, styleName, true) {
    setAutoResize(true);
}

HyperlinkCtrl::~HyperlinkCtrl() = default;

bool HyperlinkCtrl::onMouseUp(const MouseButtonEvent& event) {
    Pusher::onMouseUp(event);
    switch (event.button) {
        case MbRight:
            if (_contextMenu) {
                _contextMenu->popup(this, Vec(kAtTheMouse, kAtTheMouse));
            }
            return true;
        case MbLeft:
            return true;
        default:
            return false;
    }
}

void HyperlinkCtrl::viewportChanged(GenericViewport* viewport) {
    if (_contextMenu || !viewport) {
        return;
    }
    _contextMenu.reset(viewport->createMenu());
    if (_contextMenu) {
        _copyItem =
            _contextMenu->addItem(i18n::translate(String("Copy Link Location")), KeyShortcut());
        _copyItem->OnActivated.connect([this](const MenuEvent&) { copyLinkLocation(); });
    }
    setCursorId(kPointingHandCursor);
}

void HyperlinkCtrl::copyLinkLocation() {
    const util::SharedPtr<Clipboard> clipboard = createClipboard();
    if (!clipboard) {
        LUMO_FAIL_MSG("clipboard", "no clipboard to copy the link location to");
        return;
    }
    clipboard->setText("text/plain", std::string(linkTarget.data(), linkTarget.length()));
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
