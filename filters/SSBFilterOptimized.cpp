/*
 * Turns a tile of the source image into smoothed Y, Cb and Cr in RGB16. The image source requests
 * the output rectangle plus a margin; the task's kernel converts that input to three float planes
 * and runs three tap passes, each into planes 28 pixels smaller on every side than those it reads.
 * Planes are addressed by image position, and the conversion and each pass end by refilling
 * positions outside the image from its edge, which the next pass relies on. The choice between
 * plain and SSE2 arithmetic also sets the last pass's scale and rounding, so these must change
 * together.
 */
#include "filters/SSBFilterOptimized.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/KernelTask.h"
#include "filtering/ParameterTable.h"
#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "imaging/Image.h"
#include "imaging/ImageData.h"
#include "imaging/KernelDispatch.h"

namespace lumo {
namespace filtering {

using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

// Tap offsets, one row per pass, paired by index with kTapY. Entry 0 is the pixel itself, which
// the row functions take as the start of the sum and skip in their tap loop, so it must stay (0,
// 0). No offset in either table is larger than 28 in size, which is kPassMargin; a longer one
// would read outside the planes.
constexpr int kTapX[3][17] = {
    {0, -7, 27, -21, 5, -14, 10, 16, 15, 11, 7, 6, -20, -28, -15, -6, 2},
    {0, -10, -3, -18, 28, 5, -13, -7, -11, -24, 0, -16, 7, 18, -5, -24, 22},
    {0, -13, -26, -23, -7, 16, 20, 20, 20, -2, -7, 25, -17, 0, -3, 15, -22}};
constexpr int kTapY[3][17] = {
    {0, 4, -7, -4, -28, 1, 26, 10, 13, -7, 25, 28, 27, 24, -23, 27, 26},
    {0, 28, -16, 2, -8, -7, -19, -6, -4, -21, -16, -5, 16, 24, -26, -9, -21},
    {0, -11, 25, 8, 12, -15, -6, 28, -22, 15, -6, 11, 13, 23, 21, 5, -18}};

// 1/17, which turns the sum of the centre and its 16 taps into a mean.
constexpr float kSeventeenth = 0.05882353f;

// The formats read directly; any other is read as RGBA float.
constexpr RawPixelFormat kDirectFormats[2] = {lumo::imaging::PfRGB8, lumo::imaging::PfRGB16};

float unitRange(float v) {
    // NaN fails the first comparison and so becomes 0, which keeps it from spreading through the
    // tap sums.
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

// Y, Cb and Cr planes over `box`, a rectangle of image positions.
struct Planes {
    // Half-open, and it may reach beyond the image, so its mins can be negative.
    Recti box;
    lumo::imaging::ImageData<float, 1>::Ptr channel[3];

    explicit Planes(const Recti& rect) : box(rect) {
        for (auto& c : channel) {
            c = lumo::imaging::ImageData<float, 1>::create(rect.width(), rect.height());
        }
    }
    // One stride serves all three channels because they are created with the same size.
    uint64_t stride() const { return channel[0]->stride(); }
    float* at(int ch, int x, int y) { return channel[ch]->line(y - box.mins.y) + (x - box.mins.x); }
};

// Fills the positions of `planes` outside the image with the nearest image position's values.
void repeatEdges(Planes& planes, const Recti& inside) {
    // Needs a non-empty `inside` that lies within the box. Columns are filled before rows: the row
    // copies below take whole rows with their filled ends, which gives the corners the value of
    // the nearest image corner.
    for (int ch = 0; ch < 3; ++ch) {
        for (int y = inside.mins.y; y < inside.maxs.y; ++y) {
            float* row = planes.at(ch, planes.box.mins.x, y);
            // Both are indexes into the row. With a box from -84 to 148 and an image from 0 to
            // 100, first is 84 and last is 183, so 84 values are filled on the left and 48 on the
            // right.
            const int first = inside.mins.x - planes.box.mins.x;
            const int last = inside.maxs.x - 1 - planes.box.mins.x;
            std::fill(row, row + first, row[first]);
            std::fill(row + last + 1, row + planes.box.width(), row[last]);
        }
        for (int y = planes.box.mins.y; y < planes.box.maxs.y; ++y) {
            const int from = std::clamp(y, inside.mins.y, inside.maxs.y - 1);
            // Rows inside the image are already complete and are the ones copied from.
            if (from != y) {
                const float* source = planes.at(ch, planes.box.mins.x, from);
                std::copy(source, source + planes.box.width(), planes.at(ch, planes.box.mins.x, y));
            }
        }
    }
}

// Reads the tile's source region into the three planes.
using ConvertSource = void (*)(const lumo::imaging::TileArray& grid, const Recti& inputRect,
                               const Vec2i& origin, const Recti& image, Planes& planes);

// Converts the source over `planes.box`, each position read at its nearest image position.
template <RawPixelFormat PF>
void convertSource(const lumo::imaging::TileArray& grid, const Recti& inputRect,
                   const Vec2i& origin, const Recti& image, Planes& planes) {
    using T = lumo::imaging::SampleOf<PF>;
    constexpr int N = lumo::imaging::PixelFormatTraits<PF>::channels;
    // The input rectangle in image positions. Positions are clamped to it and then made relative
    // to its corner, so sx and sy stay within the rows and columns that were supplied.
    const Recti available = inputRect + origin;
    const lumo::imaging::RowReader<T, N> reader(typedGrid<PF>(grid), inputRect);
    std::vector<T> buffer(size_t(inputRect.width()) * N);
    const Recti inside = planes.box & image;
    for (int y = inside.mins.y; y < inside.maxs.y; ++y) {
        const int sy = std::clamp(y, available.mins.y, available.maxs.y - 1) - available.mins.y;
        const T* row = reader.row(sy, 0, inputRect.width(), buffer.data());
        for (int x = inside.mins.x; x < inside.maxs.x; ++x) {
            const int sx = std::clamp(x, available.mins.x, available.maxs.x - 1) - available.mins.x;
            float rgb[3];
            // Only the first three channels are used; a fourth one, as in RGBA float, is ignored.
            for (int c = 0; c < 3; ++c) {
                const T s = row[sx * N + c];
                if constexpr (std::is_same_v<T, uint8_t>) {
                    rgb[c] = static_cast<float>(s) / 255.0f;
                } else if constexpr (std::is_same_v<T, uint16_t>) {
                    rgb[c] = static_cast<float>(s) / 65535.0f;
                } else {
                    rgb[c] = s;
                }
            }
            float ycc[3];
            rgbToYCbCr(rgb, ycc);
            for (int c = 0; c < 3; ++c) {
                *planes.at(c, x, y) = ycc[c];
            }
        }
    }
    repeatEdges(planes, inside);
}

// One pass from `in` to `out`, whose box is `in`'s shrunk by the pass margin; taps that leave
// the image read its nearest position, which the repeated edges of `in` hold.
void runPass(Planes& in, Planes& out, const Recti& image, int pass, float scale, bool sse2) {
    // Only image positions are computed. The part of the box outside the image is filled from this
    // pass's own results afterwards, so the next pass's taps are clamped too.
    const Recti inside = out.box & image;
    for (int y = inside.mins.y; y < inside.maxs.y; ++y) {
        // The row functions index from the planes' first sample, so x and y are made relative to
        // in's box. That box reaches 28 further than out's, so x and y are at least 28 and adding
        // a tap offset cannot make them negative.
        SsbPassRow row{
            {in.channel[0]->line(0), in.channel[1]->line(0), in.channel[2]->line(0)},
            in.stride(),
            inside.mins.x - in.box.mins.x,
            y - in.box.mins.y,
            inside.width(),
            kTapX[pass],
            kTapY[pass],
            {out.at(0, inside.mins.x, y), out.at(1, inside.mins.x, y), out.at(2, inside.mins.x, y)},
            scale};
        if (sse2) {
            ssbPassRowSse2(row);
        } else {
            ssbPassRowPlain(row);
        }
    }
    repeatEdges(out, inside);
}

// Limits before the cast, because converting a float outside the range of uint16_t is undefined.
// The cast truncates, so callers round first.
uint16_t saturated(float v) {
    return v > 0.0f ? (v < 65535.0f ? static_cast<uint16_t>(v) : uint16_t(65535)) : uint16_t(0);
}

}  // namespace

// The 0.5 offset puts grey in the middle of Cb and Cr: white (1, 1, 1) gives (1, 0.5, 0.5) and
// pure red gives (0.299, 0.331, 1). The arrays must not overlap, as ycc[0] is written before rgb
// is read again.
void rgbToYCbCr(const float* rgb, float* ycc) {
    ycc[0] = unitRange(0.299f * rgb[0] + 0.587f * rgb[1] + 0.114f * rgb[2]);
    ycc[1] = unitRange(-0.169f * rgb[0] - 0.331f * rgb[1] + 0.5f * rgb[2] + 0.5f);
    ycc[2] = unitRange(0.5f * rgb[0] - 0.419f * rgb[1] - 0.081f * rgb[2] + 0.5f);
}

SSBOptimizedFilterCPU::SSBOptimizedFilterCPU(bool cacheTiles) : CPUFilter(0, cacheTiles) {
    addSource(String("inputImage"));
    const ParameterSpec parameters[] = {{"forceNoSimd", 0.0f, 0.0f, 1.0f}};
    addParameters(*this, parameters);
}

ImagePtr SSBOptimizedFilterCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources,
                                          preferredTileSize(), lumo::imaging::PfRGB16);
    return lumo::imaging::Image::create(source->selfRef());
}

