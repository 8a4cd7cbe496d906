/*
 * Checks how CombinedFilter drives the filters inside it: parameters, handles, result images and
 * pyramids. Two small filters serve as material, a pass-through probe with handles and a
 * combination of two invert filters that read the same input. The tests change the combined filter
 * through its shared holder and then look at the inner filters, the rendered bytes or the captured
 * log. Result images are kept across changes, so the tests also show that an existing image
 * follows later settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtering/tests/TestFilters.h"
#include "filters/CombinedFilter.h"
#include "imaging/ImagePyramid.h"

namespace lumo {
namespace filtering {
namespace combinedtest {

using namespace lumo::filtering::testing;
using lumo::imaging::ImagePyramid;

// A filter with handles that passes its input through; it keeps one handle of its own so that a
// write into the wrong handle shows.
class HandleProbe : public Filter {
public:
    // maxHandles sets how many handles the probe can take, which lets a test make a target that is
    // already full. Both parameters start at 1, so a forwarded value of another size is easy to
    // tell from an untouched one.
    explicit HandleProbe(uint64_t maxHandles) : Filter(maxHandles, false) {
        addSource(S("image"));
        const float zero[1] = {0.0f};
        const float one[1] = {1.0f};
        const float ten[1] = {10.0f};
        addParameter(S("gain"), 1, one, zero, ten);
        addHandleParameter(S("weight"), 1, one, zero, ten);
    }
    // Returns the very image it was given, so sources must hold at least one entry.
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override { return sources[0]; }
};

// A combined filter over one invert filter, built the way derived filters build theirs.
class InvertCombination : public CombinedFilter {
public:
    // Both invert filters read input 0, but only first is mapped to strength and chosen as the
    // result. second stays at its own default until a test maps it or selects it.
    InvertCombination() : CombinedFilter(4, false) {
        addSource(S("inputImage1"));
        first = InvertFilter::create();
        second = InvertFilter::create();
        connectInput(first, S("image"), 0);
        connectInput(second, S("image"), 0);
        mapParameter(S("strength"), first);
        setResultFilter(first);
    }
    SharedFilter first;
    SharedFilter second;
};

// The temporary read lock lasts until the end of the statement, so the value is copied out while
// it is still held.
float value(const SharedFilter& filter, const char* name) {
    return filter->readLock()->parameterValues(S(name))[0];
}

// Builds the expected bytes from the rendered input. Every fourth byte, the alpha of a four-byte
// pixel, is left as it is.
std::vector<uint8_t> inverted(const ImagePtr& input, float strength) {
    std::vector<uint8_t> pixels = render(input);
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (i % 4 != 3) {
            pixels[i] = invertSample(pixels[i], strength);
        }
    }
    return pixels;
}

TEST(CombinedFilter, MappedParametersAreCreatedFromTheTargetAndForwarded) {
    const SharedFilter holder = Filter::makeSharedFilter(new InvertCombination());
    // unsafeGet returns a bare pointer without a lock. It stays valid because holder keeps the
    // filter alive for the whole test.
    auto* combined = static_cast<InvertCombination*>(holder->unsafeGet());
    const FilterData::ParameterInfo* info = combined->parameterInfo(S("strength"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->components, 1u);
    EXPECT_EQ(info->values[0], 1.0f);
    EXPECT_EQ(info->maxValue[0], 1.0f);

    // A second target of the same name, and a transform applied on every forward only.
    combined->mapParameter(S("strength"), combined->second, FilterData::String(),
                           CombinedFilter::Transform([](const CombinedFilter::Values& v) {
                               return CombinedFilter::Values{v[0] * 0.5f, 0, 0, 0};
                           }));
    // Mapping alone has not run the transform, so second still has its default of 1. Setting 0.5
    // below forwards 0.5 to first and the halved 0.25 to second.
    EXPECT_EQ(value(combined->second, "strength"), 1.0f);
    holder->writeLock()->setParameter(S("strength"), 0.5f);
    EXPECT_EQ(value(combined->first, "strength"), 0.5f);
    EXPECT_EQ(value(combined->second, "strength"), 0.25f);
}

// Mapping a name the combined filter does not have yet is the usual case: nothing is logged.
TEST(CombinedFilter, FirstMappingsLogNothing) {
    // The capture comes before the filters because InvertCombination already maps strength in its
    // constructor, and that mapping must be silent too.
    LogCapture capture;
    const SharedFilter probe = Filter::makeSharedFilter(new HandleProbe(2));
    const SharedFilter holder = Filter::makeSharedFilter(new InvertCombination());
    auto* combined = static_cast<InvertCombination*>(holder->unsafeGet());
    combined->mapParameter(S("gain"), probe);
    combined->mapHandleParameter(S("weight"), probe);
    EXPECT_TRUE(combined->hasParameter(S("strength")));
    EXPECT_TRUE(combined->hasParameter(S("gain")));
    EXPECT_TRUE(combined->hasHandleParameter(S("weight")));
    EXPECT_EQ(capture.texts(lumo::debug::ERROR), std::vector<std::string>());
}

TEST(CombinedFilter, AMissingDestinationIsLoggedAndAddsNothing) {
    const SharedFilter holder = Filter::makeSharedFilter(new InvertCombination());
    auto* combined = static_cast<InvertCombination*>(holder->unsafeGet());
    // The capture starts after the filter is built, so the single expected message can only come
    // from the mapping below.
    LogCapture capture;
    combined->mapParameter(S("amount"), combined->first, S("nothing"));
    EXPECT_EQ(capture.count("Trying to forward filter parameter 'amount' to 'nothing'."), 1);
    EXPECT_FALSE(combined->hasParameter(S("amount")));
}

TEST(CombinedFilter, ResultImagesFollowTheInnerGraphAndTheReferenceSource) {
    usePool(3);
    const ImagePtr input = PatternImage::create(Vec2i(75, 41), Vec2i(32, 32));
    const SharedFilter holder = Filter::makeSharedFilter(new InvertCombination());
    auto* combined = static_cast<InvertCombination*>(holder->unsafeGet());
    // second gets its strength directly, not through the combined filter. The two inner results
    // therefore differ, and the rendered bytes tell which one is shown.
    combined->second->writeLock()->setParameter(S("strength"), 0.25f);

    const ImagePtr result = holder->readLock()->createResultImage({input});
    ASSERT_TRUE(result);
    EXPECT_EQ(render(result), inverted(input, 1.0f));

    // The version is read before the change, since a higher number afterwards is how the existing
    // image shows that its content is new.
    const uint64_t before = result->version();
    {
        // The braces release the write lock before the result is inspected again.
        const auto locked = holder->writeLock();
        combined->setResultFilter(combined->second);
    }
    EXPECT_GT(result->version(), before);
    EXPECT_EQ(render(result), inverted(input, 0.25f));

    const FilterDataPtr data = holder->readLock()->dataSnapshot();
    {
        const auto locked = holder->writeLock();
        // With reference index 0 the same result image shows input 0 unchanged instead of the
        // inner result.
        static_cast<CombinedFilter*>(locked.get())->setReferenceSourceIndex(0);
    }
    EXPECT_EQ(render(result), render(input));
    EXPECT_TRUE(combined->usesSource(data, {input->size()}, 0));
    EXPECT_FALSE(combined->usesSource(data, {input->size()}, 1));

    {
        const auto locked = holder->writeLock();
        // An index of -1 turns the reference off. The bytes for strength 0.25 return, so the
        // earlier choice of second was kept.
        static_cast<CombinedFilter*>(locked.get())->setReferenceSourceIndex(-1);
    }
    EXPECT_EQ(render(result), inverted(input, 0.25f));
}

TEST(CombinedFilter, AReferenceIndexBeyondTheInputsShowsTheInnerResult) {
    usePool(2);
    const ImagePtr input = PatternImage::create(Vec2i(20, 9), Vec2i(16, 16));
    const SharedFilter holder = Filter::makeSharedFilter(new InvertCombination());
    {
        const auto locked = holder->writeLock();
        // Only one input is passed below, so index 3 has no image. Creating the result logs the
        // failed check once and falls back to the inner result at strength 1.
        static_cast<CombinedFilter*>(locked.get())->setReferenceSourceIndex(3);
    }
    LogCapture capture;
    const ImagePtr result = holder->readLock()->createResultImage({input});
    ASSERT_TRUE(result);
    EXPECT_EQ(capture.count("referenceSourceIndex < inputs.size()"), 1);
    EXPECT_EQ(render(result), inverted(input, 1.0f));
}

TEST(CombinedFilter, SingleAndFullPyramidsKeepTheirKind) {
    // Each level halves the one before and rounds up, down to a single pixel: 9 by 7, 5 by 4, 3 by
    // 2, 2 by 1, 1 by 1. That gives the five levels expected below.
    const ImagePtr level0 = PatternImage::create(Vec2i(9, 7), Vec2i(16, 16));
    const ImagePtr level1 = PatternImage::create(Vec2i(5, 4), Vec2i(16, 16));
    const ImagePtr level2 = PatternImage::create(Vec2i(3, 2), Vec2i(16, 16));
    const ImagePtr level3 = PatternImage::create(Vec2i(2, 1), Vec2i(16, 16));
    const ImagePtr level4 = PatternImage::create(Vec2i(1, 1), Vec2i(16, 16));
    const SharedFilter holder = Filter::makeSharedFilter(new InvertCombination());
    const ImagePyramidPtr full = holder->readLock()->createResultImagePyramid(
        {ImagePyramid::create({level0, level1, level2, level3, level4})});
    ASSERT_TRUE(full);
    EXPECT_TRUE(full->isPyramid());
    EXPECT_EQ(full->levelCount(), 5);
    EXPECT_EQ(full->level(2)->size(), Vec2i(3, 2));
    const ImagePyramidPtr single =
        holder->readLock()->createResultImagePyramid({ImagePyramid::createSingle(level0)});
    ASSERT_TRUE(single);
    EXPECT_TRUE(single->isSingleImage());
}

TEST(CombinedFilter, HandlesAreMirroredAndAFullTargetIsNeverWrittenThroughAForeignHandle) {
    const SharedFilter roomy = Filter::makeSharedFilter(new HandleProbe(4));
    const SharedFilter small = Filter::makeSharedFilter(new HandleProbe(1));
    // The small target's only handle belongs to someone else.
    const int64_t foreign = small->writeLock()->addHandle();
    ASSERT_GE(foreign, 0);
    // The value 7 marks the foreign handle. It would change if the combined filter wrote to small
    // through a handle it does not own.
    small->writeLock()->setHandleParameter(foreign, S("weight"), 7.0f);

    const SharedFilter holder = Filter::makeSharedFilter(new CombinedFilter(4, false));
    auto* combined = static_cast<CombinedFilter*>(holder->unsafeGet());
    combined->addSource(S("image"));
    combined->connectInput(roomy, S("image"), 0);
    combined->setResultFilter(roomy);
    combined->mapHandleParameter(S("weight"), roomy);
    combined->mapHandleParameter(S("weight"), small);

    // Started after small was filled, so the one message counted is from mirroring the new handle.
    LogCapture capture;
    // Adding a handle here also adds one to each mapped target. roomy takes it, while small is
    // full and is only reported, yet the call still succeeds.
    const int64_t h = holder->writeLock()->addHandle();
    ASSERT_GE(h, 0);
    EXPECT_EQ(roomy->readLock()->handleCount(), 1u);
    EXPECT_EQ(capture.count("has no room for handle"), 1);
    holder->writeLock()->setHandleParameter(h, S("weight"), 3.0f);
    {
        // One read lock covers both finding the handle and reading its value, and the braces drop
        // it before roomy is written again.
        const auto locked = roomy->readLock();
        EXPECT_EQ(locked->handleParameterValues(*locked->handlesBegin(), S("weight"))[0], 3.0f);
    }
    EXPECT_EQ(small->readLock()->handleParameterValues(foreign, S("weight"))[0], 7.0f);

    // A mapping for this handle alone goes to a plain parameter and leaves with the handle.
    combined->mapHandleParameter(S("weight"), h, roomy, S("gain"), CombinedFilter::Transform());
    holder->writeLock()->setHandleParameter(h, S("weight"), 4.0f);
    EXPECT_EQ(value(roomy, "gain"), 4.0f);
    // Removing the handle also removes its mirror in roomy. small keeps its count of 1, because
    // that handle was never the combined filter's.
    holder->writeLock()->removeHandle(h);
    EXPECT_EQ(roomy->readLock()->handleCount(), 0u);
    EXPECT_EQ(small->readLock()->handleCount(), 1u);
    // A fresh handle must not inherit the mapping to gain. Setting it to 5 leaves gain at the 4
    // written earlier.
    const int64_t next = holder->writeLock()->addHandle();
    holder->writeLock()->setHandleParameter(next, S("weight"), 5.0f);
    EXPECT_EQ(value(roomy, "gain"), 4.0f) << "the mapping of the removed handle is gone";
}

}  // namespace combinedtest
}  // namespace filtering
}  // namespace lumo
