/*
 * Blends two images sample by sample on the CPU. createResultImage() settles the declared result
 * format and hands the sources to an ImageSource, which maps each result tile to the input area it
 * needs and creates the task that runs BlendKernel on it. The kernel then chooses a blendRows()
 * instantiation from the result's format and the format of each grid. The result format is decided
 * once, but the kernel relies on it: its 8-bit branch reads both grids as 8-bit without looking at
 * them.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlendFilter/BlendCpuFilter.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/KernelTask.h"
#include "filtering/ParameterTable.h"
#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "imaging/Image.h"

using lumo::filtering::FilterData;
using lumo::filtering::FilterDataPtr;
using lumo::filtering::ImagePtr;
using lumo::filtering::KernelTile;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

// The formats createResultImage() can declare. A third one would need an entry here, a value in
// maximumOf() and a branch in BlendKernel::run().
constexpr RawPixelFormat kBlendFormats[2] = {PfRGB8, PfRGB16};

// The format a source is read in: its own when 8-bit RGB, else 16-bit RGB.
RawPixelFormat readFormat(const lumo::imaging::TileArray& grid) {
    return lumo::filtering::firstTileFormat(grid) == PfRGB8 ? PfRGB8 : PfRGB16;
}

template <RawPixelFormat PF>
float maximumOf() {
    return PF == PfRGB8 ? 255.0f : 65535.0f;
}

// Rows of both sources mixed into the result.
template <RawPixelFormat PF1, RawPixelFormat PF2, RawPixelFormat Out>
void blendRows(const KernelTile& tile, float b) {
    using T1 = lumo::imaging::SampleOf<PF1>;
    using T2 = lumo::imaging::SampleOf<PF2>;
    const Recti& rect1 = tile.inputRects[0];
    const Recti& rect2 = tile.inputRects[1];
    const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                         ->template getDataTarget<Out>();
    // The input rectangles are clipped to their own images, so a smaller source shortens the loop:
    // with a 64-wide target and rectangles 64 and 40 wide, 40 columns are mixed and the others are
    // not written here.
    const int width = std::min({out->width(), rect1.width(), rect2.width()});
    const int height = std::min({out->height(), rect1.height(), rect2.height()});
    if (width <= 0 || height <= 0) {
        return;
    }
    const lumo::imaging::RowReader<T1, 3> in1(lumo::filtering::typedGrid<PF1>(tile.grids[0]),
                                              rect1);
    const lumo::imaging::RowReader<T2, 3> in2(lumo::filtering::typedGrid<PF2>(tile.grids[1]),
                                              rect2);
    // One scratch row per input, reused for every y, so row1 and row2 must not be kept beyond
    // their iteration.
    lumo::imaging::RowBuffers<T1, 3> gathered1(1, width);
    lumo::imaging::RowBuffers<T2, 3> gathered2(1, width);
    const float max1 = maximumOf<PF1>();
    const float max2 = maximumOf<PF2>();
    const float m = maximumOf<Out>();
    for (int y = 0; y < height; ++y) {
        const T1* row1 = in1.row(y, 0, width, gathered1[0]);
        const T2* row2 = in2.row(y, 0, width, gathered2[0]);
        auto* line = out->line(y);
        // k counts samples, three to a pixel, as all channels are mixed alike.
        for (int k = 0; k < width * 3; ++k) {
            const float s1 = float(row1[k]) / max1;
            const float s2 = float(row2[k]) / max2;
            // The cast truncates, so the added 0.5 rounds to nearest. Samples 100 and 201 at b =
            // 0.5 give 150.5 + 0.5, stored as 151. An 8-bit 100 in a 16-bit result gives 100 / 255
            // * 65535 = 25700. With b within 0 to 1 the largest value is m + 0.5, which truncates
            // to m and cannot overflow.
            line[k] = lumo::imaging::SampleOf<Out>((s2 * b + s1 * (1.0f - b)) * m + 0.5f);
        }
    }
}

struct BlendKernel {
    static constexpr const auto& kFormats = kBlendFormats;
    static constexpr lumo::filtering::UnlistedFormat kUnlisted =
        lumo::filtering::UnlistedFormat::Refused;
    static RawPixelFormat formatOf(const KernelTile& tile) { return tile.result->pixelFormat(); }

    template <RawPixelFormat Out>
    static void run(const KernelTile& tile) {
        // blendRows() indexes entries 0 and 1 unchecked, so any other count is reported and the
        // tile is left unwritten.
        if (tile.grids.size() != 2 || tile.inputRects.size() != 2) {
            LUMO_FAIL("false");
            return;
        }
        // Percent to fraction: 25 becomes 0.25. The clamping keeps the two weights in blendRows()
        // from going negative.
        const float b =
            lumo::filtering::clampedParameter(*tile.data, FilterData::String("blending")) / 100.0f;
        if constexpr (Out == PfRGB8) {
            blendRows<PfRGB8, PfRGB8, PfRGB8>(tile, b);
        } else {
            // Each input is classified on its own by its grid's first tile, whereas
            // createResultImage() asks the images. Two 8-bit grids under a 16-bit result therefore
            // have a branch of their own.
            const bool eight1 = readFormat(tile.grids[0]) == PfRGB8;
            const bool eight2 = readFormat(tile.grids[1]) == PfRGB8;
            if (eight1 && eight2) {
                blendRows<PfRGB8, PfRGB8, PfRGB16>(tile, b);
            } else if (eight1) {
                blendRows<PfRGB8, PfRGB16, PfRGB16>(tile, b);
            } else if (eight2) {
                blendRows<PfRGB16, PfRGB8, PfRGB16>(tile, b);
            } else {
                blendRows<PfRGB16, PfRGB16, PfRGB16>(tile, b);
            }
        }
    }
};

}  // namespace

class BlendCpuFilter::Task : public lumo::filtering::KernelTask<BlendKernel> {
public:
    using KernelTask<BlendKernel>::KernelTask;
};

class BlendCpuFilter::ImageSource : public lumo::filtering::CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<lumo::filtering::FilterTask> createTask(
        const lumo::filtering::FilterTaskInfo& info) override {
        return lumo::util::SharedPtr<lumo::filtering::FilterTask>(
            new Task(this, static_cast<const lumo::filtering::GenericCPUFilter::TaskInfo&>(info)));
    }
    // Every result pixel mixes the two pixels at its place.
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>& sizes, uint32_t index,
                    const Recti& outputRect) override {
        // The second test guards sizes[index] below.
        if (index > 1 || sizes.size() <= index) {
            LUMO_FAIL("false");
            return Recti();
        }
        // A tile spanning x 64 to 128 over a source 100 wide asks for 64 to 100.
        return outputRect & Recti(sizes[index]);
    }
};

// The order of the addSource() calls fixes the indices used everywhere else: "inputImage1" is
// source 0, weighted 1 - b, and "inputImage2" is source 1, weighted b. The table rows hold name,
// default, minimum and maximum, so an unset "blending" mixes half and half.
BlendCpuFilter::BlendCpuFilter(bool cacheTiles) : CPUFilter(64, cacheTiles) {
    addSource(FilterData::String("inputImage1"));
    addSource(FilterData::String("inputImage2"));
    const lumo::filtering::ParameterSpec table[] = {{"originalWidth", 0.0f, 0.0f, 1000000.0f},
                                                    {"originalHeight", 0.0f, 0.0f, 1000000.0f},
                                                    {"blending", 50.0f, 0.0f, 100.0f}};
    lumo::filtering::addParameters(*this, table);
}

ImagePtr BlendCpuFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.size() < 2 || !sources[0] || !sources[1]) {
        LUMO_FAIL("sources.size() == 2");
        return ImagePtr();
    }
    // One deeper source is enough to make the result 16-bit, so that its levels are not cut to 8
    // bits.
    const bool eight = sources[0]->pixelFormat() == PfRGB8 && sources[1]->pixelFormat() == PfRGB8;
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources,
                                          preferredTileSize(), eight ? PfRGB8 : PfRGB16);
    return lumo::imaging::Image::create(source->selfRef());
}
