/*
 * Checks the two filters that read control points, the inking mask and the texture blend, against
 * references computed in double precision from the points' weights. A test writes a point set into
 * a parameter image and tells the node how many of its rows count, by "handleCount" or by adding
 * handles. The expected values come from inkingReference() and blendReference(), which share
 * colourAt() and the fixture's weight(). The CPU nodes are held against these references, and the
 * GPU nodes against the CPU ones on the same inputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/testing/Reference.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/GPUFilterFixture.h"
#include "plugin/sorrel/src/common/filtering/InkingFilter.h"
#include "plugin/sorrel/src/common/filtering/InkingFilterGPU.h"
#include "plugin/sorrel/src/common/filtering/TextureSamplerBlendFilter.h"
#include "plugin/sorrel/src/common/filtering/tests/ControlPointFixture.h"

namespace lumo {
namespace sorrel {
namespace cptest {

using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA16;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;
using lumo::imaging::PfRGBA8;
using String = lumo::filtering::FilterData::String;

// The references loop over these sizes directly, so the images given to them must be kW x kH.
// Their mean, 30, is the divisor in pointAt(): a diameter of 0.2 gives k = 78.125 / 0.21 / 30,
// about 12.4 per pixel.
constexpr int kW = 37;
constexpr int kH = 23;

// Point sets that cover what the kernels must tell apart: none, inactive, inked or not, a NaN
// activation (takes part), colour alone (k = 0), strengths at both ends.
std::vector<std::vector<Point>> pointSets() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Point a = pointAt(5, 7, 0.2, kW, kH, 0.6, 0.5, 0.4);
    a.inked = 1.0f;
    a.strength = 0.0;
    Point b = pointAt(30, 15, 0.05, kW, kH, 0.3, 0.8, 0.2);
    b.strength = 0.5;
    // Inked and of strength 0, so that a kernel which failed to skip it would change both the mask
    // and the blend.
    Point off = pointAt(18, 11, 0.5, kW, kH, 0.5, 0.5, 0.5);
    off.activated = 0.0f;
    off.inked = 1.0f;
    off.strength = 0.0;
    // The diameter 1.0 brings the factor (1 - diameter) * 12.5 to 0, hence k = 0: the weight
    // depends on the colour and the offset 21, at whatever distance.
    Point colourOnly = pointAt(0, 0, 1.0, kW, kH, 0.9, 0.1, 0.5);
    colourOnly.activated = nan;
    colourOnly.inked = 0.5f;
    colourOnly.strength = 0.25;
    Point far = pointAt(36, 22, 0.0, kW, kH, 0.2, 0.2, 0.2);
    far.strength = 1.0;
    return {{}, {off}, {a}, {a, b}, {a, off, b, colourOnly, far}};
}

// The colour that steers the weights comes from the denoised image, not from the picture being
// mixed.
template <RawPixelFormat PF>
void colourAt(const Flat<PF>& denoised, int x, int y, double f[3]) {
    coordinates(unitOf<PF>(denoised.at(x, y, 0)), unitOf<PF>(denoised.at(x, y, 1)),
                unitOf<PF>(denoised.at(x, y, 2)), f);
}

std::vector<double> inkingReference(const Flat<PfRGB16>& denoised, const std::vector<Point>& ps) {
    std::vector<double> out;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            double f[3];
            colourAt(denoised, x, y, f);
            // The small start keeps the division defined when no point takes part: 0 / 0.0000013
            // is a black mask. It also fades the mask away from the points: one inked point at X =
            // 100 weighs 0.000001 and gets the share 1 / 2.3, about 0.43.
            double sum = 0.0000013;
            double inked = 0.0;
            for (const Point& p : ps) {
                if (active(p)) {
                    const double w = weight(p, x, y, f);
                    sum += w;
                    inked += p.inked != 0.0f ? w : 0.0;
                }
            }
            // The mask is 8-bit, so the share is rounded to the nearest step, 1 / 2.3 becoming 111
            // / 255, and the one value fills three channels.
            out.insert(out.end(), 3, std::floor(inked / sum * 255.0 + 0.5) / 255.0);
        }
    }
    return out;
}

SharedFilter inkingNode(const Vec2i& tile, size_t count) {
    const SharedFilter node = withTileSize<InkingCpuFilter>(tile, false);
    // The count includes inactive points, as they occupy rows of the parameter image too.
    node->writeLock()->setParameter(String("handleCount"), float(count));
    return node;
}

TEST(InkingCpuFilter, GivesTheInkedPointsShareOfTheWeights) {
    const Flat<PfRGB16> denoised = pattern<PfRGB16>(kW, kH);
    const ImagePtr processed = toImage<PfRGB8>(pattern<PfRGB8>(kW, kH), 16);
    for (const std::vector<Point>& points : pointSets()) {
        SCOPED_TRACE(::testing::Message() << points.size() << " points");
        // The processed picture is an input of the node but no term of the reference, so a mask
        // that followed its samples would fail.
        expectResultMatches<PfRGB8>(
            [&](const Vec2i& tile) { return inkingNode(tile, points.size()); },
            {processed, toImage<PfRGB16>(denoised, 13), parameterImage(points)}, Vec2i(kW, kH),
            inkingReference(denoised, points), {tolerance<PfRGB8>()});
    }
}

TEST(InkingFilter, CountsItsHandlesIntoTheNode) {
    const Flat<PfRGB16> denoised = pattern<PfRGB16>(kW, kH);
    Point a = pointAt(5, 7, 0.2, kW, kH, 0.6, 0.5, 0.4);
    a.inked = 1.0f;
    // Two identical rows, so it does not matter which handle is removed below; only the count can
    // change the mask. Where X is 100, one row gives 1 / 2.3 = 0.43 and two give 2 / 3.3 = 0.61.
    const std::vector<Point> points = {a, a};
    const std::vector<ImagePtr> inputs = {toImage<PfRGB8>(pattern<PfRGB8>(kW, kH), 16),
                                          toImage<PfRGB16>(denoised, 13), parameterImage(points)};
    const SharedFilter inking = Filter::makeSharedFilter(new InkingFilter(false));
    static_cast<InkingFilter&>(*inking->writeLock()).switchImplementation(false);
    // Creates the result image anew on each call, so that the mask reflects the handles present at
    // that moment.
    const auto mask = [&] {
        return toFlat<PfRGB8>(
            lumo::filtering::computeImage(inking->readLock()->createResultImage(inputs)));
    };
    // No handle: no row is read, the mask is black.
    EXPECT_EQ(mask().samples, std::vector<uint8_t>(size_t(kW) * kH * 3, 0));
    int64_t first = 0;
    {
        // The write lock ends with this block, before mask() asks for a read lock.
        auto locked = inking->writeLock();
        first = locked->addHandle();
        locked->addHandle();
    }
    std::vector<double> expected = inkingReference(denoised, points);
    Flat<PfRGB8> two = mask();
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_NEAR(unitOf<PfRGB8>(two.samples[i]), expected[i], 1.0 / 255.0) << i;
    }
    // The parameter image still holds two rows, so matching the one-point reference shows that the
    // node reads only as many as it has handles left.
    inking->writeLock()->removeHandle(first);
    expected = inkingReference(denoised, {a});
    two = mask();
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_NEAR(unitOf<PfRGB8>(two.samples[i]), expected[i], 1.0 / 255.0) << i;
    }
}

template <RawPixelFormat PF>
std::vector<double> blendReference(const Flat<PF>& photo, const Flat<PF>& textured,
                                   const Flat<PfRGB16>& denoised, const std::vector<Point>& ps) {
    std::vector<double> out;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            double f[3];
            colourAt(denoised, x, y, f);
            // Both sums start from the same small value, so h moves towards 1, the full texture,
            // where the weights fade, and towards the weighted mean of the strengths near a point.
            // With strength 0.5 and w = 0.008 it is 0.0040013 / 0.0080013, just above 0.5.
            double num = 0.0000013;
            double den = 0.0000013;
            bool any = false;
            for (const Point& p : ps) {
                if (active(p)) {
                    const double w = weight(p, x, y, f);
                    num += w * p.strength;
                    den += w;
                    any = true;
                }
            }
            const double h = any ? num / den : 1.0;
            for (int c = 0; c < 3; ++c) {
                const double v = unitOf<PF>(textured.at(x, y, c)) * h +
                                 unitOf<PF>(photo.at(x, y, c)) * (1.0 - h);
                out.push_back(std::min(std::max(v, 0.0), 1.0));
            }
            if (kChannels<PF> == 4) {
                out.push_back(unitOf<PF>(photo.at(x, y, 3)));
            }
        }
    }
    return out;
}

// Overwrites every sample with one of 17 levels from 0 to 1, chosen so that neighbouring pixels
// and channels differ. Alpha is overwritten too, which exposes a filter that takes it from the
// texture instead of the photo.
template <RawPixelFormat PF>
Flat<PF> texturedOf(const Flat<PF>& photo) {
    Flat<PF> textured = photo;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            for (int c = 0; c < kChannels<PF>; ++c) {
                textured.at(x, y, c) = fromUnit<PF>(((x * 5 + y * 3 + c * 7) % 17) / 16.0);
            }
        }
    }
    return textured;
}

template <RawPixelFormat PF>
void expectBlend(const std::vector<Point>& points) {
    const Flat<PF> photo = pattern<PF>(kW, kH);
    const Flat<PF> textured = texturedOf(photo);
    const Flat<PfRGB16> denoised = pattern<PfRGB16>(kW, kH);
    expectResultMatches<PF>(
        [&](const Vec2i& tile) {
            const SharedFilter filter = withTileSize<TextureSamplerBlendFilterCPU>(tile, false);
            filter->writeLock()->setParameter(String("handleCount"), float(points.size()));
            return filter;
        },
        {toImage<PF>(photo, 13), toImage<PF>(textured, 11), toImage<PfRGB16>(denoised, 16),
         parameterImage(points)},
        Vec2i(kW, kH), blendReference(photo, textured, denoised, points), {tolerance<PF>()});
}

TEST(TextureSamplerBlendFilterCPU, MixesByTheWeightedStrengthsAndKeepsAlpha) {
    for (const std::vector<Point>& points : pointSets()) {
        SCOPED_TRACE(::testing::Message() << points.size() << " points");
        expectBlend<PfRGB8>(points);
        expectBlend<PfRGB16>(points);
        expectBlend<PfRGBA8>(points);
        expectBlend<PfRGBA16>(points);
    }
}

TEST(TextureSamplerBlendFilterCPU, AtAPointOfStrengthZeroThePhotoShows) {
    // Own colour, at the centre, diameter 0.2: X = 5, h = 0.0000013 / 0.0080013.
    const Flat<PfRGB16> photo = pattern<PfRGB16>(kW, kH);
    // The point takes the colour of the pixel it sits on, and the photo doubles as the denoised
    // image, so the colour and distance terms vanish and X is the offset alone, 0.2 * 20 + 1.
    Point p = pointAt(10, 10, 0.2, kW, kH, unitOf<PfRGB16>(photo.at(10, 10, 0)),
                      unitOf<PfRGB16>(photo.at(10, 10, 1)), unitOf<PfRGB16>(photo.at(10, 10, 2)));
    p.strength = 0.0;
    EXPECT_NEAR(weight(p, 10, 10, p.colour), 0.008, 1e-9);
    const SharedFilter filter = makeTextureSamplerBlendFilter(false);
    static_cast<lumo::filtering::GPUAutoSwitchFilter&>(*filter->writeLock())
        .switchImplementation(false);
    filter->writeLock()->setParameter(String("handleCount"), 1.0f);
    const Flat<PfRGB16> out =
        toFlat<PfRGB16>(lumo::filtering::computeImage(filter->readLock()->createResultImage(
            {toImage<PfRGB16>(photo, 16), toImage<PfRGB16>(texturedOf(photo), 16),
             toImage<PfRGB16>(photo, 16), parameterImage({p})})));
    // Even here the texture keeps a share of about 0.00016, up to 10 steps of 16 bits, so the
    // plain photo would be too coarse an expectation for a tolerance of one step.
    const double h = 0.0000013 / 0.0080013;
    for (int c = 0; c < 3; ++c) {
        const double expected = unitOf<PfRGB16>(texturedOf(photo).at(10, 10, c)) * h +
                                unitOf<PfRGB16>(photo.at(10, 10, c)) * (1.0 - h);
        EXPECT_NEAR(unitOf<PfRGB16>(out.at(10, 10, c)), expected, 1.0 / 65535.0);
    }
}

TEST(TextureSamplerBlendFilterCPU, RefusesFormatsItDoesNotRead) {
    ::LogCapture log;
    const SharedFilter filter = Filter::makeSharedFilter(new TextureSamplerBlendFilterCPU(false));
    const ImagePtr half = toImage<PfRGBA16F>(pattern<PfRGBA16F>(5, 5), 4);
    EXPECT_FALSE(filter->readLock()->createResultImage({half, half, half, parameterImage({})}));
    EXPECT_TRUE(log.contains("Texture blend"));
}

// The GLSL twins give the CPU kernels' results on Mesa's software renderer.
class ControlPointGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {};

// Only the evaluation in computeImage() goes through `on`; the node and its result image are made
// on the calling thread. `on` must have finished the function when it returns, since `out` is
// captured by reference and returned right after.
template <class Node, RawPixelFormat Out>
Flat<PfRGBA32F> render(const std::vector<ImagePtr>& inputs, size_t count,
                       const std::function<void(const std::function<void()>&)>& on) {
    const SharedFilter node = Filter::makeSharedFilter(new Node(false));
    node->writeLock()->setParameter(String("handleCount"), float(count));
    const ImagePtr image = node->readLock()->createResultImage(inputs);
    Flat<PfRGBA32F> out(0, 0);
    on([&] { out = toFlat<PfRGBA32F>(lumo::filtering::computeImage(image)); });
    return out;
}

// Judges by the worst single sample rather than a mean, so one wrong pixel is enough to fail. The
// sizes are checked first because the loop indexes both images by the CPU's count.
void expectAgree(const Flat<PfRGBA32F>& cpu, const Flat<PfRGBA32F>& gpu, double limit) {
    ASSERT_EQ(cpu.samples.size(), gpu.samples.size());
    double worst = 0.0;
    for (size_t i = 0; i < cpu.samples.size(); ++i) {
        worst = std::max(worst, double(std::fabs(cpu.samples[i] - gpu.samples[i])));
    }
    EXPECT_LE(worst, limit);
}

TEST_F(ControlPointGPUTest, InkingAndTextureBlendMatchTheCPU) {
    lumo::testkit::usePool(2);
    const auto here = [](const std::function<void()>& fn) { fn(); };
    const auto onGPU = [this](const std::function<void()>& fn) { onWorker(fn); };
    const Flat<PfRGB16> photo = pattern<PfRGB16>(kW, kH);
    const ImagePtr photoImage = toImage<PfRGB16>(photo, 16);
    const ImagePtr textured = toImage<PfRGB16>(texturedOf(photo), 16);
    for (const std::vector<Point>& points : pointSets()) {
        SCOPED_TRACE(::testing::Message() << points.size() << " points");
        const std::vector<ImagePtr> inking = {photoImage, photoImage, parameterImage(points)};
        // The mask is 8-bit: one step apart where the two round on either side.
        expectAgree(render<InkingCpuFilter, PfRGB8>(inking, points.size(), here),
                    render<InkingGpuFilter, PfRGB8>(inking, points.size(), onGPU),
                    1.0 / 255.0 + 1e-6);
        const std::vector<ImagePtr> blend = {photoImage, textured, photoImage,
                                             parameterImage(points)};
        // The limit is about 131 steps of 16 bits, or half a step of 8 bits.
        expectAgree(render<TextureSamplerBlendFilterCPU, PfRGB16>(blend, points.size(), here),
                    render<TextureSamplerBlendFilterGPU, PfRGB16>(blend, points.size(), onGPU),
                    2e-3);
    }
}

}  // namespace cptest
}  // namespace sorrel
}  // namespace lumo
