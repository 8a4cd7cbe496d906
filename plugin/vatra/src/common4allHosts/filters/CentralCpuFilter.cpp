/*
 * Turns a set of source tiles into one RGBA float tile by running the central conversion a row at
 * a time. The image source asks for each source's rectangle and prepares the film curve from the
 * filter values. Its task then runs the kernel on a tile, which derives the settings, collects the
 * activated control points, gathers the matching row of each source in use and hands them to
 * convertRow. One predicate, centralSourceUsed, decides both which sources the filter reports as
 * used and which ones the kernel reads, so the two stay in step.
 */
#include "plugin/vatra/src/common4allHosts/filters/CentralCpuFilter.h"

#include <algorithm>
#include <optional>
#include <type_traits>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/KernelTask.h"
#include "filtering/LevelsAndCurvesPreprocess.h"
#include "filtering/ParameterTable.h"
#include "filtering/TypedTiles.h"
#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"
#include "imaging/ScalingRows.h"
#include "plugin/vatra/src/common4allHosts/filters/CentralConversion.h"
#include "plugin/vatra/src/common4allHosts/filters/CentralProcessingParameters.h"

namespace lumo {
namespace vatra {

using lumo::filtering::FilterDataPtr;
using lumo::filtering::KernelTile;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using Preprocess = lumo::filtering::LevelsAndCurvesPreprocess;
using String = lumo::filtering::FilterData::String;

namespace {

constexpr RawPixelFormat kInputFormats[3] = {lumo::imaging::PfRGB8, lumo::imaging::PfRGBA16,
                                             lumo::imaging::PfRGBA32F};

const lumo::filtering::ParameterSpec kHandleCount[] = {{"handleCount", 0.0f, 0.0f, 99.0f}};

// Whether source `index` is read for this tile: used, delivered, and covering the tile.
bool readable(const KernelTile& tile, uint32_t index, const Vec2i& size) {
    // The index test has to come first, because the later conditions subscript grids and
    // inputRects with it.
    return index < tile.grids.size() && tile.grids[index].columns() > 0 &&
           tile.inputRects[index].width() >= size.x && tile.inputRects[index].height() >= size.y &&
           centralSourceUsed(*tile.data, index);
}

// The activated points among the parameter image's first rows; `records` has room for all 99.
int readControlPoints(const KernelTile& tile, ControlPointRecord* records) {
    // A size of zero switches off the coverage test: this image holds parameters, not pixels of
    // the tile, so its width is checked separately below.
    if (!readable(tile, kCpParameterImage, Vec2i(0, 0))) {
        return 0;
    }
    const Recti& rect = tile.inputRects[kCpParameterImage];
    if (rect.width() < kCpImageWidth) {
        return 0;
    }
    const int rows = controlPointRowCount(*tile.data, rect.height());
    const lumo::imaging::RowReader<float, 4> reader(
        lumo::filtering::typedGrid<lumo::imaging::PfRGBA32F>(tile.grids[kCpParameterImage]), rect);
    float buffer[4 * kCpImageWidth];
    int count = 0;
    for (int j = 0; j < rows; ++j) {
        const float* row = reader.row(j, 0, kCpImageWidth, buffer);
        // Each row is decoded into the next free slot, and the slot is kept only if the point is
        // activated. With rows on, off, on, the third overwrites the second and the count ends at
        // 2. An inactive record may remain just past the end, so callers must stop at the returned
        // count.
        records[count] = ControlPointRecord::fromRow(row);
        if (records[count].activated) {
            ++count;
        }
    }
    return count;
}

}  // namespace

struct CentralKernel {
    static constexpr const auto& kFormats = kInputFormats;
    static constexpr lumo::filtering::UnlistedFormat kUnlisted =
        lumo::filtering::UnlistedFormat::ReadAsFloatRgba;

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        using T = lumo::imaging::SampleOf<PF>;
        constexpr int kN = lumo::imaging::PixelFormatTraits<PF>::channels;
        constexpr float kScale = lumo::filtering::sampleScale<T>();
        // The fixed source indices used below rely on this exact count; on a mismatch the tile's
        // output is left unwritten.
        if (tile.grids.size() != kCentralSourceCount) {
            LUMO_FAIL("sources.size() == 10");
            return;
        }
        const lumo::imaging::TileLayout& layout = tile.info.layout;
        // Built from the size of the whole image, not of the tile, so that position-dependent
        // effects such as the vignette line up across tile borders.
        const CentralSettings settings =
            CentralSettings::of(*tile.data, layout.imageSize.x, layout.imageSize.y);
        // The cast yields null when there is no preprocess data or it is of another type, and
        // convertRow accepts a null curve. The table belongs to the tile's data and is not copied
        // here.
        const auto* curveData =
            dynamic_cast<const Preprocess::PreprocessData*>(tile.preprocessData.get());
        const float* curve = curveData ? curveData->table : nullptr;
        ControlPointRecord points[kMaxControlPoints];
        const int pointCount = readControlPoints(tile, points);

        const Recti& rect = tile.info.tileRect;
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->template lockedGetDataTarget<lumo::imaging::PfRGBA32F>();
        // Clamped to the smallest of tile, output and first input, so neither reads nor writes run
        // past an edge. A 256 wide tile with a 250 wide input converts 250 columns.
        const int width = std::min({rect.width(), out->width(), tile.inputRects[0].width()});
        const int height = std::min({rect.height(), out->height(), tile.inputRects[0].height()});
        if (width <= 0 || height <= 0) {
            return;
        }
        const Vec2i size(width, height);
        const size_t n = size_t(width);
        const lumo::imaging::RowReader<T, kN> input(lumo::filtering::typedGrid<PF>(tile.grids[0]),
                                                    tile.inputRects[0]);
        std::vector<T> inputRow(n * kN);
        std::vector<float> rgb(n * 3);

