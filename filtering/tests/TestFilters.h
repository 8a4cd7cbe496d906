/*
 * Provides a leaf image with calculable pixels, a small CPU filter that inverts colours, and a
 * reader that joins an image's tiles into one byte vector. InvertFilter makes a Source for each
 * result image; the Source names the input region of a tile and creates the task that runs
 * InvertKernel on it. A test can work out the expected bytes from patternAt and invertSample
 * alone, without the engine. Counters on the leaf and on the filter show how often either was
 * used.
 */
#pragma once

// Small real filters and a leaf source for the engine's tests.

#include <atomic>
#include <cstdint>
#include <vector>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"
#include "filtering/TypedTiles.h"
#include "imaging/Image.h"
#include "imaging/ImageSource.h"
#include "imaging/RawImageStorage.h"
#include "imaging/tests/TileInvariance.h"

namespace lumo {
namespace filtering {
namespace testing {

using lumo::imaging::ImageTile;
using lumo::imaging::TileLayout;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;
typedef lumo::imaging::ImageData<uint8_t, 4> Rgba8;

inline FilterData::String S(const char* text) {
    return FilterData::String(text, lumo::text::MrmCopy);
}

// The RGBA8 value of the leaf image at (x, y), channel c.
inline uint8_t patternAt(int x, int y, int c) {
    // The sum wraps at 256: (30, 10) in channel 3 gives 210 + 130 + 183 + 11 = 534, stored as 22.
    // The product term keeps the pattern from being a plain linear ramp, so swapped or shifted
    // tiles are easier to notice.
    return uint8_t((x * 7 + y * 13 + c * 61 + (x * y) % 17) & 0xFF);
}

using lumo::testkit::usePool;

// A leaf image filled with patternAt, in tiles of its own size.
class PatternImage : public lumo::imaging::ImageSource {
public:
    static ImagePtr create(const Vec2i& size, const Vec2i& tileSize) {
        SharedPtr<lumo::imaging::ImageSource> source =
            (new PatternImage(size, tileSize))->selfRef();
        return lumo::imaging::Image::create(source);
    }

    TileLayout tileLayout() const override {
        return TileLayout(size(), _tileSize, Vec2i(0, 0), size());
    }

    // Makes a new tile for each call and counts it; nothing is kept here.
    SharedPtr<const ImageTile> storedTile(int column, int row) override {
        computations.fetch_add(1);
        const Recti rect = tileRect(column, row);
        const SharedPtr<ImageTile> tile =
            ImageTile::create(rect.size(), pixelFormat(), drawParameters());
        const SharedPtr<Rgba8> data = tile->getDataTargetRGBA8();
        for (int y = 0; y < rect.height(); ++y) {
            uint8_t* line = data->line(y);
            for (int x = 0; x < rect.width(); ++x) {
                for (int c = 0; c < 4; ++c) {
                    // patternAt gets image coordinates, not tile coordinates, so the picture stays
                    // the same for any tile size.
                    line[4 * x + c] = patternAt(rect.mins.x + x, rect.mins.y + y, c);
                }
            }
        }
        return tile;
    }

    // Atomic because several pool threads may ask for tiles at once.
    std::atomic<int> computations{0};

private:
    PatternImage(const Vec2i& size, const Vec2i& tileSize)
        : ImageSource(size, lumo::imaging::PfRGBA8), _tileSize(tileSize) {}

    Vec2i _tileSize;
};

// The scalar definition of the invert filter's colour channels.
inline uint8_t invertSample(uint8_t v, float strength) {
    // Strength 0 gives v and strength 1 gives 255 - v. The cast truncates, so 0.5 is added to
    // round: v = 200 at strength 0.25 gives 200 - 36.25 + 0.5 = 164.25, stored as 164. For
    // strengths from 0 to 1 the sum stays between 0.5 and 255.5 and fits the byte.
    return uint8_t(float(v) + (255.0f - 2.0f * float(v)) * strength + 0.5f);
}

// Inverts the colour channels of RGBA8 images, mixed with the input by "strength"; alpha stays.
class InvertFilter : public CPUFilter {
public:
    class Source;
    class Task;

    static SharedFilter create(bool cacheTiles = true) {
        return makeSharedFilter(new InvertFilter(cacheTiles));
    }

