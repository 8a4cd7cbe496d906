/*
 * Feeds makeLinearProfile a matrix profile holding a parametric, a single-gamma and a sampled
 * curve, then reads the result back to check that each has become the identity in its own encoding
 * while the profile's size and description stay the same.
 */
#include <gtest/gtest.h>

#include "icc/LinearProfile.h"
#include "icc/tests/ProfileBuilder.h"

namespace lumo {
namespace icc {
namespace linear_profile_test {

using testing::Tag;

ColorProfile::Ptr profileWith(const Tag& red, const Tag& green, const Tag& blue) {
    // The indices rely on matrixProfileTags listing the description, three colorants and then the
    // three curves.
    std::vector<Tag> tags = testing::matrixProfileTags("curves");
    tags[4] = red;
    tags[5] = green;
    tags[6] = blue;
    const testing::Bytes bytes = testing::buildProfile(tags);
    return ColorProfile::fromMemory(bytes.data(), bytes.size());
}

TEST(LinearProfile, EveryToneCurveBecomesGammaOne) {
    const ColorProfile::Ptr profile = profileWith(
        {"rTRC", testing::paraElement(3, {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045})},
        {"gTRC", testing::curvElement({0x0233})},
        {"bTRC", testing::curvElement({0, 1000, 60000, 65535, 12})});
    ASSERT_TRUE(profile);
    const ColorProfile::Ptr linear = makeLinearProfile(profile);
    ASSERT_TRUE(linear);
    EXPECT_EQ(linear->data().size(), profile->data().size());
    const ParsedProfile& parsed = linear->parsed();
    ASSERT_TRUE(parsed.rTRC && parsed.gTRC && parsed.bTRC);
    EXPECT_EQ(parsed.rTRC->count, 0u) << "function type 0";
    EXPECT_FLOAT_EQ(parsed.rTRC->parameters[0], 1.0f);
    ASSERT_EQ(parsed.gTRC->entries.size(), 1u);
    EXPECT_EQ(parsed.gTRC->entries[0], 0x0100) << "gamma 1 in 8.8";
    // Five entries stay five: entry i is i * 65535 / 4 rounded down, so entry 1 is 16383 and entry
    // 3 is 49151.
    EXPECT_EQ(parsed.bTRC->entries, (std::vector<uint16_t>{0, 16383, 32767, 49151, 65535}));
    EXPECT_EQ(std::string(linear->description()), std::string(profile->description()));

    EXPECT_FALSE(makeLinearProfile(ColorProfile::Ptr()));
}

}  // namespace linear_profile_test
}  // namespace icc
}  // namespace lumo
