/*
 * Compares the pixels of a TextureSamplerMultiscale with those of a standalone
 * TextureSamplerMultiscaleCPU given the same parameters, with either implementation switched in.
 * Results are compared as lists of level images, so a difference at one level fails the check.
 * Some tests keep a result pyramid created before the parameters or the implementation change and
 * compute it again afterwards, which shows that changes reach existing results. Strength 0 is a
 * case of its own: the reference index becomes 0 and the levels must equal the input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/TextureSamplerMultiscale.h"
#include "filters/TextureSamplerMultiscaleFront.h"
#include "filters/tests/TextureFrontSupport.h"
#include "imaging/ImagePyramid.h"

namespace lumo {
namespace filtering {
namespace samplerfronttest {

using namespace texturefronttest;

SharedFilter makeFront() {
    return Filter::makeSharedFilter(new TextureSamplerMultiscale(false));
}

// Makes the front use its GPU-side (true) or CPU-side sampler.
void switchTo(const SharedFilter& holder, bool gpuSide) {
    // The cast is unchecked, so the holder must come from makeFront. The lock is held until the
    // switch is done.
    const auto locked = holder->writeLock();
    static_cast<TextureSamplerMultiscale*>(locked.get())->switchImplementation(gpuSide);
}

// Gives -1 while the sampler produces the output, and 0 while source 0, inputImage, is shown in
// its place.
int32_t referenceIndex(const SharedFilter& holder) {
    return static_cast<const TextureSamplerMultiscale*>(holder->readLock().get())
        ->referenceSourceIndex();
}

// The first row overrides nothing. Row 2 is also used by ParametersReachBothSamplers, which
// expects its blendMode of 3, so reordering the rows breaks that test.
const ParamSettings kTable[] = {
    {},
    {{"scaleMode", 1}, {"angle", 33}, {"borderMode", 2}},
    {{"scaleMode", 2}, {"scaleFactor", 0.4f}, {"borderMode", 0}, {"blendMode", 3}},
    {{"posMode", 4}, {"sub_center_x", 0.3f}, {"borderMode", 4}, {"strength", -60}},
    {{"scaleMode", 2},
     {"scaleFactor", 2.7f},
     {"angle", 90},
     {"borderMode", 3},
     {"blendMode", 11},
     {"strength", 45}},
};

// Whichever side is in use, the front shows its sampler's pixels at every level.
TEST(TextureSamplerMultiscaleFront, BothSidesGiveTheSamplersPixels) {
    const FrontInputs inputs;
    for (size_t i = 0; i < std::size(kTable); ++i) {
        SCOPED_TRACE(i);
        const SharedFilter sampler =
            Filter::makeSharedFilter(new TextureSamplerMultiscaleCPU(false));
        applySettings(sampler, kTable[i]);
        const std::vector<Image8> want = renderLevels(sampler, inputs);

        const SharedFilter holder = makeFront();
        applySettings(holder, kTable[i]);
        // Selected explicitly, so the test does not depend on the side a new front starts with.
        switchTo(holder, false);
        EXPECT_TRUE(sameLevels(renderLevels(holder, inputs), want));
        switchTo(holder, true);
        EXPECT_TRUE(sameLevels(renderLevels(holder, inputs), want));
    }
}

TEST(TextureSamplerMultiscaleFront, MirrorsTheSamplersSourcesAndParameters) {
    const SharedFilter holder = makeFront();
    const SharedFilter sampler = Filter::makeSharedFilter(new TextureSamplerMultiscaleCPU(false));
    const auto f = holder->readLock();
    const auto s = sampler->readLock();
    EXPECT_EQ(f->sourceName(0), Filter::String("inputImage"));
    EXPECT_EQ(f->sourceName(1), Filter::String("texture"));
    EXPECT_EQ(f->maxHandleCount(), 0u);
    // A fatal check, because the loop below uses one index for both filters.
    ASSERT_EQ(f->parameterCount(), s->parameterCount());
    for (int32_t i = 0; i < int32_t(s->parameterCount()); ++i) {
        EXPECT_EQ(f->parameterName(i), s->parameterName(i));
        EXPECT_EQ(f->parameterValues(i)[0], s->parameterValues(i)[0]);
    }
}

// A live result follows the front's parameters on both sides.
TEST(TextureSamplerMultiscaleFront, ParametersReachBothSamplers) {
    const FrontInputs inputs;
    const SharedFilter holder = makeFront();
    applySettings(holder, {});
    // Created before kTable[2] is applied, so the pixels below can match only if the pyramid picks
    // up later settings.
    const ImagePyramidPtr live = holder->writeLock()->createResultImagePyramid(inputs.pyramids());
    applySettings(holder, kTable[2]);
    const std::vector<Image8> onCPU = computeLevels(live, inputs.image.size());
    switchTo(holder, true);
    // The value was set before the switch, so reading 3 here shows that switching keeps
    // parameters.
    EXPECT_EQ(holder->readLock()->parameterValues(Filter::String("blendMode"))[0], 3.0f);
    EXPECT_TRUE(sameLevels(computeLevels(live, inputs.image.size()), onCPU));

    const SharedFilter sampler = Filter::makeSharedFilter(new TextureSamplerMultiscaleCPU(false));
    applySettings(sampler, kTable[2]);
    // Without this comparison, two sides that both ignored the new settings would still agree.
    EXPECT_TRUE(sameLevels(onCPU, renderLevels(sampler, inputs)));
}

// Strength 0 shows every input level unchanged; any other value, negative ones
// included, shows the sampler again. Other parameters leave the bypass alone.
TEST(TextureSamplerMultiscaleFront, ZeroStrengthBypassesTheSampler) {
    const FrontInputs inputs;
    const SharedFilter holder = makeFront();
    applySettings(holder, {});
    EXPECT_EQ(referenceIndex(holder), -1);
    const ImagePyramidPtr live = holder->writeLock()->createResultImagePyramid(inputs.pyramids());
    const std::vector<Image8> sampled = computeLevels(live, inputs.image.size());
    // If the sampled levels already equalled the input, the steps below could not tell bypass from
    // sampling.
    ASSERT_FALSE(sameLevels(sampled, inputs.image));

    struct Step {
        const char* name;
        float value;
        int32_t reference;
    };
    // The steps build on each other, so their order matters. Angle 45 is set during the bypass and
    // keeps index 0, -0.0 counts as zero, and borderMode arrives at strength -30 and keeps index
    // -1.
    const Step steps[] = {
        {"strength", 0.0f, 0},  {"strength", 0.0f, 0},    {"angle", 45.0f, 0},
        {"strength", -0.0f, 0}, {"strength", -30.0f, -1}, {"borderMode", 2.0f, -1},
        {"strength", 0.0f, 0},  {"strength", 100.0f, -1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name + std::string(" ") + std::to_string(step.value));
        holder->writeLock()->setParameter(Filter::String(step.name), step.value);
        EXPECT_EQ(referenceIndex(holder), step.reference);
        const std::vector<Image8> shown = computeLevels(live, inputs.image.size());
        if (step.reference == 0) {
            EXPECT_TRUE(sameLevels(shown, inputs.image));
        } else {
            EXPECT_FALSE(sameLevels(shown, inputs.image));
        }
    }
    // The steps leave angle 45, borderMode 2 and strength 100. This sampler sets only the first
    // two, so the match relies on 100 being the default strength, and shows that the angle set
    // during the bypass was kept.
    const SharedFilter sampler = Filter::makeSharedFilter(new TextureSamplerMultiscaleCPU(false));
    applySettings(sampler, {{"angle", 45.0f}, {"borderMode", 2.0f}});
    EXPECT_TRUE(
        sameLevels(computeLevels(live, inputs.image.size()), renderLevels(sampler, inputs)));
}

}  // namespace samplerfronttest
}  // namespace filtering
}  // namespace lumo
