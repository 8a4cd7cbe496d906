/*
 * Computes, per pixel, the weight of the inked control points divided by the weight of all
 * activated ones, on the CPU in InkingKernel and on the GPU through a shader. Points come in as
 * rows of a parameter image, the second source; the first source supplies the colours the weights
 * depend on. Each side wraps its inner filter in a HandleCountingFilter, which forwards "center"
 * and writes "handleCount" into the inner filter as points come and go. InkingFilter hands both
 * wrapped sides to GPUAutoSwitchFilter. The CPU and shader image sources share inkingSourceRect,
 * so both ask for the same input areas.
 */
#include "plugin/vatra/src/common4allHosts/filters/InkingFilter.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/KernelTask.h"
#include "filtering/ParameterTable.h"
#include "filtering/TypedTiles.h"
#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"
#include "imaging/ScalingRows.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/ControlPointRows.h"
#include "plugin/vatra/src/common4allHosts/filters/CentralProcessingParameters.h"

namespace lumo {
namespace vatra {

using lumo::filtering::Filter;
using lumo::filtering::FilterDataPtr;
using lumo::filtering::KernelTile;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::sorrel::ControlPointRow;
using String = lumo::filtering::FilterData::String;

namespace {

const Recti kEmpty(Vec2i(0, 0), Vec2i(0, 0));
const Recti kCpRect(Vec2i(0, 0), Vec2i(kCpImageWidth, kCpImageRows));
const lumo::filtering::ParameterSpec kHandleCount[] = {{"handleCount", 0.0f, 0.0f, 99.0f}};

// The order fixes the source indices that the kernel, inkingSourceRect and wrapInner use: 0 for
// the image, 1 for the parameter rows.
void declareInkingInputs(lumo::filtering::FilterData& data) {
    data.addSource(String("inputImage"));
    data.addSource(String("cpParameterImage"));
}

void declareCenter(lumo::filtering::FilterData& data) {
    const float zero[2] = {0.0f, 0.0f};
    const float one[2] = {1.0f, 1.0f};
    data.addHandleParameter(String("center"), 2, zero, zero, one);
}

struct InkedPoint {
    ControlPointRow row;
    bool inked = false;
};

// The activated points among the counted rows of the parameter image.
std::vector<InkedPoint> inkedPoints(const KernelTile& tile) {
    std::vector<InkedPoint> points;
    // Without a parameter image of full row width the list stays empty, and a mask computed from
    // an empty list is black.
    if (tile.grids.size() < 2 || tile.grids[1].columns() == 0 ||
        tile.inputRects[1].width() < kCpImageWidth) {
        return points;
    }
    const Recti& rect = tile.inputRects[1];
    const int rows = controlPointRowCount(*tile.data, rect.height());
    const lumo::imaging::RowReader<float, 4> reader(
        lumo::filtering::typedGrid<lumo::imaging::PfRGBA32F>(tile.grids[1]), rect);
    float buffer[4 * kCpImageWidth];
    for (int j = 0; j < rows; ++j) {
        const float* row = reader.row(j, 0, kCpImageWidth, buffer);
        // Four floats per column: the first state value tells whether the point is activated, the
        // second whether it is inked. Rows that are not activated are dropped here, so they add to
        // neither side of the ratio.
        const float* state = row + 4 * lumo::sorrel::ControlPointRows::kStateColumn;
        if (state[0] != 0.0f) {
            points.push_back(InkedPoint{ControlPointRow::fromRow(row), state[1] != 0.0f});
        }
    }
    return points;
}

// Both image sources: the input pixel for pixel, the parameter image whole.
Recti inkingSourceRect(uint32_t index, const Recti& outputRect) {
    if (index == 0) {
        return outputRect;
    }
    // The kernel goes through all points for each pixel, so a tile needs the rows whatever its
    // position.
    if (index == 1) {
        return kCpRect;
    }
    LUMO_FAIL("sourceIndex < 2");
    LUMO_FAIL("false");
    return kEmpty;
}

}  // namespace

struct InkingKernel : lumo::filtering::FixedFormatKernel<lumo::imaging::PfRGBA32F> {
    template <RawPixelFormat>
    static void run(const KernelTile& tile) {
        if (tile.grids.size() != 2) {
            LUMO_FAIL("sources.size() == 2");
            return;
        }
        const std::vector<InkedPoint> points = inkedPoints(tile);
        const Recti& rect = tile.info.tileRect;
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->lockedGetDataTarget<lumo::imaging::PfRGBA32F>();
        // The loops stay within the smallest of the tile, the locked target and the delivered
        // input, which keeps reads and writes inside all three.
        const int width = std::min({rect.width(), out->width(), tile.inputRects[0].width()});
        const int height = std::min({rect.height(), out->height(), tile.inputRects[0].height()});
        if (width <= 0 || height <= 0 || tile.grids[0].columns() == 0) {
            return;
        }
        const lumo::imaging::RowReader<uint16_t, 3> input(
            lumo::filtering::typedGrid<lumo::imaging::PfRGB16>(tile.grids[0]), tile.inputRects[0]);
        std::vector<uint16_t> row(size_t(width) * 3);
        for (int j = 0; j < height; ++j) {
            const uint16_t* px = input.row(j, 0, width, row.data());
            float* line = out->line(j);
            // Weights are taken at image positions, not tile positions: in a tile starting at y
            // 256, row 3 is y 259.
            const float y = float(rect.mins.y + j);
            for (int i = 0; i < width; ++i) {
                float key[3];
                // 16-bit samples are brought to 0..1 before being turned into the colour
                // coordinates that weight() takes.
                lumo::sorrel::controlPointColourCoordinates(float(px[3 * i]) / 65535.0f,
                                                            float(px[3 * i + 1]) / 65535.0f,
                                                            float(px[3 * i + 2]) / 65535.0f, key);
                // The small start value keeps the division defined where no point has weight,
                // giving 0 there. Inked weight 0.6 next to 0.2 from another point gives 0.6 /
                // 0.800001, about 0.75.
                float total = 0.000001f;
                float inked = 0.0f;
                for (const InkedPoint& p : points) {
                    const float w = p.row.weight(float(rect.mins.x + i), y, key,
                                                 lumo::sorrel::kEffectColourFactors);
                    total += w;
                    if (p.inked) {
                        inked += w;
                    }
                }
                const float v = inked / total;
                line[4 * i] = line[4 * i + 1] = line[4 * i + 2] = v;
                line[4 * i + 3] = 1.0f;
            }
        }
    }
};

class InkingCpuFilter::ImageSource : public lumo::filtering::CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<lumo::filtering::FilterTask> createTask(
        const lumo::filtering::FilterTaskInfo& info) override;
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>&, uint32_t index,
                    const Recti& outputRect) override {
        return inkingSourceRect(index, outputRect);
    }
};

