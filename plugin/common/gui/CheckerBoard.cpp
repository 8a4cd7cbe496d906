/*
 * Covers a rectangle with copies of a pattern image whose size on screen does not follow the zoom.
 * drawCheckerBoard checks its input, fetches the image and converts the fixed device size into
 * canvas units; checkerBoardQuads then splits the box into tiles by arithmetic alone, and each
 * tile is drawn as one image.
 */
#include "plugin/common/gui/CheckerBoard.h"

#include <cmath>

#include "common/libs/stdlib/debug/Log.h"
#include "gui/GenericViewport.h"
#include "gui/Style.h"
#include "plugin/common/gui/WindowViewport.h"

namespace lumo::plugin_common {

namespace {
// Enough for a 16k screen at the smallest zoom; a transform in mid-animation can give a scale
// of almost nothing, which would otherwise ask for millions of quads.
const size_t kMaxQuads = 4096;
const double kTileDevicePixels = 500.0;
}  // namespace

std::vector<math::GenRect<double>> checkerBoardQuads(const math::GenRect<double>& box,
                                                     const math::GenVec<double, 2>& tile,
                                                     size_t maxQuads) {
    std::vector<math::GenRect<double>> quads;
    const double w = box.maxs.x - box.mins.x;
    const double h = box.maxs.y - box.mins.y;
    // A box without area ends here quietly. NaN gets past the product test, because NaN != 0 is
    // true, and is stopped by the isfinite checks.
    if (!(w * h != 0) || !std::isfinite(w) || !std::isfinite(h)) {
        return quads;
    }
    // Written as !(x > 0) so that NaN is refused along with zero and negative sizes. A step of
    // zero would keep the loops below from ever ending.
    if (!(tile.x > 0) || !(tile.y > 0) || !std::isfinite(tile.x) || !std::isfinite(tile.y)) {
        LUMO_FAIL("tile size > 0");
        return quads;
    }
    // A box of 1200 x 600 with tiles of 500 gives columns at 0, 500 and 1000 and rows at 0 and
    // 500: six quads, reaching to 1500 x 1000.
    for (double y = box.mins.y; y < box.maxs.y; y += tile.y) {
        for (double x = box.mins.x; x < box.maxs.x; x += tile.x) {
            // Tested before adding, so the limit is exact; when it is hit, the rest of the box
            // stays uncovered.
            if (quads.size() == maxQuads) {
                return quads;
            }
            quads.emplace_back(math::GenVec<double, 2>(x, y),
                               math::GenVec<double, 2>(x + tile.x, y + tile.y));
        }
    }
    return quads;
}

void drawCheckerBoard(gui::Canvas& canvas, gui::Window* window, const gui::CanvasPoints& polygon) {
    if (polygon.size() != 4) {
        LUMO_FAIL("inPoly.size() == 4");
        return;
    }
    // Points 0 and 2 must be opposite corners; the other two are not read.
    const math::GenRect<double> box(polygon[0], polygon[2]);
    if ((box.maxs.x - box.mins.x) * (box.maxs.y - box.mins.y) == 0) {
        return;
    }
    gui::GenericViewport* viewport = windowViewport(window);
    const util::SharedPtr<gui::Style> style =
        viewport ? viewport->style() : util::SharedPtr<gui::Style>();
    const util::SharedPtr<imaging::Image> image =
        style ? style->iconImage(text::FastString<char>("testpattern"))
              : util::SharedPtr<imaging::Image>();
    // A missing viewport, style or image all arrive here as a null image.
    if (image.isNull()) {
        LUMO_FAIL("img");
        return;
    }
    // With a canvas scaled by 2 the inverse scale is 0.5, so a tile is 250 canvas units and again
    // 500 device pixels.
    const math::GenVec<double, 2> scale = canvas.transform().inverse().scale();
    const math::GenVec<double, 2> tile(kTileDevicePixels * scale.x, kTileDevicePixels * scale.y);
    const gui::CornerColors white = {gui::CanvasColor(1, 1, 1, 1), gui::CanvasColor(1, 1, 1, 1),
                                     gui::CanvasColor(1, 1, 1, 1), gui::CanvasColor(1, 1, 1, 1)};
    for (const math::GenRect<double>& quad : checkerBoardQuads(box, tile, kMaxQuads)) {
        canvas.drawImage(quad, white, 0, image, true, 1);
    }
}

}  // namespace lumo::plugin_common
