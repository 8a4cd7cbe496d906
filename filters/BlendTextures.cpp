/*
 * Blends a texture, supplied as two placed copies, onto an image. settingsOf turns the parameters
 * into the direction of the split, the cross-fade band and the blend mode; the kernel checks the
 * number of inputs and passes them to blendTile. There each pixel's position in the whole level
 * selects the upper copy, the lower copy or a mix of both, and blendColors applies it to the
 * image. Sources keep the order image, upper, lower from the constructor to the kernel.
 */
#include "filters/BlendTextures.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/BlendColors.h"
#include "filtering/KernelTask.h"
#include "filtering/ParameterTable.h"
#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "filters/TexturePixels.h"
#include "imaging/Image.h"

namespace lumo {
namespace filtering {

using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::math::Vec3f;

namespace {

struct BlendSettings {
    bool alongRows;
    float low;
    float high;
    float band;
    int mode;
    float opacity;
    bool invert;
    Vec2i levelSize;
};

BlendSettings settingsOf(const FilterData& data, const Vec2i& levelSize) {
    const auto value = [&](const char* name) {
        return data.parameterValues(FilterData::String(name))[0];
    };
    BlendSettings s;
    const float ratioW = value("originalWidth") / value("originalWidthTexture");
    const float ratioH = value("originalHeight") / value("originalHeightTexture");
    // True when the texture, scaled to cover the image, overflows in height. An image of 4000 x
    // 3000 and a texture of 2000 x 2000 give ratios 2 and 1.5: scaling by 2 makes the texture 4000
    // high, so the split follows y.
    s.alongRows = ratioW > ratioH;
    const float b = value("blendWidth");
    // The default of 0.01 gives a band from 0.49 to 0.51, 0.02 wide, as fractions of the level's
    // height or width.
    s.low = 0.5f - b;
    s.high = 0.5f + b;
    s.band = 2.0f * b;
    s.mode = static_cast<int>(clampedParameter(data, FilterData::String("blendMode")));
    const float strength = clampedParameter(data, FilterData::String("strength")) / 100.0f;
    // The sign only selects inversion of the texture: -40 means the inverted texture at opacity
    // 0.4.
    s.invert = strength < 0.0f;
    s.opacity = std::fabs(strength);
    s.levelSize = levelSize;
    return s;
}

// Keeps the samples in storage order; blendTile writes them back to the same positions. A
// one-channel sample travels in x alone.
template <typename T, int N>
Vec3f readPixel(const T* p) {
    using texturekernel::toUnit;
    if constexpr (N == 1) {
        return Vec3f(toUnit(p[0]), 0.0f, 0.0f);
    } else {
        return Vec3f(toUnit(p[0]), toUnit(p[1]), toUnit(p[2]));
    }
}

template <RawPixelFormat PF>
void blendTile(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
               const std::vector<lumo::imaging::TileArray>& grids,
               const std::vector<Recti>& inputRects, const Recti& dst, const BlendSettings& s) {
    using T = SampleOf<PF>;
    constexpr int kN = kChannelsOf<PF>;
    const int width = dst.width();
    const int height = dst.height();
    if (width <= 0 || height <= 0) {
        return;
    }
    // Rows and columns count from each input rectangle's corner, so the three rectangles have to
    // line up with dst.
    const lumo::imaging::RowReader<T, kN> image(typedGrid<PF>(grids[0]), inputRects[0]);
    const lumo::imaging::RowReader<T, kN> upper(typedGrid<PF>(grids[1]), inputRects[1]);
    const lumo::imaging::RowReader<T, kN> lower(typedGrid<PF>(grids[2]), inputRects[2]);
    lumo::imaging::RowBuffers<T, kN> buffers(3, width);
    const auto out =
        result->getTargetStorage<lumo::imaging::RawImageStorage>()->template getDataTarget<PF>();
    for (int y = 0; y < height; ++y) {
        const T* in = image.row(y, 0, width, buffers[0]);
        const T* up = upper.row(y, 0, width, buffers[1]);
        const T* low = lower.row(y, 0, width, buffers[2]);
        T* line = out->line(y);
        for (int x = 0; x < width; ++x) {
            // The position is measured in the whole level, not the tile, so the fade runs on
            // across tile borders.
            const float j = s.alongRows ? float(dst.mins.y + y) / float(s.levelSize.y)
                                        : float(dst.mins.x + x) / float(s.levelSize.x);
            const Vec3f u = readPixel<T, kN>(up + kN * x);
            const Vec3f l = readPixel<T, kN>(low + kN * x);
            Vec3f texture = u;
            if (!(j <= s.low)) {
                if (j >= s.high) {
                    texture = l;
                } else {
                    // Reached only for low < j < high, so band is above zero. With the default
                    // band and 1000 rows, row 495 has j = 0.495 and t = 0.25: three quarters
                    // upper, one quarter lower.
                    const float t = (j - s.low) / s.band;
                    texture = Vec3f(u.x * (1.0f - t) + l.x * t, u.y * (1.0f - t) + l.y * t,
                                    u.z * (1.0f - t) + l.z * t);
                }
            }
            if (s.invert) {
                // Inversion comes after the cross-fade, on the finished texture colour, and leaves
                // the base image alone.
                texture = Vec3f(1.0f - texture.x, 1.0f - texture.y, 1.0f - texture.z);
            }
            const T* base = in + kN * x;
            const Vec3f r = blendColors(readPixel<T, kN>(base), texture, s.mode, s.opacity);
            T* target = line + kN * x;
            target[0] = texturekernel::fromUnit<T>(r.x);
            if constexpr (kN > 1) {
                target[1] = texturekernel::fromUnit<T>(r.y);
                target[2] = texturekernel::fromUnit<T>(r.z);
            }
            if constexpr (kN == 4) {
                // Takes the fourth sample from the image, so the placements' fourth samples have
                // no effect.
                target[3] = base[3];
            }
        }
    }
}

}  // namespace

BlendTexturesCPU::BlendTexturesCPU(bool cachesTiles) : CPUFilter(0, cachesTiles) {
    addSource(String("inputImage"));
    addSource(String("upper"));
    addSource(String("lower"));
    const lumo::filtering::ParameterSpec parameters[] = {
        {"originalWidth", 0.0f, 0.0f, 1000000.0f, false},
        {"originalHeight", 0.0f, 0.0f, 1000000.0f, false},
        {"originalWidthTexture", 0.0f, 0.0f, 1000000.0f, false},
        {"originalHeightTexture", 0.0f, 0.0f, 1000000.0f, false},
        {"blendWidth", 0.01f, 0.001f, 0.2f, false},
        {"blendMode", 0.0f, 0.0f, 17.0f, true},
        {"strength", 100.0f, -100.0f, 100.0f, false},
    };
    lumo::filtering::addParameters(*this, parameters);
}

ImagePtr BlendTexturesCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    // The result takes its format from the image, and the kernel reads all three sources for each
    // tile, so none may be absent.
    if (sources.size() != 3 || !sources[0] || !sources[1] || !sources[2]) {
        LUMO_FAIL("sources.size() == 3");
        return ImagePtr();
    }
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources,
                                          preferredTileSize(), sources[0]->pixelFormat());
    return lumo::imaging::Image::create(source->selfRef());
}

