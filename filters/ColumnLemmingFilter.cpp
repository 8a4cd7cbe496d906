/*
 * Limits how steeply an 8-bit curve may rise, taking each channel of each column of a row as a
 * curve of its own. inputRect widens a tile to whole columns, because the limiting passes run from
 * one end of a column to the other. The kernel gathers a row, sends it through limitColumn piece
 * by piece and copies only the tile's part of the outcome. columnSize fixes the column borders for
 * both steps, so both must give it the same source width.
 */
#include "filters/ColumnLemmingFilter.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "imaging/Image.h"

namespace lumo {
namespace filtering {

using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

int columnSize(const FilterData& data, int sourceWidth) {
    const int requested =
        static_cast<int>(clampedParameter(data, FilterData::String("columnWidth")));
    // A column is no wider than the source, and at least 1 pixel wide since inputRect divides by
    // this value and the kernel steps by it.
    return std::max(1, std::min(sourceWidth, requested));
}

LemmingSettings settingsOf(const FilterData& data) {
    const auto value = [&](const char* name) {
        return clampedParameter(data, FilterData::String(name));
    };
    // A positive maxDeriv overrides both single limits; they count only when it is 0.
    const float both = value("maxDeriv");
    LemmingSettings s;
    // The factor 256 makes a limit of 1 the slope that climbs the 8-bit range once per column. A
    // limit of 2 is stored as 512, which in a column of 64 pixels allows 8 levels per pixel.
    s.left = static_cast<int32_t>((both > 0.0f ? both : value("maxDerivLeft")) * 256.0f);
    s.right = static_cast<int32_t>((both > 0.0f ? both : value("maxDerivRight")) * 256.0f);
    // A stored type between the whole numbers takes the nearest one.
    s.type = static_cast<int>(std::lround(value("lemmingType")));
    return s;
}

}  // namespace

// Running values are kept multiplied by n, so that slopes of less than one level per pixel are not
// lost to rounding. n must be at least 1, as an end sample is read before the loops.
void limitColumn(const uint8_t* in, uint8_t* out, int n, int stride, const LemmingSettings& s,
                 std::vector<int64_t>& scratch) {
    const int64_t m = n;
    const auto sample = [&](int i) { return int64_t(in[i * stride]); };
    int64_t* first = scratch.data();
    int64_t* second = scratch.data() + n;
    if (s.type == 0) {
        int64_t a = m * sample(0);
        for (int i = 0; i < n; ++i) {
            // This pass cuts a steep rise from above, the next one fills it from below. Samples 0,
            // 0, 255, 255 with both limits at 512 give 0, 0, 128, 255 here and 0, 127, 255, 255
            // there, blended to 0, 50, 204, 255.
            a = std::min(m * sample(i), a + s.left);
            first[i] = a / m;
        }
        a = m * sample(n - 1);
        for (int i = n - 1; i >= 0; --i) {
            a = std::max(m * sample(i), a - s.right);
            second[i] = a / m;
        }
        for (int i = 0; i < n; ++i) {
            // The weights add up to m + 1 and shift from the first pass at the left end to the
            // second at the right, so the blend stays within 0 to 255.
            out[i * stride] = uint8_t((first[i] * (m - i) + second[i] * (i + 1)) / (m + 1));
        }
    } else if (s.type == 1) {
        first[0] = sample(0);
        int64_t a = m * sample(0);
        for (int i = 1; i < n; ++i) {
            a = std::min(m * sample(i), a + s.right);
            first[i] = a / m;
        }
        int64_t b = 255 * m;
        out[(n - 1) * stride] = 255;
        for (int i = n - 2; i >= 0; --i) {
            // b falls along the straight line to 0 at the first pixel unless the capped curve lies
            // above it. A column of five zeros thus becomes 0, 63, 127, 191, 255.
            b = std::max(m * first[i], b - b / (i + 1));
            out[i * stride] = uint8_t(b / m);
        }
    } else {
        first[n - 1] = sample(n - 1);
        int64_t a = m * sample(n - 1);
        for (int i = n - 2; i >= 0; --i) {
            a = std::max(m * sample(i), a - s.left);
            first[i] = a / m;
        }
        int64_t b = 0;
        out[0] = 0;
        for (int i = 1; i < n; ++i) {
            // The mirror case: b climbs along the straight line to 256 at the last pixel, and the
            // minimum with the curve keeps it at 255 or less. Five samples of 255 become 0, 64,
            // 128, 192, 255.
            b = std::min(m * first[i], b + (256 * m - b) / (m - i));
            out[i * stride] = uint8_t(b / m);
        }
    }
}

ColumnLemmingFilter::ColumnLemmingFilter(bool cacheTiles) : CPUFilter(0, cacheTiles) {
    addSource(String("inputImage"));
    const auto add = [this](const char* name, float value, float low, float high,
                            bool discrete = false) {
        addParameter(String(name), 1, &value, &low, &high, discrete);
    };
    add("columnWidth", 64.0f, 1.0f, 2048.0f);
    add("maxDeriv", 2.0f, 0.0f, 10.0f);
    add("maxDerivLeft", 0.0f, 0.0f, 10.0f);
    add("maxDerivRight", 0.0f, 0.0f, 10.0f);
    add("lemmingType", 0.0f, 0.0f, 2.0f, true);
}

ImagePtr ColumnLemmingFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources,
                                          preferredTileSize(), lumo::imaging::PfRGBA8);
    return lumo::imaging::Image::create(source->selfRef());
}

