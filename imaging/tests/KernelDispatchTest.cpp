/*
 * Checks how a pixel format known at run time selects a compile-time tag for a generic callable.
 * The callable stores the tag's value, which shows the instantiation that ran. A listed format
 * gets its own instantiation; for others the dispatcher falls back to PfRGB32F, while visitFormat
 * returns false and calls nothing.
 */
#include <gtest/gtest.h>

#include "imaging/KernelDispatch.h"

namespace lumo {
namespace imaging {
namespace {

TEST(KernelDispatch, KernelFormatsRunTheirOwnInstantiation) {
    for (RawPixelFormat format : kKernelFormats) {
        RawPixelFormat ran = PfInvalid;
        dispatchKernelFormat(format, [&](auto tag) { ran = decltype(tag)::value; });
        EXPECT_EQ(ran, format) << pixelFormatToString(format).c_str();
    }
}

TEST(KernelDispatch, OtherFormatsRunTheFloatRgbInstantiation) {
    for (RawPixelFormat format : {PfL8, PfRGB32, PfA16F, PfInvalid}) {
        RawPixelFormat ran = PfInvalid;
        dispatchKernelFormat(format, [&](auto tag) { ran = decltype(tag)::value; });
        EXPECT_EQ(ran, PfRGB32F) << pixelFormatToString(format).c_str();
    }
}

// Declared at namespace scope because an array used as a template argument needs static storage.
constexpr RawPixelFormat kTwoFormats[2] = {PfRGB8, PfL16};

TEST(KernelDispatch, AGivenListSelectsOnlyItsOwnFormats) {
    RawPixelFormat ran = PfInvalid;
    EXPECT_TRUE(visitFormat<kTwoFormats>(PfL16, [&](auto tag) { ran = decltype(tag)::value; }));
    EXPECT_EQ(ran, PfL16);
    EXPECT_FALSE(visitFormat<kTwoFormats>(PfRGBA8, [&](auto) { ran = PfInvalid; }));
    EXPECT_EQ(ran, PfL16);
    EXPECT_TRUE(listsFormat<kTwoFormats>(PfRGB8));
    EXPECT_FALSE(listsFormat<kTwoFormats>(PfRGB16));

    // The fallback is PfRGB32F although this list does not contain it.
    dispatchKernelFormat<kTwoFormats>(PfRGBA16, [&](auto tag) { ran = decltype(tag)::value; });
    EXPECT_EQ(ran, PfRGB32F);
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
