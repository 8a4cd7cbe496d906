/*
 * Checks the built-in ICC profiles through their factory: ColorProfile::standard() is called for a
 * kind, and the size, description and parsed tags of the result are compared with fixed values.
 * One test runs a table of kinds, one shows that two calls share no object, and one passes a
 * number outside the enumeration and expects an empty pointer with a message on stdout.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "icc/ColorProfile.h"

namespace lumo {
namespace icc {
namespace {

TEST(StandardProfile, BuiltInProfilesParseWithTheirDescriptions) {
    struct Case {
        StandardColorProfile kind;
        size_t size;
        const char* description;
    };
    const Case cases[] = {
        {kSRGB, 592, ".s.R.G.B. .b.u.i.l.t.-.i.n.."},
        {kAdobeRGBCompatible, 648,
         ".c.o.m.p.a.t.i.b.l.e. .w.i.t.h. .t.h.e. .A.d.o.b.e. .R.G.B. .(."},
        {kProPhotoRGBCompatible, 624, ".c.o.m.p.a.t.i.b.l.e. .w.i.t.h. .P.r.o.P.h.o.t.o. .R.G.B.."},
    };
    for (const Case& c : cases) {
        const ColorProfile::Ptr profile = ColorProfile::standard(c.kind);
        // Stops the test on an empty pointer, since the lines below dereference the profile.
        ASSERT_TRUE(profile) << c.kind;
        EXPECT_EQ(profile->data().size(), c.size);
        EXPECT_STREQ(profile->description(), c.description);
        const ParsedProfile& parsed = profile->parsed();
        EXPECT_EQ(parsed.deviceClass, signature("mntr"));
        EXPECT_FALSE(parsed.chad.invalid);
        ASSERT_TRUE(parsed.rTRC && parsed.gTRC && parsed.bTRC);
        EXPECT_EQ(parsed.rTRC->kind, signature("para"));
    }
    EXPECT_EQ(std::strlen(ColorProfile::standard(kAdobeRGBCompatible)->description()), 63u);
    EXPECT_EQ(std::strlen(ColorProfile::standard(kProPhotoRGBCompatible)->description()), 58u);
}

TEST(StandardProfile, EveryCallMakesANewProfileOfTheSameBytes) {
    const ColorProfile::Ptr a = ColorProfile::standard(kSRGB);
    const ColorProfile::Ptr b = ColorProfile::standard(kSRGB);
    // Both pointers are still held here, so different addresses prove two live objects and not one
    // address used twice.
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->data(), b->data());
    const ParsedProfile& srgb = a->parsed();
    // Compared as the raw 16.16 fixed-point integer, so without a tolerance: 0x6F94 is 28564, and
    // 28564 / 65536 gives the value at the right.
    EXPECT_EQ(srgb.rXYZ[0], 0x6F94);  // 0.435852
    EXPECT_EQ(srgb.rTRC->count, 3u);
    EXPECT_NEAR(srgb.rTRC->parameters[0], 2.4f, 1e-4);
}

TEST(StandardProfile, UnknownKindIsRefusedWithoutStopping) {
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(ColorProfile::standard(StandardColorProfile(3)));
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("FATAL: Invalid enum value for StandardColorProfile: 3"),
              std::string::npos)
        << printed;
}

}  // namespace
}  // namespace icc
}  // namespace lumo
