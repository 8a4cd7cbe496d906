/* Tile sets: lookup. */
#include "classic/tile/lbTileSet.h"

/* The first of `count` tiles, `step` records apart, whose far edge lies beyond `v`. */
static int findTileEnding(const lbTile* tiles, int count, ptrdiff_t step, int v, int vertical) {
    for (int i = 0; i < count; ++i) {
        const lbRect* r = &tiles[i * step].rect;
        int64_t edge = vertical ? (int64_t)r->y + r->height : (int64_t)r->x + r->width;
        if (edge > v) {
            return i;
        }
    }
    return -1;
}

lbError lbGetTileIndexAt(const lbTileSet* set, int x, int y, int* index) {
    const lbRect* r = &set->rect;
    if (set->columns <= 0 || set->rows <= 0 || !set->tiles || x < r->x || y < r->y ||
        x >= (int64_t)r->x + r->width || y >= (int64_t)r->y + r->height) {
        return LB_ERROR_OUT_OF_RANGE;
    }
    int column = findTileEnding(set->tiles, set->columns, 1, x, 0);
    int row = findTileEnding(set->tiles, set->rows, set->columns, y, 1);
    if (column < 0 || row < 0) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    *index = column + row * set->columns;
    return LB_ERROR_NONE;
}
