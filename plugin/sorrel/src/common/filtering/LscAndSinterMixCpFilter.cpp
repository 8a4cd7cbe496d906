/*
 * Computes the lane mix on the CPU or the GPU behind one switching filter. Both sides declare
 * their sources, parameters and handles through the same helpers and tables, and both refuse a
 * working image whose format is not listed. On the CPU, a kernel reads the settings and control
 * points once per tile and then hands each pixel to laneMixPixel; on the GPU, the same parameters
 * are converted into uniforms for the shader. The handles reach either side only as the number
 * "handleCount".
 */
#include "plugin/sorrel/src/common/filtering/LscAndSinterMixCpFilter.h"

#include <algorithm>
#include <type_traits>

#include "common/libs/stdlib/debug/Log.h"
#include "filtering/ParameterTable.h"
#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "imaging/Image.h"
#include "imaging/KernelDispatch.h"
#include "plugin/sorrel/src/common/filtering/LaneMixConversions.h"
#include "plugin/sorrel/src/common/filtering/LaneMixKernel.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/ControlPointShaderSource.h"

namespace lumo {
namespace sorrel {

using lumo::filtering::Filter;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using String = lumo::filtering::FilterData::String;

namespace {

// The formats accepted for the working image. readsFormat checks this list before a result is
// created, and the kernel uses the same one for its dispatch.
constexpr RawPixelFormat kMixFormats[6] = {lumo::imaging::PfRGB8,   lumo::imaging::PfRGB16,
                                           lumo::imaging::PfRGB32F, lumo::imaging::PfRGBA8,
                                           lumo::imaging::PfRGBA16, lumo::imaging::PfRGBA32F};

// Each row gives name, default, lowest and highest value, and the rows marked true are the channel
// and mode choices, which hold whole numbers. Both sides declare this table, so a new row appears
// on the CPU and the GPU alike, but the GPU also needs a bind call before its shader can see the
// value.
const lumo::filtering::ParameterSpec kMixParameters[] = {
    {"strength0", 0.0f, -100.0f, 100.0f},
    {"strength0_hi", 0.0f, -100.0f, 100.0f},
    {"strength0_med", 0.0f, -100.0f, 100.0f},
    {"strength0_low", 0.0f, -100.0f, 100.0f},
    {"strength1", 0.0f, -100.0f, 100.0f},
    {"strength1_hi", 0.0f, -100.0f, 100.0f},
    {"strength1_med", 0.0f, -100.0f, 100.0f},
    {"strength1_low", 0.0f, -100.0f, 100.0f},
    {"strengthFactor", 100.0f, 0.0f, 100.0f},
    {"totalStrength", 100.0f, 0.0f, 100.0f},
    {"selectedChannel0", 1.0f, 1.0f, 4.0f, true},
    {"selectedChannel1", 1.0f, 1.0f, 4.0f, true},
    {"sinterStrucLscMode0", 1.0f, 1.0f, 7.0f, true},
    {"sinterStrucLscMode1", 1.0f, 1.0f, 7.0f, true},
    {"brightness", 0.0f, -100.0f, 100.0f},
    {"contrast", 0.0f, -100.0f, 100.0f},
    {"saturation", 0.0f, -100.0f, 100.0f},
    {"protectShadows", 0.0f, 0.0f, 100.0f},
    {"protectHighlights", 0.0f, 0.0f, 100.0f},
    {"boostShadows", 0.0f, 0.0f, 100.0f},
    {"boostHighlights", 0.0f, 0.0f, 100.0f}};
// Kept apart from the table above because it is set from the handles and not by a user. Its
// maximum of 64 equals the number given to the base classes of both sides.
const lumo::filtering::ParameterSpec kHandleCountParameter[] = {{"handleCount", 0.0f, 0.0f, 64.0f}};

// The order is a contract with the kernel, which finds the images by number: 0 working image, 1
// and 2 the lanes, 3 "ssbImage", 4 the control-point rows.
void declareMixInputs(lumo::filtering::FilterData& data) {
    for (const char* name : {"inputImage", "lane0", "lane1", "ssbImage", "cpParameterImage"}) {
        data.addSource(String(name));
    }
}

void declareCenter(lumo::filtering::FilterData& data) {
    const float zero[2] = {0.0f, 0.0f};
    const float one[2] = {1.0f, 1.0f};
    data.addHandleParameter(String("center"), 2, zero, zero, one);
}

// Whether the mix reads the working image's format; a refusal is logged.
bool readsFormat(const std::vector<lumo::filtering::ImagePtr>& sources) {
    // Needs exactly five sources, but only the first must be non-null and has its format tested
    // here. The kernel reads the lanes as R16, "ssbImage" as RGB16 and the control-point rows as
    // RGBA32F, so the connected images have to match that.
    if (sources.size() != 5 || !sources[0]) {
        LUMO_FAIL("sources.size() == 5");
        return false;
    }
    const RawPixelFormat format = sources[0]->pixelFormat();
    if (!lumo::imaging::listsFormat<kMixFormats>(format)) {
        LUMO_LOGF(ERROR, "Lane mix: a %* image is not read") %
            lumo::imaging::pixelFormatToString(format);
        return false;
    }
    return true;
}

// The sample value that stands for 1.0: the largest integer for 8 and 16 bits, and 1 for float
// samples, which are therefore neither scaled down nor clamped on reading.
template <typename T>
constexpr float sampleScale() {
    if constexpr (std::is_same_v<T, uint8_t>) {
        return 255.0f;
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return 65535.0f;
    } else {
        return 1.0f;
    }
}

}  // namespace

// The per-tile work of the CPU side. `run` is instantiated once per listed format, so the sample
// type and channel count are compile-time constants in the pixel loop.
struct LaneMixKernel {
    static constexpr const auto& kFormats = kMixFormats;
    static constexpr lumo::filtering::UnlistedFormat kUnlisted =
        lumo::filtering::UnlistedFormat::Refused;