lumo::util::SharedPtr<FilterTask> ColumnLemmingFilter::ImageSource::createTask(
    const FilterTaskInfo& info) {
    return lumo::util::SharedPtr<FilterTask>(
        new Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
}

Recti ColumnLemmingFilter::ImageSource::inputRect(const FilterDataPtr& data,
                                                  const std::vector<Vec2i>& sourceSizes,
                                                  uint32_t index, const Recti& outputRect) {
    if (index != 0 || sourceSizes.empty()) {
        LUMO_FAIL("false");
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    const int n = columnSize(*data, sourceSizes[0].x);
    const int first = outputRect.mins.x / n;
    const int last = (outputRect.maxs.x + n - 1) / n;
    return Recti(Vec2i(first * n, outputRect.mins.y), Vec2i(last * n, outputRect.maxs.y)) &
           Recti(sourceSizes[0]);
}

struct ColumnLemmingKernel : FixedFormatKernel<lumo::imaging::PfRGBA8> {
    template <lumo::imaging::RawPixelFormat>
    static void run(const KernelTile& tile) {
        if (tile.grids.size() != 1 || tile.inputRects.empty() || tile.inputRects[0].empty()) {
            LUMO_FAIL("sources.size() == 1");
            if (tile.grids.empty() || tile.inputRects.empty() || tile.inputRects[0].empty()) {
                return;
            }
        }
        const Recti dst = tile.info.tileRect;
        const Recti source = tile.inputRects[0] + tile.inputOrigins[0];
        const int sourceWidth = tile.info.layout.imageSize.x;
        const int n = columnSize(*tile.data, sourceWidth);
        const LemmingSettings settings = settingsOf(*tile.data);
        const lumo::imaging::RowReader<uint8_t, 4> reader(
            typedGrid<lumo::imaging::PfRGBA8>(tile.grids[0]), tile.inputRects[0]);
        std::vector<uint8_t> buffer(size_t(source.width()) * 4);
        std::vector<uint8_t> limited(size_t(source.width()) * 4);
        std::vector<int64_t> scratch(size_t(n) * 2);
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->getDataTarget<lumo::imaging::PfRGBA8>();
        const int width = std::min(dst.width(), tile.result->width());
        const int height = std::min(dst.height(), tile.result->height());
        for (int y = 0; y < height; ++y) {
            const uint8_t* row =
                reader.row(dst.mins.y + y - source.mins.y, 0, source.width(), buffer.data());
            // Columns start at x = 0; the last one ends at the source's edge.
            for (int start = source.mins.x; start < source.maxs.x; start += n) {
                // source.mins.x is a column border thanks to inputRect. A last column cut short is
                // limited by its own length, which allows it a steeper slope per pixel.
                const int length = std::min(n, source.maxs.x - start);
                const int at = (start - source.mins.x) * 4;
                for (int c = 0; c < 4; ++c) {
                    limitColumn(row + at + c, limited.data() + at + c, length, 4, settings,
                                scratch);
                }
            }
            // Skips the gathered pixels left of the tile: for a tile at 70 and a column at 64 that
            // is 6 pixels, or 24 bytes.
            const uint8_t* from = limited.data() + size_t(dst.mins.x - source.mins.x) * 4;
            std::copy(from, from + size_t(width) * 4, out->line(y));
        }
    }
};

ColumnLemmingFilter::Task::~Task() = default;

}  // namespace filtering
}  // namespace lumo
