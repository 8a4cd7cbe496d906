// Small tiles for the blur tests: layouts, sample access by storage channel, and
// deterministic fills.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "classic/tile/lbTile.h"
#include "classic/wavelet/lwave_implementation.h"

namespace blurtest {

struct TileDeleter {
    // Tiles from lbCreateTile go back through lbDestroyTile when their TilePtr ends. Views such as
    // those of mirroredView are plain lbTile values and don't come here.
    void operator()(lbTile* t) const { lbDestroyTile(t); }
};
using TilePtr = std::unique_ptr<lbTile, TileDeleter>;

// Null means the tile could not be created. Otherwise the caller owns the tile and its pixels.
inline TilePtr makeTile(lbRect rect, lbSampleType type, lbChannelDetails layout,
                        lbBitmapFormat format) {
    lbTile* t = nullptr;
    if (lbCreateTile(&rect, type, layout, format, &t) != LB_ERROR_NONE) {
        return nullptr;
    }
    // Clears the whole block and not just the samples, so bytes between rows start out the same in
    // every run too.
    std::memset(t->data, 0, (size_t)lbGetTileMemSize(t));
    return TilePtr(t);
}

// Coordinates are absolute, in the tile's own rect, and `channel` counts in storage order, so
// channel 0 of a BGR tile is its first stored sample. The signed cast keeps negative strides
// right: channel 3 at a stride of -4 lies 12 bytes before the pixel address.
inline unsigned char* sampleAddress(const lbTile* t, int x, int y, int channel) {
    return lbGetPixelAddress(t, x, y) + (ptrdiff_t)channel * t->channelStride;
}

// Each type handled here fits a double exactly, so comparing two results with EQ compares the
// stored samples themselves. Types without a case of their own are read as 8-byte doubles, so a
// 32-bit integer tile must not be passed here.
inline double getSample(const lbTile* t, int x, int y, int channel) {
    const unsigned char* p = sampleAddress(t, x, y, channel);
    switch (t->sampleType) {
        case LB_SAMPLE_UINT8:
            return *p;
        case LB_SAMPLE_UINT16: {
            uint16_t v;
            std::memcpy(&v, p, 2);
            return v;
        }
        case LB_SAMPLE_INT16: {
            int16_t v;
            std::memcpy(&v, p, 2);
            return v;
        }
        case LB_SAMPLE_FLOAT32: {
            float v;
            std::memcpy(&v, p, 4);
            return v;
        }
        default: {
            double v;
            std::memcpy(&v, p, 8);
            return v;
        }
    }
}

// Integer casts drop the fraction (254.9 is stored as 254), and the value must lie within the
// type's range.
inline void setSample(lbTile* t, int x, int y, int channel, double value) {
    unsigned char* p = sampleAddress(t, x, y, channel);
    switch (t->sampleType) {
        case LB_SAMPLE_UINT8:
            *p = (unsigned char)value;
            break;
        case LB_SAMPLE_UINT16: {
            uint16_t v = (uint16_t)value;
            std::memcpy(p, &v, 2);
            break;
        }
        case LB_SAMPLE_INT16: {
            int16_t v = (int16_t)value;
            std::memcpy(p, &v, 2);
            break;
        }
        case LB_SAMPLE_FLOAT32: {
            float v = (float)value;
            std::memcpy(p, &v, 4);
            break;
        }
        default:
            std::memcpy(p, &value, 8);
            break;
    }
}

inline int channelsOf(const lbTile* t) {
    return lbGetChannelCount(t->channelDetails);
}

// A deterministic pattern in [0, maximum]: noise over a ramp, with a bright block.
inline void fillPattern(lbTile* t, double maximum, uint32_t seed = 1) {
    // One state runs through all samples in row order, so the noise depends on the rect. Two tiles
    // with different rects don't get equal samples where they overlap; copy from one tile when
    // they must.
    uint32_t state = seed * 2654435761u + 12345u;
    for (int y = t->rect.y; y < t->rect.y + t->rect.height; ++y) {
        for (int x = t->rect.x; x < t->rect.x + t->rect.width; ++x) {
            for (int c = 0; c < channelsOf(t); ++c) {
                state = state * 1664525u + 1013904223u;
                // Dropping 8 bits leaves 24, so the noise lies in [0, 1).
                double noise = (state >> 8) / double(1 << 24);
                // The second modulo keeps the ramp positive for negative coordinates: x = -4, y =
                // 0, c = 0 gives -28, then 36, then 36 / 64 * 0.5 = 0.28125.
                double v = (((x * 7 + y * 3 + c * 11) % 64 + 64) % 64) / 64.0 * 0.5 + noise * 0.5;
                if ((x / 5 + y / 7) % 3 == 0) {
                    v = 1.0;
                }
                double s = v * maximum;
                if (t->sampleType == LB_SAMPLE_UINT8 || t->sampleType == LB_SAMPLE_UINT16) {
                    s = std::floor(s);
                }
                setSample(t, x, y, c, s);
            }
        }
    }
}

inline void fillConstant(lbTile* t, double value) {
    for (int y = t->rect.y; y < t->rect.y + t->rect.height; ++y) {
        for (int x = t->rect.x; x < t->rect.x + t->rect.width; ++x) {
            for (int c = 0; c < channelsOf(t); ++c) {
                setSample(t, x, y, c, value);
            }
        }
    }
}

// A view of `t` whose columns (horizontal) or rows run backwards, with negated
// coordinates, as the blur makes them.
inline lbTile mirroredView(const lbTile* t, bool horizontally) {
    // The view borrows the pixels of `t`, which must outlive it.
    lbTile v = *t;
    v.flags = LB_FLAG_VIEW;
    v.releaseMemory = nullptr;
    if (horizontally) {
        // For x = 0 and width 21 the view covers -20 to 0: its first column is column 20 of `t`,
        // and column x of `t` is column -x of the view.
        v.data = lbGetPixelAddress(t, t->rect.x + t->rect.width - 1, t->rect.y);
        v.pixelStride = -t->pixelStride;
        v.rect.x = 1 - t->rect.x - t->rect.width;
    } else {
        v.data = lbGetPixelAddress(t, t->rect.x, t->rect.y + t->rect.height - 1);
        v.rowStride = -t->rowStride;
        v.rect.y = 1 - t->rect.y - t->rect.height;
    }
    return v;
}

// Tile memory from malloc, refused while `failing` is set.
struct TestAllocator {
    // One flag for the whole process: clear it before the next tile is needed.
    static inline bool failing = false;
    static void* allocate(uint64_t size, void*) { return failing ? nullptr : std::malloc(size); }
    static void release(void* data) { std::free(data); }
    static void install() {
        static const lbTileAllocator allocator = {allocate, release};
        lbSetTileAllocator(&allocator, nullptr);
    }
};

// Sets the implementation selector for a scope, then restores the SSE2 forms.
class SelectorGuard {
public:
    explicit SelectorGuard(int value) { lumo_SetImplementationSelector(value); }
    // It doesn't return to the value found on entry, so an inner guard would end an outer one's
    // choice early.
    ~SelectorGuard() { lumo_SetImplementationSelector(lwave_SelectorSSE2); }
};

}  // namespace blurtest
