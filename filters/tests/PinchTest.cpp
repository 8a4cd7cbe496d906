/*
 * Tests the pinch warp by computing the same picture in more than one way and comparing the
 * samples. A list of named settings drives both sides: makePinch turns it into a configured
 * filter, reference evaluates it in double without touching the filter, and expectWarp sets one
 * against the other. The source rectangle tests render nothing and follow single pixels through
 * computePinchCoefficients, pinchRay and sourceOf. The remaining tests compare renders with each
 * other, or step one live front filter through neutral and warping settings. kWarps is shared, and
 * two tests pick its entries by index, so its order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/Pinch.h"
#include "filters/PinchCPU.h"
#include "filters/PinchWarp.h"
#include "filters/testing/Reference.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/tests/TileInvariance.h"

namespace lumo {
namespace filtering {
namespace {

namespace pinchtest {

using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using scalingtest::Flat;
namespace im = lumo::imaging;

// The name is a borrowed pointer, here to string literals, so it must outlive the list. A list
// should hold a name once: param takes the first match, while makePinch applies entries in order
// and a later one overwrites.
struct Setting {
    const char* name;
    float value;
};
using Settings = std::vector<Setting>;

SharedFilter makePinch(const Settings& settings, Vec2i tile = Vec2i(16, 16)) {
    const SharedFilter filter =
        Filter::makeSharedFilter(new lumo::filtering::kit::WithTileSize<PinchCPU>(tile, false));
    // One write lock covers the whole list and is released on return, so callers can lock the
    // filter again. Names missing from the list keep the filter's defaults.
    const auto locked = filter->writeLock();
    for (const Setting& s : settings) {
        locked->setParameter(Filter::String(s.name), s.value);
    }
    return filter;
}

using kit::pattern;
using kit::tolerance;

// The fallback has to equal the filter's own default for that name; otherwise a list that omits
// it, such as the empty one in kWarps, would describe two different warps.
double param(const Settings& settings, const char* name, double fallback) {
    for (const Setting& s : settings) {
        // Goes through std::string to compare the text; == on two const char* would compare
        // addresses.
        if (std::string(s.name) == name) {
            return s.value;
        }
    }
    return fallback;
}

// The warp written out in double: the radial polynomial, the channel factors and bilinear
// sampling with the edge pixels repeated.
template <RawPixelFormat PF>
Flat<im::PfRGB32F> reference(const Flat<PF>& in, const Settings& s) {
    constexpr int kN = scalingtest::kChannels<PF>;
    const int w = in.width;
    const int h = in.height;
    // Lengths are in units of half the shorter side, so hx and hy are the half extents and the
    // shorter one is 1. For 61x43, hx = 61/43, about 1.419, and hy = 1.
    const double m = std::min(w, h);
    const double hx = w / m;
    const double hy = h / m;
    double a = 0;
    double b = 0;
    double c = 0;
    double e[3];
    if (param(s, "mode", 0) != 0) {
        a = param(s, "a", 0);
        b = param(s, "b", 0);
        c = param(s, "c", 0);
        // Dividing by scale makes a larger value zoom in: scale 2 gives factors of 0.5, so samples
        // lie half as far from the centre. The channels share one factor in this mode.
        e[0] = e[1] = e[2] = 1.0 / param(s, "scale", 1);
    } else {
        const double strength = param(s, "strength", 0) / 100.0;
        b = 0.1 * strength;
        const double f = std::sqrt(hx * hx + hy * hy);
        // For strength of 0 or more this cancels the polynomial at the corner distance f, so the
        // corners stay in place. A square image at strength 100 has b = 0.1 and f * f = 2, giving
        // 1 / 1.1; the centre factor is then 0.9 / 1.1, about 0.82. Negative strengths skip this
        // and leave radius 1 fixed.
        const double norm = strength < 0 ? 1.0 : 1.0 / (b * f * f + 1.0 - b);
        const char* deltas[3] = {"deltaR", "deltaG", "deltaB"};
        for (int i = 0; i < 3; ++i) {
            // A tenth of the delta's distance from 1 counts: 1.08 becomes a factor of 1.008 before
            // norm.
            e[i] = ((param(s, deltas[i], 1) - 1.0) * 0.1 + 1.0) * norm;
        }
    }
    // Makes the coefficients sum to 1, so the polynomial is 1 at r = 1 whatever a, b and c are.
    // With all three at -0.25, d is 1.75.
    const double d = 1.0 - (a + b + c);
    Flat<im::PfRGB32F> out(w, h);
    // Pixel centres lie at half positions, hence the 0.5 taken off first. sx = 10.5 gives i = 10
    // and fx = 0, exactly pixel 10; sx = 0.2 gives i = -1 and fx = 0.7, and clamping turns both
    // taps into column 0.
    const auto sample = [&](double sx, double sy, int ch) {
        const double fx = sx - 0.5 - std::floor(sx - 0.5);
        const double fy = sy - 0.5 - std::floor(sy - 0.5);
        const int i = int(std::floor(sx - 0.5));
        const int j = int(std::floor(sy - 0.5));
        const auto at = [&](int x, int y) {
            return kit::unitOf<PF>(in.at(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1), ch));
        };
        return (1 - fy) * ((1 - fx) * at(i, j) + fx * at(i + 1, j)) +
               fy * ((1 - fx) * at(i, j + 1) + fx * at(i + 1, j + 1));
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double px = (x + 0.5) * 2 / m - hx;
            const double py = (y + 0.5) * 2 / m - hy;
            const double r = std::sqrt(px * px + py * py);
            const double k = ((a * r + b) * r + c) * r + d;
            for (int ch = 0; ch < std::min(kN, 3); ++ch) {
                // At r = 0 both offsets are zero, so the factor has no effect on the position.
                const double scale = r == 0 ? 1.0 : k * e[ch];
                out.at(x, y, ch) =
                    float(sample((px * scale + hx) * 0.5 * m, (py * scale + hy) * 0.5 * m, ch));
            }
        }
    }
    return out;
}

// The default input tile of 13 differs from the filter's 16, so tile borders of input and output
// mostly fall in different places. The write lock ends with the statement that creates the result,
// before computeImage runs.
template <RawPixelFormat PF>
Flat<PF> render(const Flat<PF>& image, const Settings& settings, Vec2i tile = Vec2i(16, 16),
                int inputTile = 13) {
    const SharedFilter filter = makePinch(settings, tile);
    const auto result =
        filter->writeLock()->createResultImage({scalingtest::toImage<PF>(image, inputTile)});
    return scalingtest::toFlat<PF>(computeImage(result));
}

// The warp of the pattern against the reference on every tiling, thread count and code path.
template <RawPixelFormat PF>
void expectWarp(const Settings& settings, int w, int h) {
    constexpr int kN = scalingtest::kChannels<PF>;
    const Flat<PF> image = pattern<PF>(w, h);
    const Flat<im::PfRGB32F> warped = reference<PF>(image, settings);
    // Samples go in row by row, interleaved by pixel, with kN entries a pixel; limits below has
    // one entry per channel in the same order.
    std::vector<double> expected;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < std::min(kN, 3); ++c) {
                expected.push_back(std::clamp(double(warped.at(x, y, c)), 0.0, 1.0));
            }
            if constexpr (kN == 4) {
                // Read at the output position from the unwarped image. Its limit is 0 below, so
                // the fourth sample has to come through exactly.
                expected.push_back(kit::unitOf<PF>(image.at(x, y, 3)));
            }
        }
    }
    std::vector<double> limits(size_t(kN), tolerance<PF>());
    if constexpr (kN == 4) {
        limits[3] = 0.0;
    }
    kit::expectResultMatches<PF>([&](const Vec2i& tile) { return makePinch(settings, tile); },
                                 {scalingtest::toImage<PF>(image, 13)}, Vec2i(w, h), expected,
                                 limits);
}

// Append new entries at the end: other tests refer to 2, 3, 5, 6 and 7 by position. Entry 6 is the
// folding one: r P(r) rises until r is about 0.89 and then falls, so two radii can read the same
// source radius.
const Settings kWarps[] = {
    {},
    {{"strength", 100}},
    {{"strength", -100}, {"deltaR", 1.08f}, {"deltaB", 0.92f}},
    {{"strength", 37}, {"deltaG", 1.03f}},
    {{"mode", 1}, {"scale", 2}},
    {{"mode", 1}, {"scale", 0.5f}},
    {{"mode", 1}, {"a", -0.25f}, {"b", -0.25f}, {"c", -0.25f}},
    {{"mode", 1}, {"a", 0.25f}, {"b", -0.2f}, {"c", 0.1f}, {"scale", 1.3f}},
};

// Every format against the warp in double, within one step of its samples; the fourth sample
// is the input's own.
TEST(PinchCPU, EveryFormatMatchesTheWarp) {
    // Gives the three channels different factors, 1.005, 1 and 0.995 before the shared norm, so
    // swapped channels would not go unnoticed.
    const Settings s = {{"strength", 60}, {"deltaR", 1.05f}, {"deltaB", 0.95f}};
    expectWarp<im::PfR8>(s, 37, 29);
    expectWarp<im::PfR16>(s, 37, 29);
    expectWarp<im::PfR16F>(s, 37, 29);
    expectWarp<im::PfR32F>(s, 37, 29);
    expectWarp<im::PfRGB8>(s, 37, 29);
    expectWarp<im::PfRGB16>(s, 37, 29);
    expectWarp<im::PfRGB16F>(s, 37, 29);
    expectWarp<im::PfRGB32F>(s, 37, 29);
    expectWarp<im::PfRGBA8>(s, 37, 29);
    expectWarp<im::PfRGBA16>(s, 37, 29);
    expectWarp<im::PfRGBA16F>(s, 37, 29);
    expectWarp<im::PfRGBA32F>(s, 37, 29);
    expectWarp<im::PfBGRA8>(s, 37, 29);
}

// Both modes over strengths, channel shifts, zooms beyond the edge and a folding polynomial,
// on odd and even sizes (an odd one has its centre on a pixel centre).
TEST(PinchCPU, SettingsMatchTheWarp) {
    for (const Settings& s : kWarps) {
        // The 1x9 image has a short side of one pixel: hx is 1, hy is 9, and both horizontal taps
        // clamp to column 0.
        for (const Vec2i& size : {Vec2i(61, 43), Vec2i(40, 64), Vec2i(1, 9)}) {
            // The index comes from pointer subtraction, so the loop must bind s by reference to
            // the array's own element; a copy would make it meaningless.
            SCOPED_TRACE(::testing::Message()
                         << "setting " << (&s - kWarps) << ", " << size.x << "x" << size.y);
            expectWarp<im::PfRGB16>(s, size.x, size.y);
        }
    }
}

// cv::remap over maps built from the pinch's own point mapping, one channel at a time, as a
// measured cross-check of the sampling. OpenCV rounds source positions to 1/32 of a pixel, which
// costs up to about 1/64 of a pixel's change along each axis, so the picture here is a gentle
// slope (under 170 steps of 65535 a pixel): the largest difference measured over these settings
// is 4; a shift of half a pixel would show as some 80.
TEST(PinchCPU, AgreesWithOpenCVRemap) {
    const Vec2i size(61, 43);
    Flat<im::PfRGB16> image(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            for (int c = 0; c < 3; ++c) {
                // Values stay between 0.1 and 0.9 of full range, so nothing clips, and 1.3 * c
                // gives each channel its own phase.
                image.at(x, y, c) =
                    uint16_t((0.5 + 0.4 * std::sin(0.005 * x + 0.004 * y + 1.3 * c)) * 65535 + 0.5);
            }
        }
    }
    // This header borrows the samples without copying, so image must stay alive and unchanged
    // while it is used; split then makes separate planes, as each channel needs its own maps.
    const cv::Mat whole(size.y, size.x, CV_16UC3, image.samples.data());
    cv::Mat planes[3];
    cv::split(whole, planes);
    const PinchFrame frame(size);
    for (int setting : {3, 7}) {
        SCOPED_TRACE(::testing::Message() << "setting " << setting);
        const Settings& s = kWarps[setting];
        const Flat<im::PfRGB16> out = render<im::PfRGB16>(image, s);
        const PinchCoefficients k =
            computePinchCoefficients(*makePinch(s)->readLock(), frame.hx, frame.hy);
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            cv::Mat mapX(size.y, size.x, CV_32FC1);
            cv::Mat mapY(size.y, size.x, CV_32FC1);
            for (int y = 0; y < size.y; ++y) {
                for (int x = 0; x < size.x; ++x) {
                    float qx = 0;
                    float qy = 0;
                    const bool scaled =
                        pinchRay(k, frame.centredX(x + 0.5f), frame.centredY(y + 0.5f), qx, qy);
                    float sx = 0;
                    float sy = 0;
                    frame.sourceOf(qx, qy, scaled ? k.e[c] : 1.0f, sx, sy);
                    // sourceOf puts pixel centres at half positions while cv::remap puts them at
                    // whole numbers, hence the shift by 0.5. BORDER_REPLICATE below matches the
                    // repeated edge pixels.
                    mapX.at<float>(y, x) = sx - 0.5f;
                    mapY.at<float>(y, x) = sy - 0.5f;
                }
            }
            cv::Mat remapped;
            cv::remap(planes[c], remapped, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
            for (int y = 0; y < size.y; ++y) {
                for (int x = 0; x < size.x; ++x) {
                    worst = std::max(
                        worst, std::abs(int(out.at(x, y, c)) - int(remapped.at<uint16_t>(y, x))));
                }
            }
        }
        EXPECT_LE(worst, 4);
    }
}

// Where r P(r) turns back inside a tile, inner pixels sample beyond the positions of the
// tile's border; every tap inside the image must still lie in the source rectangle.
TEST(PinchCPU, SourceRectangleHoldsEveryTap) {
    const Vec2i size(600, 400);
    const PinchFrame frame(size);
    for (const Settings& s : kWarps) {
        const SharedFilter filter = makePinch(s);
        const PinchCoefficients k =
            computePinchCoefficients(*filter->readLock(), frame.hx, frame.hy);
        // Neither the 600 nor the 400 pixel side is a multiple of 37, so the last column and row
        // of tiles are partial: 16 * 37 = 592 leaves 8 columns. The intersection below trims them.
        for (int tile : {37, 100}) {
            for (int ty = 0; ty < size.y; ty += tile) {
                for (int tx = 0; tx < size.x; tx += tile) {
                    const Recti out = Recti(tx, ty, tile, tile) & Recti(size);
                    const Recti rect = pinchSourceRect(k, size, out);
                    ASSERT_FALSE(rect.empty());
                    ASSERT_TRUE(Recti(size).contains(rect));
                    for (int y = out.mins.y; y < out.maxs.y; ++y) {
                        for (int x = out.mins.x; x < out.maxs.x; ++x) {
                            float qx = 0;
                            float qy = 0;
                            const bool scaled = pinchRay(k, frame.centredX(x + 0.5f),
                                                         frame.centredY(y + 0.5f), qx, qy);
                            for (float e : k.e) {
                                float sx = 0;
                                float sy = 0;
                                frame.sourceOf(qx, qy, scaled ? e : 1.0f, sx, sy);
                                const int i = int(std::floor(sx - 0.5f));
                                const int j = int(std::floor(sy - 0.5f));
                                // Checking the two diagonal taps is enough: the other two combine
                                // the same columns and rows, and the rectangle is aligned to the
                                // axes. Clamping comes first, because a position beyond the image
                                // still reads an edge pixel.
                                for (int t = 0; t < 2; ++t) {
                                    const int cx = std::clamp(i + t, 0, size.x - 1);
                                    const int cy = std::clamp(j + t, 0, size.y - 1);
                                    ASSERT_TRUE(cx >= rect.mins.x && cx < rect.maxs.x &&
                                                cy >= rect.mins.y && cy < rect.maxs.y)
                                        << "setting " << (&s - kWarps) << ", pixel " << x << ", "
                                        << y;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST(PinchCPU, SourceRectangleFollowsTheMap) {
    const Vec2i size(300, 200);
    const PinchFrame frame(size);
    const auto rectOf = [&](const Settings& s, const Recti& out) {
        const SharedFilter filter = makePinch(s);
        return pinchSourceRect(computePinchCoefficients(*filter->readLock(), frame.hx, frame.hy),
                               size, out);
    };
    const Recti centre(130, 80, 40, 40);
    const Recti neutral = rectOf({}, centre);
    // Even the identity needs room for neighbouring taps. These two checks hold the margin between
    // one and two pixels a side, so the rectangle is neither too tight nor wasteful.
    EXPECT_TRUE(neutral.contains(centre.extendedBy(1)));
    EXPECT_TRUE(centre.extendedBy(2).contains(neutral));
    EXPECT_EQ(rectOf({}, Recti(0, 0, 40, 40)).mins, Vec2i(0, 0));
    // At strength 100 this image has a centre factor of 0.9 / 1.225, about 0.73, so the tile reads
    // from an area smaller than itself even with the margin. Strength -100 gives about 1.1 there
    // and reaches out instead.
    const Recti magnified = rectOf({{"strength", 100}}, centre);
    EXPECT_TRUE(centre.contains(magnified));
    EXPECT_TRUE(rectOf({{"strength", -100}}, centre).contains(centre.extendedBy(2)));
    // The channels' union: red further out, blue further in.
    const Recti edge(250, 80, 50, 40);
    const Recti both = rectOf({{"strength", 50}, {"deltaR", 1.08f}, {"deltaB", 0.92f}}, edge);
    EXPECT_TRUE(both.contains(
        rectOf({{"strength", 50}, {"deltaR", 1.08f}, {"deltaG", 1.08f}, {"deltaB", 1.08f}}, edge)));
    EXPECT_TRUE(both.contains(
        rectOf({{"strength", 50}, {"deltaR", 0.92f}, {"deltaG", 0.92f}, {"deltaB", 0.92f}}, edge)));
    // A corner tile that a zoom out maps wholly beyond the image reads the nearest edge pixels.
    const Recti outside = rectOf({{"mode", 1}, {"scale", 0.5f}}, Recti(0, 0, 20, 20));
    // With factors of 2, pixel 19 at 19.5 lies 130.5 left of the centre at 150 and maps to 150 -
    // 261 = -111; vertically it maps to 100 - 161 = -61. The whole tile therefore clamps to pixel
    // (0, 0).
    EXPECT_EQ(outside, Recti(0, 0, 1, 1));
}

// The same pixels for every tile size and thread count, and for every tiling of the input.
TEST(PinchCPU, SamePixelsForEveryTiling) {
    const Flat<im::PfRGBA16> image = pattern<im::PfRGBA16>(61, 43);
    for (const Settings& s : {kWarps[2], kWarps[5], kWarps[6]}) {
        const Flat<im::PfRGBA16> first = render<im::PfRGBA16>(image, s);
        lumo::filtering::kit::forEveryPathTilingAndThreadCount([&](Vec2i tile) {
            // The input is retiled as well, two pixels larger than the output tile's width, and
            // samples must match exactly, with no tolerance.
            EXPECT_EQ(render<im::PfRGBA16>(image, s, tile, tile.x + 2).samples, first.samples);
        });
    }
}

// Parameters stored beyond their ranges act as their nearest limits.
TEST(PinchCPU, OutOfRangeParametersAreLimited) {
    const Flat<im::PfRGB16> image = pattern<im::PfRGB16>(31, 23);
    // Compares two renders because reference applies no limits; a scale of 0 would make it divide
    // by zero.
    EXPECT_EQ(render<im::PfRGB16>(image, {{"strength", 400}, {"deltaR", 3}}).samples,
              render<im::PfRGB16>(image, {{"strength", 100}, {"deltaR", 1.08f}}).samples);
    EXPECT_EQ(render<im::PfRGB16>(image, {{"mode", 1}, {"a", -9}, {"scale", 0}}).samples,
              render<im::PfRGB16>(image, {{"mode", 1}, {"a", -0.25f}, {"scale", 0.5f}}).samples);
}

// The cast is unchecked, so front must have been made from a Pinch. A result of 0 means that input
// 0 stands in for the output; -1 means the warp is needed.
int32_t referenceIndex(const SharedFilter& front) {
    return static_cast<const Pinch*>(front->readLock().get())->referenceSourceIndex();
}

// The front passes its input through exactly while the settings are neutral, from the start.
TEST(Pinch, NeutralSettingsPassTheInputThrough) {
    const Flat<im::PfRGB8> image = pattern<im::PfRGB8>(29, 23);
    const SharedFilter front = Filter::makeSharedFilter(new Pinch(false));
    EXPECT_EQ(referenceIndex(front), 0);
    // Built once, before any step, and evaluated anew by each call of shown, so the steps also
    // check that an existing result follows later parameter changes.
    const ImagePyramidPtr live = front->writeLock()->createResultImagePyramid(
        {im::ImagePyramid::createSingle(scalingtest::toImage<im::PfRGB8>(image, 8))});
    const auto shown = [&] {
        return scalingtest::toFlat<im::PfRGB8>(computeImage(live->level(0))).samples;
    };
    EXPECT_EQ(shown(), image.samples);
    struct Step {
        const char* name;
        float value;
        int32_t reference;
    };
    // Steps accumulate on one filter. Setting mode to 0 is neutral although a is still 0.1, since
    // that mode ignores it; the final return to mode 1 warps because of that leftover a. Likewise
    // originalWidth stays at 1000 through the later neutral steps.
    const Step steps[] = {
        {"strength", 30, -1}, {"originalWidth", 1000, -1},
        {"strength", 0, 0},   {"deltaR", 1.02f, -1},
        {"deltaR", 1, 0},     {"mode", 1, 0},
        {"scale", 2, -1},     {"scale", 1, 0},
        {"a", 0.1f, -1},      {"mode", 0, 0},
        {"strength", 10, -1}, {"mode", 1, -1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name + std::string(" ") + std::to_string(step.value));
        front->writeLock()->setParameter(Filter::String(step.name), step.value);
        // Asserts rather than expects, as the expected index decides which comparison follows.
        ASSERT_EQ(referenceIndex(front), step.reference);
        if (step.reference == 0) {
            EXPECT_EQ(shown(), image.samples);
        } else {
            Settings settings;
            const auto locked = front->readLock();
            // Reads back the accumulated values of the parameters the steps touch, leaving out
            // originalWidth, which must not affect pixels. A parameter added to steps has to be
            // added here too, or the comparison render would miss it.
            for (const char* name : {"mode", "strength", "deltaR", "a", "scale"}) {
                settings.push_back({name, locked->parameterValues(Filter::String(name))[0]});
            }
            EXPECT_EQ(shown(), render<im::PfRGB8>(image, settings, Vec2i(16, 16), 8).samples);
        }
    }
}

// The image sizes the filters models set change no pixel.
TEST(PinchCPU, OriginalSizeChangesNoPixel) {
    const Flat<im::PfRGB8> image = pattern<im::PfRGB8>(29, 23);
    EXPECT_EQ(render<im::PfRGB8>(image, {{"strength", 40}}).samples,
              render<im::PfRGB8>(
                  image, {{"strength", 40}, {"originalWidth", 6000}, {"originalHeight", 4000}})
                  .samples);
}

}  // namespace pinchtest
}  // namespace
}  // namespace filtering
}  // namespace lumo
