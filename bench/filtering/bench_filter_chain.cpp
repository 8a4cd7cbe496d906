// A chain of three per-pixel filters (gain and offset of every sample) and one 5 x 5 box blur
// with mirrored borders, as tiled filters over a 6000 x 4000 RGB16 image, every tile of the last
// one requested at once on a pool of one worker per core; beside it libvips runs the same chain
// (three vips_linear, one vips_conv with a 5 x 5 box mask, cast back to 16 bits) on the same
// pixels with as many threads. Ours and libvips run rep by rep in alternating order; prints
// megapixels per second of both, the median of the per-rep ratios (ours / libvips), the cores
// each kept busy and the machine's load.
#include <vips/vips.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "filtering/TiledFilter.h"
#include "imaging/Image.h"
#include "imaging/ManagedMemoryAllocator.h"
#include "imaging/TileCache.h"

namespace {

using namespace lumo::filtering;
using lumo::imaging::Image;
using lumo::imaging::ImageTile;
using lumo::imaging::TileLayout;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;

// Both chains take their dimensions from here, and the source buffer is indexed with this width,
// so the pixel vector in main must hold exactly x * y * 3 samples.
const Vec2i kImage(6000, 4000);
constexpr uint64_t kMemoryLimitMB = 2048;
// Gain i pairs with offset i, one pair per per-pixel step. Both chains read these two arrays, so a
// changed value keeps the two sides doing the same arithmetic steps.
const float kGains[3] = {1.02f, 0.97f, 1.01f};
const float kOffsets[3] = {3.0f, -2.0f, 1.0f};

// The input: each tile a copy of its rectangle of one RGB16 buffer, written into the tile.
class BufferSource : public lumo::imaging::ImageSource {
public:
    // The source keeps a reference to the vector, not a copy, so the caller's pixels must outlive
    // every image built on it.
    static SharedPtr<BufferSource> create(const std::vector<uint16_t>& pixels) {
        return (new BufferSource(pixels))->selfRef().static_cast_to<BufferSource>();
    }
    TileLayout tileLayout() const override {
        return TileLayout(size(), lumo::imaging::preferredCPUTileSize(), Vec2i(0, 0), size());
    }
    // Rows are copied one at a time because a buffer row is 6000 pixels wide while a tile line
    // holds just the tile's own width. The index counts samples, three per pixel: image pixel
    // (512, 1) starts at (1 * 6000 + 512) * 3 = 19536. The byte count is 6 per pixel, three
    // samples of two bytes.
    SharedPtr<const ImageTile> storedTile(int column, int row) override {
        const Recti rect = tileRect(column, row);
        const SharedPtr<ImageTile> tile =
            ImageTile::create(rect.size(), lumo::imaging::PfRGB16, drawParameters());
        const auto data = tile->getDataTargetRGB16();
        for (int y = 0; y < rect.height(); ++y) {
            std::memcpy(data->line(y),
                        &_pixels[(size_t(rect.mins.y + y) * kImage.x + rect.mins.x) * 3],
                        size_t(rect.width()) * 6);
        }
        return tile;
    }

private:
    explicit BufferSource(const std::vector<uint16_t>& pixels)
        : ImageSource(kImage, lumo::imaging::PfRGB16), _pixels(pixels) {}
    const std::vector<uint16_t>& _pixels;
};

// One step of the chain: a gain and offset per sample (border 0) or the 5 x 5 box (border 2).
class ChainFilter : public TiledFilter {
public:
    // The border doubles as the choice of operation: 0 runs the gain and offset, anything else
    // runs the box, which ignores both. The box code is written for a reach of exactly 2, so
    // another nonzero border would ask for source margins that don't match what it reads.
    ChainFilter(int border, float gain, float offset)
        : TiledFilter(0, false), _border(border), _gain(gain), _offset(offset) {
        addSource(FilterData::String("Source"));
    }
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;

