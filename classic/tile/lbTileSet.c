/* Tile sets: creation over existing tiles, lookup, copies and destruction. */
#include "classic/tile/lbTileSet.h"

#include <stdlib.h>
#include <string.h>

#include "classic/tile/lbCopy.h"
#include "classic/tile/lbTileSetInternal.h"

/* Everything but `reserved` is zeroed. The tile array is forgotten, not freed, so its owner must
   hold another pointer to it. */
void lbResetTileSet(lbTileSet* set) {
    int32_t reserved = set->reserved;
    memset(set, 0, sizeof *set);
    set->reserved = reserved;
}

/* The set takes over the tile record itself, not a copy: lbDestroyTileSet later frees it as the
   tile array. The tile must therefore be a heap block of its own and must not be destroyed
   separately. A failed allocation shows only as a null `*set`. */
void lbCreateTileSetFromTile(lbTile* tile, lbTileSet** set) {
    lbTileSet* created = malloc(sizeof *created);
    if (created) {
        created->rect = tile->rect;
        created->sampleType = tile->sampleType;
        created->channelDetails = tile->channelDetails;
        created->flags = (tile->flags & LB_FLAG_ACCESS_MASK) | LB_FLAG_VIEW;
        created->columns = 1;
        created->rows = 1;
        created->reserved = 0;
        created->tiles = tile;
    }
    *set = created;
}

void lbCreateTileSetMirroredVertically(const lbTileSet* set, lbTileSet** mirrored) {
    const int count = lbTileCount(set);
    lbTileSet* created = calloc(1, sizeof *created);
    lbTile* tiles = count > 0 ? calloc((size_t)count, sizeof *tiles) : NULL;
    /* Either allocation may have failed alone; free ignores the null one. */
    if (!created || (count > 0 && !tiles)) {
        free(created);
        free(tiles);
        *mirrored = NULL;
        return;
    }
    *created = *set;
    created->flags = (set->flags & LB_FLAG_ACCESS_MASK) | LB_FLAG_VIEW;
    created->reserved = 0;
    /* Must follow the structure copy, which brought in the source's array; destroying the mirrored
       set would otherwise free that array. */
    created->tiles = tiles;
    /* The count test is needed because a set with a null tile array may still carry positive rows
       and columns. */
    for (int i = 0; count > 0 && i < set->rows; ++i) {
        for (int j = 0; j < set->columns; ++j) {
            /* Grid rows are taken in reverse so that the new array again runs from top to bottom,
               the order findTileEnding depends on. */
            const lbTile* from = &set->tiles[j + (ptrdiff_t)(set->rows - 1 - i) * set->columns];
            lbTile* to = &tiles[(ptrdiff_t)i * set->columns + j];
            lbGetTileMirroredVertically(from, to);
            /* Reflects the tile within the set's rectangle: in a set at y 0 of height 100, a tile
               at y 60 of height 40 moves to 100 - 60 - 40 = 0. */
            to->rect.y = (int32_t)(2 * (int64_t)set->rect.y + set->rect.height - from->rect.y -
                                   from->rect.height);
        }
    }
    *mirrored = created;
}

/* The first of `count` tiles, `step` records apart, whose far edge lies beyond `v`. */
static int findTileEnding(const lbTile* tiles, int count, ptrdiff_t step, int v, int vertical) {
    for (int i = 0; i < count; ++i) {
        const lbRect* r = &tiles[i * step].rect;
        int64_t edge = vertical ? (int64_t)r->y + r->height : (int64_t)r->x + r->width;
        /* Far edges are exclusive: with edges at 64 and 128, position 64 belongs to tile 1. The
           near edge is not tested, so a position in a gap yields the tile after it. */
        if (edge > v) {
            return i;
        }
    }
    return -1;
}

