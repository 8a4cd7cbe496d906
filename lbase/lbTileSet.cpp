/*
 * Builds grids of tiles kept row by row in one array, with tile (i, j) at i + j * columns, and
 * locks, searches and checks them in that order. Both creators go through newSet and then fillSet,
 * which learns the extents from two small functions and makes each tile with the process-wide
 * allocator. A created set owns the array and the memory of its tiles, whose records are released
 * in place and never deleted singly. The image functions wrap a copied tile record.
 */
#include <cstddef>
#include <new>

#include "lbase/lbTile.h"

namespace {

// Allocates the record and its array before any tile exists. The tile records start zeroed, which
// lets lbDestroyTileSet run on a set that is only partly filled.
lbTileSet* newSet(const lbRect& rect, lbSampleType sampleType, lbChannelDetails details,
                  int32_t columns, int32_t rows, int32_t kind) {
    lbTileSet* set = new (std::nothrow) lbTileSet;
    if (!set) {
        return nullptr;
    }
    lbResetTileSet(set);
    set->tiles = lbAllocTileArray(int64_t(columns) * rows);
    if (!set->tiles) {
        delete set;
        return nullptr;
    }
    set->rect = rect;
    set->sampleType = sampleType;
    set->channelDetails = details;
    set->columns = columns;
    set->rows = rows;
    set->kind = kind;
    return set;
}

// Creates every tile of a set from its column and row extents; a failure destroys the set.
template <typename Width, typename Height>
lbError fillSet(lbTileSet* set, lbBitmapFormat format, uint64_t rowAlignment, Width width,
                Height height, lbTileSet** out) {
    // Positions run in 64 bits because the step past the last tile may leave the 32-bit range:
    // from x = 2147483600, two tiles 32 wide end at 2147483664, above INT32_MAX.
    int64_t y = set->rect.y;
    for (int32_t j = 0; j < set->rows; ++j) {
        int64_t x = set->rect.x;
        for (int32_t i = 0; i < set->columns; ++i) {
            const lbRect rect = {int32_t(x), int32_t(y), width(i), height(j)};
            lbTile* tile = nullptr;
            const lbError rc = lbCreateTile(&rect, set->sampleType, set->channelDetails, format,
                                            &tile, rowAlignment);
            if (rc != LB_ERROR_NONE) {
                // Tiles not yet created still have a null release, so only the finished ones give
                // memory back.
                lbDestroyTileSet(set);
                return rc;
            }
            // The copy carries the memory handle into the array, so only the temporary record is
            // deleted. lbDestroyTile here would release memory that the array's record still
            // refers to.
            set->tiles[i + int64_t(j) * set->columns] = *tile;
            delete tile;
            x += width(i);
        }
        y += height(j);
    }
    *out = set;
    return LB_ERROR_NONE;
}

bool sameGrid(const lbTile& a, const lbTile& b) {
    return a.rect.width == b.rect.width && a.rect.height == b.rect.height;
}

}  // namespace

lbTile* lbAllocTileArray(int64_t count) {
    if (count <= 0) {
        return nullptr;
    }
    // The trailing () zeroes the records; without it their release pointers would be
    // indeterminate.
    return new (std::nothrow) lbTile[std::size_t(count)]();
}

void lbFreeTileArray(lbTile* tiles) {
    delete[] tiles;
}

lbError lbCreateTileSet(const lbRect* rect, lbSampleType sampleType, lbChannelDetails details,
                        lbBitmapFormat format, int32_t tileWidth, int32_t tileHeight,
                        lbTileSet** set, uint64_t rowAlignment) {
    if (!rect || !set) {
        return LB_ERROR_NULL_ARGUMENT;
    }
    if (tileWidth <= 0 || tileHeight <= 0 || rect->width <= 0 || rect->height <= 0) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    // Rounds up, so a partial tile gets its own column: width 100 with tiles 32 wide gives 131 /
    // 32 = 4 columns, the last 100 - 96 = 4 wide. The sum is taken in 64 bits because it can
    // exceed 32 when both terms are large.
    const int32_t columns = int32_t((int64_t(rect->width) + tileWidth - 1) / tileWidth);
    const int32_t rows = int32_t((int64_t(rect->height) + tileHeight - 1) / tileHeight);
    lbTileSet* created = newSet(*rect, sampleType, details, columns, rows, LB_TILESET_REGULAR);
    if (!created) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    const int32_t lastWidth = rect->width - tileWidth * (columns - 1);
    const int32_t lastHeight = rect->height - tileHeight * (rows - 1);
    return fillSet(
        created, format, rowAlignment,
        [&](int32_t i) { return i == columns - 1 ? lastWidth : tileWidth; },
        [&](int32_t j) { return j == rows - 1 ? lastHeight : tileHeight; }, set);
}

