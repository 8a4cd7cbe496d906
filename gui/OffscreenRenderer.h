#pragma once

#include <functional>
#include <memory>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "gui/GuiTransform.h"
#include "imaging/DrawParameters.h"

namespace lumo::imaging {
class Image;
}

namespace lumo::gui {

class Canvas;
class GenericViewport;

// What an offscreen render draws: called once per render target with the canvas on it.
using OffscreenPaint = std::function<void(Canvas&)>;

// Draws a paint callback into an image instead of the screen. The GPU canvas library
// registers the process's renderer; the viewport hands its offscreen renders to it.
class OffscreenRenderer {
public:
    virtual ~OffscreenRenderer() = default;

    // An image of `pixelSize` whose tiles are made with `params`; `transform` maps the
    // callback's coordinates to image pixels. Empty on failure.
    virtual util::SharedPtr<imaging::Image> render(GenericViewport& viewport,
                                                   const math::GenVec<int, 2>& pixelSize,
                                                   const OffscreenPaint& paint,
                                                   const imaging::DrawParameters& params,
                                                   const GuiTransform& transform) = 0;
};

// The process-wide renderer; empty until one is set. Any thread.
void setOffscreenRenderer(const std::shared_ptr<OffscreenRenderer>& renderer);
std::shared_ptr<OffscreenRenderer> offscreenRenderer();

}  // namespace lumo::gui
