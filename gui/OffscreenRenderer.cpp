/*
 * Renders widgets into images through one process-wide renderer kept in a locked slot. A widget
 * works out its scale and wraps its painting in a callback, and its viewport hands that callback
 * to the registered renderer. A renderer must therefore be set before the first render; without
 * one, or without a viewport or a positive size, the result is an empty pointer.
 */
#include "gui/OffscreenRenderer.h"

#include <cmath>
#include <mutex>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "gui/GenericViewport.h"
#include "gui/Widget.h"
#include "imaging/Image.h"

namespace lumo::gui {

namespace {

struct RendererSlot {
    std::mutex mutex;
    std::shared_ptr<OffscreenRenderer> renderer;
};

// Never destroyed, so renders on late threads at exit find it.
RendererSlot& rendererSlot() {
    static RendererSlot* slot = new RendererSlot;
    return *slot;
}

}  // namespace

void setOffscreenRenderer(const std::shared_ptr<OffscreenRenderer>& renderer) {
    RendererSlot& slot = rendererSlot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    slot.renderer = renderer;
}

// Returns a copy made under the lock, so a render in progress keeps its renderer alive even if
// another is set meanwhile.
std::shared_ptr<OffscreenRenderer> offscreenRenderer() {
    RendererSlot& slot = rendererSlot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    return slot.renderer;
}

util::SharedPtr<imaging::Image> GenericViewport::renderImage(const Size& pixelSize,
                                                             const OffscreenPaint& paint,
                                                             const imaging::DrawParameters& params,
                                                             const GuiTransform& transform) {
    const std::shared_ptr<OffscreenRenderer> renderer = offscreenRenderer();
    if (!renderer) {
        LUMO_LOGF(ERROR, "No offscreen renderer to render the image with!");
        return util::SharedPtr<imaging::Image>();
    }
    return renderer->render(*this, pixelSize, paint, params, transform);
}

util::SharedPtr<imaging::Image> Widget::renderToImage(const math::GenVec<int, 2>& pixelSize) {
    if (!_viewport) {
        LUMO_FAIL("vipo");
        return util::SharedPtr<imaging::Image>();
    }
    if (pixelSize.x <= 0 || pixelSize.y <= 0) {
        return util::SharedPtr<imaging::Image>();
    }
    const Vec units = size();
    // Fractions round up: a width of 99.5 units counts as 100, so 300 pixels give the factor 3
    // below.
    const int unitsX = static_cast<int>(std::ceil(units.x));
    const int unitsY = static_cast<int>(std::ceil(units.y));
    if (unitsX <= 0 || unitsY <= 0) {
        return util::SharedPtr<imaging::Image>();
    }
    // A whole factor per axis, so every unit covers the same number of pixels.
    GuiTransform scale;
    scale.postScale(pixelSize.x / unitsX, pixelSize.y / unitsY);
    // The scale goes in through paintTree, so the transform passed on stays the identity. The
    // callback refers to a local, so it must not be called after this function returns.
    return _viewport->renderImage(
        pixelSize, [this, &scale](Canvas& canvas) { paintTree(canvas, &scale); },
        imaging::DrawParameters(), GuiTransform());
}

}  // namespace lumo::gui
