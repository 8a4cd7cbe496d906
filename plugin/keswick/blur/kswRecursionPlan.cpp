#include "plugin/keswick/blur/kswRecursionPlan.h"

#include <cstring>

#include "plugin/keswick/tile/kswTile.h"

namespace keswick {
namespace {

struct Span {
    int64_t first, end;
};

Span cut(Span a, int64_t first, int64_t size) {
    const int64_t end = first + size;
    return {a.first > first ? a.first : first, a.end < end ? a.end : end};
}

}  // namespace

bool lbPlanRecursion(const lbTile* source, const lbTile* destination, int64_t border,
                     RecursionPlan* plan) {
    const lbRect& s = source->rect;
    const lbRect& t = destination->rect;
    Span columns = cut({(int64_t)t.x - border, (int64_t)t.x + t.width + border}, s.x, s.width);
    Span rows = cut({(int64_t)t.y - border, (int64_t)t.y + t.height + border}, s.y, s.height);
    if (columns.end <= columns.first || rows.end <= rows.first) {
        return false;
    }
    plan->work = {(int32_t)columns.first, (int32_t)rows.first,
                  (int32_t)(columns.end - columns.first), (int32_t)(rows.end - rows.first)};
    columns = cut(columns, t.x, t.width);
    rows = cut(rows, t.y, t.height);
    if (columns.end <= columns.first || rows.end <= rows.first) {
        return false;
    }
    plan->written = {(int32_t)columns.first, (int32_t)rows.first,
                     (int32_t)(columns.end - columns.first), (int32_t)(rows.end - rows.first)};
    return true;
}

lbTile lbReversedView(const lbTile* tile, RecursionView kind) {
    lbTile view;
    std::memset(&view, 0, sizeof view);
    if (kind == kColumnsReversed) {
        lbGetTileMirroredAboutXAxis(tile, &view);
        view.rect.x = (int32_t)(1 - (int64_t)tile->rect.x - tile->rect.width);
    } else if (kind == kRowsReversed) {
        lbGetTileMirroredAboutYAxis(tile, &view);
        view.rect.y = (int32_t)(1 - (int64_t)tile->rect.y - tile->rect.height);
    } else {
        view = *tile;
    }
    return view;
}

}  // namespace keswick