    class Task : public TiledFilter::Task {
    public:
        Task(FilterImageSource* source, const TaskInfo& info, const ChainFilter& filter)
            : TiledFilter::Task(source, info), _filter(filter) {}
        // The destination rectangle is local to its tile, and the source tile starts earlier by
        // the border. The shift turns one into the other: for a box tile at (512, 0) the source
        // rectangle starts at (510, -2), so the shift is (2, 2) and destination pixel (0, 0) lies
        // at source pixel (2, 2). With border 0 the shift is (0, 0).
        void compute(SharedPtr<ImageTile>& destination, const SourceTiles& sources,
                     const FilterDataPtr&, const PreprocessDataPtr&) override {
            const TaskInfo::SubItem& item = info();
            const auto in = sources[0]->getDataRGB16();
            const auto out = destination->getDataTargetRGB16();
            const Recti area = item.dstRect;
            const Vec2i shift = item.tileOrigin - item.sources[0].tile.mins;
            if (_filter._border == 0) {
                scale(*in, *out, area, shift);
            } else {
                box(*in, *out, area, shift);
            }
        }

    private:
        using Data = lumo::imaging::ImageData<uint16_t, 3>;

        // Treats a row as a flat run of width * 3 samples, since the three channels share one gain
        // and offset.
        void scale(const Data& in, Data& out, const Recti& area, const Vec2i& shift) const {
            const float gain = _filter._gain;
            const float offset = _filter._offset;
            for (int y = area.mins.y; y < area.maxs.y; ++y) {
                const uint16_t* src = in.line(y + shift.y) + (area.mins.x + shift.x) * 3;
                uint16_t* dst = out.line(y) + area.mins.x * 3;
                for (int i = 0; i < area.width() * 3; ++i) {
                    const float v = float(src[i]) * gain + offset;
                    // Adding 0.5 before the truncating cast rounds to nearest. The clamp has to
                    // come before the cast, because converting an out-of-range float to uint16_t
                    // is undefined: sample 1 with gain 0.97 and offset -2 gives -0.53 after the
                    // 0.5 and is stored as 0, while 65535 with gain 1.02 is held at 65535.
                    dst[i] = uint16_t(std::min(65535.0f, std::max(0.0f, v + 0.5f)));
                }
            }
        }

        // Separable sums: five rows of horizontal sums, then their vertical sum.
        void box(const Data& in, Data& out, const Recti& area, const Vec2i& shift) const {
            const int width = area.width() * 3;
            // Four extra rows, two above and two below the area, so that the first and last output
            // rows also have five horizontal sums to add.
            std::vector<uint32_t> rows(size_t(area.height() + 4) * width);
            for (int r = 0; r < area.height() + 4; ++r) {
                // Steps back two rows and two pixels from the matching source position. With a
                // shift of 2 and an area starting at 0, that is the very first sample of the
                // source tile, and the reads end exactly at its far border.
                const uint16_t* src =
                    in.line(area.mins.y + shift.y - 2 + r) + (area.mins.x + shift.x - 2) * 3;
                uint32_t* sum = &rows[size_t(r) * width];
                for (int i = 0; i < width; ++i) {
                    // Samples of one channel are three apart, so these five belong to five
                    // neighbouring pixels and the channels never mix.
                    sum[i] = uint32_t(src[i]) + src[i + 3] + src[i + 6] + src[i + 9] + src[i + 12];
                }
            }
            for (int y = 0; y < area.height(); ++y) {
                uint16_t* dst = out.line(area.mins.y + y) + area.mins.x * 3;
                // Output row y is centred on sum row y + 2, so its window begins at sum row y.
                const uint32_t* s = &rows[size_t(y) * width];
                for (int i = 0; i < width; ++i) {
                    const uint32_t total = s[i] + s[i + width] + s[i + 2 * width] +
                                           s[i + 3 * width] + s[i + 4 * width];
                    // Adding 12, half of 25 rounded down, makes the integer division round to
                    // nearest: a total of 37 gives 1 and 38 gives 2. The largest total, 25 * 65535
                    // = 1638375, fits easily in 32 bits.
                    dst[i] = uint16_t((total + 12) / 25);
                }
            }
        }

        const ChainFilter& _filter;
    };

