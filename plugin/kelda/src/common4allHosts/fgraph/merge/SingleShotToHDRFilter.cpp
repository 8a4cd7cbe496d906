/*
 * Expands a single image to linear float RGB by running it through a fixed inverse response curve.
 * The kernel scales each sample to a common range, moves the pixel from the working space to
 * ProPhoto RGB, looks up each channel with inverseResponse and moves the result back. The curve
 * comes from a table of 256 levels that is filled from a short list of anchors on first use and
 * shared by all tiles.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/merge/SingleShotToHDRFilter.h"

#include <array>
#include <cmath>
#include <type_traits>

#include "filtering/TypedTiles.h"
#include "imaging/Half.h"
#include "plugin/kelda/src/common4allHosts/backend/ColourSpaces.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeCommon.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/PerPixelSource.h"

namespace lumo::kelda {

namespace {

using imaging::RawPixelFormat;

// The table through its measured levels, straight between them: it rises from about 2^-10
// at 0 to exactly 1 at 255.
const std::array<float, 256>& responseTable() {
    // A static local is built once, on the first call, even if several threads arrive together.
    static const std::array<float, 256> table = [] {
        const struct {
            int index;
            float value;
        } anchors[] = {{0, 0.00097656f}, {1, 0.011455f},   {2, 0.016307f},   {4, 0.022420f},
                       {8, 0.031106f},   {16, 0.043549f},  {32, 0.063421f},  {48, 0.082741f},
                       {64, 0.106484f},  {80, 0.131591f},  {96, 0.161317f},  {112, 0.197409f},
                       {128, 0.238968f}, {144, 0.282024f}, {160, 0.327012f}, {176, 0.376528f},
                       {192, 0.435157f}, {208, 0.505670f}, {224, 0.594809f}, {232, 0.651041f},
                       {240, 0.718573f}, {244, 0.760170f}, {248, 0.806747f}, {250, 0.835072f},
                       {252, 0.866844f}, {253, 0.886192f}, {254, 0.922696f}, {255, 1.0f}};
        std::array<float, 256> t{};
        // The anchor indices must rise strictly from 0 to 255, or entries would stay 0 or the
        // division would be by 0. Level 3 lies halfway between anchors 2 and 4, so it gets
        // 0.016307 + 0.5 * 0.006113 = 0.019364. An inner anchor is written by both of its
        // segments, the second time with f = 0, which leaves its exact value.
        for (size_t k = 0; k + 1 < std::size(anchors); ++k) {
            const auto& a = anchors[k];
            const auto& b = anchors[k + 1];
            for (int i = a.index; i <= b.index; ++i) {
                const float f = float(i - a.index) / float(b.index - a.index);
                t[size_t(i)] = a.value + f * (b.value - a.value);
            }
        }
        return t;
    }();
    return table;
}

// Integer samples are divided by their maximum, so 255 and 65535 both become 1. Half and float
// samples keep their own scale and may lie outside 0 to 1; the kernel limits them after the
// matrix.
template <class T>
float unit(T s) {
    if constexpr (std::is_same_v<T, uint8_t>) {
        return float(s) / 255.0f;
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return float(s) / 65535.0f;
    } else if constexpr (std::is_same_v<T, imaging::half>) {
        return imaging::halfToFloat(s);
    } else {
        return s;
    }
}

inline constexpr RawPixelFormat kSingleShotFormats[] = {
    imaging::PfR8,      imaging::PfR16,     imaging::PfR16F,   imaging::PfR32F,  imaging::PfRGB8,
    imaging::PfRGB16,   imaging::PfRGB16F,  imaging::PfRGB32F, imaging::PfRGBA8, imaging::PfRGBA16,
    imaging::PfRGBA16F, imaging::PfRGBA32F, imaging::PfBGRA8};

// Accepts one, three or four channels of several sample types and writes three floats per pixel.
struct SingleShotKernel {
    static constexpr const auto& kFormats = kSingleShotFormats;
    static constexpr filtering::UnlistedFormat kUnlisted = filtering::UnlistedFormat::AsFloatRgb;

    template <RawPixelFormat PF>
    static void run(const filtering::KernelTile& tile) {
        constexpr int channels = filtering::kChannelsOf<PF>;
        using Sample = filtering::SampleOf<PF>;
        // A space out of range is reported and then treated as ProPhoto RGB, so the matrices below
        // get a valid definition.
        int32_t w = merge::whole(*tile.data, "workingColorSpace");
        if (w < 0 || w > 2) {
            LUMO_FAIL("workingColorSpace >= 0 && workingColorSpace <= 2");
            w = kColourSpaceProPhotoRGB;
        }
        const Matrix3f a =
            rgbToRgbMatrix(colourSpaceDef(w), colourSpaceDef(kColourSpaceProPhotoRGB));
        // The curve is applied in ProPhoto RGB, and this matrix brings the result back to the
        // working space.
        const Matrix3f b = Matrix3f::inverse(a);
        merge::mapRows<PF, imaging::PfRGB32F>(tile, [&](const Sample* p, float* q, int32_t width) {
            // Input and output have different strides, so each pointer advances by its own channel
            // count.
            for (int32_t x = 0; x < width; ++x, p += channels, q += 3) {
                // With fewer than three channels, the first sample stands for all three, which
                // makes a grey pixel. A fourth channel is skipped.
                const float c[3] = {unit(p[0]), unit(p[channels >= 3 ? 1 : 0]),
                                    unit(p[channels >= 3 ? 2 : 0])};
                float lin[3];
                a.apply(c, lin);
                for (float& v : lin) {
                    // The limit comes before the scaling, so values above 1 all land on the last
                    // level; inverseResponse deals with negative ones.
                    v = SingleShotToHDRFilter::inverseResponse(v > 1.0f ? 255.0f : 255.0f * v);
                }
                b.apply(lin, q);
            }
        });
    }
};

}  // namespace

float SingleShotToHDRFilter::inverseResponse(float v) {
    const std::array<float, 256>& t = responseTable();
    // Written as a negation so that NaN also returns the lowest level and never reaches the
    // conversion to an index.
    if (!(v > 0.0f)) {
        return t[0];
    }
    if (v >= 255.0f) {
        return t[255];
    }
    const float i = std::floor(v);
    const float f = v - i;
    const size_t k = size_t(i);
    // v is below 255 here, so k is at most 254 and k + 1 stays inside the table.
    return f != 0.0f ? (1.0f - f) * t[k] + f * t[k + 1] : t[k];
}

SingleShotToHDRFilter::SingleShotToHDRFilter(bool cacheTiles) : CPUFilter(0, cacheTiles) {
    addSource(String("inputImage"));
    merge::addScalar(*this, "workingColorSpace", 2, 0, 2, true);
}

filtering::SharedFilter SingleShotToHDRFilter::create(bool cacheTiles) {
    return makeSharedFilter(new SingleShotToHDRFilter(cacheTiles));
}

filtering::ImagePtr SingleShotToHDRFilter::createResultImage(
    const std::vector<filtering::ImagePtr>& sources) {
    return merge::createTaskImage<merge::PerPixelSource<SingleShotKernel>>(*this, sources, {0, 0},
                                                                           imaging::PfRGB32F);
}

}  // namespace lumo::kelda
