/*
 * Checks a combined filter that places a texture from both ends of an image and blends it in.
 * `reference` builds the same result from separate filters: two samplers make the placements and a
 * blend joins them with the image. The comparison is exact, so each parameter has to reach the
 * right filter on both sides. Further tests change parameters and texture sizes between
 * computations to see that the inner blend follows.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filters/BlendTextures.h"
#include "filters/CombinedFilter.h"
#include "filters/TextureSamplerBlendBorder.h"
#include "filters/TextureSamplerMultiscale.h"
#include "filters/tests/TextureFrontSupport.h"

namespace lumo {
namespace filtering {
namespace blendbordertest {

using namespace texturefronttest;

SharedFilter makeBorder() {
    return Filter::makeSharedFilter(new TextureSamplerBlendBorder(false));
}

// The settings that `filter` has, after the image's full-resolution size.
void applyOwn(const SharedFilter& filter, const ParamSettings& settings) {
    // Names the filter does not have are dropped, so one table of settings can serve filters with
    // different parameters. Each read lock ends with its condition, so none is held when
    // `applySettings` takes the write lock.
    ParamSettings own;
    for (const ParamSetting& s : settings) {
        if (filter->readLock()->hasParameter(Filter::String(s.name))) {
            own.push_back(s);
        }
    }
    applySettings(filter, own);
}

// The same graph built by hand from the CPU filters.
std::vector<Image8> reference(const FrontInputs& inputs, const ParamSettings& settings) {
    const std::vector<ImagePyramidPtr> sources = inputs.pyramids();
    std::vector<ImagePyramidPtr> placements;
    // Both samplers cover the image; the first aligns the texture with the image's start, the
    // second with its end.
    for (float posMode : {1.0f, 2.0f}) {
        const SharedFilter sampler =
            Filter::makeSharedFilter(new TextureSamplerMultiscaleCPU(false));
        applySettings(sampler, {{"scaleMode", 1.0f}, {"posMode", posMode}});
        for (const ParamSetting& s : settings) {
            // Of the table's settings the samplers take only this one; the others are left to the
            // blend.
            if (std::string(s.name) == "post_scale_factor") {
                applySettings(sampler, {s});
            }
        }
        placements.push_back(sampler->writeLock()->createResultImagePyramid(sources));
    }
    const SharedFilter blend = Filter::makeSharedFilter(new BlendTexturesCPU(false));
    applyOwn(blend, settings);
    {
        // The block releases the write lock before the blend is locked again below to create the
        // result.
        const auto locked = blend->writeLock();
        locked->setParameter(Filter::String("originalWidthTexture"),
                             float(inputs.texture[0].width));
        locked->setParameter(Filter::String("originalHeightTexture"),
                             float(inputs.texture[0].height));
    }
    return computeLevels(
        blend->writeLock()->createResultImagePyramid({sources[0], placements[0], placements[1]}),
        inputs.image.size());
}

// Looks inside the combined filter at the filter that makes its result. The cast is unchecked, so
// `border` must really be a `CombinedFilter`.
float blendValue(const SharedFilter& border, const char* name) {
    const SharedFilter blend =
        static_cast<const CombinedFilter*>(border->readLock().get())->resultFilter();
    return blend->readLock()->parameterValues(Filter::String(name))[0];
}

// The empty row compares the defaults of the combined filter with those of the separate ones.
const ParamSettings kTable[] = {
    {},
    {{"strength", -100}},
    {{"blendWidth", 0.15f}, {"blendMode", 3}, {"strength", 55}},
    {{"post_scale_factor", 1.08f}, {"blendWidth", 0.001f}},
};

// A texture overflowing the image vertically (tall) and one overflowing it horizontally (wide).
TEST(TextureSamplerBlendBorder, MatchesItsCpuGraphAlongEitherAxis) {
    // To cover 29 x 23 pixels, 15 x 31 texels are scaled by 29 / 15 to a height of about 60, and
    // 40 x 9 texels by 23 / 9 to a width of about 102.
    for (const Vec2i textureSize : {Vec2i(15, 31), Vec2i(40, 9)}) {
        FrontInputs inputs;
        inputs.texture = {frontTextureLevel(textureSize),
                          frontTextureLevel(Vec2i(textureSize.x / 2, textureSize.y / 2))};
        for (size_t i = 0; i < std::size(kTable); ++i) {
            SCOPED_TRACE(::testing::Message()
                         << textureSize.x << "x" << textureSize.y << " #" << i);
            const SharedFilter border = makeBorder();
            applySettings(border, kTable[i]);
            const std::vector<Image8> got = renderLevels(border, inputs);
            EXPECT_TRUE(sameLevels(got, reference(inputs, kTable[i])));
            // Guards against both sides passing the image through and agreeing for that reason.
            EXPECT_FALSE(sameLevels(got, inputs.image));
        }
    }
}

TEST(TextureSamplerBlendBorder, ExposesTwoSourcesAndSixParameters) {
    const SharedFilter border = makeBorder();
    const auto locked = border->readLock();
    EXPECT_EQ(locked->sourceName(0), Filter::String("inputImage"));
    EXPECT_EQ(locked->sourceName(1), Filter::String("texture"));
    const char* const names[] = {"post_scale_factor", "originalWidth", "originalHeight",
                                 "blendWidth",        "blendMode",     "strength"};
    const float defaults[] = {1.0f, 0.0f, 0.0f, 0.01f, 0.0f, 100.0f};
    // The loop below reads by index up to 6, so a different count ends the test here.
    ASSERT_EQ(locked->parameterCount(), 6);
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(locked->parameterName(i), Filter::String(names[i]));
        EXPECT_EQ(locked->parameterValues(i)[0], defaults[i]);
    }
}

// Strength 0 passes the image through at every level; any other value shows the texture again.
TEST(TextureSamplerBlendBorder, ZeroStrengthPassesTheImageThrough) {
    const FrontInputs inputs;
    const SharedFilter border = makeBorder();
    applySettings(border, {});
    // This pyramid is created once and computed again after each change, so it has to follow the
    // parameters without a new request.
    const ImagePyramidPtr live = border->writeLock()->createResultImagePyramid(inputs.pyramids());
    border->writeLock()->setParameter(Filter::String("strength"), 0.0f);
    EXPECT_TRUE(sameLevels(computeLevels(live, inputs.image.size()), inputs.image));
    border->writeLock()->setParameter(Filter::String("strength"), -100.0f);
    EXPECT_TRUE(sameLevels(computeLevels(live, inputs.image.size()),
                           reference(inputs, {{"strength", -100}})));
}

// The blend learns the texture's full-resolution size from every request.
TEST(TextureSamplerBlendBorder, EachRequestTellsTheBlendTheTextureSize) {
    const SharedFilter border = makeBorder();
    FrontInputs inputs;
    renderLevels(border, inputs);
    EXPECT_EQ(blendValue(border, "originalWidthTexture"), float(inputs.texture[0].width));
    EXPECT_EQ(blendValue(border, "originalHeightTexture"), float(inputs.texture[0].height));
    // The same filter has to replace the 21 x 17 of the first request by 40 x 9.
    inputs.texture = {frontTextureLevel(Vec2i(40, 9))};
    renderLevels(border, inputs);
    EXPECT_EQ(blendValue(border, "originalWidthTexture"), 40.0f);
    EXPECT_EQ(blendValue(border, "originalHeightTexture"), 9.0f);
}

TEST(TextureSamplerBlendBorder, RefusesAMissingTexture) {
    const FrontInputs inputs;
    LogCapture log;
    // Only the image is passed; the empty result comes with at least one critical message.
    EXPECT_FALSE(makeBorder()->writeLock()->createResultImagePyramid({inputs.pyramids()[0]}));
    EXPECT_GE(log.count("sources.size() == 2", lumo::debug::CRITICAL), 1);
}

}  // namespace blendbordertest
}  // namespace filtering
}  // namespace lumo
