/*
 * Checks the filter graphs that lay a texture over a photo and let control points weaken it
 * locally. Each graph is paired with the plain sampler it should equal while no point acts. The
 * first test compares the two renders, then adds, changes and removes a point; the second compares
 * every pixel with the mixing formula worked out in double precision. Handles stay in a graph
 * until removed, so each test takes its point out again before it goes on with that graph.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "filters/CombinedFilter.h"
#include "filters/TextureSamplerBlendBorder.h"
#include "filters/TextureSamplerMultiscaleFront.h"
#include "filters/testing/Reference.h"
#include "imaging/ImagePyramid.h"
#include "plugin/sorrel/src/common/filtering/TextureSamplerWithControlPoints.h"

namespace lumo {
namespace sorrel {
namespace texturecptest {

using namespace lumo::filtering::kit;
using lumo::filtering::Filter;
using lumo::filtering::ImagePyramidPtr;
using lumo::filtering::SharedFilter;
using lumo::imaging::ImagePyramid;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA8;
using lumo::imaging::RawPixelFormat;
using String = lumo::filtering::FilterData::String;

constexpr int kW = 29;
constexpr int kH = 23;

struct Kind {
    const char* name;
    std::function<SharedFilter()> graph;
    std::function<SharedFilter()> sampler;
};

// Inverting the samples keeps the texture from repeating the photo's pattern, and its 21 by 17
// pixels differ from the photo's 29 by 23, so the sampler has to fit one to the other.
ImagePyramidPtr texturePyramid() {
    Flat<PfRGBA8> texture = pattern<PfRGBA8>(21, 17);
    for (size_t i = 0; i < texture.samples.size(); ++i) {
        texture.samples[i] = uint8_t(255 - texture.samples[i]);
    }
    return ImagePyramid::create({toImage<PfRGBA8>(texture, 8)});
}

// The order of the inputs matters: the photo comes first, the texture second. This takes the
// filter's write lock, so callers end their own lock before they call it.
template <RawPixelFormat PF = PfRGB8>
std::vector<Sample<PF>> render(const SharedFilter& filter,
                               const Flat<PF>& photo = pattern<PF>(kW, kH)) {
    const ImagePyramidPtr result = filter->writeLock()->createResultImagePyramid(
        {ImagePyramid::create({toImage<PF>(photo, 8)}), texturePyramid()});
    return toFlat<PF>(lumo::filtering::computeImage(result->level(0))).samples;
}

// Graph and plain sampler must both get the same size before they are rendered, or their results
// could not be compared sample for sample.
void setSize(const SharedFilter& filter) {
    auto locked = filter->writeLock();
    locked->setParameter(String("originalWidth"), float(kW));
    locked->setParameter(String("originalHeight"), float(kH));
}

std::vector<Kind> kinds() {
    return {
        {"multi-scale", [] { return makeMultiscaleTextureWithControlPoints(false); },
         [] {
             return Filter::makeSharedFilter(new lumo::filtering::TextureSamplerMultiscale(false));
         }},
        {"bordered", [] { return makeBorderTextureWithControlPoints(false); },
         [] {
             return Filter::makeSharedFilter(new lumo::filtering::TextureSamplerBlendBorder(false));
         }},
    };
}

TEST(TextureSamplerWithControlPoints, PointsWeakenTheTextureAroundThem) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const SharedFilter graph = kind.graph();
        const SharedFilter sampler = kind.sampler();
        setSize(graph);
        setSize(sampler);
        const std::vector<uint8_t> textured = render(sampler);
        const std::vector<uint8_t> photo = pattern<PfRGB8>(kW, kH).samples;
        // If the texture changed nothing, the equalities below would hold without proving
        // anything.
        ASSERT_NE(textured, photo);
        EXPECT_EQ(graph->readLock()->parameterValues(String("handleCount"))[0], 0.0f);
        EXPECT_EQ(render(graph), textured);

        // A point of strength 1 leaves the texture whole.
        const int64_t id = graph->writeLock()->addHandle();
        EXPECT_EQ(graph->readLock()->parameterValues(String("handleCount"))[0], 1.0f);
        EXPECT_EQ(render(graph), textured);

        // Strength 0: the photo shows near the point, the texture far from it.
        {
            // The block ends this lock before `render` takes the next one.
            auto locked = graph->writeLock();
            locked->setHandleParameter(id, String("center"), 0.2f, 0.2f);
            locked->setHandleParameter(id, String("diameter"), 0.3f);
            locked->setHandleParameter(id, String("strength"), 0.0f);
        }
        const std::vector<uint8_t> weakened = render(graph);
        // Index of the first channel of pixel (5, 4): (4 * 29 + 5) * 3 = 363. The point's centre,
        // 0.2 of each side, lies at about (5.8, 4.6), right beside it.
        const size_t near = (size_t(kH / 5) * kW + kW / 5) * 3;
        const size_t far = (size_t(kH - 1) * kW + kW - 1) * 3;
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(weakened[near + c], photo[near + c], 2);
        }
        EXPECT_NE(weakened, textured);
        // The tolerance is wide because a point's weight shrinks with distance but does not reach
        // zero, so even the last pixel may move a little. Just its first channel is compared.
        EXPECT_NEAR(weakened[far], textured[far], 40);

        graph->writeLock()->removeHandle(id);
        EXPECT_EQ(graph->readLock()->parameterValues(String("handleCount"))[0], 0.0f);
        EXPECT_EQ(render(graph), textured);
    }
}

// One point over a photo of one colour, whose colour term is then zero: each pixel is the
// textured photo and the photo mixed by (b + w s) / (b + w), w = 1 / X^3 with X the point's
// distance factor times the distance to its centre plus its offset, and b the faint
// background point, all in double precision here.
TEST(TextureSamplerWithControlPoints, OnePointMixesByItsWeight) {
    Flat<PfRGB16> photo(kW, kH);
    const uint16_t colour[3] = {41000, 23000, 9000};
    for (size_t i = 0; i < photo.samples.size(); ++i) {
        photo.samples[i] = colour[i % 3];
    }
    struct Point {
        float x, y, diameter, strength;
    };
    // A small, a middle and a nearly whole-image diameter (its falloff is cut), points in and
    // at the edge of the image.
    const Point points[] = {{0.2f, 0.2f, 0.1f, 0.0f},
                            {0.5f, 0.4f, 0.5f, 0.3f},
                            {1.0f, 0.0f, 0.95f, 0.75f},
                            {0.7f, 0.9f, 0.2f, 0.5f}};
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const SharedFilter graph = kind.graph();
        setSize(graph);
        // Rendered before a point exists, so this is the full-strength texture that the formula
        // mixes with the photo's colour.
        const std::vector<uint16_t> textured = render(graph, photo);
        ASSERT_NE(textured, photo.samples);
        for (const Point& p : points) {
            SCOPED_TRACE(::testing::Message() << "point " << p.x << "," << p.y << " diameter "
                                              << p.diameter << " strength " << p.strength);
            const int64_t id = graph->writeLock()->addHandle();
            {
                auto locked = graph->writeLock();
                locked->setHandleParameter(id, String("center"), p.x, p.y);
                locked->setHandleParameter(id, String("diameter"), p.diameter);
                locked->setHandleParameter(id, String("strength"), p.strength);
            }
            const std::vector<uint16_t> mixed = render(graph, photo);
            const double d = p.diameter;
            // The cut joins without a jump, as (1 - 0.92) * 12.5 = 1. For diameter 0.95 the factor
            // is 0.625, which makes b about 50.9 instead of 81.4.
            const double b = 78.125 / (d + 0.01) * (d > 0.92 ? (1 - d) * 12.5 : 1.0);
            const double k = b / ((kW + kH) * 0.5);
            // The centre is rounded to a whole pixel: 0.2 * 29 = 5.8 gives 6. An x of 1.0 gives
            // 29, one past the last column.
            const double cx = std::floor(p.x * kW + 0.5);
            const double cy = std::floor(p.y * kH + 0.5);
            const double background = 0.0000013;
            for (int y = 0; y < kH; ++y) {
                for (int x = 0; x < kW; ++x) {
                    const double X = k * std::hypot(cx - x, cy - y) + d * 20 + 1;
                    const double w = 1 / (X * X * X);
                    // With diameter 0.1 and strength 0, X is 3 at the centre, so w = 1/27 swamps
                    // the background and h is almost 0: the photo shows. Twenty pixels away X is
                    // about 549, w about 6e-9, and h is back above 0.99.
                    const double h = (background + w * p.strength) / (background + w);
                    for (int c = 0; c < 3; ++c) {
                        const size_t i = (size_t(y) * kW + size_t(x)) * 3 + size_t(c);
                        const double expected = textured[i] * h + colour[c] * (1 - h);
                        ASSERT_NEAR(mixed[i], expected, 1.0)
                            << "pixel " << x << "," << y << " channel " << c;
                    }
                }
            }
            // The graph is used again for the next point, and the formula covers one point alone.
            graph->writeLock()->removeHandle(id);
        }
    }
}

}  // namespace texturecptest
}  // namespace sorrel
}  // namespace lumo
