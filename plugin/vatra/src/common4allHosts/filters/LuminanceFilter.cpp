/*
 * Turns a colour image into grey with fixed channel weights, in a CPU kernel and in a shader, both
 * held by a GPUAutoSwitchFilter. On the CPU, createResultImage builds an image source, its
 * createTask makes a KernelTask, and that runs LuminanceKernel for the pixel format of the input
 * tile. Both sides work pixel for pixel, so an output rectangle needs just the same rectangle of
 * the input. Their result formats differ, which matters to code that reads the tiles directly.
 */
#include "plugin/vatra/src/common4allHosts/filters/LuminanceFilter.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/KernelTask.h"
#include "filtering/TypedTiles.h"
#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"
#include "imaging/ScalingRows.h"

namespace lumo {
namespace vatra {

using lumo::filtering::FilterDataPtr;
using lumo::filtering::KernelTile;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;

namespace {

constexpr RawPixelFormat kLuminanceInputs[3] = {lumo::imaging::PfRGB8, lumo::imaging::PfRGBA16,
                                                lumo::imaging::PfRGBA32F};
const Recti kEmpty(Vec2i(0, 0), Vec2i(0, 0));

}  // namespace

// The kernel is instantiated per input format: those in kFormats are read in their own sample
// type, and others arrive as float RGBA, as kUnlisted asks.
struct LuminanceKernel {
    static constexpr const auto& kFormats = kLuminanceInputs;
    static constexpr lumo::filtering::UnlistedFormat kUnlisted =
        lumo::filtering::UnlistedFormat::ReadAsFloatRgba;

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        using T = lumo::imaging::SampleOf<PF>;
        // The channel count is the step between pixels, so RGB and RGBA share the loop below and
        // alpha is skipped.
        constexpr int kN = lumo::imaging::PixelFormatTraits<PF>::channels;
        constexpr float kScale = 1.0f / lumo::filtering::sampleScale<T>();
        const Recti& rect = tile.info.tileRect;
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->template lockedGetDataTarget<lumo::imaging::PfR16>();
        // Clips to what the tile, the target and the input all cover; an empty overlap writes
        // nothing.
        const int width = std::min({rect.width(), out->width(), tile.inputRects[0].width()});
        const int height = std::min({rect.height(), out->height(), tile.inputRects[0].height()});
        if (width <= 0 || height <= 0) {
            return;
        }
        const lumo::imaging::RowReader<T, kN> input(lumo::filtering::typedGrid<PF>(tile.grids[0]),
                                                    tile.inputRects[0]);
        // One scratch row serves the whole tile; px may point into it, so a row has to be used up
        // before the next one is fetched.
        std::vector<T> row(size_t(width) * kN);
        for (int j = 0; j < height; ++j) {
            const T* px = input.row(j, 0, width, row.data());
            uint16_t* line = out->line(j);
            for (int i = 0; i < width; ++i) {
                // Pure red at full scale gives Y 0.299, then 0.299 * 65535 + 0.5 = 19595.465,
                // stored as 19595.
                const float Y = 0.299f * (float(px[kN * i]) * kScale) +
                                0.587f * (float(px[kN * i + 1]) * kScale) +
                                0.114f * (float(px[kN * i + 2]) * kScale);
                // Float inputs outside [0, 1] stop at black and white; a NaN reads black.
                const float v = Y == Y ? std::min(std::max(Y, 0.0f), 1.0f) : 0.0f;
                // Adding 0.5 before floor rounds to nearest. As v lies in 0..1, the sum is at most
                // 65535.5, so the cast can't overflow.
                line[i] = uint16_t(std::floor(v * 65535.0f + 0.5f));
            }
        }
    }
};

class LuminanceFilterCPU::ImageSource : public lumo::filtering::CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<lumo::filtering::FilterTask> createTask(
        const lumo::filtering::FilterTaskInfo& info) override;
    // Index 0 is the only source; another one is reported and gets an empty rectangle.
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>&, uint32_t index,
                    const Recti& outputRect) override {
        if (index != 0) {
            LUMO_FAIL("false");
            return kEmpty;
        }
        return outputRect;
    }
};

class LuminanceFilterCPU::Task : public lumo::filtering::KernelTask<LuminanceKernel> {
public:
    using lumo::filtering::KernelTask<LuminanceKernel>::KernelTask;
};

lumo::util::SharedPtr<lumo::filtering::FilterTask> LuminanceFilterCPU::ImageSource::createTask(
    const lumo::filtering::FilterTaskInfo& info) {
    return lumo::util::SharedPtr<lumo::filtering::FilterTask>(
        new LuminanceFilterCPU::Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
}

LuminanceFilterCPU::LuminanceFilterCPU(bool cacheTiles) : CPUFilter(0, cacheTiles) {
    addSource(String("inputImage"));
}

lumo::filtering::ImagePtr LuminanceFilterCPU::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    // The size of the result comes from the sources, so without an input there is no image to
    // build and the caller gets null.
    if (sources.empty() || !sources[0]) {
        LUMO_FAIL("sources.size() == 1");
        return lumo::filtering::ImagePtr();
    }
    // The tiles hold what the kernel writes: one 16-bit channel.
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources,
                                          preferredTileSize(), lumo::imaging::PfR16);
    return lumo::imaging::Image::create(source->selfRef());
}

class LuminanceFilterGPU::ImageSource : public lumo::filtering::ShaderFilterGT::ImageSource {
public:
    using lumo::filtering::ShaderFilterGT::ImageSource::ImageSource;

    Recti sourceRect(const FilterDataPtr&, const std::vector<Vec2i>&, uint32_t index,
                     const Recti& outputRect) override {
        if (index != 0) {
            LUMO_FAIL("false");
            return kEmpty;
        }
        return outputRect;
    }
    // The reverse of sourceRect: a changed input area affects exactly the same output area.
    Recti computableRect(const FilterDataPtr&, const std::vector<Vec2i>&, uint32_t index,
                         const Recti& rect) override {
        if (index != 0) {
            LUMO_FAIL("false");
            return kEmpty;
        }
        return rect;
    }
};

LuminanceFilterGPU::LuminanceFilterGPU(bool cacheTiles)
    : ShaderFilterGT(String("filters/luminance"), cacheTiles, lumo::imaging::PfRGBA16F, 0) {
    addSource(String("inputImage"));
}

lumo::filtering::ImagePtr LuminanceFilterGPU::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    // The same format is named in the constructor; change both together.
    return lumo::filtering::createShaderImage<ImageSource>(*this, sources,
                                                           lumo::imaging::PfRGBA16F);
}

// Both variants are built at once and both get cacheTiles, while the switching filter itself gets
// false.
LuminanceFilter::LuminanceFilter(bool cacheTiles)
    : GPUAutoSwitchFilter(
          lumo::filtering::Filter::makeSharedFilter(new LuminanceFilterCPU(cacheTiles)),
          lumo::filtering::Filter::makeSharedFilter(new LuminanceFilterGPU(cacheTiles)), false) {}

}  // namespace vatra
}  // namespace lumo
