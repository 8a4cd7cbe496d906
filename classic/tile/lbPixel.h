/* The pixel accessor: a small record kept on the stack that resolves a tile's
 * strides and the byte offsets of its colour roles and channel positions once, so
 * that every sample access afterwards is one load or store at a fixed offset from
 * the current pixel. Bound to no tile it stands for one constant value. */
#ifndef CLASSIC_TILE_LBPIXEL_H
#define CLASSIC_TILE_LBPIXEL_H

#include <string.h>

#include "classic/tile/lbTile.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _lbPixel {
    const lbTileSet* tileSet; /* null when bound to one tile */
    int32_t x;
    int32_t y;
    lbRect rect;
    int32_t xLast;
    int32_t yLast;
    int32_t channelStride;
    int32_t pixelStride;
    int32_t rowStride;
    int32_t redOffset;
    int32_t greenOffset;
    int32_t blueOffset;
    int32_t alphaOffset;
    int32_t channel1Offset;
    int32_t channel2Offset;
    int32_t channel3Offset;
    int32_t channel4Offset;
    unsigned char fallback[8];
    unsigned char* data;
    unsigned char* current;
} lbPixel;

/* 50 for channel details the accessor does not know; position, rectangle, strides
 * and pointers are set all the same, the offsets are not written. */
lbError lbPixelInitByTile(lbPixel* pixel, const lbTile* tile);
/* Binds to the set's first tile; 515 for a set without tiles. */
lbError lbPixelInitByTileSet(lbPixel* pixel, const lbTileSet* tileSet);
/* Kind 1 binds to the image's tile, kind 2 to its tile set; other kinds change nothing. */
lbError lbPixelInit(lbPixel* pixel, const lbImage* image);
/* Without a tile the accessor reads `value`, converted to `sampleType`, everywhere;
 * 49 for a sample type the library does not know (the constant is then 0). */
lbError lbPixelInitByTileWithFallback(lbPixel* pixel, const lbTile* tile, lbSampleType sampleType,
                                      double value);
/* Moves to (x, y), re-binding to the tile of a tile set that holds it; a position
 * outside the bound tile addresses the nearest edge pixel. */
void lbPixelMoveTo(lbPixel* pixel, int x, int y);

/* Getters and setters per role and sample type, e.g. lbPixelGetRed_u8, lbPixelSetChannel2_f32.
 * They test nothing: the caller picks the type that matches the bound tile. */
#define LB_PIXEL_ROLE_ACCESS(Role, field, T, suffix)                          \
    static inline T lbPixelGet##Role##_##suffix(const lbPixel* pixel) {       \
        T value;                                                              \
        memcpy(&value, pixel->current + pixel->field, sizeof value);          \
        return value;                                                         \
    }                                                                         \
    static inline void lbPixelSet##Role##_##suffix(lbPixel* pixel, T value) { \
        memcpy(pixel->current + pixel->field, &value, sizeof value);          \
    }

#define LB_PIXEL_ACCESS(T, suffix)                            \
    LB_PIXEL_ROLE_ACCESS(Red, redOffset, T, suffix)           \
    LB_PIXEL_ROLE_ACCESS(Green, greenOffset, T, suffix)       \
    LB_PIXEL_ROLE_ACCESS(Blue, blueOffset, T, suffix)         \
    LB_PIXEL_ROLE_ACCESS(Alpha, alphaOffset, T, suffix)       \
    LB_PIXEL_ROLE_ACCESS(Channel1, channel1Offset, T, suffix) \
    LB_PIXEL_ROLE_ACCESS(Channel2, channel2Offset, T, suffix) \
    LB_PIXEL_ROLE_ACCESS(Channel3, channel3Offset, T, suffix) \
    LB_PIXEL_ROLE_ACCESS(Channel4, channel4Offset, T, suffix)

LB_PIXEL_ACCESS(unsigned char, u8)
LB_PIXEL_ACCESS(unsigned short, u16)
LB_PIXEL_ACCESS(unsigned int, u32)
LB_PIXEL_ACCESS(signed char, s8)
LB_PIXEL_ACCESS(short, s16)
LB_PIXEL_ACCESS(int, s32)
LB_PIXEL_ACCESS(float, f32)
LB_PIXEL_ACCESS(double, f64)

#undef LB_PIXEL_ACCESS
#undef LB_PIXEL_ROLE_ACCESS

#ifdef __cplusplus
}
#endif

#endif
