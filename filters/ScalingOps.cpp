/*
 * Resizes tiled images and builds halving pyramids, with the pixel work spread over tiles or
 * strips of tiles. Gamma-encoded input is raised to linear float, halved or interpolated there,
 * and raised to the inverse power in its former format. Halving goes through reduceTilesIn, which
 * fetches the source tiles up front and has each work item fill one destination tile;
 * interpolation makes a row pass and then a column pass over an intermediate image. Lazy filter
 * images are turned into pixels with computeImage before the tile code reads them, and
 * visitFloatChannels turns run-time channel counts into template arguments.
 */
#include "filters/ScalingOps.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/thread/TileJobs.h"
#include "filtering/ComputeImage.h"
#include "filtering/Filter.h"
#include "filtering/TypedTiles.h"
#include "filters/BiCubicDownSamplingFilter.h"
#include "filters/GammaFilter.h"
#include "filters/LinearPass.h"
#include "imaging/ImageScalingOps.h"
#include "imaging/KernelDispatch.h"
#include "imaging/PixelFormatTraits.h"
#include "imaging/RawImageStorage.h"
#include "imaging/TilingImageSource.h"

namespace lumo {
namespace filtering {

using lumo::imaging::Image;
using lumo::imaging::ImagePyramid;
using lumo::imaging::ImageTile;
using lumo::imaging::RawImageStorage;
using lumo::imaging::RawPixelFormat;
using lumo::imaging::TileLayout;
using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

template <RawPixelFormat PF>
using Grid = TypedGrid<PF>;

// The formats whose pyramids are built in their own format: the kernel formats and 32-bit
// unsigned RGB and RGBA.
constexpr RawPixelFormat kPyramidFormats[15] = {
    lumo::imaging::PfR8,     lumo::imaging::PfR16,     lumo::imaging::PfR16F,
    lumo::imaging::PfR32F,   lumo::imaging::PfRGB8,    lumo::imaging::PfRGB16,
    lumo::imaging::PfRGB16F, lumo::imaging::PfRGB32,   lumo::imaging::PfRGB32F,
    lumo::imaging::PfRGBA8,  lumo::imaging::PfRGBA16,  lumo::imaging::PfRGBA16F,
    lumo::imaging::PfRGBA32, lumo::imaging::PfRGBA32F, lumo::imaging::PfBGRA8};

// Counts other than 1 and 3 fall through to RGBA, the same fallback as in visitFloatChannels, so
// the two have to change together when a count is added.
template <int C>
constexpr RawPixelFormat floatFormat() {
    return C == 1   ? lumo::imaging::PfR32F
           : C == 3 ? lumo::imaging::PfRGB32F
                    : lumo::imaging::PfRGBA32F;
}

// `format` has to name the format the tiles of `grid` were created in, and `grid` has to match the
// tile layout that `size` and `tileSize` give; this function converts nothing.
Image::Ptr imageOver(const Vec2i& size, const Vec2i& tileSize, const TileGrid& grid,
                     RawPixelFormat format) {
    return Image::create(lumo::imaging::TilingImageSource::create(size, tileSize, grid, format));
}

int channelsOf(RawPixelFormat format) {
    return static_cast<int>(RAW_PF_EXTRACT_NUM_CHANNELS(format));
}

// Makes a new filter for each call, so the gamma set for one image cannot change another. The
// parameter is set under the same write lock that creates the image. The result is lazy, so
// callers that need pixels pass it to computeImage.
Image::Ptr gammaImage(const Image::Ptr& image, RawPixelFormat format, float gamma) {
    const SharedFilter filter = Filter::makeSharedFilter(new GammaFilter(format, true));
    const auto locked = filter->writeLock();
    locked->setParameter(Filter::String("gamma"), gamma);
    return locked->createResultImage({image});
}

// Calls `visit` with the channel count of the float kernels (1, 3 or 4) as a constant; any
// other count is taken as 4.
template <class F>
void visitFloatChannels(int channels, F&& visit) {
    if (channels == 1) {
        visit(std::integral_constant<int, 1>());
    } else if (channels == 3) {
        visit(std::integral_constant<int, 3>());
    } else {
        visit(std::integral_constant<int, 4>());
    }
}

// The lambda receives a std::integral_constant, so c() is a constant expression although
// `channels` is known only at run time. `result` stays empty when resampleBilinear rejects
// `dstSize`.
Image::Ptr resampleByChannels(const Image::Ptr& image, const Vec2i& dstSize, int channels) {
    Image::Ptr result;
    visitFloatChannels(channels, [&](auto c) { result = resampleBilinear<c()>(image, dstSize); });
    return result;
}

// Every tile of `source` from one request on the calling thread: the source's jobs compute
// the missing ones on the pool, and the workers that reduce them only read tiles in memory.
lumo::imaging::TileArray requestAllTiles(const Image::Ptr& source) {
    lumo::imaging::TileCoordinateSet all;
    source->tileLayout().allTiles(all);
    lumo::imaging::TileArray tiles;
    source->getTiles(all, tiles, false, nullptr, lumo::imaging::HandleCallback());
    return tiles;
}

// The typed pixels of every listed tile of `sourceTiles`, in a grid that starts at tile `first`.
template <RawPixelFormat PF>
Grid<PF> sourceGrid(const lumo::imaging::TileArray& sourceTiles, const TileLayout& layout,
                    const std::vector<Vec2i>& tiles, const Vec2i& first) {
    // The grid reaches from `first` to the last tile of the layout, not just over the listed
    // tiles: with 5 x 4 tiles and `first` = (3, 1) it has 2 x 3 entries. No listed tile may lie
    // left of or above `first`, because the index below would wrap around as an unsigned number.
    Grid<PF> grid{static_cast<uint64_t>(layout.tileCount.x - first.x),
                  static_cast<uint64_t>(layout.tileCount.y - first.y)};
    for (const Vec2i& t : tiles) {
        // The cast turns a negative coordinate into a huge one, so one comparison per axis rejects
        // tiles on both sides of the array. A rejected or missing tile leaves its grid entry as it
        // was constructed.
        const bool inside =
            uint64_t(t.x) < sourceTiles.columns() && uint64_t(t.y) < sourceTiles.rows();
        const auto tile = inside ? sourceTiles(t.x, t.y) : lumo::util::SharedPtr<const ImageTile>();
        if (!tile) {
            continue;
        }
        grid(static_cast<uint64_t>(t.x - first.x), static_cast<uint64_t>(t.y - first.y)) =
            tile->getStorage<RawImageStorage>()->template getData<PF>();
    }
    return grid;
}

// One destination tile of `reduceTilesIn`.
template <RawPixelFormat PF>
void reduceTile(const lumo::imaging::TileArray& source, const TileLayout& srcLayout,
                const Recti& dstTileRect, int factor,
                const lumo::util::SharedPtr<ImageTile>& tile) {
    using T = SampleOf<PF>;
    constexpr int N = kChannelsOf<PF>;
    Recti srcRect(Vec2i(0, 0), Vec2i(0, 0));
    // Finds the source area that feeds this tile. With factor 2, destination columns 256 to 512
    // need source columns 512 to 1024; with -1 only x is doubled, with -2 only y. The area may
    // reach past the source: a width of 5 halves to 3, which asks for 6 columns.
    if (factor > 0) {
        srcRect = Recti(Vec2i(dstTileRect.mins.x * factor, dstTileRect.mins.y * factor),
                        Vec2i(dstTileRect.maxs.x * factor, dstTileRect.maxs.y * factor));
    } else if (factor == -2) {
        srcRect = Recti(Vec2i(dstTileRect.mins.x, 2 * dstTileRect.mins.y),
                        Vec2i(dstTileRect.maxs.x, 2 * dstTileRect.maxs.y));
    } else if (factor == -1) {
        srcRect = Recti(Vec2i(2 * dstTileRect.mins.x, dstTileRect.mins.y),
                        Vec2i(2 * dstTileRect.maxs.x, dstTileRect.maxs.y));
    } else {
        LUMO_FAIL("false");
    }
    std::vector<Vec2i> tiles;
    if (!srcRect.empty()) {
        srcLayout.tilesInRect(srcRect, tiles, false);
    }
    // Without source tiles the destination tile stays as it was created. The assertion states that
    // an empty source area is expected only for the factors that have no reduction, 0 and those
    // below -2.
    if (tiles.empty()) {
        LUMO_ASSERT(!srcRect.empty() || factor == 0 || factor < -2);
        return;
    }
    // The order of the list is not relied on: the smallest column and the smallest row are
    // searched separately and together form the origin of the grid.
    Vec2i first = tiles.front();
    for (const Vec2i& t : tiles) {
        first = Vec2i(std::min(first.x, t.x), std::min(first.y, t.y));
    }
    const Recti corner = srcLayout.tileRect(first.x, first.y);
    // From here on the source area is relative to the first tile. In the example above, with tiles
    // of 256 pixels, the first column is 2 and starts at 512, so 512 to 1024 becomes 0 to 512.
    srcRect = Recti(srcRect.mins - corner.mins, srcRect.maxs - corner.mins);
    const Grid<PF> src = sourceGrid<PF>(source, srcLayout, tiles, first);
    // The destination is a grid of one tile whose rectangle starts at (0, 0), so the kernels write
    // in tile coordinates, while `dstTileRect` is in image coordinates.
    Grid<PF> dst{1, 1};
    dst(0, 0) = tile->getTargetStorage<RawImageStorage>()->template getDataTarget<PF>();
    const Recti dstRect(Vec2i(0, 0), dstTileRect.size());
    // The two flags of reduceByHalf choose the halved directions, first x and then y.
    switch (factor) {
        case 1:
            LUMO_ASSERT(!dstRect.empty());
            LUMO_ASSERT((dstRect.width() == srcRect.width()) &&
                        (dstRect.height() == srcRect.height()));
            lumo::imaging::copyRegion<T, N>(src, srcRect, dst, dstRect);
            break;
        case 2:
            lumo::imaging::reduceByHalf<T, N, true, true>(src, srcRect, dst, dstRect);
            break;
        case -1:
            lumo::imaging::reduceByHalf<T, N, true, false>(src, srcRect, dst, dstRect);
            break;
        case -2:
            lumo::imaging::reduceByHalf<T, N, false, true>(src, srcRect, dst, dstRect);
            break;
        // Only factors of 3 and more arrive here, since 0 and those below -2 have an empty source
        // area and returned above.
        default:
            lumo::imaging::reduceByFactor<T, N>(src, srcRect, dst, dstRect, factor);
            break;
    }
}

// reduceTiles read and written in the format PF.
template <RawPixelFormat PF>
TileGrid reduceTilesIn(const Image::Ptr& source, const TileLayout& dstLayout, int factor,
                       const Progress& progress) {
    const TileLayout srcLayout = source->tileLayout();
    const lumo::imaging::TileArray sourceTiles = requestAllTiles(source);
    TileGrid result{static_cast<uint64_t>(dstLayout.tileCount.x),
                    static_cast<uint64_t>(dstLayout.tileCount.y)};
    const int columns = dstLayout.tileCount.x;
    const int count = columns * dstLayout.tileCount.y;
    // The slots are sized beforehand, so each work item writes its own element without a lock and
    // the vector is never reallocated meanwhile. `result` is filled from them afterwards on the
    // calling thread.
    std::vector<lumo::util::SharedPtr<ImageTile>> tiles(static_cast<size_t>(count));
    const double total =
        static_cast<double>(dstLayout.imageSize.x) * static_cast<double>(dstLayout.imageSize.y);
    // Each item makes its own tile: new tiles are private until the operation returns.
    lumo::thread::forEachTile(
        count,
        [&](int i) {
            // Items count row by row: with 4 columns, i = 6 is column 2 of row 1. The intersection
            // crops the tiles at the right and bottom edges, so a width of 300 in tiles of 256
            // leaves 44 pixels for the second one.
            const Recti rect =
                dstLayout.tileRect(i % columns, i / columns) & Recti(dstLayout.imageSize);
            const lumo::util::SharedPtr<ImageTile> tile =
                ImageTile::create(rect.size(), PF, lumo::imaging::DrawParameters());
            tiles[static_cast<size_t>(i)] = tile;
            if (factor == 0 || factor < -2) {
                LUMO_FAIL("false");
            }
            reduceTile<PF>(sourceTiles, srcLayout, rect, factor, tile);
            // An item reports its cropped pixel area, the same unit as `total`, so small edge
            // tiles advance the progress by less than full ones.
            return static_cast<double>(rect.width()) * rect.height();
        },
        total, progress);
    for (int i = 0; i < count; ++i) {
        result(static_cast<uint64_t>(i % columns), static_cast<uint64_t>(i / columns)) =
            tiles[static_cast<size_t>(i)];
    }
    return result;
}

// Each level is computed from the one before it, for example 5 x 3, 3 x 2, 2 x 1, 1 x 1. Rounding
// up keeps a side that has reached 1 at 1 while the other goes on shrinking, and the loop ends
// when both are there.
template <RawPixelFormat PF>
ImagePyramid::Ptr halvingPyramidIn(const Image::Ptr& image, const Progress& progress) {
    std::vector<Image::Ptr> levels{image};
    if (progress) {
        progress(0.0);
    }
    const Vec2i tileSize = image->tileLayout().tileSize;
    double start = 0.0;
    // A level has about a quarter of the pixels of the one before, so its share of the progress is
    // a quarter as well: the first halving ends near 0.75, the second near 0.94, and the sum
    // approaches about 1.
    double share = 0.7500075000750008;
    while (levels.back()->size() != Vec2i(1, 1)) {
        const Vec2i size = levels.back()->size();
        const Vec2i next((size.x + 1) / 2, (size.y + 1) / 2);
        const TileLayout layout(next, tileSize, Vec2i(0, 0), next);
        const TileGrid grid = reduceTilesIn<PF>(levels.back(), layout, 2,
                                                mapProgressRange(progress, start, start + share));
        levels.push_back(imageOver(next, tileSize, grid, PF));
        start += share;
        share *= 0.25;
    }
    return ImagePyramid::create(levels);
}

// Spreads C samples per pixel into the four lanes of a line, and back.
template <int C>
void loadLanes(const float* samples, int pixels, float* line) {
    for (int i = 0; i < pixels; ++i) {
        for (int c = 0; c < C; ++c) {
            // With C = 3, samples[7], which is channel 1 of pixel 2, goes to line[9]. Lanes from C
            // upwards are not written here, and storeLanes does not read them.
            line[4 * i + c] = samples[C * i + c];
        }
    }
}
template <int C>
void storeLanes(const float* line, int pixels, float* samples) {
    for (int i = 0; i < pixels; ++i) {
        for (int c = 0; c < C; ++c) {
            samples[C * i + c] = line[4 * i + c];
        }
    }
}

// Float tiles of `size` in tiles of `tileSize`, and their pixels for writing.
template <int C>
TileGrid newTiles(const Vec2i& size, const Vec2i& tileSize,
                  lumo::imaging::ImageGrid<float, C>& data) {
    const TileLayout layout(size, tileSize, Vec2i(0, 0), size);
    TileGrid tiles{static_cast<uint64_t>(layout.tileCount.x),
                   static_cast<uint64_t>(layout.tileCount.y)};
    // Replaces whatever grid the caller passed in. Entry (c, r) gives access to the pixels of the
    // tile at the same place in the returned grid.
    data = lumo::imaging::ImageGrid<float, C>{static_cast<uint64_t>(layout.tileCount.x),
                                              static_cast<uint64_t>(layout.tileCount.y)};
    for (int r = 0; r < layout.tileCount.y; ++r) {
        for (int c = 0; c < layout.tileCount.x; ++c) {
            const Recti rect = layout.tileRect(c, r) & Recti(size);
            const lumo::util::SharedPtr<ImageTile> tile =
                ImageTile::create(rect.size(), floatFormat<C>(), lumo::imaging::DrawParameters());
            // The writable pixels have to be fetched now, while the tile is at hand as non-const;
            // `tiles` holds it as const.
            data(static_cast<uint64_t>(c), static_cast<uint64_t>(r)) =
                tile->getTargetStorage<RawImageStorage>()
                    ->template getDataTarget<floatFormat<C>()>();
            tiles(static_cast<uint64_t>(c), static_cast<uint64_t>(r)) = tile;
        }
    }
    return tiles;
}

}  // namespace

Image::Ptr toLinearFloat(const Image::Ptr& image, float gamma) {
    return gammaImage(image, lumo::imaging::floatFormatOf(image->pixelFormat()), gamma);
}

Image::Ptr applyGamma(const Image::Ptr& image, RawPixelFormat format, float gamma) {
    LUMO_ASSERT(RAW_PF_EXTRACT_NUM_CHANNELS(image->pixelFormat()) ==
                RAW_PF_EXTRACT_NUM_CHANNELS(format));
    return gammaImage(image, format, gamma);
}

Progress mapProgressRange(const Progress& progress, double start, double end) {
    if (!progress) {
        return Progress();
    }
    // With a range of 0.2 to 0.8, x = 0.5 is reported as 0.5 and x = 1 as 0.8. Ranges can be
    // nested, as halvingPyramidIn does when it splits the range it was given among its levels.
    return Progress([progress, start, end](double x) { progress(start + (end - start) * x); });
}

template <int C>
TileGrid reduceTiles(const Image::Ptr& source, const TileLayout& dstLayout, int factor,
                     const Progress& progress) {
    return reduceTilesIn<floatFormat<C>()>(source, dstLayout, factor, progress);
}

template <int C>
ImagePyramid::Ptr buildHalvingPyramid(const Image::Ptr& image, const Progress& progress) {
    return halvingPyramidIn<floatFormat<C>()>(image, progress);
}

ImagePyramid::Ptr createImagePyramid(const Image::Ptr& image, const Progress& progress,
                                     float gammaIn, float gammaOut) {
    using namespace lumo::imaging;
    // Only the exact pair (1, 1) takes the direct path further down; a single gamma that differs
    // from 1 sends the whole pyramid through float.
    if (!(gammaIn == 1.0f && gammaOut == 1.0f)) {
        const RawPixelFormat format = image->pixelFormat();
        const Image::Ptr linear = computeImage(toLinearFloat(image, gammaIn));
        ImagePyramid::Ptr floats;
        visitFloatChannels(channelsOf(format), [&](auto c) {
            // The linearisation before this reports no progress of its own. The pyramid's opening
            // 0.0 arrives as 0.2, its end near 0.8, and 1.0 follows once the levels are
            // re-encoded.
            floats = buildHalvingPyramid<c()>(linear, mapProgressRange(progress, 0.2, 0.8));
        });
        std::vector<Image::Ptr> levels;
        for (int i = 0; i < floats->levelCount(); ++i) {
            // With both gammas at 2.2, a sample of 0.5 was halved as about 0.218 and returns to
            // 0.5 here through the power 1 / 2.2. computeImage makes the pixels of each level at
            // once instead of leaving a lazy image in the pyramid.
            levels.push_back(computeImage(applyGamma(floats->level(i), format, 1.0f / gammaOut)));
        }
        if (progress) {
            progress(1.0);
        }
        return ImagePyramid::create(levels);
    }
    // Every other format builds its levels from level 1 on in float RGB.
    ImagePyramid::Ptr pyramid;
    dispatchKernelFormat<kPyramidFormats>(image->pixelFormat(), [&](auto tag) {
        pyramid = halvingPyramidIn<decltype(tag)::value>(image, progress);
    });
    return pyramid;
}

Image::Ptr halveTowardsSize(const Image::Ptr& image, const Vec2i& target, int channels) {
    const Vec2i goal(std::max(target.x, 2), std::max(target.y, 2));
    const Vec2i tileSize = image->tileLayout().tileSize;
    Image::Ptr result = image;
    // Replaces `result`, so the loop conditions below see the new size after each call. The first
    // halving reads `image` itself, whose pixels therefore have to be in the float format of
    // `channels`.
    auto halve = [&](const Vec2i& next, int factor) {
        const TileLayout layout(next, tileSize, Vec2i(0, 0), next);
        LUMO_ASSERT(channels == 1 || channels == 3 || channels == 4);
        visitFloatChannels(channels, [&](auto c) {
            result = imageOver(next, tileSize, reduceTiles<c()>(result, layout, factor, {}),
                               floatFormat<c()>());
        });
    };
    // For 1000 x 600 and a target of 200 x 200, the width goes to 500 and 250 and stops because
    // 125 would be too small; the height then goes to 300 and stops because of 150. The result is
    // 250 x 300.
    while ((result->size().x + 1) / 2 >= goal.x) {
        halve(Vec2i((result->size().x + 1) / 2, result->size().y), -1);
    }
    while ((result->size().y + 1) / 2 >= goal.y) {
        halve(Vec2i(result->size().x, (result->size().y + 1) / 2), -2);
    }
    return result;
}

template <int C>
Image::Ptr resampleBilinear(const Image::Ptr& image, const Vec2i& dstSize) {
    constexpr RawPixelFormat PF = floatFormat<C>();
    LUMO_ASSERT(dstSize.x > 0 && dstSize.y > 0);
    // An unusable size also yields an empty pointer, which resampleByChannels hands on to its
    // callers.
    if (dstSize.x <= 0 || dstSize.y <= 0) {
        return Image::Ptr();
    }
    const Vec2i size = image->size();
    if (size == dstSize) {
        return image;
    }
    const TileLayout layout = image->tileLayout();
    const Vec2i tileSize = layout.tileSize;
    std::vector<Vec2i> all;
    layout.allTiles(all);
    const Grid<PF> inputData = sourceGrid<PF>(requestAllTiles(image), layout, all, Vec2i(0, 0));

    // Along the rows into an image of the target width.
    const Vec2i across(dstSize.x, size.y);
    lumo::imaging::ImageGrid<float, C> middleData;
    // `middleTiles` is not read again, but it holds the tiles of the intermediate image until both
    // passes are done.
    const TileGrid middleTiles = newTiles<C>(across, tileSize, middleData);
    const lumo::imaging::RowReader<float, C> input(inputData, Recti(size));
    const lumo::imaging::RowWriter<float, C> middleOut(middleData, Recti(across));
    const int strips = layout.tileCount.y;
    lumo::thread::forEachTile(
        strips,
        [&](int strip) {
            // Each strip of input tiles with its own lines.
            LinearPass pass(size.x, dstSize.x);
            // Row 0 takes input of `size.x` pixels and row 1 output of `dstSize.x`, hence the
            // larger of the two as length. The rows and `pass` belong to one strip because both
            // are written while other strips may be running.
            lumo::imaging::RowBuffers<float, C> rows(2, std::max(size.x, dstSize.x));
            // Strips follow the tile rows, and the intermediate image has the same tile height, so
            // no two strips write to the same tile. With 600 rows and tiles of 256, they cover 0
            // to 256, 256 to 512 and 512 to 600.
            const int top = strip * tileSize.y;
            const int bottom = std::min(size.y, top + tileSize.y);
            for (int y = top; y < bottom; ++y) {
                loadLanes<C>(input.row(y, 0, size.x, rows[0]), size.x, pass.sourceLine);
                pass.interpolate();
                storeLanes<C>(pass.destinationLine, dstSize.x, rows[1]);
                middleOut.store(y, 0, dstSize.x, rows[1]);
            }
            return 0.0;
        },
        0.0, Progress());

    // Down the columns into the result, a row of destination pixels at a time: every sample
    // is combined from the same two rows with the same weights as a column pass would.
    lumo::imaging::ImageGrid<float, C> resultData;
    const TileGrid result = newTiles<C>(dstSize, tileSize, resultData);
    // One object serves all strips here, because only its index and weight tables are read; the
    // row pass above writes to the lines of its own.
    const LinearPass down(size.y, dstSize.y);
    const lumo::imaging::RowReader<float, C> middle(middleData, Recti(across));
    const lumo::imaging::RowWriter<float, C> out(resultData, Recti(dstSize));
    // The strip count is the height divided by the tile height, rounded up: (600 + 255) / 256
    // gives 3. The row pass has to be complete by now, since a strip may read rows that any strip
    // of that pass has written.
    lumo::thread::forEachTile(
        (dstSize.y + tileSize.y - 1) / tileSize.y,
        [&](int strip) {
            lumo::imaging::RowBuffers<float, C> rows(3, dstSize.x);
            const int top = strip * tileSize.y;
            const int bottom = std::min(dstSize.y, top + tileSize.y);
            for (int i = top; i < bottom; ++i) {
                const float* a = middle.row(down.left[i], 0, dstSize.x, rows[0]);
                const float* b = middle.row(down.right[i], 0, dstSize.x, rows[1]);
                // The length counts samples, not pixels: the channels lie interleaved, and the
                // whole row shares one pair of weights.
                interpolateRows(a, down.leftWeight[i], b, down.rightWeight[i], rows[2],
                                C * dstSize.x);
                out.store(i, 0, dstSize.x, rows[2]);
            }
            return 0.0;
        },
        0.0, Progress());
    // The tiles were created in the float format of C but are declared in the format of `image`,
    // so the two have to be the same.
    return imageOver(dstSize, tileSize, result, image->pixelFormat());
}

Image::Ptr scaleImage(const Image::Ptr& image, const Vec2i& dstSize, float gammaIn,
                      float gammaOut) {
    // `gammaIn` alone decides: at 1 the pixels are taken as linear float, both conversions are
    // skipped and `gammaOut` has no effect.
    const bool linearInput = gammaIn == 1.0f;
    LUMO_ASSERT((!linearInput) ||
                (linearInput && RAW_PF_EXTRACT_TYPE(image->pixelFormat()) == RAW_PF_FLOAT));
    const RawPixelFormat format = image->pixelFormat();
    const int channels = channelsOf(format);
    const Image::Ptr linear = linearInput ? image : computeImage(toLinearFloat(image, gammaIn));
    // Linear interpolation combines just two source pixels per axis, so a strong reduction in one
    // step would skip pixels. Halving first averages them in: 1000 to 200 becomes 1000, 500, 250
    // and then a step of only 1.25.
    Image::Ptr result =
        resampleByChannels(halveTowardsSize(linear, dstSize, channels), dstSize, channels);
    if (!linearInput) {
        result = computeImage(applyGamma(result, format, 1.0f / gammaOut));
    }
    return result;
}

Image::Ptr scaleImageLinear(const Image::Ptr& image, const Vec2i& dstSize, float gammaIn,
                            float gammaOut) {
    const RawPixelFormat format = image->pixelFormat();
    // Runs even when `gammaIn` is 1, because the interpolation reads float samples and the input
    // may have another format.
    const Image::Ptr linear = computeImage(toLinearFloat(image, gammaIn));
    const Image::Ptr scaled = resampleByChannels(linear, dstSize, channelsOf(format));
    return computeImage(applyGamma(scaled, format, 1.0f / gammaOut));
}

Image::Ptr scaleImageBicubic(const Image::Ptr& image, const Vec2i& dstSize, float gammaIn,
                             float gammaOut) {
    const bool linearInput = gammaIn == 1.0f;
    LUMO_ASSERT((!linearInput) ||
                (linearInput && RAW_PF_EXTRACT_TYPE(image->pixelFormat()) == RAW_PF_FLOAT));
    const RawPixelFormat format = image->pixelFormat();
    const Image::Ptr linear = linearInput ? image : computeImage(toLinearFloat(image, gammaIn));
    const Image::Ptr halved = halveTowardsSize(linear, dstSize, channelsOf(format));
    const SharedFilter filter =
        Filter::makeSharedFilter(new BiCubicDownSamplingFilter(dstSize, false));
    Image::Ptr result;
    {
        const auto locked = filter->writeLock();
        locked->setParameter(Filter::String("clamp_result"), linearInput ? 0.0f : 1.0f);
        // The filter is given the size before halving, which it could not learn from `halved`, its
        // only input.
        locked->setParameter(Filter::String("originalWidth"), static_cast<float>(image->size().x));
        locked->setParameter(Filter::String("originalHeight"), static_cast<float>(image->size().y));
        result = locked->createResultImage({halved});
    }
    if (!linearInput) {
        result = applyGamma(result, format, 1.0f / gammaOut);
    }
    // Up to here `result` is lazy, possibly the gamma filter on top of the bicubic one. This one
    // call computes the pixels, after the write lock has been released.
    return computeImage(result);
}

Image::Ptr scaleToPreferredSize(const Image::Ptr& image, const Vec2i& preferred,
                                const Progress& progress, float gammaIn, float gammaOut) {
    const Vec2i size = image->size();
    LUMO_LOGF(TRACE, "scaleToPreferredSize got a original image of size: %* x %*") % size.x %
        size.y;
    LUMO_LOGF(TRACE, "scaleToPreferredSize got a preferredSize of: %* x %*") % preferred.x %
        preferred.y;
    // Capping at 1 makes an axis that already fits ask for no change, so nothing is enlarged.
    const double sx = std::min(1.0, double(preferred.x) / double(size.x));
    const double sy = std::min(1.0, double(preferred.y) / double(size.y));
    if (sx == 1.0 && sy == 1.0) {
        LUMO_LOGF(TRACE, "There is no need to scale the original image down for screen preview.");
        return image;
    }
    // The smaller scale decides, so the other side fits as well. An image of 4000 x 3000 for 1000
    // x 1000 has scales of 0.25 and 0.33 and gives 1000 x 750; fractions are cut off.
    Vec2i screen = sx < sy ? Vec2i(preferred.x, static_cast<int>(sx * size.y))
                           : Vec2i(static_cast<int>(sy * size.x), preferred.y);
    // A very narrow or flat image keeps at least one pixel across.
    screen = Vec2i(std::max(screen.x, 1), std::max(screen.y, 1));
    // The example doubles to 2000 x 1500, which the image can supply. An image of 1500 x 1000
    // gives 1000 x 666, whose double exceeds it, so the single size is used.
    Vec2i target(2 * screen.x, 2 * screen.y);
    if (target.x > size.x || target.y > size.y) {
        target = screen;
    }
    LUMO_LOGF(TRACE, "scaleToPreferredSize decided to have a screen scaled image of: %* x %*") %
        target.x % target.y;
    const Image::Ptr result = scaleImageBicubic(image, target, gammaIn, gammaOut);
    if (progress) {
        progress(1.0);
    }
    return result;
}

// The templates are defined in this source file, so other files can link only against the channel
// counts instantiated here. They match the ones visitFloatChannels passes on.
template TileGrid reduceTiles<1>(const Image::Ptr&, const TileLayout&, int, const Progress&);
template TileGrid reduceTiles<3>(const Image::Ptr&, const TileLayout&, int, const Progress&);
template TileGrid reduceTiles<4>(const Image::Ptr&, const TileLayout&, int, const Progress&);
template ImagePyramid::Ptr buildHalvingPyramid<1>(const Image::Ptr&, const Progress&);
template ImagePyramid::Ptr buildHalvingPyramid<3>(const Image::Ptr&, const Progress&);
template ImagePyramid::Ptr buildHalvingPyramid<4>(const Image::Ptr&, const Progress&);
template Image::Ptr resampleBilinear<1>(const Image::Ptr&, const Vec2i&);
template Image::Ptr resampleBilinear<3>(const Image::Ptr&, const Vec2i&);
template Image::Ptr resampleBilinear<4>(const Image::Ptr&, const Vec2i&);

}  // namespace filtering
}  // namespace lumo