lbError lbGetTileIndexAt(const lbTileSet* set, int x, int y, int* index) {
    const lbRect* r = &set->rect;
    if (lbTileCount(set) == 0 || x < r->x || y < r->y || x >= (int64_t)r->x + r->width ||
        y >= (int64_t)r->y + r->height) {
        return LB_ERROR_OUT_OF_RANGE;
    }
    /* Columns are searched along the first grid row and rows down the first column, so the answer
       holds only if all tiles of a column share their x extent and all tiles of a row their y
       extent. */
    int column = findTileEnding(set->tiles, set->columns, 1, x, 0);
    int row = findTileEnding(set->tiles, set->rows, set->columns, y, 1);
    /* Inside the set's rectangle but beyond its last tile: 513, as opposed to 515 for outside.
       `*index` is not written in either case. */
    if (column < 0 || row < 0) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    *index = column + row * set->columns;
    return LB_ERROR_NONE;
}

/* A set of one tile over `tile`, for copies that treat tiles and sets alike. The tile is
 * only read when it stands for a source. */
static lbTileSet oneTileSet(const lbTile* tile) {
    /* The set points at the caller's tile, so copies into it reach that tile. It lives on the
       stack and must never go to lbDestroyTileSet. */
    lbTileSet set = {tile->rect, tile->sampleType, tile->channelDetails, LB_FLAG_VIEW, 1, 1,
                     0,          (lbTile*)tile};
    return set;
}

lbError lbCopyTileSet2TileSetUsing(lbTileCopy copy, const lbTileSet* source, const lbRect* region,
                                   int offX, int offY, lbTileSet* target) {
    const int sources = lbTileCount(source), targets = lbTileCount(target);
    /* Every source tile is offered to every target tile, so 2 sources and 3 targets make 6 calls.
       The first error ends the walk and earlier copies stay in place; an empty set on either side
       succeeds without a call. */
    for (int t = 0; t < targets; ++t) {
        for (int s = 0; s < sources; ++s) {
            lbError error = copy(&source->tiles[s], region, offX, offY, &target->tiles[t]);
            if (error != LB_ERROR_NONE) {
                return error;
            }
        }
    }
    return LB_ERROR_NONE;
}

lbError lbCopyTileSet2TileUsing(lbTileCopy copy, const lbTileSet* set, const lbRect* region,
                                int offX, int offY, lbTile* tile) {
    lbTileSet target = oneTileSet(tile);
    return lbCopyTileSet2TileSetUsing(copy, set, region, offX, offY, &target);
}

lbError lbCopyTile2TileSetUsing(lbTileCopy copy, const lbTile* tile, const lbRect* region, int offX,
                                int offY, lbTileSet* set) {
    lbTileSet source = oneTileSet(tile);
    return lbCopyTileSet2TileSetUsing(copy, &source, region, offX, offY, set);
}

lbError lbCopyTileSet2TileSet(const lbTileSet* source, const lbRect* region, int offX, int offY,
                              lbTileSet* target) {
    return lbCopyTileSet2TileSetUsing(lbCopyTile2Tile, source, region, offX, offY, target);
}

lbError lbCopyTileSet2Tile(const lbTileSet* set, const lbRect* region, int offX, int offY,
                           lbTile* tile) {
    return lbCopyTileSet2TileUsing(lbCopyTile2Tile, set, region, offX, offY, tile);
}

lbError lbCopyTile2TileSet(const lbTile* tile, const lbRect* region, int offX, int offY,
                           lbTileSet* set) {
    return lbCopyTile2TileSetUsing(lbCopyTile2Tile, tile, region, offX, offY, set);
}

int lbTileCount(const lbTileSet* set) {
    /* A null array counts as no tiles, so callers may index `tiles` whenever the count is above 0. */
    if (!set->tiles || set->columns <= 0 || set->rows <= 0) {
        return 0;
    }
    return set->columns * set->rows;
}

void lbReleaseTileSetData(lbTileSet* set) {
    const int count = lbTileCount(set);
    for (int i = 0; i < count; ++i) {
        /* Each tile's own flags decide whether its samples are freed; the set's flags are not
           consulted. */
        lbReleaseTileData(&set->tiles[i]);
    }
}

lbError lbDestroyTileSet(lbTileSet* set) {
    if (!set) {
        return LB_ERROR_NONE;
    }
    /* Must come before the array is freed, since the tile records in it hold the data pointers and
       release functions. */
    lbReleaseTileSetData(set);
    free(set->tiles);
    set->tiles = NULL;
    free(set);
    return LB_ERROR_NONE;
}