lbError lbCreateTileSetWithSizes(const lbRect* rect, lbSampleType sampleType,
                                 lbChannelDetails details, lbBitmapFormat format,
                                 const int32_t* columnWidths, int32_t columns,
                                 const int32_t* rowHeights, int32_t rows, lbTileSet** set,
                                 uint64_t rowAlignment) {
    if (!rect || !set || !columnWidths || !rowHeights) {
        return LB_ERROR_NULL_ARGUMENT;
    }
    if (columns <= 0 || rows <= 0) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    lbTileSet* created = newSet(*rect, sampleType, details, columns, rows, LB_TILESET_IRREGULAR);
    if (!created) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    // A width or height of 0 or less is refused by lbCreateTile inside fillSet, which then
    // destroys the tiles made so far.
    return fillSet(
        created, format, rowAlignment, [&](int32_t i) { return columnWidths[i]; },
        [&](int32_t j) { return rowHeights[j]; }, set);
}

// Goes on after a failed release so that the remaining tiles and the array are still freed, and
// reports the first error. The set is gone whatever the result.
lbError lbDestroyTileSet(lbTileSet* set) {
    if (!set) {
        return LB_ERROR_NONE;
    }
    lbError first = LB_ERROR_NONE;
    const int64_t count = lbGetTileCount(*set);
    for (int64_t i = 0; i < count; ++i) {
        const lbError rc = lbReleaseTile(&set->tiles[i]);
        first = first != LB_ERROR_NONE ? first : rc;
    }
    lbFreeTileArray(set->tiles);
    delete set;
    return first;
}

// Copies the record, not the memory: the image and the source tile then share one handle.
// lbDestroyImage releases it, so the source record must not release it as well.
lbError lbCreateImage4Tile(const lbTile* tile, lbImage** image) {
    if (!tile || !image) {
        return LB_ERROR_NULL_ARGUMENT;
    }
    lbImage* created = new (std::nothrow) lbImage;
    if (!created) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    created->kind = LB_IMAGE_TILE;
    created->tile = *tile;
    *image = created;
    return LB_ERROR_NONE;
}

lbError lbDestroyImage(lbImage* image) {
    if (!image) {
        return LB_ERROR_NONE;
    }
    lbError rc = LB_ERROR_NONE;
    if (image->kind == LB_IMAGE_TILE) {
        rc = lbReleaseTile(&image->tile);
    } else if (image->kind == LB_IMAGE_TILESET) {
        lbFreeTileArray(image->tileSet.tiles);
    } else {
        return LB_ERROR_INVALID_IMAGE_KIND;
    }
    delete image;
    return rc;
}

// All or nothing: when a tile fails, those locked before it are unlocked again and the error of
// the failing tile is returned.
lbError lbLockTileSet(lbTileSet* set, int32_t mode) {
    const int64_t count = lbGetTileCount(*set);
    for (int64_t i = 0; i < count; ++i) {
        const lbError rc = lbLockTile(&set->tiles[i], mode);
        if (rc != LB_ERROR_NONE) {
            for (int64_t k = 0; k < i; ++k) {
                lbUnlockTile(&set->tiles[k]);
            }
            return rc;
        }
    }
    return LB_ERROR_NONE;
}

// Tries every tile even after a failure and returns the first error.
lbError lbUnlockTileSet(lbTileSet* set) {
    lbError first = LB_ERROR_NONE;
    const int64_t count = lbGetTileCount(*set);
    for (int64_t i = 0; i < count; ++i) {
        const lbError rc = lbUnlockTile(&set->tiles[i]);
        first = first != LB_ERROR_NONE ? first : rc;
    }
    return first;
}

