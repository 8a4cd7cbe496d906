/*
 * Cuts a frame image into a three by three grid of sub-images and later stretches them over a
 * target rectangle. The constructor fixes the pieces and the border widths; drawing then only
 * computes nine destinations from those borders. A null piece stands for an empty cell or an
 * omitted centre, and each user of the grid has to skip it.
 */
#include "gui/XRect.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Canvas.h"
#include "imaging/DrawParameters.h"
#include "imaging/Image.h"
#include "imaging/ImageTile.h"

namespace lumo::gui {

namespace {

// Rounds halves upwards and then clamps: with extent 12, the value 12.5 becomes 13 and is held at
// 12, while -3 becomes 0.
int roundedWithin(double value, int extent) {
    return std::clamp(static_cast<int>(std::floor(value + 0.5)), 0, extent);
}

}  // namespace

XRect::XRect(const ImagePtr& image, const Rect& outerRect, const Rect& innerRect, bool drawCenter) {
    if (!image) {
        // The object stays as if default constructed, so drawing it has no effect.
        LUMO_FAIL("image");
        return;
    }
    const math::Vec2i size = image->size();
    LUMO_ASSERT(Rect(Vec(size.x, size.y)).contains(outerRect));
    LUMO_ASSERT(outerRect.contains(innerRect));
    // Borders keep the unrounded distances, although the cuts below fall on whole pixels: an inner
    // edge at 10.4 from an outer edge at 0 gives a border of 10.4 and a cut at 10.
    _borderLeftTop = innerRect.mins - outerRect.mins;
    _borderRightBottom = outerRect.maxs - innerRect.maxs;

    // Four limits bound three bands; band i runs from limit i to limit i + 1, so neighbouring
    // pieces share a limit and neither overlap nor leave a gap.
    const int rows[4] = {
        roundedWithin(outerRect.mins.y, size.y), roundedWithin(innerRect.mins.y, size.y),
        roundedWithin(innerRect.maxs.y, size.y), roundedWithin(outerRect.maxs.y, size.y)};
    const int columns[4] = {
        roundedWithin(outerRect.mins.x, size.x), roundedWithin(innerRect.mins.x, size.x),
        roundedWithin(innerRect.maxs.x, size.x), roundedWithin(outerRect.maxs.x, size.x)};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Happens when a border has no width, or when rounding or clamping brings two limits
            // together.
            const bool empty = columns[column] >= columns[column + 1] || rows[row] >= rows[row + 1];
            if (empty || (row == 1 && column == 1 && !drawCenter)) {
                continue;
            }
            _pieces[row][column] =
                image->subImage(math::Recti(math::Vec2i(columns[column], rows[row]),
                                            math::Vec2i(columns[column + 1], rows[row + 1])));
        }
    }
}

void XRect::draw(Canvas& canvas, const Rect& rect, bool edgeFlags, double borderScale) const {
    const double left = _borderLeftTop.x * borderScale;
    const double top = _borderLeftTop.y * borderScale;
    const double right = _borderRightBottom.x * borderScale;
    const double bottom = _borderRightBottom.y * borderScale;
    // For x from 0 to 100 with borders 10 and 20, the columns start at 0, 10 and 80 and are 10, 70
    // and 20 wide. Only the middle band absorbs a change of the target's size.
    const double rowStart[3] = {rect.mins.y, rect.mins.y + top, rect.maxs.y - bottom};
    const double rowHeight[3] = {top, (rect.maxs.y - bottom) - (rect.mins.y + top), bottom};
    const double columnStart[3] = {rect.mins.x, rect.mins.x + left, rect.maxs.x - right};
    const double columnWidth[3] = {left, (rect.maxs.x - right) - (rect.mins.x + left), right};
    const CanvasColor white(1.0f, 1.0f, 1.0f, 1.0f);
    const CornerColors colors{white, white, white, white};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const ImagePtr& image = _pieces[row][column];
            if (!image) {
                continue;
            }
            int edges = 0;
            if (edgeFlags) {
                // One bit per outer side: left 1, right 2, top 4, bottom 8. The top left corner
                // gets 5, the bottom right one 10 and the centre 0.
                edges |= column == 0 ? 1 : column == 2 ? 2 : 0;
                edges |= row == 0 ? 4 : row == 2 ? 8 : 0;
            }
            const Vec from(columnStart[column], rowStart[row]);
            const Rect destination(from, from + Vec(columnWidth[column], rowHeight[row]));
            canvas.drawImage(destination, colors, edges, image, true, 1);
        }
    }
}

XRect::ImagePtr XRect::piece(unsigned row, unsigned column) const {
    // The indices are unsigned, so a negative argument turns into a large number and is refused
    // here too.
    if (row > 2 || column > 2) {
        return ImagePtr();
    }
    return _pieces[row][column];
}

void XRect::applyDrawParameters() const {
    for (const auto& row : _pieces) {
        for (const ImagePtr& image : row) {
            if (!image) {
                continue;
            }
            const util::SharedPtr<const imaging::ImageTile> tile = image->getTile(0, 0, false);
            if (tile) {
                // The method is const but writes to the tile itself; copies of this object share
                // the piece images and are therefore affected as well.
                const_cast<imaging::ImageTile&>(*tile).setDrawParameters(
                    imaging::DrawParameters(1, 1, 1));
            }
        }
    }
}

}  // namespace lumo::gui