    template <RawPixelFormat PF>
    static void run(const lumo::filtering::KernelTile& tile) {
        using T = lumo::imaging::SampleOf<PF>;
        constexpr int kN = lumo::imaging::PixelFormatTraits<PF>::channels;
        constexpr float kMax = sampleScale<T>();
        if (tile.grids.size() != 5) {
            LUMO_FAIL("sources.size() == 5");
            return;
        }
        const LaneMixSettings settings = LaneMixSettings::of(*tile.data);
        // Starts out as zeros, so rows that are not filled below are still defined when
        // laneMixPoints looks at them.
        std::vector<float> rows(size_t(4) * ControlPointRows::kWidth * ControlPointRows::kMaxRows);
        const Recti& rowsRect = tile.inputRects[4];
        // Limits the copy to what the buffer holds, even if the parameter image is taller than
        // kMaxRows.
        const int available = std::min(rowsRect.height(), ControlPointRows::kMaxRows);
        // A control point takes a full row of kWidth pixels, so a narrower image is not read at
        // all and the buffer stays zero.
        if (rowsRect.width() >= ControlPointRows::kWidth) {
            const lumo::imaging::RowReader<float, 4> reader(
                lumo::filtering::typedGrid<lumo::imaging::PfRGBA32F>(tile.grids[4]), rowsRect);
            for (int j = 0; j < available; ++j) {
                float* row = &rows[size_t(j) * 4 * ControlPointRows::kWidth];
                const float* read = reader.row(j, 0, ControlPointRows::kWidth, row);
                std::copy(read, read + 4 * ControlPointRows::kWidth, row);
            }
        }
        // The points are the same for the whole tile, so they are gathered once here instead of
        // per pixel. The count comes from the "handleCount" parameter, clamped to its declared
        // range.
        const std::vector<LaneMixPoint> points =
            laneMixPoints(rows.data(), available,
                          lumo::filtering::clampedParameter(*tile.data, String("handleCount")));

        const Recti& rect = tile.info.tileRect;
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->template lockedGetDataTarget<PF>();
        // The loops cover only the area shared by the tile, the target and the four pixel inputs:
        // with a tile 256 wide and a lane of 250, 250 columns are written. Input 4 is left out
        // because its rows stand for control points, not image rows.
        int width = std::min({rect.width(), out->width()});
        int height = std::min({rect.height(), out->height()});
        for (int s = 0; s < 4; ++s) {
            width = std::min(width, tile.inputRects[s].width());
            height = std::min(height, tile.inputRects[s].height());
        }
        const lumo::imaging::RowReader<T, kN> input(lumo::filtering::typedGrid<PF>(tile.grids[0]),
                                                    tile.inputRects[0]);
        const lumo::imaging::RowReader<uint16_t, 1> lane0(
            lumo::filtering::typedGrid<lumo::imaging::PfR16>(tile.grids[1]), tile.inputRects[1]);
        const lumo::imaging::RowReader<uint16_t, 1> lane1(
            lumo::filtering::typedGrid<lumo::imaging::PfR16>(tile.grids[2]), tile.inputRects[2]);
        const lumo::imaging::RowReader<uint16_t, 3> ssb(
            lumo::filtering::typedGrid<lumo::imaging::PfRGB16>(tile.grids[3]), tile.inputRects[3]);
        // A negative width would turn into a huge size_t, so it is raised to 0 before the row
        // buffers are sized.
        const size_t n = size_t(std::max(width, 0));
        std::vector<T> inputRow(n * kN);
        std::vector<uint16_t> lane0Row(n);
        std::vector<uint16_t> lane1Row(n);
        std::vector<uint16_t> ssbRow(n * 3);
        for (int j = 0; j < height; ++j) {
            const T* px = input.row(j, 0, width, inputRow.data());
            const uint16_t* l0 = lane0.row(j, 0, width, lane0Row.data());
            const uint16_t* l1 = lane1.row(j, 0, width, lane1Row.data());
            const uint16_t* colours = ssb.row(j, 0, width, ssbRow.data());
            T* line = out->line(j);
            // Adding the tile's origin gives coordinates in the image, not the tile. Distances to
            // a control point then come out the same on both sides of a tile border.
            const float y = float(rect.mins.y + j);
            for (int i = 0; i < width; ++i) {
                float rgb[3];
                float denoised[3];
                for (int c = 0; c < 3; ++c) {
                    // A NaN sample reads 0.
                    const float v = float(px[kN * i + c]) / kMax;
                    // Only NaN differs from itself, so this comparison catches it without a
                    // library call.
                    rgb[c] = v == v ? v : 0.0f;
                    denoised[c] = float(colours[3 * i + c]) / 65535.0f;
                }
                float result[3];
                laneMixPixel(settings, points, rgb, float(l0[i]) / 65535.0f,
                             float(l1[i]) / 65535.0f, denoised, float(rect.mins.x + i), y, result);
                for (int c = 0; c < 3; ++c) {
                    if constexpr (std::is_same_v<T, float>) {
                        line[kN * i + c] = result[c];
                    } else {
                        // Adding 0.5 before the cast rounds to the nearest step: with 8 bits, 0.5
                        // becomes 127.5 + 0.5 = 128, and 1.0 becomes 255.5, cut to 255. The cast
                        // relies on laneMixPixel returning values in [0, 1] and no NaN, which an
                        // int could not hold.
                        line[kN * i + c] = T(int(result[c] * kMax + 0.5f));
                    }
                }
                if constexpr (kN == 4) {
                    // Alpha takes no part in the mix and is copied as the raw sample, so it
                    // suffers no rounding.
                    line[kN * i + 3] = px[kN * i + 3];
                }
            }
        }
    }
};

LscAndSinterMixCpFilterCPU::LscAndSinterMixCpFilterCPU(bool cacheTiles)
    : CPUFilter(64, cacheTiles) {
    declareMixInputs(*this);
    lumo::filtering::addParameters(*this, kMixParameters);
    lumo::filtering::addParameters(*this, kHandleCountParameter);
    declareCenter(*this);
}

// A refused input yields an empty ImagePtr, which callers must expect. Otherwise the result takes
// over the working image's format, and the image is created around a reference to the new source,
// which is why the raw pointer is not deleted here.
lumo::filtering::ImagePtr LscAndSinterMixCpFilterCPU::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    if (!readsFormat(sources)) {
        return lumo::filtering::ImagePtr();
    }
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources,
                                          preferredTileSize(), sources[0]->pixelFormat());
    return lumo::imaging::Image::create(source->selfRef());
}

