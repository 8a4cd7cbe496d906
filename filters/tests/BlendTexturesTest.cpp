/*
 * Checks a filter that lays two textures over an image, one fading into the other across the
 * middle. Three ramps that differ only in offset serve as image, upper and lower texture, and the
 * expected samples are computed in double and compared for several pixel formats. The fade
 * direction is not derived from the size settings: each call states it in `alongRows`, which must
 * agree with the settings passed beside it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "filters/BlendTextures.h"
#include "filters/testing/Reference.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/ScalingOpsSupport.h"

namespace lumo {
namespace filtering {
namespace {

using lumo::imaging::RawPixelFormat;
using lumo::math::Vec2i;
using scalingtest::Flat;
namespace im = lumo::imaging;

namespace blendtexturestest {

// Keeps only the pointer to the name, so the text must outlive the setting; the tests use
// literals.
struct BlendSetting {
    const char* name;
    float value;
};

// Deduces the sample type from its argument. Types other than the two integer ones are returned as
// they stand.
template <typename T>
double unitOf(T v) {
    if constexpr (std::is_same_v<T, uint8_t>) {
        return v / 255.0;
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return v / 65535.0;
    } else {
        return v;
    }
}

// A wrapping ramp within 0.1..0.9: offset 0, x = 10, y = 10, c = 1 gives 0.1 + 0.8 * 0.64 = 0.612,
// or 156 as a byte. The offset separates the three images, so a mixed-up source shows.
template <RawPixelFormat PF>
Flat<PF> ramp(int w, int h, double offset) {
    using T = scalingtest::Sample<PF>;
    Flat<PF> flat(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < scalingtest::kChannels<PF>; ++c) {
                const double v =
                    0.1 + 0.8 * std::fmod(offset + 0.013 * x + 0.021 * y + 0.3 * c, 1.0);
                if constexpr (std::is_floating_point_v<T>) {
                    flat.at(x, y, c) = T(v);
                } else {
                    flat.at(x, y, c) = T(v * (std::is_same_v<T, uint8_t> ? 255 : 65535) + 0.5);
                }
            }
        }
    }
    return flat;
}

// The image, the two placements and the result against the cross-fade written out in double.
template <RawPixelFormat PF>
void expectCrossFade(const std::vector<BlendSetting>& settings, bool alongRows, double strength) {
    constexpr int kN = scalingtest::kChannels<PF>;
    const int w = 61;
    const int h = 43;
    const Flat<PF> image = ramp<PF>(w, h, 0.0);
    const Flat<PF> upper = ramp<PF>(w, h, 0.37);
    const Flat<PF> lower = ramp<PF>(w, h, 0.71);
    // Widened from the float that the filter also receives; a double 0.1 would differ slightly.
    const double b = double(0.1f);
    const double o = std::fabs(strength) / 100.0;
    const double step = std::is_floating_point_v<scalingtest::Sample<PF>>  ? 1e-5
                        : std::is_same_v<scalingtest::Sample<PF>, uint8_t> ? 1 / 255.0
                                                                           : 1 / 65535.0;
    std::vector<double> expected;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double j = alongRows ? double(y) / h : double(x) / w;
            // b is half the width of the fade, which runs from 0.4 to 0.6 of the side. In 61
            // columns, x = 24 is still all upper, x = 30 gives t of about 0.46, and x = 37 is all
            // lower.
            const double t = j <= 0.5 - b ? 0.0 : j >= 0.5 + b ? 1.0 : (j - (0.5 - b)) / (2 * b);
            for (int c = 0; c < std::min(kN, 3); ++c) {
                double texture =
                    unitOf(upper.at(x, y, c)) * (1 - t) + unitOf(lower.at(x, y, c)) * t;
                // The sign of strength inverts the texture and its size sets the opacity: at -40 a
                // texture of 0.7 over an image of 0.5 gives 0.3 * 0.4 + 0.5 * 0.6 = 0.42.
                if (strength < 0) {
                    texture = 1 - texture;
                }
                expected.push_back(texture * o + unitOf(image.at(x, y, c)) * (1 - o));
            }
            // Appended after the colours to keep the samples in pixel order.
            if (kN == 4) {
                expected.push_back(unitOf(image.at(x, y, 3)));
            }
        }
    }
    // The fourth sample is the image's own.
    std::vector<double> limits(size_t(kN), step * 1.0001);
    if (kN == 4) {
        // As many limits as channels are read as one per channel, so 0 here demands an exact
        // fourth sample.
        limits[3] = 0.0;
    }
    // The sources go in as image, upper, lower. Tiles of 9, 16 and 7 pixels share no inner border
    // within 61 x 43, so output tiles meet the borders of each source at different places.
    kit::expectResultMatches<PF>(
        [&](const Vec2i& tile) {
            const SharedFilter filter = kit::withTileSize<BlendTexturesCPU>(tile, false);
            filter->writeLock()->setParameter(Filter::String("blendWidth"), 0.1f);
            filter->writeLock()->setParameter(Filter::String("strength"), float(strength));
            for (const BlendSetting& s : settings) {
                filter->writeLock()->setParameter(Filter::String(s.name), s.value);
            }
            return filter;
        },
        {scalingtest::toImage<PF>(image, 9), scalingtest::toImage<PF>(upper, 16),
         scalingtest::toImage<PF>(lower, 7)},
        Vec2i(w, h), expected, limits);
}

}  // namespace blendtexturestest

using namespace blendtexturestest;

TEST(BlendTextures, CrossFadesAlongTheOverflowingAxis) {
    // Unset sizes (0 / 0) and a texture that overflows sideways fade along the columns; one
    // that overflows vertically along the rows.
    const std::vector<BlendSetting> unset;
    // Covering 400 x 300 with a square texture takes a scale of 4, giving 400 x 400: the excess is
    // vertical, so the fade runs along the rows. `tall` is the same case turned sideways.
    const std::vector<BlendSetting> wide{{"originalWidth", 400},
                                         {"originalHeight", 300},
                                         {"originalWidthTexture", 100},
                                         {"originalHeightTexture", 100}};
    const std::vector<BlendSetting> tall{{"originalWidth", 300},
                                         {"originalHeight", 400},
                                         {"originalWidthTexture", 100},
                                         {"originalHeightTexture", 100}};
    expectCrossFade<im::PfRGB8>(unset, false, 100);
    expectCrossFade<im::PfRGB8>(wide, true, 100);
    expectCrossFade<im::PfRGBA16>(tall, false, 60);
    expectCrossFade<im::PfR32F>(wide, true, -40);
    // At -100 the image's colours drop out and only the inverted textures remain, while the fourth
    // sample must still be the image's.
    expectCrossFade<im::PfBGRA8>(tall, false, -100);
    // Strength 0 must give back the image.
    expectCrossFade<im::PfRGB32F>(unset, false, 0);
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