    // Joins a filter to its input image: output size is that of the first input, so the blur
    // doesn't shrink the picture. The two rectangle methods are inverses of each other, one
    // shrinking a source area by the border and the other growing an output area by it.
    class Source : public TiledFilter::ImageSource {
    public:
        Source(const SharedFilter& holder, const std::vector<ImagePtr>& inputs,
               const ChainFilter& filter)
            : TiledFilter::ImageSource(holder, inputs[0]->size(), inputs,
                                       lumo::imaging::preferredCPUTileSize(),
                                       lumo::imaging::PfRGB16, TaskPerSubtile),
              _filter(filter) {}
        Recti computableRect(const FilterDataPtr&, const std::vector<Vec2i>&, uint32_t,
                             const Recti& rect) override {
            return rect.extendedBy(-_filter._border);
        }
        // The result isn't clipped to the image, so for tiles on an edge it reaches two pixels
        // outside when the border is 2; for the top left tile it starts at (-2, -2).
        Recti sourceRect(const FilterDataPtr&, const std::vector<Vec2i>&, uint32_t,
                         const Recti& rect) override {
            return rect.extendedBy(_filter._border);
        }
        // The downcast relies on the info being a TaskInfo, the kind createTiling fills in for
        // each subtile.
        SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override {
            return SharedPtr<FilterTask>(
                new Task(this, static_cast<const TaskInfo&>(info), _filter));
        }

    protected:
        // Gives each output tile a single subtile that covers it whole. The tile's rectangle is
        // cut to the output size, so tiles in the last column or row may be smaller. tileOrigin
        // keeps the position in the image while dstRect starts at (0, 0); compute needs both to
        // find its source pixels.
        void createTiling(const FilterDataPtr& data, const Vec2i& outputSize) override {
            _sources[0].layout = _sources[0].img->tileLayout();
            const Vec2i count = _layout.tileCount;
            _tiles = lumo::container::Array2D<TileEntry>(uint64_t(count.x), uint64_t(count.y));
            for (int r = 0; r < count.y; ++r) {
                for (int c = 0; c < count.x; ++c) {
                    TileEntry& entry = _tiles(uint64_t(c), uint64_t(r));
                    entry.rect = _layout.tileRect(c, r) & Recti(outputSize);
                    SubTile subTile;
                    subTile.info.tileOrigin = entry.rect.mins;
                    subTile.info.dstRect = Recti(entry.rect.size());
                    subTile.info.owner = this;
                    TaskInfo::SourceTile source;
                    source.img = _sources[0].img;
                    source.used = true;
                    source.tile = sourceRect(data, sourceSizes(), 0, entry.rect);
                    subTile.info.sources.push_back(source);
                    entry.subTiles.push_back(subTile);
                }
            }
        }

    private:
        const ChainFilter& _filter;
    };

private:
    int _border;
    float _gain;
    float _offset;
};

ImagePtr ChainFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    return Image::create((new Source(holder(), sources, *this))->selfRef());
}

// Each filter's result becomes the next one's input, so the request for the last image's tiles
// draws on all four stages. The filters are declared before the image and tiles, and so are
// destroyed after them, which matters because sources and tasks refer to their filter by plain
// reference.
void orvaneChain(const std::vector<uint16_t>& pixels) {
    std::vector<SharedFilter> filters;
    for (int i = 0; i < 3; ++i) {
        filters.push_back(Filter::makeSharedFilter(new ChainFilter(0, kGains[i], kOffsets[i])));
    }
    filters.push_back(Filter::makeSharedFilter(new ChainFilter(2, 1.0f, 0.0f)));
    ImagePtr image = Image::create(BufferSource::create(pixels));
    for (const SharedFilter& filter : filters) {
        image = filter->unsafeGet()->createResultImage({image});
    }
    lumo::imaging::TileCoordinateSet all;
    image->tileLayout().allTiles(all);
    lumo::imaging::TileArray tiles;
    image->source()->getTiles(tiles, all, false, nullptr, lumo::imaging::HandleCallback());
    lumo::imaging::TileCache::release();
}

