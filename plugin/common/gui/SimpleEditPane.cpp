/*
 * Computes one rectangle from the proportions of image and pane and gives it to both the image
 * widget and the overlay. A new image, a change signalled by it and a resize all lead to
 * layoutImage, the first two by way of the virtual relayout. The change connection is replaced
 * together with the image.
 */
#include "plugin/common/gui/SimpleEditPane.h"

#include <algorithm>

#include "guiext/widgets/ImageWidget.h"

namespace lumo::plugin_common {

SimpleEditPane::SimpleEditPane() : SimpleEditPane(util::SharedPtr<gui::Widget>()) {}

SimpleEditPane::SimpleEditPane(const util::SharedPtr<gui::Widget>& overlay)
    : Widget(false, true),
      _overlay(overlay),
      _imageWidget(new guiext::ImageWidget(false, false, false)) {
    setAutoResize(true);
    addChild(_imageWidget.get());
    if (_overlay) {
        addChild(_overlay.get());
    }
}

SimpleEditPane::~SimpleEditPane() {
    dropConnection();
    // The children leave the child list while the shared pointers still hold them; those members
    // are released after this body, before the base destructor runs.
    removeAllChildren();
}

void SimpleEditPane::dropConnection() {
    if (_imageConnection.connected()) {
        _imageConnection.disconnect();
    }
}

void SimpleEditPane::setImage(const util::SharedPtr<gui::LogicalImage>& image) {
    dropConnection();
    if (image) {
        _imageConnection = image->changed.connect([this] { relayout(); });
    }
    _imageWidget->setImage(image);
    relayout();
}

void SimpleEditPane::relayout() {
    layoutImage();
}

void SimpleEditPane::layoutImage() {
    Vec image(1, 1);
    if (const auto& shown = _imageWidget->image()) {
        image = Vec(std::max(1, shown->optimalSize().x), std::max(1, shown->height()));
    }
    const Vec pane = size();
    // The tighter direction sets the scale. An image of 200 by 100 in a pane of 300 by 300
    // compares 2 with 1, so the scale is 300 / 200 = 1.5 and the result, 300 by 150, starts at (0,
    // 75).
    const double scale = image.x / image.y > pane.x / pane.y ? pane.x / image.x : pane.y / image.y;
    const Vec fitted(image.x * scale, image.y * scale);
    const Vec topLeft((pane.x - fitted.x) / 2, (pane.y - fitted.y) / 2);
    for (gui::Widget* w : {static_cast<gui::Widget*>(_imageWidget.get()), _overlay.get()}) {
        if (w) {
            w->setTransform(gui::GuiTransform::fromTranslation(topLeft));
            w->resize(fitted);
        }
    }
}

gui::Widget::Vec SimpleEditPane::preferredSize() {
    return _imageWidget->preferredSize();
}

void SimpleEditPane::onResize() {
    layoutImage();
}

}  // namespace lumo::plugin_common
