/*
 * Supplies what a test of scaled images needs: known samples served in tiles, a way to read tiles
 * back, and a scaled reference worked out without the code under test. A flat image goes into
 * FlatSource and imageOf wraps the source; render requests the tiles of a source and joins them
 * into a flat image again. referenceScaled builds the expected picture tile by tile, and
 * firstDifference compares the two. The templates fix the sample type and channel count, so both
 * sides of a comparison must agree on them.
 */
#pragma once

#include <atomic>
#include <cstdint>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "filtering/ScaledImageSource.h"
#include "imaging/Image.h"
#include "imaging/ImageSource.h"
#include "imaging/RawImageStorage.h"
#include "imaging/tests/ScalingReference.h"
#include "imaging/tests/TileInvariance.h"

namespace lumo {
namespace filtering {
namespace testing {

using lumo::imaging::RawPixelFormat;
using lumo::imaging::reference::Flat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;

template <RawPixelFormat PF>
using SampleT = lumo::imaging::SampleOf<PF>;
template <RawPixelFormat PF>
constexpr int kChannels = static_cast<int>(lumo::imaging::PixelFormatTraits<PF>::channels);
template <RawPixelFormat PF>
using FlatOf = Flat<SampleT<PF>, kChannels<PF>>;

using lumo::testkit::usePool;

// A leaf source that serves a fixed image in CPU tiles of `tileSize`, computed by its jobs.
template <RawPixelFormat PF>
class FlatSource : public lumo::imaging::ImageSource {
public:
    // The constructor is private, so a source is reached through the shared pointer from
    // selfRef(), cast back to the concrete type here. `format` is what the source reports and
    // makes its tiles with, while storedTile still addresses samples as PF, so a format other than
    // PF needs the same sample layout.
    static SharedPtr<FlatSource> create(const FlatOf<PF>& image, const Vec2i& tileSize,
                                        RawPixelFormat format = PF) {
        return (new FlatSource(image, tileSize, format))
            ->selfRef()
            .template static_cast_to<FlatSource>();
    }

    lumo::imaging::TileLayout tileLayout() const override {
        return lumo::imaging::TileLayout(size(), _tileSize, Vec2i(0, 0), size());
    }

    // Builds a new tile on each call and counts the call, which lets a test see how often the leaf
    // was asked.
    SharedPtr<const lumo::imaging::ImageTile> storedTile(int column, int row) override {
        computations.fetch_add(1);
        const Recti rect = tileRect(column, row);
        const SharedPtr<lumo::imaging::ImageTile> tile =
            lumo::imaging::ImageTile::create(rect.size(), pixelFormat(), drawParameters());
        const auto data =
            tile->getTargetStorage<lumo::imaging::RawImageStorage>()->lockedGetDataTarget<PF>();
        for (int y = 0; y < rect.height(); ++y) {
            SampleT<PF>* out = data->line(y);
            for (int x = 0; x < rect.width(); ++x) {
                for (int c = 0; c < kChannels<PF>; ++c) {
                    // Tile positions are local, image positions are not: in a tile whose rectangle
                    // starts at x = 16, local x = 3 reads image column 19.
                    out[x * kChannels<PF> + c] = _image.at(rect.mins.x + x, rect.mins.y + y, c);
                }
            }
        }
        return tile;
    }

    // Atomic because tiles may be computed on several pool threads at once.
    std::atomic<int> computations{0};

private:
    FlatSource(const FlatOf<PF>& image, const Vec2i& tileSize, RawPixelFormat format)
        : ImageSource(Vec2i(image.width, image.height), format),
          _image(image),
          _tileSize(tileSize) {}

