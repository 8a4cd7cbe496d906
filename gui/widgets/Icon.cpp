#include "gui/widgets/Icon.h"

#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Canvas.h"
#include "gui/LogicalImage.h"
#include "gui/Style.h"

namespace lumo::gui {

Icon::Icon(const String& iconName) : Widget(false, false), _iconName(iconName) {}

void Icon::setIconName(const String& name) {
    _iconName = name;
    styleChanged();
    repaint();
}

void Icon::setIconImage(const util::SharedPtr<LogicalImage>& iconImage) {
    LUMO_ASSERT(iconImage);
    _image = iconImage;
    updateAutoSize();
}

void Icon::styleChanged() {
    if (style() && !_iconName.empty()) {
        const math::GenVec<int, 2> s = style()->iconSize(_iconName);
        _iconSize = Vec(s.x, s.y);
    }
    updateAutoSize();
}

void Icon::paint(Canvas& canvas) {
    if (_image) {
        // An explicit image is a stop-gap: every paint reports it.
        LUMO_FAIL("0");
        const math::Vec2i s = _image->optimalSize();
        const Vec at(std::floor(width() / 2 - s.x / 2.0 + 0.5),
                     std::floor(height() / 2 - s.y / 2.0 + 0.5));
        const CanvasColor white(1, 1, 1, 1);
        _image->drawRect(canvas, Rect(at, Vec(at.x + s.x, at.y + s.y)),
                         CornerColors{white, white, white, white}, 0, LogicalImage::Context());
    } else if (!_iconName.empty() && style()) {
        style()->drawIcon(canvas, Rect(0, 0, width(), height()), _iconName);
    }
}

}  // namespace lumo::gui
