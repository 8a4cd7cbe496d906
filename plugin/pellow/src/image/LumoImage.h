#pragma once

#include <cstdint>

// The image records that the application hands to its filter module: planar
// images made of tiles, reached only through the operations table of each
// record. Plane c of pixel (x, y) in a tile lies at
//   data + (y - rect.y) * rowBytes + c * planeBytes + (x - rect.x) * bytesPerSample.

struct lumoRect {
    int32_t x, y, width, height;
};

struct lumoSize {
    int32_t width, height;
};

struct lumoPoint {
    int32_t x, y;
};

// Components in plane order, normally 0 to 1.
struct lumoColor {
    double c[3];
};

// 1 RGB, 2 grey, 3 none this library supports, 4 CMYK, 5 Lab, -1 unrecognised.
typedef int32_t lumoColorMode;
enum : int32_t {
    lumoColorModeRGB = 1,
    lumoColorModeGray = 2,
    lumoColorModeNone = 3,
    lumoColorModeCMYK = 4,
    lumoColorModeLab = 5,
    lumoColorModeUnknown = -1
};

// 1 read, 2 write, 3 read and write.
typedef int32_t lumoAccessMode;
enum : int32_t { lumoAccessRead = 1, lumoAccessWrite = 2, lumoAccessReadWrite = 3 };

struct _lumoTile {
    void* data;          // plane 0 at the tile's top-left, 16-byte aligned
    int32_t planeBytes;  // from one plane to the next
    int32_t rowBytes;    // from one row to the next within a plane
    lumoRect rect;       // the pixels the tile holds, in image coordinates
};

// The tiles covering a locked rectangle, columns x rows of them, row by row.
// Empty: rect (-1, -1, 0, 0), no columns, no rows, no tiles.
struct lumoTileSet {
    lumoRect rect;
    int32_t columns;
    int32_t rows;
    lumoAccessMode accessMode;
    _lumoTile* tiles;
};

struct _lumoImage;

typedef void (*lumoLockTilesProc)(const _lumoImage* image, const lumoRect* rect,
                                  lumoAccessMode mode, lumoTileSet* set);
typedef void (*lumoUnlockTilesProc)(const _lumoImage* image, lumoTileSet* set);
typedef int32_t (*lumoGetTileProc)(_lumoImage* image, int32_t x, int32_t y, _lumoTile* tile);

struct lumoImageProcs {
    lumoLockTilesProc lockTiles;
    lumoUnlockTilesProc unlockTiles;
    lumoGetTileProc getTile;  // filled, called by nobody
    void* reserved1;
    void* reserved2;
};

struct _lumoImage {
    int32_t version;  // always 1
    lumoSize size;
    int32_t channels;
    lumoColorMode colorMode;
    int32_t bitsPerPixel;  // bytes per sample x channels x 8
    lumoImageProcs* procs;
};

// The channel count of a colour mode; 0 for a mode in which no image can be made.
int LumoChannelsOfMode(lumoColorMode mode);

// Bytes per sample of an image, as every consumer derives it.
inline int LumoBytesPerSample(const _lumoImage* image) {
    return image->bitsPerPixel / 8 / image->channels;
}
