// Tiles over memory owned by the test, in any layout, and typed access to their samples.
#ifndef CLASSIC_TILE_TESTS_TESTTILES_H
#define CLASSIC_TILE_TESTS_TESTTILES_H

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "classic/tile/lbTile.h"

namespace lbtest {

// Supplies tests with tile records over buffers in several memory arrangements. A layout describes
// the arrangement, and TestTile turns it into strides, a buffer size and a start address, then
// finds samples through those strides just as a user of the tile would. The dispatch helpers turn
// a run-time sample type into a C++ type, so that one generic lambda can serve all of them.
enum class Storage { Interleaved, Planar, RowInterleaved };

struct Layout {
    std::string name;
    Storage storage;
    int rowPadding;  // spare samples at the end of every row (and between planes)
    bool bottomUp;   // negative row stride
    bool mirrored;   // negative pixel stride
    int viewMargin;  // the tile is a cut-out with this many spare pixels around it
};

// Tests pick entries by index, such as 1 for padded and 5 for mirrored. New layouts belong at the
// end, because reordering would change what those tests cover.
inline std::vector<Layout> allLayouts() {
    return {
        {"packed", Storage::Interleaved, 0, false, false, 0},
        {"padded", Storage::Interleaved, 3, false, false, 0},
        {"planar", Storage::Planar, 0, false, false, 0},
        {"rowInterleaved", Storage::RowInterleaved, 1, false, false, 0},
        {"bottomUp", Storage::Interleaved, 0, true, false, 0},
        {"mirrored", Storage::Interleaved, 0, false, true, 0},
        {"planarView", Storage::Planar, 2, true, false, 2},
    };
}

// Constants like this have internal linkage, so each source file that includes the header builds
// its own copy.
const Layout kPacked = allLayouts()[0];
const Layout kPlanar = allLayouts()[2];

// A tile record over a buffer of its own.
class TestTile {
public:
    TestTile(const lbRect& rect, lbSampleType type, lbChannelDetails details, const Layout& layout,
             unsigned char fill = 0xA5) {
        const int b = lbGetBytesPerSample(type);
        // Details without a channel count get room for one channel, so tiles meant to be refused
        // still have a buffer.
        const int n = details >= 0x10000 ? lbGetChannelCount(details) : 1;
        const int m = layout.viewMargin;
        const int w = rect.width + 2 * m, h = rect.height + 2 * m;
        const int pad = layout.rowPadding * b;
        int c, r, p;
        size_t bytes;
        switch (layout.storage) {
            case Storage::Interleaved:
                // Three byte channels, width 3 and 3 spare samples give a pixel stride of 3 and a
                // row stride of 3 * 3 + 3 = 12.
                c = b, p = n * b, r = w * n * b + pad;
                bytes = static_cast<size_t>(r) * h;
                break;
            case Storage::Planar:
                // The channel stride spans a whole plane plus padding, so the row stride has to be
                // computed first.
                p = b, r = w * b + pad, c = r * h + pad;
                bytes = static_cast<size_t>(c) * n;
                break;
            default:
                // Here a row holds one run per channel, so the channel stride comes first and the
                // row stride is n times it.
                p = b, c = w * b + pad, r = n * c;
                bytes = static_cast<size_t>(r) * h;
                break;
        }
        memory_.assign(bytes, fill);
        unsigned char* origin = memory_.data();
        if (layout.bottomUp) {
            // The origin moves to the last row while r is still positive. Negating first would
            // move it in front of the buffer.
            origin += static_cast<ptrdiff_t>(h - 1) * r;
            r = -r;
        }
        if (layout.mirrored) {
            origin += static_cast<ptrdiff_t>(w - 1) * p;
            p = -p;
        }
        tile_ = lbTile{};
        tile_.rect = rect;
        tile_.sampleType = type;
        tile_.channelDetails = details;
        tile_.flags = 3;
        tile_.channelStride = c;
        tile_.rowStride = r;
        tile_.pixelStride = p;
        // Skips the margin in the direction of the strides, which may be negative, so that data
        // addresses the first pixel of the rectangle itself.
        tile_.data = origin + static_cast<ptrdiff_t>(m) * r + static_cast<ptrdiff_t>(m) * p;
    }

    lbTile* tile() { return &tile_; }
    const lbTile* tile() const { return &tile_; }
    std::vector<unsigned char>& memory() { return memory_; }

    unsigned char* sample(int x, int y, int k) const {
        // Coordinates are absolute, as in the tile's rectangle. The casts widen each product
        // before multiplying and keep negative strides signed.
        return tile_.data + static_cast<ptrdiff_t>(y - tile_.rect.y) * tile_.rowStride +
               static_cast<ptrdiff_t>(x - tile_.rect.x) * tile_.pixelStride +
               static_cast<ptrdiff_t>(k) * tile_.channelStride;
    }
    template <class T>
    T get(int x, int y, int k) const {
        T v;
        // Copying bytes avoids any demand on alignment. T must have the width of the tile's sample
        // type.
        std::memcpy(&v, sample(x, y, k), sizeof v);
        return v;
    }
    template <class T>
    void set(int x, int y, int k, T v) {
        std::memcpy(sample(x, y, k), &v, sizeof v);
    }

private:
    // The tile's data pointer refers to this buffer, so it must not be resized, and a copied
    // TestTile would still address the original's memory.
    std::vector<unsigned char> memory_;
    lbTile tile_;
};

// Calls f(T{}) with the C type of a sample-type code.
template <class F>
void withSampleType(lbSampleType type, F&& f) {
    // f has to compile for all ten types, whichever is chosen. With any other code it is not
    // called at all, so checks inside it do not run.
    switch (type) {
        case 8:
            return f(uint8_t{});
        case 16:
            return f(uint16_t{});
        case 32:
            return f(uint32_t{});
        case 64:
            return f(uint64_t{});
        case 0x10008:
            return f(int8_t{});
        case 0x10010:
            return f(int16_t{});
        case 0x10020:
            return f(int32_t{});
        case 0x10040:
            return f(int64_t{});
        case 0x20020:
            return f(float{});
        case 0x20040:
            return f(double{});
    }
}

// The same for the source types that the copies convert from.
template <class F>
void withSourceType(lbSampleType type, F&& f) {
    withSampleType(type, [&](auto sample) {
        using S = decltype(sample);
        // Filtering at compile time means f is never instantiated for signed or 64-bit integers
        // and need not support them.
        if constexpr (std::is_floating_point_v<S> || std::is_same_v<S, uint8_t> ||
                      std::is_same_v<S, uint16_t> || std::is_same_v<S, uint32_t>) {
            f(sample);
        }
    });
}

// Lists the same codes as the switch in withSampleType, and the two have to be kept in step.
inline const lbSampleType kAllSampleTypes[] = {8,       16,      32,      64,      0x10008,
                                               0x10010, 0x10020, 0x10040, 0x20020, 0x20040};

}  // namespace lbtest

#endif
