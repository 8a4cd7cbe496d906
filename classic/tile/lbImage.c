/* Images: one tile or one tile set behind a kind code. */
#include <stdlib.h>
#include <string.h>

#include "classic/tile/lbCopy.h"
#include "classic/tile/lbTileSet.h"
#include "classic/tile/lbTileSetInternal.h"

/* Clears the content that the kind selects and then the kind itself; the image structure stays
   allocated. */
void lbResetImage(lbImage* image) {
    if (image->kind == LB_IMAGE_TILE) {
        /* Only the fields before releaseMemory are zeroed; that member and those after it keep
           their values. Moving members of lbTile across it changes what a reset clears. No pixel
           memory is released on this path. */
        memset(&image->tile, 0, offsetof(lbTile, releaseMemory));
    } else if (image->kind == LB_IMAGE_TILE_SET) {
        lbResetTileSet(&image->tileSet);
    }
    image->kind = 0;
}

lbError lbCreateImage4Tile(const lbTile* tile, lbImage** image) {
    lbImage* created = calloc(1, sizeof *created);
    if (!created) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    created->kind = LB_IMAGE_TILE;
    created->tile = *tile;
    /* The structure copy shares the pixel data with the original tile, which must therefore
       outlive the image. Only the access bits are taken over, and the view flag marks the data as
       borrowed. */
    created->tile.flags = (tile->flags & LB_FLAG_ACCESS_MASK) | LB_FLAG_VIEW;
    *image = created;
    return LB_ERROR_NONE;
}

/* The tile copy is a parameter, so the same choice by image kind serves other copy functions with
   this signature as well as lbCopyTile2Tile. */
lbError lbCopyImage2TileUsing(lbTileCopy copy, const lbImage* image, const lbRect* region, int offX,
                              int offY, lbTile* tile) {
    switch (image->kind) {
        case LB_IMAGE_TILE:
            return copy(&image->tile, region, offX, offY, tile);
        case LB_IMAGE_TILE_SET:
            return lbCopyTileSet2TileUsing(copy, &image->tileSet, region, offX, offY, tile);
        case LB_IMAGE_UNSUPPORTED:
            return LB_ERROR_UNSUPPORTED_IMAGE;
        default:
            return LB_ERROR_INVALID_IMAGE_KIND;
    }
}

lbError lbCopyImage2ImageUsing(lbTileCopy copy, const lbImage* source, const lbRect* region,
                               int offX, int offY, lbImage* target) {
    /* The source is checked before the target, so its error is the one reported when both are
       unusable. After these two tests it can only be a tile or a tile set, which the branches
       below rely on. */
    if (source->kind == LB_IMAGE_UNSUPPORTED) {
        return LB_ERROR_UNSUPPORTED_IMAGE;
    }
    if (source->kind != LB_IMAGE_TILE && source->kind != LB_IMAGE_TILE_SET) {
        return LB_ERROR_INVALID_IMAGE_KIND;
    }
    switch (target->kind) {
        case LB_IMAGE_TILE:
            /* This call tells a tile source from a tile set source itself, so no further test is
               needed here. */
            return lbCopyImage2TileUsing(copy, source, region, offX, offY, &target->tile);
        case LB_IMAGE_TILE_SET:
            if (source->kind == LB_IMAGE_TILE) {
                return lbCopyTile2TileSetUsing(copy, &source->tile, region, offX, offY,
                                               &target->tileSet);
            }
            return lbCopyTileSet2TileSetUsing(copy, &source->tileSet, region, offX, offY,
                                              &target->tileSet);
        /* An unsupported image gives a different error as target than as source, where it is
           LB_ERROR_UNSUPPORTED_IMAGE. */
        case LB_IMAGE_UNSUPPORTED:
            return LB_ERROR_INVALID_PARAMETER;
        default:
            return LB_ERROR_INVALID_IMAGE_KIND;
    }
}

lbError lbCopyImage2Tile(const lbImage* image, const lbRect* region, int offX, int offY,
                         lbTile* tile) {
    return lbCopyImage2TileUsing(lbCopyTile2Tile, image, region, offX, offY, tile);
}

lbError lbCopyImage2Image(const lbImage* source, const lbRect* region, int offX, int offY,
                          lbImage* target) {
    return lbCopyImage2ImageUsing(lbCopyTile2Tile, source, region, offX, offY, target);
}

lbError lbDestroyImage(lbImage* image) {
    if (!image) {
        return LB_ERROR_NONE;
    }
    if (image->kind == LB_IMAGE_TILE) {
        lbReleaseTileData(&image->tile);
    } else if (image->kind == LB_IMAGE_TILE_SET) {
        lbTileSet* set = &image->tileSet;
        /* The set's data is released while its tiles array still exists; the array is freed only
           afterwards. */
        lbReleaseTileSetData(set);
        /* The array is freed only when the set owns its data and is not a view. With both flags
           set, the view flag wins and the array is left alone. */
        if ((set->flags & (LB_FLAG_OWNS_DATA | LB_FLAG_VIEW)) == LB_FLAG_OWNS_DATA) {
            free(set->tiles);
        }
        set->tiles = NULL;
    } else {
        return LB_ERROR_UNSUPPORTED_IMAGE;
    }
    free(image);
    return LB_ERROR_NONE;
}