lumo::util::SharedPtr<FilterTask> SSBOptimizedFilterCPU::ImageSource::createTask(
    const FilterTaskInfo& info) {
    return lumo::util::SharedPtr<FilterTask>(new SSBOptimizedFilterCPU::Task(
        this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
}

Recti SSBOptimizedFilterCPU::ImageSource::inputRect(const FilterDataPtr&,
                                                    const std::vector<Vec2i>& sourceSizes,
                                                    uint32_t index, const Recti& outputRect) {
    if (index != 0 || sourceSizes.empty()) {
        LUMO_FAIL("false");
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    // A tile over 256 .. 512 across and 0 .. 256 down in a 1000 x 800 image needs 172 .. 596
    // across and 0 .. 340 down: 84 more on each side, cut at the image border.
    return outputRect.extendedBy(kMargin) & Recti(sourceSizes[0]);
}

struct SSBOptimizedKernel {
    static constexpr const auto& kFormats = kDirectFormats;
    static constexpr UnlistedFormat kUnlisted = UnlistedFormat::ReadAsFloatRgba;

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        // Only the conversion depends on the pixel format; the passes are shared by all formats
        // through the function pointer.
        blurTile(tile, convertSource<PF>);
    }

    // The three passes over the tile's pixels, read into planes by `convert`.
    static void blurTile(const KernelTile& tile, ConvertSource convert) {
        const Recti dst = tile.info.tileRect;
        const Recti image(tile.info.layout.imageSize);
        // Tested before any plane is made, since clamping to an empty input rectangle would have
        // no valid range. On this return the result tile is left unwritten.
        if (tile.grids.empty() || tile.inputRects.empty() || tile.inputRects[0].empty() ||
            dst.empty()) {
            LUMO_FAIL("sources.size() == 1");
            return;
        }
        const bool sse2 =
            tile.sse2 && clampedParameter(*tile.data, FilterData::String("forceNoSimd")) != 1.0f;

        // Each stage's box keeps just the margin that the later passes still need. For a tile 256
        // wide the planes are 424, 368, 312 and 256 wide.
        Planes source(dst.extendedBy(SSBOptimizedFilterCPU::kMargin));
        convert(tile.grids[0], tile.inputRects[0], tile.inputOrigins[0], image, source);
        Planes first(dst.extendedBy(2 * SSBOptimizedFilterCPU::kPassMargin));
        runPass(source, first, image, 0, kSeventeenth, sse2);
        Planes second(dst.extendedBy(SSBOptimizedFilterCPU::kPassMargin));
        runPass(first, second, image, 1, kSeventeenth, sse2);
        // The plain rule rounds the mean half up, the vector rule its 16-bit value half to even.
        Planes last(dst);
        // 3855 is 65535 / 17, so the vector path's last pass gives the mean directly in 16-bit
        // units, while the plain path stays in 0 .. 1 and is multiplied by 65535 when written.
        // Seventeen samples of 1 give 65535 either way.
        runPass(second, last, image, 2, sse2 ? 3855.0f : kSeventeenth, sse2);

        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->getDataTarget<lumo::imaging::PfRGB16>();
        const int width = std::min(dst.width(), tile.result->width());
        const int height = std::min(dst.height(), tile.result->height());
        for (int y = 0; y < height; ++y) {
            uint16_t* line = out->line(y);
            for (int x = 0; x < width; ++x) {
                for (int c = 0; c < 3; ++c) {
                    const float v = *last.at(c, dst.mins.x + x, dst.mins.y + y);
                    // A value of 100.5 in 16-bit units becomes 100 on the vector path and 101 on
                    // the plain one. nearbyint follows the current rounding mode, which is half to
                    // even by default.
                    line[3 * x + c] = sse2 ? saturated(std::nearbyint(v))
                                           : saturated(std::floor(v * 65535.0f + 0.5f));
                }
            }
        }
    }
};

SSBOptimizedFilterCPU::Task::~Task() = default;

}  // namespace filtering
}  // namespace lumo
