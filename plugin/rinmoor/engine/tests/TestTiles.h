// Small helpers of the engine tests: planar YCbCr tiles, seeded test scenes and
// comparisons.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "classic/tile/lbTile.h"
#include "classic/tile/lbTileSet.h"

namespace rinmoor_test {

struct TileDeleter {
    void operator()(lbTile* tile) const { lbDestroyTile(tile); }
};
using TilePtr = std::unique_ptr<lbTile, TileDeleter>;

// Returns an empty pointer when creation fails. The defaults give the planar float tile with three
// channels that fill and at expect.
inline TilePtr makeTile(lbRect rect, lbSampleType type = LB_SAMPLE_FLOAT32,
                        lbChannelDetails details = LB_CHANNELS_YCBCR,
                        lbBitmapFormat format = LB_BITMAP_PLANAR) {
    lbTile* tile = nullptr;
    if (lbCreateTile(&rect, type, details, format, &tile) != LB_ERROR_NONE) {
        return nullptr;
    }
    return TilePtr(tile);
}

// Coordinates are those of the image, not relative to the tile's corner. The sample type is not
// checked, so the tile must hold 32-bit floats. A const tile still gives writable samples, since
// const covers the descriptor and not the data.
inline float& at(const lbTile* tile, int channel, int x, int y) {
    return *reinterpret_cast<float*>(lbGetPixelAddress(tile, x, y) +
                                     static_cast<ptrdiff_t>(channel) * tile->channelStride);
}

template <typename F>
void fill(const lbTile* tile, F value) {
    // Rows, then columns, then channels: with a random generator in value, this order decides
    // which draw lands on which sample. Three channels are written regardless of the tile's
    // layout, so it needs at least three.
    for (int y = tile->rect.y; y < tile->rect.y + tile->rect.height; ++y) {
        for (int x = tile->rect.x; x < tile->rect.x + tile->rect.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                at(tile, c, x, y) = value(c, x, y);
            }
        }
    }
}

// The copy has the default planar float layout whatever the source's strides are, but the source
// must itself be float with three channels.
inline TilePtr copyOf(const lbTile* tile) {
    TilePtr copy = makeTile(tile->rect);
    fill(copy.get(), [&](int c, int x, int y) { return at(tile, c, x, y); });
    return copy;
}

inline lbImage imageOf(const lbTile* tile) {
    lbImage image{};
    image.kind = LB_IMAGE_TILE;
    // Copies the descriptor only. The image shares the tile's samples and does not own them, so
    // the tile has to outlive it.
    image.tile = *tile;
    return image;
}

// A clean scene in 8-bit RGB units: flat patches of several colours, a sharp vertical
// edge and a band of fine texture.
inline void cleanScene(int x, int y, int width, int height, float rgb[3]) {
    static const float patches[4][3] = {
        {60, 90, 140}, {190, 170, 80}, {120, 120, 120}, {200, 90, 70}};
    // Gives quadrant 0 to 3 and needs x < width and y < height. In a 100 x 100 scene (60, 20)
    // gives 1 + 2 * 0 = 1.
    int patch = (x * 2 / width) + 2 * (y * 2 / height);
    for (int c = 0; c < 3; ++c) {
        rgb[c] = patches[patch][c];
    }
    if (y > height * 3 / 8 && y < height * 5 / 8 && x > width / 8 && x < width * 3 / 8) {
        // The texture swings by at most 40 and lies in the left half, over patches 0 and 2, so the
        // values stay between 20 and 180 without clipping.
        float t = 40.0f * std::sin(x * 0.9f) * std::sin(y * 0.7f);
        for (int c = 0; c < 3; ++c) {
            rgb[c] += t;
        }
    }
}

inline double psnr(const std::vector<float>& a, const std::vector<float>& b) {
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        double d = a[i] - b[i];
        sum += d * d;
    }
    // b must be at least as long as a. A constant difference of 25.5 gives 20 dB, equal inputs
    // give infinity and empty ones NaN.
    double mse = sum / static_cast<double>(a.size());
    return 10.0 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace rinmoor_test
