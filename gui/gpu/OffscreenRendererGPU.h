#pragma once

#include "gui/OffscreenRenderer.h"

namespace lumo::gui {

// Offscreen renders on the GPU renderer: the image is cut into tiles no larger than the
// platform's and the renderer's preferred tile size, each tile is drawn by a GPU canvas into a
// texture target of its own, and the textures become the image's tiles, staying on the GPU.
class OffscreenRendererGPU : public OffscreenRenderer {
public:
    util::SharedPtr<imaging::Image> render(GenericViewport& viewport,
                                           const math::GenVec<int, 2>& pixelSize,
                                           const OffscreenPaint& paint,
                                           const imaging::DrawParameters& params,
                                           const GuiTransform& transform) override;
};

// Makes the GPU renderer the process's offscreen renderer.
void installOffscreenRendererGPU();

}  // namespace lumo::gui