lumo::util::SharedPtr<FilterTask> BlendTexturesCPU::ImageSource::createTask(
    const FilterTaskInfo& info) {
    return lumo::util::SharedPtr<FilterTask>(
        new BlendTexturesCPU::Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
}

Recti BlendTexturesCPU::ImageSource::inputRect(const FilterDataPtr&,
                                               const std::vector<Vec2i>& sourceSizes,
                                               uint32_t index, const Recti& outputRect) {
    if (index > 2 || index >= sourceSizes.size()) {
        LUMO_FAIL("false");
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    // Both placements are requested even for a tile within one half, because blendTile fetches a
    // row of each before it looks at the position.
    return outputRect & Recti(sourceSizes[index]);
}

struct BlendTexturesKernel {
    static constexpr const auto& kFormats = lumo::imaging::kKernelFormats;
    static constexpr UnlistedFormat kUnlisted = UnlistedFormat::AsFloatRgb;

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        // Checked before blendTile, which indexes grids and inputRects 0 to 2 without a test of
        // its own.
        if (tile.grids.size() != 3 || tile.inputRects.size() != 3) {
            LUMO_FAIL("grids.size() == 3");
            return;
        }
        if (firstTileFormat(tile.grids[1]) != firstTileFormat(tile.grids[0])) {
            LUMO_FAIL("sources[0](0, 0)->pixelFormat() == sources[1](0, 0)->pixelFormat()");
        }
        if (firstTileFormat(tile.grids[2]) != firstTileFormat(tile.grids[0])) {
            LUMO_FAIL("sources[0](0, 0)->pixelFormat() == sources[2](0, 0)->pixelFormat()");
        }
        const BlendSettings settings = settingsOf(*tile.data, tile.info.layout.imageSize);
        blendTile<PF>(tile.result, tile.grids, tile.inputRects, tile.info.tileRect, settings);
    }
};

BlendTexturesCPU::Task::~Task() = default;

}  // namespace filtering
}  // namespace lumo
