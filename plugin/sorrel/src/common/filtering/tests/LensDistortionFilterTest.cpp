/*
 * Checks a filter that wraps a defocus and a distortion, by writing to the outer filter and
 * reading what arrives in the two inner ones. The chroma type and strength become three
 * per-channel deltas of the distortion, defocus_radius becomes the radius of the defocus, and the
 * original size goes to both. A final test renders a small picture to see that the settings change
 * pixels too.
 */
#include <gtest/gtest.h>

#include <array>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filters/testing/Reference.h"
#include "plugin/sorrel/src/common/filtering/LensDistortionFilter.h"

namespace lumo {
namespace sorrel {
namespace lenstest {

using namespace lumo::filtering::kit;
using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;
using String = lumo::filtering::FilterData::String;

// A missing parameter gives -12345, a number that no expectation here uses, so a wrong name shows
// up as a failed comparison and not as a null dereference.
float valueOf(const SharedFilter& filter, const char* name) {
    const float* v = filter->readLock()->parameterValues(String(name));
    return v ? v[0] : -12345.0f;
}

// Keeps shared handles to the inner filters, so a later write to the outer filter can be observed
// through them without fetching them again.
struct Lens {
    SharedFilter filter = Filter::makeSharedFilter(new LensDistortionFilter(false));
    SharedFilter defocus;
    SharedFilter distortion;
    Lens() {
        const auto& f = static_cast<const LensDistortionFilter&>(*filter->readLock());
        defocus = f.defocus();
        distortion = f.distortion();
    }
    std::array<float, 3> deltas() const {
        return {valueOf(distortion, "deltaR"), valueOf(distortion, "deltaG"),
                valueOf(distortion, "deltaB")};
    }
};

TEST(LensDistortionFilter, ScalesTheChosenChannelsDistortion) {
    const Lens lens;
    EXPECT_EQ(lens.deltas(), (std::array<float, 3>{0.3f * 0.08f + 1.0f, 1.0f, 1.0f}));
    struct Case {
        float type;
        float strength;
        std::array<float, 3> deltas;
    };
    // The chosen channel gets 1 + 0.08 * strength, so -1 gives 0.92 and 1 gives 1.08. Successive
    // channels differ except in the zero-strength case, so a channel left behind must fall back to
    // 1.
    const Case cases[] = {
        {2, 0.3f, {1.0f, 1.0f, 0.3f * 0.08f + 1.0f}},
        {1, -1.0f, {1.0f, 0.92f, 1.0f}},
        {1, 0.0f, {1.0f, 1.0f, 1.0f}},
        {0, 1.0f, {1.08f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        {
            auto locked = lens.filter->writeLock();
            locked->setParameter(String("ChromaType"), c.type);
            locked->setParameter(String("ChromaStrength"), c.strength);
        }
        EXPECT_EQ(lens.deltas(), c.deltas) << c.type << " " << c.strength;
    }
    // A type that is not a channel is reported and changes nothing.
    ::LogCapture log;
    // 0.5 lies between channels 0 and 1. The deltas expected afterwards are those of the last case
    // above, so that case must stay last or this expectation must change with it.
    lens.filter->writeLock()->setParameter(String("ChromaType"), 0.5f);
    EXPECT_TRUE(log.contains("Unexpected value for chroma_type_index"));
    EXPECT_EQ(lens.deltas(), (std::array<float, 3>{1.08f, 1.0f, 1.0f}));
}

TEST(LensDistortionFilter, SetsTheDefocusAndForwardsTheRest) {
    const Lens lens;
    EXPECT_EQ(valueOf(lens.defocus, "radius_mode"), 2.0f);
    EXPECT_FLOAT_EQ(valueOf(lens.defocus, "gamma"), 1.8f);
    // The radius follows the square root of the setting: 0.018 * sqrt(25 / 100) is 0.009, half the
    // maximum at a quarter of the range.
    for (const auto& c :
         {std::pair<float, float>{100.0f, 0.018000001f}, {25.0f, 0.0090000005f}, {0.0f, 0.0f}}) {
        lens.filter->writeLock()->setParameter(String("defocus_radius"), c.first);
        EXPECT_FLOAT_EQ(valueOf(lens.defocus, "radius"), c.second) << c.first;
    }
    {
        auto locked = lens.filter->writeLock();
        locked->setParameter(String("strength"), -40.0f);
        locked->setParameter(String("originalWidth"), 4000.0f);
        locked->setParameter(String("originalHeight"), 3000.0f);
    }
    EXPECT_EQ(valueOf(lens.distortion, "strength"), -40.0f);
    for (const SharedFilter& node : {lens.defocus, lens.distortion}) {
        EXPECT_EQ(valueOf(node, "originalWidth"), 4000.0f);
        EXPECT_EQ(valueOf(node, "originalHeight"), 3000.0f);
    }
    const auto locked = lens.filter->readLock();
    const char* const order[] = {"originalWidth", "originalHeight", "defocus_radius",
                                 "strength",      "ChromaType",     "ChromaStrength"};
    // Further parameters may follow, but these six must come first and in this order.
    ASSERT_GE(locked->parameterCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(locked->parameterInfo(i)->name == String(order[i])) << i;
    }
}

TEST(LensDistortionFilter, BendsAndBlursAPicture) {
    const Lens lens;
    const Flat<lumo::imaging::PfRGB16> photo = pattern<lumo::imaging::PfRGB16>(33, 21);
    {
        auto locked = lens.filter->writeLock();
        locked->setParameter(String("originalWidth"), 33.0f);
        locked->setParameter(String("originalHeight"), 21.0f);
        // Zero strength makes the deltas 1, so colour shift plays no part in the comparisons
        // below.
        locked->setParameter(String("ChromaStrength"), 0.0f);
    }
    const auto render = [&] {
        return toFlat<lumo::imaging::PfRGB16>(
                   lumo::filtering::computeImage(lens.filter->readLock()->createResultImage(
                       {toImage<lumo::imaging::PfRGB16>(photo, 16)})))
            .samples;
    };
    const auto neutral = render();
    lens.filter->writeLock()->setParameter(String("strength"), 60.0f);
    const auto bent = render();
    EXPECT_NE(bent, neutral);
    lens.filter->writeLock()->setParameter(String("defocus_radius"), 100.0f);
    // Compared with the bent picture, not the neutral one, so the difference comes from the
    // defocus alone.
    EXPECT_NE(render(), bent);
}

}  // namespace lenstest
}  // namespace sorrel
}  // namespace lumo
