/*
 * Drives a control-point wrapper through its handle parameters and checks two things: the on/off
 * signal it sends when an inked point appears or disappears, and which picture it returns. The
 * fixture switches GPU filtering off around each test and keeps a black processed image beside a
 * patterned input, so blend and input are easy to tell apart. Wrappers built by the fixture append
 * their signals to one shared list, which the tests compare as a whole sequence. Rendering goes
 * through one helper, whose pixel format the caller must choose to match the expected output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filters/GPUAutoSwitchFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrisaControlPointWrapper.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/ControlPointReference.h"

namespace lumo {
namespace brisa {
namespace cpref {
namespace wrapper {

using lumo::filtering::Filter;
using lumo::filtering::GPUAutoSwitchFilter;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;

constexpr int kW = 31;
constexpr int kH = 21;

// The wrapper's sub-filters run on their CPU side.
class BrisaControlPointWrapperTest : public ::testing::Test {
protected:
    // The switch is global, so it has to be turned on again after each test or later tests in the
    // same process would stay on the CPU.
    void SetUp() override { GPUAutoSwitchFilter::setGPUFilteringGlobally(false); }
    void TearDown() override { GPUAutoSwitchFilter::setGPUFilteringGlobally(true); }

    // The slot captures the fixture and writes to its `heard`, so two wrappers made in one test
    // share that list. The wrappers are locals of the test bodies and therefore go before the
    // fixture does.
    SharedFilter makeWrapper(bool inkingDisabled) {
        const SharedFilter wrapper =
            Filter::makeSharedFilter(new BrisaControlPointWrapper(false, inkingDisabled));
        static_cast<BrisaControlPointWrapper&>(*wrapper->writeLock())
            .inkingChanged.connect(lumo::util::Function1<void, uint32_t>(
                [this](uint32_t state) { heard.push_back(state); }));
        return wrapper;
    }

    // PF is not converted to: the blend and the input are read as PfRGB16, the ink mask as PfRGB8.
    template <lumo::imaging::RawPixelFormat PF>
    Flat<PF> output(const SharedFilter& wrapper) {
        return toFlat<PF>(lumo::filtering::computeImage(
            wrapper->readLock()->createResultImage({inputImage, processedImage, inputImage})));
    }

    // Members are initialised in declaration order, so the two Flat images must stay above the
    // images built from them.
    const Flat<PfRGB16> input = pattern<PfRGB16>(kW, kH);
    const Flat<PfRGB16> processed = Flat<PfRGB16>(kW, kH);
    const ImagePtr inputImage = toImage<PfRGB16>(input, 16);
    const ImagePtr processedImage = toImage<PfRGB16>(processed, 16);
    std::vector<uint32_t> heard;
};

// One step of a case: add a point, remove point `point`, or set its handle parameter `name`.
struct Step {
    // Index into the ids in order of adding, not the id itself; an add step ignores it.
    int point;
    const char* name;
    float value;
};
// Steps are told apart by comparing these pointers, not the text. A table row must use the
// constants, since a literal "add" could fall through to the parameter branch.
constexpr const char* kAdd = "add";
constexpr const char* kRemove = "remove";

struct InkCase {
    const char* what;
    bool inkingDisabled;
    std::vector<Step> steps;
    // The complete expected sequence for the case; empty means that no signal may come at all.
    std::vector<uint32_t> heard;
};

TEST_F(BrisaControlPointWrapperTest, ReportsEachSwitchOfTheInkMaskOnce) {
    // In the second case inking at activation 0.99 is silent, raising activation to 1 sends 1, and
    // inking 0.5 already counts as off and sends 0. In the third, the removal sends the 0, so
    // un-inking the remaining point adds nothing.
    const std::vector<InkCase> cases = {
        {"a second inked point and the first un-inked change nothing; the last one does",
         false,
         {{0, kAdd, 0},
          {1, kAdd, 0},
          {0, "inking", 1},
          {1, "inking", 1},
          {0, "inking", 1},
          {0, "inking", 0},
          {1, "inking", 0}},
         {1, 0}},
        {"only exactly 1 counts",
         false,
         {{0, kAdd, 0},
          {0, "activated", 0.99f},
          {0, "inking", 1},
          {0, "activated", 1},
          {0, "inking", 0.5f}},
         {1, 0}},
        {"removing the only inked point",
         false,
         {{0, kAdd, 0}, {1, kAdd, 0}, {1, "inking", 1}, {1, kRemove, 0}, {0, "inking", 0}},
         {1, 0}},
        {"inking disabled", true, {{0, kAdd, 0}, {0, "inking", 1}, {0, kRemove, 0}}, {}},
    };
    for (const InkCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The list outlives the wrapper of the previous case, whose signals would otherwise be
        // counted here.
        heard.clear();
        const SharedFilter wrapper = makeWrapper(c.inkingDisabled);
        std::vector<int64_t> ids;
        for (const Step& step : c.steps) {
            if (step.name == kAdd) {
                ids.push_back(wrapper->writeLock()->addHandle());
            } else if (step.name == kRemove) {
                // The id stays in the vector after removal, so the indices of later steps keep
                // their meaning.
                wrapper->writeLock()->removeHandle(ids[size_t(step.point)]);
            } else {
                wrapper->writeLock()->setHandleParameter(ids[size_t(step.point)], String(step.name),
                                                         step.value);
            }
        }
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(BrisaControlPointWrapperTest, ASlotMayLockTheWrapper) {
    const SharedFilter wrapper = makeWrapper(false);
    std::vector<float> seen;
    // This slot is connected beside the recording one and asks for the write lock before the
    // statement that triggered it has returned control to the test. A signal sent while a
    // non-recursive lock was still held would block here.
    static_cast<BrisaControlPointWrapper&>(*wrapper->writeLock())
        .inkingChanged.connect(lumo::util::Function1<void, uint32_t>([&](uint32_t) {
            seen.push_back(wrapper->writeLock()->parameterValues(String("baseFill"))[0]);
        }));
    const int64_t id = wrapper->writeLock()->addHandle();
    wrapper->writeLock()->setHandleParameter(id, String("inking"), 1.0f);
    // One element shows that the slot ran once; its value is the base fill of a fresh wrapper,
    // which this test does not set.
    EXPECT_EQ(seen, std::vector<float>{1.0f});
    EXPECT_EQ(heard, std::vector<uint32_t>{1});
}

TEST_F(BrisaControlPointWrapperTest, ShowsTheBlendTheInkMaskOrTheInput) {
    const SharedFilter wrapper = makeWrapper(false);
    // Fresh: the blend, which with no point and full base fill is the processed image.
    EXPECT_TRUE(sameBits(output<PfRGB16>(wrapper).samples, processed.samples));
    // Each switch is tried alone and put back to 0, so the second one is not hidden by the first.
    const std::vector<std::pair<const char*, float>> offs = {{"wholeFilterDeactivated", 1.0f},
                                                             {"deactivatedDueToInking", 1.0f}};
    for (const auto& off : offs) {
        SCOPED_TRACE(off.first);
        wrapper->writeLock()->setParameter(String(off.first), off.second);
        EXPECT_TRUE(sameBits(output<PfRGB16>(wrapper).samples, input.samples));
        wrapper->writeLock()->setParameter(String(off.first), 0.0f);
        EXPECT_TRUE(sameBits(output<PfRGB16>(wrapper).samples, processed.samples));
    }
    // A point of strength 0 at (10, 10), on the mean colour around it, lets the input through
    // there (the processed image is black).
    const int64_t id = wrapper->writeLock()->addHandle();
    // The centre is given as a fraction of each side, hence 10/31 and 10/21 for pixel (10, 10).
    wrapper->writeLock()->setHandleParameter(id, String("center"), 10.0f / kW, 10.0f / kH);
    const Flat<PfRGB16> blended = output<PfRGB16>(wrapper);
    for (int c = 0; c < 3; ++c) {
        // The blend may lose up to one percent of the input: a sample of 50000 must land between
        // 49500 and 50000. It cannot exceed the input because the other side of the blend is
        // black.
        EXPECT_GE(int(blended.at(10, 10, c)), int(input.at(10, 10, c)) * 99 / 100) << c;
        EXPECT_LE(int(blended.at(10, 10, c)), int(input.at(10, 10, c))) << c;
    }
    // Inked at strength 1: the 8-bit grey mask, white at the point, the base far from it.
    wrapper->writeLock()->setHandleParameter(id, String("strength"), 1.0f);
    // Without this the base would stay at full fill and the far corner could not be told from the
    // point.
    wrapper->writeLock()->setParameter(String("baseFill"), 0.0f);
    wrapper->writeLock()->setHandleParameter(id, String("inking"), 1.0f);
    EXPECT_EQ(wrapper->readLock()
                  ->createResultImage({inputImage, processedImage, inputImage})
                  ->pixelFormat(),
              PfRGB8);
    const Flat<PfRGB8> mask = output<PfRGB8>(wrapper);
    EXPECT_GE(mask.at(10, 10, 0), 250);
    EXPECT_LE(mask.at(kW - 1, 0, 0), 128);
    // Equal first and last channels at the corner show that the mask is grey there.
    EXPECT_EQ(mask.at(kW - 1, 0, 0), mask.at(kW - 1, 0, 2));
    // Switched off, the input shows though the ink state stays.
    wrapper->writeLock()->setParameter(String("wholeFilterDeactivated"), 1.0f);
    EXPECT_TRUE(sameBits(output<PfRGB16>(wrapper).samples, input.samples));
    // The un-inking is still reported while the filter is switched off, and the switching itself
    // has added nothing to the list.
    wrapper->writeLock()->setHandleParameter(id, String("inking"), 0.0f);
    EXPECT_EQ(heard, (std::vector<uint32_t>{1, 0}));
}

}  // namespace wrapper
}  // namespace cpref
}  // namespace brisa
}  // namespace lumo
