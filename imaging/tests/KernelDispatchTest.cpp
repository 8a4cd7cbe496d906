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

}  // namespace
}  // namespace imaging
}  // namespace lumo
