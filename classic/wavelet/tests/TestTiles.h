// Tiles for the wavelet tests: the same image in several storage layouts, with
// deterministic contents and a sentinel that shows which samples were written.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "classic/tile/lbTile.h"

namespace wavelet_test {

enum class Layout {
    Packed,    // planar, rows one after the other
    Padded,    // planar with a gap after every row and a start 4 bytes off 16
    Mirrored,  // planar, stored right to left (negative pixel stride)
    Flipped,   // planar, stored bottom-up (negative row stride)
    Interleaved
};

inline const char* name(Layout layout) {
    switch (layout) {
        case Layout::Packed:
            return "packed";
        case Layout::Padded:
            return "padded";
        case Layout::Mirrored:
            return "mirrored";
        case Layout::Flipped:
            return "flipped";
        default:
            return "interleaved";
    }
}

// A tile over its own storage. Copying is not allowed: the record points into it.
class TestTile {
public:
    TestTile(lbRect rect, lbSampleType type, int channels = 1, Layout layout = Layout::Packed)
        : tile_{} {
        const int b = lbGetBytesPerSample(type);
        const int gap = layout == Layout::Padded ? 3 : 0;
        const int row = (rect.width + gap) * b;
        const int plane = row * rect.height;
        storage_.assign(size_t(plane) * channels + 32, 0);
        unsigned char* base = storage_.data();
        base +=
            (16 - reinterpret_cast<uintptr_t>(base) % 16) % 16 + (layout == Layout::Padded ? 4 : 0);
        tile_.rect = rect;
        tile_.sampleType = type;
        tile_.channelDetails = lbChannelDetails(channels) << 16;
        tile_.flags = LB_FLAG_VIEW;
        tile_.channelStride = plane;
        tile_.rowStride = row;
        tile_.pixelStride = b;
        tile_.data = base;
        if (layout == Layout::Mirrored) {
            tile_.pixelStride = -b;
            tile_.data = base + (rect.width - 1) * b;
        } else if (layout == Layout::Flipped) {
            tile_.rowStride = -row;
            tile_.data = base + (rect.height - 1) * row;
        } else if (layout == Layout::Interleaved) {
            tile_.channelStride = b;
            tile_.pixelStride = b * channels;
            tile_.rowStride = b * channels * rect.width;
        }
    }
    TestTile(const TestTile&) = delete;
    TestTile& operator=(const TestTile&) = delete;

    lbTile* get() { return &tile_; }
    const lbTile* get() const { return &tile_; }
    lbTile* operator->() { return &tile_; }

    template <typename T>
    T& at(int x, int y, int c = 0) {
        return *reinterpret_cast<T*>(lbGetPixelAddress(&tile_, x, y) +
                                     ptrdiff_t(c) * tile_.channelStride);
    }

    bool inside(int x, int y) const {
        return x >= tile_.rect.x && y >= tile_.rect.y && x < tile_.rect.x + tile_.rect.width &&
               y < tile_.rect.y + tile_.rect.height;
    }

    int channels() const { return lbGetChannelCount(tile_.channelDetails); }

    // Every sample set by f(x, y, c).
    template <typename T, typename F>
    void fill(F f) {
        for (int c = 0; c < channels(); ++c) {
            for (int y = tile_.rect.y; y < tile_.rect.y + tile_.rect.height; ++y) {
                for (int x = tile_.rect.x; x < tile_.rect.x + tile_.rect.width; ++x) {
                    at<T>(x, y, c) = T(f(x, y, c));
                }
            }
        }
    }

private:
    std::vector<unsigned char> storage_;
    lbTile tile_;
};

// Deterministic values in [-50, 50) with a fractional part.
inline float noise(int x, int y, int c) {
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(c) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h % 100000u) / 1000.0f - 50.0f;
}

template <typename T>
inline bool sameBits(T a, T b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A value that no convolution of the test images produces.
constexpr float kSentinel = 12345.5f;

}  // namespace wavelet_test