// The kernel reads parameters, not handles, so the number of handles is copied into "handleCount"
// whenever one is added. The handle's own value is not used here.
void* LscAndSinterMixCpFilterCPU::handleAdded(int64_t id) {
    setParameter(String("handleCount"), float(handleCount()));
    return CPUFilter::handleAdded(id);
}

// Mirrors handleAdded, so that the count also shrinks when a control point goes away.
void LscAndSinterMixCpFilterCPU::handleRemoved(int64_t id, void* data) {
    setParameter(String("handleCount"), float(handleCount()));
    CPUFilter::handleRemoved(id, data);
}

LscAndSinterMixCpFilterGPU::LscAndSinterMixCpFilterGPU(bool cacheTiles)
    : ShaderFilterGT(String("filters/lsc_and_sinter_cp_mix"), cacheTiles, lumo::imaging::PfRGBA16F,
                     64) {
    declareMixInputs(*this);
    lumo::filtering::addParameters(*this, kMixParameters);
    const MixConversion unchanged;
    // Ties a shader uniform to a parameter through a conversion. Several uniforms may draw on one
    // parameter, as "strength0_orig" and "strength0" do below.
    const auto bind = [this](const char* uniform, const char* parameter, const MixConversion& c) {
        addShaderProperty(String(uniform), String(parameter), c, 1);
    };
    bind("strength0_orig", "strength0", percentOf("strength0"));
    bind("strength0", "strength0", strengthTimesFactor("strength0"));
    bind("strength0_hi", "strength0_hi", bandStrength("strength0_hi"));
    bind("strength0_med", "strength0_med", bandStrength("strength0_med"));
    bind("strength0_low", "strength0_low", bandStrength("strength0_low"));
    bind("strength1_orig", "strength1", percentOf("strength1"));
    bind("strength1", "strength1", strengthTimesFactor("strength1"));
    bind("strength1_hi", "strength1_hi", bandStrength("strength1_hi"));
    bind("strength1_med", "strength1_med", bandStrength("strength1_med"));
    bind("strength1_low", "strength1_low", bandStrength("strength1_low"));
    bind("totalStrength", "totalStrength", percentOf("totalStrength"));
    for (const char* name :
         {"selectedChannel0", "selectedChannel1", "sinterStrucLscMode0", "sinterStrucLscMode1"}) {
        bind(name, name, unchanged);
    }
    bind("brightness", "brightness", percentOf("brightness"));
    // One "contrast" value feeds two gammas, the second with half the factor of the first and so
    // the weaker curve.
    bind("contrast_gamma", "contrast", contrastGamma(0.01f));
    bind("protectedGamma", "contrast", contrastGamma(0.005f));
    bind("saturation", "saturation", percentOf("saturation"));
    for (const char* name :
         {"protectShadows", "protectHighlights", "boostShadows", "boostHighlights"}) {
        bind(name, name, percentOf(name));
    }
    // Declared after the shared table, as on the CPU side, and passed on without conversion
    // because the shader needs the plain number.
    lumo::filtering::addParameters(*this, kHandleCountParameter);
    bind("handleCount", "handleCount", unchanged);
    declareCenter(*this);
}