class InkingCpuFilter::Task : public lumo::filtering::KernelTask<InkingKernel> {
public:
    using lumo::filtering::KernelTask<InkingKernel>::KernelTask;
};

lumo::util::SharedPtr<lumo::filtering::FilterTask> InkingCpuFilter::ImageSource::createTask(
    const lumo::filtering::FilterTaskInfo& info) {
    // The cast holds only if the base hands over a GenericCPUFilter::TaskInfo, since static_cast
    // checks nothing at run time.
    return lumo::util::SharedPtr<lumo::filtering::FilterTask>(
        new InkingCpuFilter::Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
}

InkingCpuFilter::InkingCpuFilter(bool cacheTiles) : CPUFilter(kMaxControlPoints, cacheTiles) {
    declareInkingInputs(*this);
    lumo::filtering::addParameters(*this, kHandleCount);
    declareCenter(*this);
}

lumo::filtering::ImagePtr InkingCpuFilter::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    // A missing first source gives a null image, as the result size is derived from the sources.
    if (sources.empty() || !sources[0]) {
        LUMO_FAIL("sources.size() == 2");
        return lumo::filtering::ImagePtr();
    }
    // The tile format has to match the RGBA32F target that the kernel locks.
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources,
                                          preferredTileSize(), lumo::imaging::PfRGBA32F);
    return lumo::imaging::Image::create(source->selfRef());
}

