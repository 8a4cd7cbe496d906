/*
 * Builds small filter graphs and checks the pixels they compute and the changes they signal. The
 * usual graph leads input 0 through `first` into `second`, and its result is compared with bytes
 * worked out directly from the input pattern. The two filters have different strengths, so the
 * pixels reveal which of them took part. Other tests break the graph through wrong names, removed
 * filters or a cycle and expect no result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtering/FilterGraph.h"
#include "filtering/tests/TestFilters.h"
#include "imaging/ImagePyramid.h"

namespace lumo {
namespace filtering {
namespace {

using lumo::imaging::ImagePyramid;
using lumo::math::Vec2i;
using lumo::util::Function0;
using testing::InvertFilter;
using testing::PatternImage;
using testing::S;

// Not a multiple of the 32 x 32 tiles: the last column is 6 pixels wide and the last row 13 high,
// so clipped tiles are covered too.
const Vec2i kGraphImage(70, 45);

// Pass the strengths in chain order, starting at the input. Each step works on the 8-bit value
// left by the one before, so rounding builds up as it does along the chain.
std::vector<uint8_t> reference(const std::vector<float>& strengths) {
    std::vector<uint8_t> pixels(size_t(kGraphImage.x) * kGraphImage.y * 4);
    for (int y = 0; y < kGraphImage.y; ++y) {
        for (int x = 0; x < kGraphImage.x; ++x) {
            for (int c = 0; c < 4; ++c) {
                uint8_t v = testing::patternAt(x, y, c);
                for (float s : strengths) {
                    // Channel 3 keeps its pattern value, as the filter inverts colour only.
                    v = c < 3 ? testing::invertSample(v, s) : v;
                }
                pixels[(size_t(y) * kGraphImage.x + x) * 4 + c] = v;
            }
        }
    }
    return pixels;
}

// Valid only for holders made by InvertFilter::create(), since the cast is not checked.
InvertFilter* invert(const SharedFilter& holder) {
    return static_cast<InvertFilter*>(holder->unsafeGet());
}

class FilterGraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::usePool(4);
        first = InvertFilter::create();
        second = InvertFilter::create();
        // `first` keeps its default strength of 1, which is why the full chain is compared with
        // {1.0, 0.3}.
        second->writeLock()->setParameter(S("strength"), 0.3f);
        input = PatternImage::create(kGraphImage, Vec2i(32, 32));
        FilterGraphTest* self = this;
        graph.changedSignal().connect(Function0<void>([self] { ++self->changes; }));
    }
    void TearDown() override {
        // A member would live on until the fixture is destroyed, after TearDown(). It is released
        // here because usePool() requires that no image source is alive.
        input = ImagePtr();
        testing::usePool(0);
    }

    // input 0 -> first -> second
    void chain() {
        graph.connectInput(first, S("image"), 0);
        graph.connect(second, S("image"), first);
        graph.setResultFilter(second);
    }

    FilterGraph graph;
    SharedFilter first;
    SharedFilter second;
    ImagePtr input;
    int changes = 0;
};

TEST_F(FilterGraphTest, ComputesThroughTheChainAndInPlanes) {
    chain();
    EXPECT_EQ(0, invert(first)->resultImagesMade) << "no plane, nothing to compute";
    // One signal for each of the three calls in chain().
    EXPECT_EQ(3, changes);
    // Takes the inputs as arguments and so works without a plane; the steps below get the same
    // pixels from inputs stored in plane 0.
    const ImagePtr result = graph.computeResult(second, {input});
    ASSERT_TRUE(result);
    EXPECT_TRUE(testing::render(result) == reference({1.0f, 0.3f}));

    graph.addImagePlane(0);
    graph.setInputImage(0, input, 0);
    const ImagePtr planeResult = graph.resultImage(second, 0);
    ASSERT_TRUE(planeResult);
    EXPECT_TRUE(testing::render(planeResult) == reference({1.0f, 0.3f}));
    const ImagePyramidPtr same = ImagePyramid::createSingle(input);
    graph.setInputImagePyramid(0, same, 0);
    // Taken after the first call, which may signal because this pyramid is a new object; only the
    // repeated call has to stay silent.
    const int before = changes;
    graph.setInputImagePyramid(0, same, 0);
    EXPECT_EQ(before, changes) << "the same pyramid again changes nothing";
}

TEST_F(FilterGraphTest, AnUnknownSourceNameChangesNothing) {
    LogCapture log;
    // The filter's source is called "image", so neither call connects anything and `second` is
    // left without an input.
    graph.connect(second, S("mask"), first);
    graph.connectInput(second, S("mask"), 0);
    EXPECT_EQ(0, changes);
    EXPECT_FALSE(graph.computeResultPyramid(second, {ImagePyramid::createSingle(input)}));
}

TEST_F(FilterGraphTest, ASecondConnectionReplacesTheFirst) {
    chain();
    graph.connectInput(second, S("image"), 0);
    // Only the 0.3 remains: `second` now reads the input directly and `first` no longer takes
    // part.
    EXPECT_TRUE(testing::render(graph.computeResult(second, {input})) == reference({0.3f}));
}

TEST_F(FilterGraphTest, DisabledFiltersPassTheirSourceThrough) {
    chain();
    const ImagePyramidPtr source = ImagePyramid::createSingle(input);
    graph.setFilterEnabled(first, false);
    graph.setFilterEnabled(second, false);
    // Compares pointers: with both filters disabled the very pyramid passed in comes back, not a
    // copy.
    EXPECT_EQ(source.get(), graph.computeResultPyramid(second, {source}).get());
    graph.connect(second, S("image"), first);
    EXPECT_TRUE(testing::render(graph.computeResult(second, {input})) == reference({1.0f, 0.3f}))
        << "connecting enables target and producer again";
}

TEST_F(FilterGraphTest, EveryComputationMakesNewResults) {
    chain();
    const std::vector<ImagePyramidPtr> inputs = {ImagePyramid::createSingle(input)};
    const ImagePyramidPtr a = graph.computeResultPyramid(second, inputs);
    const ImagePyramidPtr b = graph.computeResultPyramid(second, inputs);
    ASSERT_TRUE(a && b);
    // Even equal inputs give separate results, so a caller may not expect a stored one to be
    // returned.
    EXPECT_NE(a.get(), b.get());
}

TEST_F(FilterGraphTest, OnlyTargetsAreInvalidated) {
    chain();
    const SharedFilter lone = InvertFilter::create();
    // Makes the filter known to the graph without connecting it to anything, so it is not the
    // target of a connection.
    graph.setFilterEnabled(lone, true);
    const ImagePtr firstOut = invert(first)->createResultImage({input});
    const ImagePtr loneOut = invert(lone)->createResultImage({input});
    const uint64_t firstVersion = firstOut->version();
    const uint64_t loneVersion = loneOut->version();
    graph.invalidateAll();
    // Exactly one step, so `first` is invalidated once although it is both a target and a
    // producer.
    EXPECT_EQ(firstVersion + 1, firstOut->version());
    EXPECT_EQ(loneVersion, loneOut->version());
}

TEST_F(FilterGraphTest, RemovingAProducerLeavesItsConsumerWithoutResult) {
    chain();
    LogCapture log;
    graph.removeFilter(first);
    // The consumer does not fall back to the graph's input when its producer is gone.
    EXPECT_FALSE(graph.computeResultPyramid(second, {ImagePyramid::createSingle(input)}));
}

// A cycle cannot be computed; it must not recurse without end.
TEST_F(FilterGraphTest, ACycleGivesNoResult) {
    // Each filter reads the other and neither reads an input, so following the sources would never
    // reach an end.
    graph.connect(first, S("image"), second);
    graph.connect(second, S("image"), first);
    LogCapture log;
    EXPECT_FALSE(graph.computeResultPyramid(second, {ImagePyramid::createSingle(input)}));
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