// Applies the same format check as the CPU side and reports the working image's format for the
// result, although the shader itself renders RGBA16F. The 5 is the number of sources that
// readsFormat insists on.
lumo::filtering::ImagePtr LscAndSinterMixCpFilterGPU::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    if (!readsFormat(sources)) {
        return lumo::filtering::ImagePtr();
    }
    return lumo::filtering::createShaderImage<ControlPointShaderSource<5>>(
        *this, sources, sources[0]->pixelFormat());
}

// The GPU filter keeps its own "handleCount", so it repeats what the CPU side does when handles
// come and go.
void* LscAndSinterMixCpFilterGPU::handleAdded(int64_t id) {
    setParameter(String("handleCount"), float(handleCount()));
    return ShaderFilterGT::handleAdded(id);
}

void LscAndSinterMixCpFilterGPU::handleRemoved(int64_t id, void* data) {
    setParameter(String("handleCount"), float(handleCount()));
    ShaderFilterGT::handleRemoved(id, data);
}

LscAndSinterMixCpFilter::LscAndSinterMixCpFilter(bool cacheTiles)
    : GPUAutoSwitchFilter(Filter::makeSharedFilter(new LscAndSinterMixCpFilterCPU(cacheTiles)),
                          Filter::makeSharedFilter(new LscAndSinterMixCpFilterGPU(cacheTiles)),
                          false) {}

}  // namespace sorrel
}  // namespace lumo