// Takes x and y in the coordinates of the set's rectangle, not relative to its corner. A regular
// set needs one division, since only its last column and row may differ in size: with the set at x
// = 10 and tiles 64 wide, x = 140 gives 130 / 64 = column 2. Other kinds are scanned. A point
// outside gives LB_ERROR_EMPTY_REGION, and the index is written only on success.
lbError lbGetTileIndexAt(const lbTileSet* set, int32_t x, int32_t y, int32_t* index) {
    const lbRect& r = set->rect;
    if (x < r.x || y < r.y || int64_t(x) >= int64_t(r.x) + r.width ||
        int64_t(y) >= int64_t(r.y) + r.height) {
        return LB_ERROR_EMPTY_REGION;
    }
    if (set->kind == LB_TILESET_REGULAR) {
        const lbTile& first = set->tiles[0];
        if (first.rect.width <= 0 || first.rect.height <= 0) {
            return LB_ERROR_INVALID_ARGUMENT;
        }
        *index = (x - r.x) / first.rect.width + set->columns * ((y - r.y) / first.rect.height);
        return LB_ERROR_NONE;
    }
    if (set->kind != LB_TILESET_IRREGULAR && set->kind != LB_TILESET_REGULAR_INNER) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    if (set->rows <= 0 || set->columns <= 0) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    int32_t column = 0;
    // Reads the right edges of the top row only, and the row search below reads the first column
    // only. This relies on the shared column widths and row heights that lbCheckTileSet tests.
    while (column < set->columns &&
           int64_t(x) >= int64_t(set->tiles[column].rect.x) + set->tiles[column].rect.width) {
        ++column;
    }
    int32_t row = 0;
    while (row < set->rows) {
        const lbRect& t = set->tiles[int64_t(row) * set->columns].rect;
        if (int64_t(y) < int64_t(t.y) + t.height) {
            break;
        }
        ++row;
    }
    // The rectangle of the set contains the point, but its tiles end before it.
    if (column == set->columns || row == set->rows) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    *index = column + row * set->columns;
    return LB_ERROR_NONE;
}

lbError lbCheckTileSet(const lbTileSet* set) {
    const int32_t columns = set->columns;
    const int32_t rows = set->rows;
    if (columns <= 0 || rows <= 0 || !set->tiles) {
        return LB_ERROR_INCONSISTENT_TILESET;
    }
    const int64_t count = int64_t(columns) * rows;
    for (int64_t i = 0; i < count; ++i) {
        if (set->tiles[i].sampleType != set->sampleType) {
            return LB_ERROR_SAMPLE_TYPE_MISMATCH;
        }
        if (set->tiles[i].channelDetails != set->channelDetails) {
            return LB_ERROR_CHANNEL_MISMATCH;
        }
    }
    auto at = [&](int32_t i, int32_t j) -> const lbRect& {
        return set->tiles[i + int64_t(j) * columns].rect;
    };
    // Comparing each tile with the first of its row and of its column makes extents common to the
    // grid; the neighbour tests then rule out gaps and overlaps. Edges are added in 64 bits so
    // that a sum past INT32_MAX cannot wrap into a match.
    for (int32_t j = 0; j < rows; ++j) {
        for (int32_t i = 0; i < columns; ++i) {
            const lbRect& t = at(i, j);
            const lbRect& rowFirst = at(0, j);
            const lbRect& columnFirst = at(i, 0);
            if (t.y != rowFirst.y || t.height != rowFirst.height || t.x != columnFirst.x ||
                t.width != columnFirst.width) {
                return LB_ERROR_INCONSISTENT_TILESET;
            }
            if (i > 0 && int64_t(at(i - 1, j).x) + at(i - 1, j).width != t.x) {
                return LB_ERROR_INCONSISTENT_TILESET;
            }
            if (j > 0 && int64_t(at(i, j - 1).y) + at(i, j - 1).height != t.y) {
                return LB_ERROR_INCONSISTENT_TILESET;
            }
        }
    }
    if (set->kind == LB_TILESET_UNSPECIFIED) {
        return LB_ERROR_INCONSISTENT_TILESET;
    }
    if (set->kind != LB_TILESET_REGULAR && set->kind != LB_TILESET_REGULAR_INNER) {
        return LB_ERROR_NONE;
    }
    // The stricter reading: every inner tile has the width and the height of the first one.
    const int32_t s = set->kind == LB_TILESET_REGULAR ? 0 : 1;
    // The last row and column are exempt, and with s = 1 the first ones too, the reference then
    // being tile (1, 1). With at least three rows of equal height, column widths 10, 32, 32, 5
    // pass as LB_TILESET_REGULAR_INNER but fail as LB_TILESET_REGULAR, where 32 is compared with
    // 10.
    for (int32_t j = s; j <= rows - 2; ++j) {
        for (int32_t i = s; i <= columns - 2; ++i) {
            if (!sameGrid(set->tiles[i + int64_t(j) * columns],
                          set->tiles[s + int64_t(s) * columns])) {
                return LB_ERROR_INCONSISTENT_TILESET;
            }
        }
    }
    return LB_ERROR_NONE;
}
