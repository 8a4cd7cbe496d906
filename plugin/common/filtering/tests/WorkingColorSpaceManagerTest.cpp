/*
 * Checks that images enter and leave the working colour space with the values lcms2 computes, and
 * pins down the rules for alpha, missing profiles, skipped conversions, instance lifetime and
 * reconfiguration during use. The tests build a manager, bare or through configured(), feed it
 * small random images and compare unit-range samples read back from the result. The reference runs
 * the same samples through lcms2 in double precision, and expectNearLcms holds the two together
 * with a tolerance that widens for dark pixels.
 */
#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/ImagePyramid.h"
#include "imaging/ImagingException.h"
#include "plugin/common/filtering/WorkingColorSpaceManager.h"

namespace lumo {
namespace plugin_common {
namespace colorspacetest {

using namespace lumo::filtering::scalingtest;
using lumo::filtering::ImagePtr;
using lumo::icc::ColorProfile;
using lumo::imaging::PfInvalid;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB32F;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA16;
using lumo::imaging::PfRGBA8;

ColorProfile::Ptr srgb() {
    return ColorProfile::standard(lumo::icc::kSRGB);
}
ColorProfile::Ptr proPhoto() {
    return ColorProfile::standard(lumo::icc::kProPhotoRGBCompatible);
}

// The base application's configuration: ProPhoto in 16-bit RGB, the output left open.
WorkingColorSpaceManager::Ptr configured() {
    const WorkingColorSpaceManager::Ptr manager = WorkingColorSpaceManager::create();
    // The null profile and PfInvalid leave the output unset, so a test that converts to the output
    // has to call setupOutput() first; AMissingProfileIsAnError relies on the gap.
    manager->setupWorkingColorSpace(proPhoto(), PfRGB16, proPhoto(), ColorProfile::Ptr(),
                                    PfInvalid);
    return manager;
}

// lcms2's relative colorimetric conversion in double precision.
std::vector<double> lcmsConvert(const ColorProfile::Ptr& from, const ColorProfile::Ptr& to,
                                const std::vector<double>& rgb) {
    cmsHPROFILE in =
        cmsOpenProfileFromMem(from->data().data(), cmsUInt32Number(from->data().size()));
    cmsHPROFILE out = cmsOpenProfileFromMem(to->data().data(), cmsUInt32Number(to->data().size()));
    // The flags switch off lcms2's pixel cache and its pipeline optimisation, so the reference is
    // evaluated stage by stage instead of through a simplified table.
    cmsHTRANSFORM t =
        cmsCreateTransform(in, TYPE_RGB_DBL, out, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC,
                           cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE);
    std::vector<double> result(rgb.size());
    // lcms2 counts pixels, not samples: 12 doubles are 4 pixels. The vector must therefore hold
    // whole RGB triples.
    cmsDoTransform(t, rgb.data(), result.data(), cmsUInt32Number(rgb.size() / 3));
    cmsDeleteTransform(t);
    cmsCloseProfile(in);
    cmsCloseProfile(out);
    return result;
}

// Within 1/255 of the reference; where the reference or the ProPhoto side of the pixel is below
// 0.1 (there the curves are steeper than the colour cube's lattice can follow), within 0.01.
void expectNearLcms(const std::vector<double>& actual, const std::vector<double>& expected,
                    const std::vector<double>& proPhotoSide) {
    // A failing ASSERT returns from this helper only: it stops at the first bad sample while the
    // calling test runs on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Index of the pixel's first sample: i = 7 gives p = 6, so samples 6, 7 and 8 are judged
        // together.
        const size_t p = i - i % 3;
        // One dark ProPhoto channel relaxes the whole pixel, while a dark expected value relaxes
        // just its own channel. ProPhoto (0.05, 0.6, 0.7) gives 0.01 for all three channels
        // instead of about 0.0039.
        const bool toe =
            std::min({proPhotoSide[p], proPhotoSide[p + 1], proPhotoSide[p + 2]}) < 0.1 ||
            expected[i] < 0.1;
        ASSERT_NEAR(actual[i], expected[i], toe ? 0.01 : 1.0 / 255.0)
            << "pixel " << i / 3 << ", channel " << i % 3;
    }
}

// Puts samples of different formats on one scale and keeps their order, so an RGB image yields the
// triples that lcmsConvert and expectNearLcms work on.
template <RawPixelFormat PF>
std::vector<double> unitSamples(const Flat<PF>& flat) {
    std::vector<double> unit;
    for (const Sample<PF>& s : flat.samples) {
        unit.push_back(unitOf<PF>(s));
    }
    return unit;
}

TEST(WorkingColorSpaceManager, ConvertsIntoAndOutOfTheWorkingSpaceLikeLcms) {
    const WorkingColorSpaceManager::Ptr manager = configured();
    const ColorProfile::Ptr input = srgb();
    // Needed for the way back below, because configured() has set no output.
    manager->setupOutput(input, PfRGB16);
    const Flat<PfRGB8> image = randomFlat<PfRGB8>(41, 29, 5);
    const ImagePtr working =
        manager->computeFromInputToWorkingColorSpace(toImage(image, 16), input, true);
    // The samples are read as 16-bit RGB next, so another format has to end the test here. The
    // 8-bit input takes on the configured working format.
    ASSERT_EQ(working->pixelFormat(), PfRGB16);
    const Flat<PfRGB16> workingPixels = toFlat<PfRGB16>(working);
    const std::vector<double> expected = lcmsConvert(input, proPhoto(), unitSamples(image));
    // The target is ProPhoto itself, so the expected values also serve as the ProPhoto side that
    // decides the tolerance.
    expectNearLcms(unitSamples(workingPixels), expected, expected);

    const ImagePtr out = manager->computeFromWorkingColorSpaceToOutput(working);
    ASSERT_EQ(out->pixelFormat(), PfRGB16);
    // Back in sRGB the input returns within 1/255 except in the shadows and at the gamut's
    // edge, where the colour cube's interpolation of the steeper mapping is coarser.
    const std::vector<double> original = unitSamples(image);
    const std::vector<double> back = unitSamples(toFlat<PfRGB16>(out));
    int close = 0;
    for (size_t i = 0; i < back.size(); ++i) {
        close += std::fabs(back[i] - original[i]) <= 1.0 / 255.0 ? 1 : 0;
    }
    // Integer arithmetic: 41 x 29 pixels with three channels are 3567 samples, of which at least
    // 3210 must come back close.
    EXPECT_GE(close, int(back.size() * 9 / 10));
}

TEST(WorkingColorSpaceManager, RefusesAlphaInTheFilterInputFormat) {
    const WorkingColorSpaceManager::Ptr manager = WorkingColorSpaceManager::create();
    // The capture has to exist before the setup call, or the message about alpha would be missed.
    LogCapture log;
    const ColorProfile::Ptr profile = proPhoto();
    manager->setupWorkingColorSpace(profile, PfRGBA16, profile, ColorProfile::Ptr(), PfInvalid);
    EXPECT_TRUE(log.contains("has an alpha channel"));
    // The setup passed no output, so the flag stays on even though the call named a working
    // format.
    EXPECT_TRUE(manager->useInputAsOutput());
    const ImagePtr rgba = toImage(randomFlat<PfRGBA8>(6, 4, 1), 4);
    // RGBA16 was requested as the working format, yet with the last argument false the result has
    // no alpha. The 16-bit depth of the request is kept.
    EXPECT_EQ(manager->convertFromInputToWorkingColorSpace(rgba, srgb(), false)->pixelFormat(),
              PfRGB16);
    // An RGBA image keeps its alpha when asked to.
    EXPECT_EQ(manager->convertFromInputToWorkingColorSpace(rgba, srgb(), true)->pixelFormat(),
              PfRGBA16);
}

TEST(WorkingColorSpaceManager, OnlyACompleteOutputClearsUseInputAsOutput) {
    const WorkingColorSpaceManager::Ptr manager = WorkingColorSpaceManager::create();
    EXPECT_FLOAT_EQ(manager->storedFactor(), 1.8f);
    // A profile paired with PfInvalid is only half an output and leaves the flag on; the same call
    // with PfRGB8 turns it off.
    manager->setupWorkingColorSpace(proPhoto(), PfRGB16, proPhoto(), srgb(), PfInvalid);
    EXPECT_TRUE(manager->useInputAsOutput());
    manager->setupWorkingColorSpace(proPhoto(), PfRGB16, proPhoto(), srgb(), PfRGB8);
    EXPECT_FALSE(manager->useInputAsOutput());
    manager->setupOutput(srgb(), PfRGB16);
    EXPECT_FALSE(manager->useInputAsOutput());
}

TEST(WorkingColorSpaceManager, SkipsOnlyTheConversionOfOneProfileObjectToItself) {
    const WorkingColorSpaceManager::Ptr manager = WorkingColorSpaceManager::create();
    const ColorProfile::Ptr working = proPhoto();
    // Input and working profile are one object here and the working format is float, so no new
    // image may be made. The check compares addresses, not pixels.
    manager->setupWorkingColorSpace(working, PfRGB32F, working, ColorProfile::Ptr(), PfInvalid);
    const ImagePtr image = toImage(randomFlat<PfRGB16>(5, 5, 2), 4);
    EXPECT_EQ(manager->convertFromInputToWorkingColorSpace(image, working, false).get(),
              image.get());
    // Equal data in another object is another profile.
    EXPECT_NE(manager->convertFromInputToWorkingColorSpace(image, proPhoto(), false).get(),
              image.get());
    // A format the filter can produce is always converted to, even between one profile.
    manager->setupWorkingColorSpace(working, PfRGB16, working, ColorProfile::Ptr(), PfInvalid);
    const ImagePtr same = manager->convertFromInputToWorkingColorSpace(image, working, false);
    EXPECT_NE(same.get(), image.get());
    const std::vector<double> before = unitSamples(toFlat<PfRGB16>(image));
    // Source and target profile are the same, so the values must survive the conversion. The image
    // counts as ProPhoto already, which is why it is both reference and ProPhoto side.
    expectNearLcms(unitSamples(toFlat<PfRGB16>(same)), before, before);
}

TEST(WorkingColorSpaceManager, AMissingProfileIsAnError) {
    const WorkingColorSpaceManager::Ptr manager = configured();
    const ImagePtr image = toImage(randomFlat<PfRGB16>(5, 5, 3), 4);
    // configured() left the output open, so there is nothing to convert to.
    EXPECT_THROW(manager->convertFromWorkingColorSpaceToOutput(image),
                 lumo::imaging::ImagingException);
    // Here the working space is complete and the input profile is the missing part; the image is
    // passed as a single-level pyramid.
    EXPECT_THROW(manager->convertFromInputToWorkingColorSpace(
                     lumo::imaging::ImagePyramid::createSingle(image), ColorProfile::Ptr(), false),
                 lumo::imaging::ImagingException);
    // The input profile is valid this time, but the new manager was never given a working space.
    EXPECT_THROW(WorkingColorSpaceManager::create()->convertFromInputToWorkingColorSpace(
                     image, srgb(), true),
                 lumo::imaging::ImagingException);
}

TEST(WorkingColorSpaceManager, TheInstanceNeverKeepsTheManagerAlive) {
    WorkingColorSpaceManager::Ptr manager = WorkingColorSpaceManager::create();
    // An empty weak pointer as argument leaves the instance in place and just reads it. The strong
    // pointer from lock() ends with the statement, so it does not prolong the manager's life.
    EXPECT_EQ(WorkingColorSpaceManager::Instance(WorkingColorSpaceManager::WeakPtr()).lock().get(),
              manager.get());
    // Drops the last strong reference; if the instance held one of its own, the lock() below would
    // still succeed.
    manager = WorkingColorSpaceManager::Ptr();
    EXPECT_FALSE(WorkingColorSpaceManager::Instance(WorkingColorSpaceManager::WeakPtr()).lock());
}

TEST(WorkingColorSpaceManager, ConversionsTakeOneWholeConfiguration) {
    const WorkingColorSpaceManager::Ptr manager = WorkingColorSpaceManager::create();
    const ColorProfile::Ptr a = proPhoto();
    const ColorProfile::Ptr b = srgb();
    // Configured before the thread starts, so that even the first conversion finds a working
    // space.
    manager->setupWorkingColorSpace(a, PfRGB16, a, b, PfRGB8);
    std::atomic<bool> done{false};
    std::thread reconfigure([&] {
        // Even rounds install the sRGB setup and odd ones the ProPhoto setup. Round 199 comes
        // last, so the manager ends as it began.
        for (int i = 0; i < 200; ++i) {
            if (i % 2) {
                manager->setupWorkingColorSpace(a, PfRGB16, a, b, PfRGB8);
            } else {
                manager->setupWorkingColorSpace(b, PfRGBA8, b, a, PfRGB16);
            }
        }
        done = true;
    });
    const ImagePtr image = toImage(randomFlat<PfRGB8>(3, 3, 4), 4);
    int conversions = 0;
    // Goes on while the other thread reconfigures, and makes at least ten conversions even if that
    // thread finishes first.
    while (!done || conversions < 10) {
        const ImagePtr out = manager->convertFromInputToWorkingColorSpace(image, a, false);
        const lumo::imaging::RawPixelFormat f = out->pixelFormat();
        // RGB16 belongs to the ProPhoto setup and RGB8 to the sRGB one, whose RGBA8 loses its
        // alpha because the call does not ask to keep it. An untouched image is accepted too.
        EXPECT_TRUE(f == PfRGB16 || f == PfRGB8 || out.get() == image.get()) << f;
        ++conversions;
    }
    // The thread uses locals of this test by reference, so it must end before they go out of
    // scope.
    reconfigure.join();
}

}  // namespace colorspacetest
}  // namespace plugin_common
}  // namespace lumo
