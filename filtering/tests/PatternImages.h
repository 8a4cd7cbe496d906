#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "imaging/ImageSource.h"
#include "imaging/ImageTile.h"
#include "imaging/tests/TileInvariance.h"

namespace lumo {
namespace filtering {
namespace kindtests {

using imaging::ImageTile;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;

// The RGB16 sample c at image pixel (x, y) of the input pattern: irregular, below 60000.
inline uint16_t patternAt(int x, int y, int c) {
    const uint32_t h =
        uint32_t(x) * 2654435761u ^ (uint32_t(y) * 40503u + 0x9E37u * uint32_t(c + 1));
    return static_cast<uint16_t>((h >> 7) % 60000u);
}

// An RGB16 image as rows of samples, pixel (x, y) channel c at (y * width + x) * 3 + c.
struct Rgb16Image {
    Vec2i size;
    std::vector<uint16_t> samples;

    explicit Rgb16Image(const Vec2i& s) : size(s), samples(size_t(s.x) * s.y * 3, 0) {}
    uint16_t& at(int x, int y, int c) { return samples[(size_t(y) * size.x + x) * 3 + c]; }
    uint16_t at(int x, int y, int c) const { return samples[(size_t(y) * size.x + x) * 3 + c]; }
};

// Empty when both images hold the same samples, otherwise where they first differ.
inline std::string firstDifference(const Rgb16Image& actual, const Rgb16Image& expected) {
    if (actual.size != expected.size) {
        return "sizes differ";
    }
    for (int y = 0; y < expected.size.y; ++y) {
        for (int x = 0; x < expected.size.x; ++x) {
            for (int c = 0; c < 3; ++c) {
                if (actual.at(x, y, c) != expected.at(x, y, c)) {
                    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") channel " +
                           std::to_string(c) + ": " + std::to_string(actual.at(x, y, c)) +
                           " instead of " + std::to_string(expected.at(x, y, c));
                }
            }
        }
    }
    return std::string();
}

inline Rgb16Image patternImage(const Vec2i& size) {
    Rgb16Image image(size);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            for (int c = 0; c < 3; ++c) {
                image.at(x, y, c) = patternAt(x, y, c);
            }
        }
    }
    return image;
}

// A leaf source of the pattern in RGB16 tiles of the given size; counts its tile computations.
class PatternSource : public imaging::ImageSource {
public:
    static SharedPtr<PatternSource> create(const Vec2i& size, const Vec2i& tileSize) {
        return (new PatternSource(size, tileSize))->selfRef().static_cast_to<PatternSource>();
    }

    imaging::TileLayout tileLayout() const override {
        return imaging::TileLayout(size(), _tileSize, Vec2i(0, 0), size());
    }

    SharedPtr<const ImageTile> storedTile(int column, int row) override {
        computations.fetch_add(1);
        const Recti rect = tileRect(column, row);
        auto data = imaging::ImageData<uint16_t, 3>::create(rect.width(), rect.height());
        for (int y = 0; y < rect.height(); ++y) {
            for (int x = 0; x < rect.width(); ++x) {
                for (int c = 0; c < 3; ++c) {
                    data->pixel(x, y)[c] = patternAt(rect.mins.x + x, rect.mins.y + y, c);
                }
            }
        }
        const SharedPtr<ImageTile> tile =
            ImageTile::create(rect.size(), imaging::PfRGB16, drawParameters());
        tile->setDataRGB16(data);
        return tile;
    }

    // A new tiling of the same pixels; everything computed before is stale.
    void setTileSize(const Vec2i& tileSize) {
        _tileSize = tileSize;
        invalidate();
    }

    std::atomic<int> computations{0};

private:
    PatternSource(const Vec2i& size, const Vec2i& tileSize)
        : ImageSource(size, imaging::PfRGB16), _tileSize(tileSize) {}

    Vec2i _tileSize;
};

// The whole image of `source`, read through one synchronous request of every tile.
inline Rgb16Image render(imaging::ImageSource& source) {
    imaging::TileCoordinateSet all;
    source.tileLayout().allTiles(all);
    imaging::TileArray tiles;
    source.getTiles(tiles, all, false, nullptr, imaging::HandleCallback());
    Rgb16Image image(source.size());
    for (const Vec2i& pos : all) {
        const SharedPtr<const ImageTile> tile = tiles(pos.x, pos.y);
        if (!tile) {
            continue;
        }
        const Recti rect = source.tileRect(pos.x, pos.y);
        const auto data = tile->getDataRGB16();
        for (int y = 0; y < rect.height(); ++y) {
            const uint16_t* row = data->line(y);
            std::copy(
                row, row + 3 * rect.width(),
                image.samples.begin() + (size_t(rect.mins.y + y) * image.size.x + rect.mins.x) * 3);
        }
    }
    return image;
}

using lumo::testkit::usePool;

// Reflection about the image edges as the mirrored assembly and the pixel iterators read it.
inline int mirrored(int v, int extent) {
    while (v < 0 || v >= extent) {
        v = v < 0 ? -v - 1 : 2 * extent - v - 1;
    }
    return v;
}

}  // namespace kindtests
}  // namespace filtering
}  // namespace lumo