class InkingShader::ImageSource : public lumo::filtering::ShaderFilterGT::ImageSource {
public:
    using lumo::filtering::ShaderFilterGT::ImageSource::ImageSource;

    Recti sourceRect(const FilterDataPtr&, const std::vector<Vec2i>&, uint32_t index,
                     const Recti& outputRect) override {
        return inkingSourceRect(index, outputRect);
    }
    // A change of the parameter image redraws the whole mask.
    Recti computableRect(const FilterDataPtr&, const std::vector<Vec2i>& sourceSizes,
                         uint32_t index, const Recti& rect) override {
        if (index > 1 || sourceSizes.empty()) {
            LUMO_FAIL("sourceIndex < 2");
            return kEmpty;
        }
        if (index == 0) {
            return rect;
        }
        // Only changes that overlap kCpRect count, as sourceRect requests nothing beyond it; the
        // area returned is then the full size of source 0.
        return (rect & kCpRect).empty() ? kEmpty : Recti(sourceSizes[0]);
    }
};

InkingShader::InkingShader(bool cacheTiles)
    : ShaderFilterGT(String("filters/bw_inking"), cacheTiles, lumo::imaging::PfRGBA16F,
                     kMaxControlPoints) {
    declareInkingInputs(*this);
    lumo::filtering::addParameters(*this, kHandleCount);
    declareCenter(*this);
    // Gives the program the count that HandleCountingFilter writes into this filter.
    addShaderProperty(String("handleCount"), String("handleCount"), Conversion(), 1);
}

lumo::filtering::ImagePtr InkingShader::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    return lumo::filtering::createShaderImage<ImageSource>(*this, sources,
                                                           lumo::imaging::PfRGBA16F);
}

namespace {

// The combined form around one inner filter: its inputs, "center" and the handle count.
void wrapInner(HandleCountingFilter& outer, const lumo::filtering::SharedFilter& inner) {
    declareInkingInputs(outer);
    outer.connectInput(inner, String("inputImage"), 0);
    outer.connectInput(inner, String("cpParameterImage"), 1);
    declareCenter(outer);
    outer.mapHandleParameter(String("center"), inner);
    outer.setResultFilter(inner);
}

}  // namespace

// The wrapper itself gets false for tile caching, so cacheTiles reaches only the inner filter.
InkingFilterCPU::InkingFilterCPU(bool cacheTiles) : HandleCountingFilter(kMaxControlPoints, false) {
    const lumo::filtering::SharedFilter inner =
        Filter::makeSharedFilter(new InkingCpuFilter(cacheTiles));
    wrapInner(*this, inner);
    // "handleCount" isn't mapped to the outer filter; it is written into the inner one directly,
    // and until this call no count is passed on.
    setCountedFilter(inner);
}

InkingFilterGPU::InkingFilterGPU(bool cacheTiles) : HandleCountingFilter(kMaxControlPoints, false) {
    const lumo::filtering::SharedFilter inner =
        Filter::makeSharedFilter(new InkingShader(cacheTiles));
    wrapInner(*this, inner);
    setCountedFilter(inner);
}

InkingFilter::InkingFilter(bool cacheTiles)
    : GPUAutoSwitchFilter(Filter::makeSharedFilter(new InkingFilterCPU(cacheTiles)),
                          Filter::makeSharedFilter(new InkingFilterGPU(cacheTiles)), false) {}

}  // namespace vatra
}  // namespace lumo