    // Held by value, so the source does not refer to the caller's image object.
    FlatOf<PF> _image;
    Vec2i _tileSize;
};

template <class Source>
lumo::imaging::Image::Ptr imageOf(const SharedPtr<Source>& source) {
    return lumo::imaging::Image::create(
        source.template static_cast_to<lumo::imaging::ImageSource>());
}

// The whole image of a source, read through one synchronous request and its tiles read as PF.
template <RawPixelFormat PF>
FlatOf<PF> render(lumo::imaging::ImageSource& source) {
    lumo::imaging::TileCoordinateSet all;
    source.tileLayout().allTiles(all);
    lumo::imaging::TileArray tiles;
    // The loop below dereferences the tile at each position without testing it, so this call has
    // to deliver them all or throw.
    source.getTiles(tiles, all, false, nullptr, lumo::imaging::HandleCallback());
    FlatOf<PF> image(source.size().x, source.size().y);
    for (const Vec2i& pos : all) {
        const Recti rect = source.tileRect(pos.x, pos.y);
        const auto data = tiles(pos.x, pos.y)
                              ->template getStorage<lumo::imaging::RawImageStorage>()
                              ->template getData<PF>();
        for (int y = 0; y < rect.height(); ++y) {
            for (int x = 0; x < rect.width(); ++x) {
                for (int c = 0; c < kChannels<PF>; ++c) {
                    // Samples are interleaved within a row: with three channels, x = 2 and c = 1
                    // read index 7.
                    image.at(rect.mins.x + x, rect.mins.y + y, c) =
                        data->line(y)[x * kChannels<PF> + c];
                }
            }
        }
    }
    return image;
}

// The result starts at (0, 0) again, whatever the position of `rect`, which must lie inside the
// image.
template <typename T, int N>
Flat<T, N> crop(const Flat<T, N>& image, const Recti& rect) {
    Flat<T, N> out(rect.width(), rect.height());
    for (int y = 0; y < rect.height(); ++y) {
        for (int x = 0; x < rect.width(); ++x) {
            for (int c = 0; c < N; ++c) {
                out.at(x, y, c) = image.at(rect.mins.x + x, rect.mins.y + y, c);
            }
        }
    }
    return out;
}

// The scaled image as each output tile should be: the smallest integer rectangle holding the
// tile's exact preimage, reduced on its own to the tile's size.
template <typename T, int N>
Flat<T, N> referenceScaled(const Flat<T, N>& input, const Vec2i& target, const Vec2i& tileSize) {
    Flat<T, N> out(target.x, target.y);
    // Target over input, so dividing an output coordinate by the scale gives the input coordinate.
    const double sx = double(target.x) / input.width;
    const double sy = double(target.y) / input.height;
    for (int ty = 0; ty < target.y; ty += tileSize.y) {
        for (int tx = 0; tx < target.x; tx += tileSize.x) {
            // Tiles in the last column and row shrink to what is left of the target.
            const int w = std::min(tileSize.x, target.x - tx);
            const int h = std::min(tileSize.y, target.y - ty);
            // Rounding the start down and the end up makes neighbouring areas overlap when the
            // edge falls inside a pixel. With input width 100, target width 30 and tile width 16,
            // the edge at 16 maps to 53.3, so the areas are [0, 54) and [53, 100). The minimum
            // keeps a rounding error in the division from reaching past the input.
            const Recti area(Vec2i(int(std::floor(tx / sx)), int(std::floor(ty / sy))),
                             Vec2i(std::min(int(std::ceil((tx + w) / sx)), input.width),
                                   std::min(int(std::ceil((ty + h) / sy)), input.height)));
            const Flat<T, N> tile = lumo::imaging::reference::reduce(crop(input, area), w, h);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    for (int c = 0; c < N; ++c) {
                        out.at(tx + x, ty + y, c) = tile.at(x, y, c);
                    }
                }
            }
        }
    }
    return out;
}

// The first sample that differs, or -1.
template <typename T, int N>
long firstDifference(const Flat<T, N>& a, const Flat<T, N>& b) {
    // A size mismatch also gives 0, so 0 does not prove that the first samples differ; only -1
    // means equal. Checking the sizes first also keeps the loop from comparing images of different
    // shape.
    if (a.width != b.width || a.height != b.height) {
        return 0;
    }
    for (size_t i = 0; i < a.samples.size(); ++i) {
        if (!lumo::imaging::reference::Samples<T>::same(a.samples[i], b.samples[i])) {
            return long(i);
        }
    }
    return -1;
}

}  // namespace testing
}  // namespace filtering
}  // namespace lumo