        // Readers only for the sources this tile reads: the others contribute 0.
        std::optional<lumo::imaging::RowReader<uint16_t, 3>> denoised;
        if (readable(tile, kDenoisedImage, size)) {
            denoised.emplace(
                lumo::filtering::typedGrid<lumo::imaging::PfRGB16>(tile.grids[kDenoisedImage]),
                tile.inputRects[kDenoisedImage]);
        }
        // Stays empty when the source is not read, since the null row pointer passed on later
        // means the buffer is never touched.
        std::vector<uint16_t> denoisedRow(denoised ? n * 3 : 0);
        std::optional<lumo::imaging::RowReader<uint16_t, 1>> details[7];
        std::vector<uint16_t> detailRows[7];
        for (uint32_t k = 0; k < 7; ++k) {
            const uint32_t index = kSinterImage1 + k;
            if (readable(tile, index, size)) {
                details[k].emplace(
                    lumo::filtering::typedGrid<lumo::imaging::PfR16>(tile.grids[index]),
                    tile.inputRects[index]);
                detailRows[k].resize(n);
            }
        }

        CentralRow row;
        row.count = width;
        // Set once for all rows: the loop refills this buffer in place, so it must not be resized
        // after this point.
        row.rgb = rgb.data();
        row.x = rect.mins.x;
        for (int j = 0; j < height; ++j) {
            const T* px = input.row(j, 0, width, inputRow.data());
            for (size_t i = 0; i < n; ++i) {
                // Copies three colour channels and drops any fourth. With four channels, pixel 2
                // reads samples 8 to 10, skips 11 and writes 6 to 8.
                for (int c = 0; c < 3; ++c) {
                    rgb[3 * i + c] = float(px[kN * i + c]) / kScale;
                }
            }
            row.denoised = denoised ? denoised->row(j, 0, width, denoisedRow.data()) : nullptr;
            for (int k = 0; k < 7; ++k) {
                row.detail[k] =
                    details[k] ? details[k]->row(j, 0, width, detailRows[k].data()) : nullptr;
            }
            // The readers and the output count rows from the tile's top, but the conversion needs
            // image positions: with the tile starting at 512, row 3 is 515.
            row.y = rect.mins.y + j;
            convertRow(settings, points, pointCount, curve, row, out->line(j));
        }
    }
};

class CentralCpuFilter::ImageSource : public lumo::filtering::CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<lumo::filtering::FilterTask> createTask(
        const lumo::filtering::FilterTaskInfo& info) override;
    // No source pixels are requested for preprocessing, because the curve is computed from the
    // filter data alone.
    lumo::filtering::SourceTileSet preprocessInputTiles(const FilterDataPtr&) override {
        return lumo::filtering::SourceTileSet();
    }
    bool needsPreprocessing(const FilterDataPtr&) override { return true; }
    lumo::filtering::FilterPreprocessData* preprocess(
        const FilterDataPtr& data, const lumo::filtering::InputGrids&,
        lumo::filtering::FilterPreprocessData* previous,
        const lumo::filtering::SourceTileMap&) override {
        return Preprocess::computeSingle(data, previous);
    }
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>&, uint32_t index,
                    const Recti& outputRect) override {
        // The image sources are read pixel for pixel, so they need just the output rectangle, with
        // no margin.
        if (index < kCpParameterImage) {
            return outputRect;
        }
        // The whole parameter image is requested whatever the tile, as its rows describe control
        // points and not image positions.
        if (index == kCpParameterImage) {
            return Recti(Vec2i(0, 0), Vec2i(kCpImageWidth, kCpImageRows));
        }
        LUMO_FAIL("false");
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
};

class CentralCpuFilter::Task : public lumo::filtering::KernelTask<CentralKernel> {
public:
    using lumo::filtering::KernelTask<CentralKernel>::KernelTask;
};

CentralCpuFilter::CentralCpuFilter(bool cacheTiles) : CPUFilter(kMaxControlPoints, cacheTiles) {
    declareCentralSources(*this);
    declareCentralParameters(*this);
    lumo::filtering::addParameters(*this, kHandleCount);
    declareCentralHandleParameters(*this);
}

lumo::filtering::ImagePtr CentralCpuFilter::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    if (sources.empty() || !sources[0]) {
        LUMO_FAIL("sources.size() == 10");
        return lumo::filtering::ImagePtr();
    }
    // The result format must remain RGBA float, because the kernel locks its target as exactly
    // that.
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources,
                                          preferredTileSize(), lumo::imaging::PfRGBA32F);
    return lumo::imaging::Image::create(source->selfRef());
}

bool CentralCpuFilter::usesSource(const FilterDataPtr& data, const std::vector<Vec2i>&,
                                  uint32_t index) const {
    return centralSourceUsed(*data, index);
}

lumo::util::SharedPtr<lumo::filtering::FilterTask> CentralCpuFilter::ImageSource::createTask(
    const lumo::filtering::FilterTaskInfo& info) {
    // The downcast is unchecked, so this relies on being called with the task info type of
    // GenericCPUFilter.
    return lumo::util::SharedPtr<lumo::filtering::FilterTask>(
        new CentralCpuFilter::Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
}

}  // namespace vatra
}  // namespace lumo
