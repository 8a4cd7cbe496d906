/*
 * Renders the GPU blend and ink-mask filters on small images and holds them to references computed
 * in double precision. gpuSets supplies the point sets, and each set becomes a parameter image;
 * render runs the node with it and returns interleaved RGB, and worstError reduces the difference
 * to one number for the tolerance. Points and images share the size kW by kH, so a change of size
 * has to reach both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "filters/tests/GPUFilterFixture.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrisaControlPointFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrisaInkingFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/ControlPointReference.h"

// The GLSL twins against the double reference on Mesa's software renderer.
namespace lumo {
namespace brisa {
namespace cpref {
namespace twins {

using lumo::filtering::Filter;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;

constexpr int kW = 41;
constexpr int kH = 27;

class ControlPointGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {
protected:
    // The RGB of the node's result, rendered on the OpenGL thread.
    template <class Node>
    std::vector<double> render(const std::vector<ImagePtr>& sources, size_t count, float baseFill) {
        const SharedFilter node = Filter::makeSharedFilter(new Node(false));
        node->writeLock()->setParameter(String("handleCount"), float(count));
        node->writeLock()->setParameter(String("baseFill"), baseFill);
        const ImagePtr image = node->readLock()->createResultImage(sources);
        EXPECT_EQ(image->pixelFormat(), PfRGBA16F);
        Flat<PfRGBA32F> out(0, 0);
        // The lambda fills `out` by reference, so onWorker has to finish it before the loop below
        // reads the samples.
        onWorker([&] { out = toFlat<PfRGBA32F>(lumo::filtering::computeImage(image)); });
        std::vector<double> rgb;
        for (size_t i = 0; i < out.samples.size(); ++i) {
            // Dropping every fourth sample, the alpha, leaves 41 * 27 * 3 = 3321 values, the
            // layout the references produce.
            if (i % 4 != 3) {
                rgb.push_back(out.samples[i]);
            }
        }
        return rgb;
    }
};

double worstError(const std::vector<double>& got, const std::vector<double>& expected) {
    EXPECT_EQ(got.size(), expected.size());
    double worst = 0.0;
    for (size_t i = 0; i < std::min(got.size(), expected.size()); ++i) {
        // Written so that a NaN counts as the worst.
        const double e = std::fabs(got[i] - expected[i]);
        // std::max(worst, e) would keep worst when e is NaN, since comparisons with NaN are false;
        // here the failed e <= worst leads to 1e9, far above both tolerances.
        worst = e <= worst ? worst : (std::isnan(e) ? 1e9 : e);
    }
    return worst;
}

std::vector<std::vector<Point>> gpuSets() {
    Point a = pointAt(8, 6, 0.2, kW, kH, 0.6, 0.5, 0.4);
    a.strength = 1.0;
    a.inked = 1.0f;
    Point b = pointAt(33, 20, 0.05, kW, kH, 0.3, 0.8, 0.2);
    b.strength = 0.25;
    Point c = pointAt(20, 13, 0.95, kW, kH, 0.5, 0.5, 0.5);
    c.strength = 0.5;
    c.inked = 1.0f;
    c.activated = 0.5f;
    Point off = pointAt(2, 25, 0.3, kW, kH, 0.1, 0.9, 0.4);
    off.activated = 0.0f;
    off.strength = 1.0;
    // The empty set leaves only the base term in the reference: b * kBase / kBase = b, so blend
    // weight and ink value equal the base fill everywhere.
    return {{}, {a}, {a, b, c, off}};
}

TEST_F(ControlPointGPUTest, BlendAndInkMatchTheReference) {
    lumo::testkit::usePool(2);
    const Flat<PfRGB16> input = pattern<PfRGB16>(kW, kH);
    Flat<PfRGB16> processed(kW, kH);
    for (size_t i = 0; i < processed.samples.size(); ++i) {
        // Neighbouring samples differ by 2731 before wrapping, so reading one pixel too far shifts
        // a channel by 8193, about 0.125, well past the tolerance.
        processed.samples[i] = uint16_t((i * 2731) % 65536);
    }
    const ImagePtr inputImage = toImage<PfRGB16>(input, 16);
    const ImagePtr processedImage = toImage<PfRGB16>(processed, 16);
    for (const float baseFill : {1.0f, 0.3f}) {
        for (const std::vector<Point>& points : gpuSets()) {
            SCOPED_TRACE(::testing::Message() << points.size() << " points, base " << baseFill);
            const ImagePtr rows = sorrel::cptest::parameterImage(points);
            // The input also serves as the denoised image, third here and third in blendReference;
            // both sides must take the colour coordinates from the same pixels.
            EXPECT_LE(worstError(render<ControlPointGpuFilter>(
                                     {inputImage, processedImage, inputImage, rows}, points.size(),
                                     baseFill),
                                 blendReference(input, processed, input, points, baseFill)),
                      2e-3);
            // The reference mask is rounded to 8 bits as the CPU writes it: half a step more.
            EXPECT_LE(worstError(render<InkingGpuFilter>({processedImage, inputImage, rows},
                                                         points.size(), baseFill),
                                 inkReference(input, points, baseFill)),
                      2e-3 + 0.5 / 255.0);
        }
    }
}

}  // namespace twins
}  // namespace cpref
}  // namespace brisa
}  // namespace lumo