// libvips evaluates lazily: the calls up to the cast just build the pipeline, and the pixels are
// computed when the result is written to memory. Between steps it carries float samples, where our
// tiles are rounded to 16 bits after each stage.
void vipsChain(const std::vector<uint16_t>& pixels) {
    // Wraps the vector without copying it, so the pixels must stay alive until the image is
    // released.
    VipsImage* in = vips_image_new_from_memory(pixels.data(), pixels.size() * 2, kImage.x, kImage.y,
                                               3, VIPS_FORMAT_USHORT);
    VipsImage* mask = vips_image_new_matrix(5, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            *VIPS_MATRIX(mask, x, y) = 1.0;
        }
    }
    // The convolution divides its sum by this scale, which turns 25 ones into a mean.
    vips_image_set_double(mask, "scale", 25.0);
    // Starts as all null, and the && chain stops at the first failure, so the release loop below
    // can tell which steps were made.
    VipsImage* steps[6] = {};
    bool ok =
        in && vips_linear1(in, &steps[0], kGains[0], kOffsets[0], nullptr) == 0 &&
        vips_linear1(steps[0], &steps[1], kGains[1], kOffsets[1], nullptr) == 0 &&
        vips_linear1(steps[1], &steps[2], kGains[2], kOffsets[2], nullptr) == 0 &&
        vips_conv(steps[2], &steps[3], mask, "precision", VIPS_PRECISION_FLOAT, nullptr) == 0 &&
        vips_cast_ushort(steps[3], &steps[4], nullptr) == 0;
    if (ok) {
        size_t size = 0;
        void* memory = vips_image_write_to_memory(steps[4], &size);
        ok = memory != nullptr;
        g_free(memory);
    }
    if (!ok) {
        std::fprintf(stderr, "libvips failed: %s\n", vips_error_buffer());
    }
    for (VipsImage* step : steps) {
        if (step) {
            g_object_unref(step);
        }
    }
    g_object_unref(mask);
    if (in) {
        g_object_unref(in);
    }
}

}  // namespace

int main(int, char** argv) {
    if (VIPS_INIT(argv[0])) {
        vips_error_exit(nullptr);
    }
    std::vector<uint16_t> pixels(size_t(kImage.x) * kImage.y * 3);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Takes bits 16 to 31 of the product, so the picture is the same on every run: sample 0 is
        // 0 and sample 1 is 40503.
        pixels[i] = uint16_t((i * 2654435761u) >> 16);
    }
    // hardware_concurrency may return 0 when the count is unknown, and both sides need at least
    // one thread.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const double megapixels = double(kImage.x) * kImage.y / 1e6;
    lumo::thread::JobDispatcher::releaseDefault();
    lumo::thread::freeDefaultThreadPool();
    lumo::thread::defaultThreadPool(int(cores), lumo::thread::ThreadPriorityNormal);
    // The application sizes the memory manager to the machine; the built-in 512 MB would send
    // the four stages' tiles through the swap file.
    lumo::imaging::ManagedMemoryAllocator::setPhysicalLimit(kMemoryLimitMB);
    vips_concurrency_set(int(cores));
    // Turns off the libvips operation cache, so that no rep can reuse a result from an earlier
    // one.
    vips_cache_set_max(0);

    const Vec2i tile = lumo::imaging::preferredCPUTileSize();
    std::printf(
        "%d x %d RGB16, 3 per-pixel steps + 5 x 5 box, %u threads, tiles %d x %d, "
        "memory limit %d MB\n",
        kImage.x, kImage.y, cores, tile.x, tile.y, int(kMemoryLimitMB));
    const orvane::bench::Versus v =
        orvane::bench::interleaved([&] { orvaneChain(pixels); }, [&] { vipsChain(pixels); });
    std::printf("%-10s %10s\n", "road", "MP/s");
    // Both times are seconds per run, so 24 megapixels in 0.5 s would print as 48.0.
    std::printf("%-10s %10.1f\n", "orvane", megapixels / v.ours);
    std::printf("%-10s %10.1f\n", "libvips", megapixels / v.peer);
    orvane::bench::printInterleaved("filter chain", "libvips", v);
    lumo::thread::JobDispatcher::releaseDefault();
    lumo::thread::freeDefaultThreadPool();
    vips_shutdown();
    return 0;
}
