// The geometry both recursive blurs share: the working rectangle (the destination grown
// by the border, cut to the source), the written rectangle (its overlap with the
// destination) and the four passes, the backward ones as forward passes over mirrored
// views whose coordinates are negated, so that view position -p shows tile position p.
#ifndef PLUGIN_KESWICK_BLUR_KSWRECURSIONPLAN_H
#define PLUGIN_KESWICK_BLUR_KSWRECURSIONPLAN_H

#include <cstdint>
#include <cstring>

#include "classic/tile/lbTile.h"
#include "plugin/keswick/tile/kswTile.h"

namespace keswick {

// Borders beyond this are refused: the grown rectangle must stay well inside 32 bits.
constexpr int64_t kRecursionMaxBorder = 1 << 28;

struct RecursionPlan {
    lbRect work;
    lbRect written;
};

// False when the working or the written rectangle is empty (nothing to write).
bool lbPlanRecursion(const lbTile* source, const lbTile* destination, int64_t border,
                     RecursionPlan* plan);

enum RecursionView { kUnmirrored, kColumnsReversed, kRowsReversed };

// A view of `tile` with columns (or rows) reversed and coordinates negated.
lbTile lbReversedView(const lbTile* tile, RecursionView kind);

// Runs horizontal(first row, last row, start, first written, last, read, written, view)
// forward from the source into the intermediate tile and backward over its reversed
// view, then vertical(first column, last column, ...) forward in place and backward
// from the intermediate's reversed view into the destination's.
template <typename Horizontal, typename Vertical>
void lbRunRecursionPasses(const RecursionPlan& plan, const lbTile* source, lbTile* intermediate,
                          lbTile* destination, Horizontal horizontal, Vertical vertical) {
    const lbRect& r = plan.work;
    const lbRect& d = plan.written;
    const int rowLast = r.y + r.height - 1;
    horizontal(r.y, rowLast, r.x, d.x, r.x + r.width - 1, source, intermediate, kUnmirrored);
    lbTile columns = lbReversedView(intermediate, kColumnsReversed);
    horizontal(r.y, rowLast, 1 - (r.x + r.width), 1 - (d.x + d.width), -d.x, &columns, &columns,
               kColumnsReversed);
    const int columnLast = d.x + d.width - 1;
    vertical(d.x, columnLast, r.y, d.y, rowLast, intermediate, intermediate, kUnmirrored);
    lbTile rows = lbReversedView(intermediate, kRowsReversed);
    lbTile target = lbReversedView(destination, kRowsReversed);
    vertical(d.x, columnLast, 1 - (r.y + r.height), 1 - (d.y + d.height), -d.y, &rows, &target,
             kRowsReversed);
}

// The whole blur: plans the rectangles (nothing is done when nothing would be written),
// creates the intermediate tile over the working rectangle, cleared, runs the passes and
// destroys it; the code of lbCreateTile when it cannot be had.
template <typename Horizontal, typename Vertical>
lbError lbRunRecursiveBlur(const lbTile* source, lbTile* destination, int64_t border,
                           lbSampleType type, lbChannelDetails channels, lbBitmapFormat layout,
                           Horizontal horizontal, Vertical vertical) {
    RecursionPlan plan;
    if (!lbPlanRecursion(source, destination, border, &plan)) {
        return LB_ERROR_NONE;
    }
    lbTile* intermediate = nullptr;
    const lbError error = keswick::lbCreateTile(&plan.work, type, channels, layout, &intermediate);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    // Lanes that the vector sweeps carry along are then defined as well.
    std::memset(intermediate->data, 0, (size_t)lbGetTileMemSize(intermediate));
    lbRunRecursionPasses(plan, source, intermediate, destination, horizontal, vertical);
    return lbDestroyTile(intermediate);
}

}  // namespace keswick

#endif