    explicit InvertFilter(bool cacheTiles) : CPUFilter(0, cacheTiles) {
        addSource(S("image"));
        const float one[1] = {1.0f};
        const float zero[1] = {0.0f};
        // The first parameter added, which the kernel reads back as parameter 0, value 0.
        addParameter(S("strength"), 1, one, zero, one);
    }

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;

    // Handed to a Source when it is made, so set it before calling createResultImage.
    Vec2i tileSize = Vec2i(64, 64);
    // Counts createResultImage calls. It is a plain int, so those calls must not run at the same
    // time.
    int resultImagesMade = 0;
};

inline constexpr lumo::imaging::RawPixelFormat kInvertFormats[1] = {lumo::imaging::PfRGBA8};

struct InvertKernel {
    static constexpr const auto& kFormats = kInvertFormats;
    // run handles four 8-bit channels only, so formats outside the list must be refused.
    static constexpr UnlistedFormat kUnlisted = UnlistedFormat::Refused;

    template <lumo::imaging::RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        const float strength = tile.data->parameterValues(0)[0];
        const Recti& rect = tile.inputRects[0];
        const lumo::imaging::RowReader<uint8_t, 4> in(typedGrid<PF>(tile.grids[0]), rect);
        lumo::imaging::RowBuffers<uint8_t, 4> buffer(1, rect.width());
        const SharedPtr<Rgba8> out = tile.result->getDataTargetRGBA8();
        // The bounds come from the input rectangle but the rows written belong to the result tile.
        // That holds only because inputRect returns the output rectangle unchanged; a filter with
        // a margin would need separate bounds.
        for (int y = 0; y < rect.height(); ++y) {
            const uint8_t* p = in.row(y, 0, rect.width(), buffer[0]);
            uint8_t* q = out->line(y);
            // x counts samples, not pixels: pixel 2 starts at 8 and has its alpha at 11.
            for (int x = 0; x < 4 * rect.width(); x += 4) {
                for (int c = 0; c < 3; ++c) {
                    q[x + c] = invertSample(p[x + c], strength);
                }
                q[x + 3] = p[x + 3];
            }
        }
    }
};

class InvertFilter::Task : public KernelTask<InvertKernel> {
public:
    using KernelTask<InvertKernel>::KernelTask;
};

class InvertFilter::Source : public CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override {
        return SharedPtr<FilterTask>(
            new InvertFilter::Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
    }

    // An output pixel depends on the input pixel at the same place alone, so no margin is added.
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>&, uint32_t,
                    const Recti& outputRect) override {
        return outputRect;
    }
};

// The pixel format follows the first image, so `sources` must hold at least one.
inline ImagePtr InvertFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    ++resultImagesMade;
    Source* source =
        new Source(holder(), resultSize(sources), sources, tileSize, sources[0]->pixelFormat());
    return lumo::imaging::Image::create(source->selfRef());
}

// Reads every pixel of an RGBA8 image through one synchronous request.
inline std::vector<uint8_t> render(const ImagePtr& image) {
    lumo::imaging::TileCoordinateSet all;
    image->tileLayout().allTiles(all);
    lumo::imaging::TileArray tiles;
    image->getTiles(all, tiles, false, nullptr, lumo::imaging::HandleCallback());
    const Vec2i size = image->size();
    std::vector<uint8_t> pixels(size_t(size.x) * size.y * 4, 0);
    for (const Vec2i& pos : all) {
        const SharedPtr<const ImageTile> tile = tiles(pos.x, pos.y);
        // The area of a missing tile stays zero from the initial fill, so a gap shows up as zero
        // bytes in the result.
        if (!tile) {
            continue;
        }
        const Recti rect = image->tileRect(pos.x, pos.y);
        const SharedPtr<Rgba8> data = tile->getDataRGBA8();
        for (int y = 0; y < rect.height(); ++y) {
            // The offset counts whole image rows first: with image width 100, a tile starting at
            // (64, 0) puts its row 2 at (2 * 100 + 64) * 4 = 1056.
            std::copy(data->line(y), data->line(y) + 4 * rect.width(),
                      pixels.begin() + (size_t(rect.mins.y + y) * size.x + rect.mins.x) * 4);
        }
    }
    return pixels;
}

}  // namespace testing
}  // namespace filtering
}  // namespace lumo
