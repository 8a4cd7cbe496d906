#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "icc/ColorProfile.h"
#include "icc/TransformEngine.h"
#include "icc/tests/LcmsProfiles.h"

namespace lumo {
namespace icc {
namespace {

using testing::Bytes;

Bytes standardBytes(StandardColorProfile kind) {
    return ColorProfile::standard(kind)->data();
}

ColorProfile::Ptr open(const Bytes& bytes) {
    return ColorProfile::fromMemory(bytes.data(), bytes.size());
}

std::vector<float> ourTransform(const Bytes& from, const Bytes& to, std::vector<float> rgb) {
    const ColorProfile::Ptr input = open(from);
    const ColorProfile::Ptr output = open(to);
    if (!input || !output) {
        return {};
    }
    std::vector<float> other(rgb.size());
    const float* result =
        transformPixels(input->parsed(), output->parsed(), rgb.data(), other.data(), rgb.size());
    if (!result) {
        return {};
    }
    return std::vector<float>(result, result + rgb.size());
}

struct Errors {
    float max = 0;
    float mean = 0;
};

// lcms2 leaves out-of-gamut values unclamped; ours are clamped at every stage.
Errors compare(const std::vector<float>& ours, const std::vector<float>& reference) {
    Errors errors;
    double sum = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
        const float error = std::fabs(ours[i] - std::clamp(reference[i], 0.0f, 1.0f));
        errors.max = std::max(errors.max, error);
        sum += error;
    }
    errors.mean = float(sum / double(ours.size()));
    return errors;
}

TEST(TransformEngine, MatchesLcmsOnTheSameProfiles) {
    // Our inverse tone curves come from 256 forward samples (or the curve's own table), so a
    // pure-gamma output curve sends the deepest shadows, below its second sample, to 0: the
    // maximum error of such conversions is a few percent while the mean stays small. The
    // A-to-B / B-to-A curves are resampled to 256 entries as well.
    struct Case {
        const char* name;
        Bytes from;
        Bytes to;
        float low;
        float maxError;
        float meanError;
    };
    const Bytes srgb = testing::lcmsSrgb(4.3);
    const Case cases[] = {
        {"built-in sRGB to ProPhoto", standardBytes(kSRGB), standardBytes(kProPhotoRGBCompatible),
         0.0f, 0.01f, 0.0001f},
        {"built-in sRGB to Adobe", standardBytes(kSRGB), standardBytes(kAdobeRGBCompatible), 0.0f,
         0.08f, 0.0025f},
        {"built-in Adobe to sRGB", standardBytes(kAdobeRGBCompatible), standardBytes(kSRGB), 0.0f,
         0.005f, 0.0005f},
        {"sRGB to Adobe-like", srgb, testing::lcmsAdobeLike(4.3), 0.0f, 0.08f, 0.0025f},
        {"Adobe-like to sRGB, version 2 tables", testing::lcmsAdobeLike(2.1),
         testing::lcmsSrgb(2.1), 0.0f, 0.001f, 0.0001f},
        {"16-bit lookup over XYZ to sRGB", testing::lcmsLutProfile(2.1), srgb, 0.0f, 0.005f,
         0.0003f},
        {"sRGB to 16-bit lookup over XYZ", srgb, testing::lcmsLutProfile(2.1), 0.0f, 0.005f,
         0.0005f},
        {"A-to-B over Lab to sRGB", testing::lcmsLutProfile(4.3), srgb, 0.0f, 0.01f, 0.0005f},
        {"sRGB to B-to-A over Lab", srgb, testing::lcmsLutProfile(4.3), 0.1f, 0.01f, 0.001f},
    };
    for (const Case& c : cases) {
        const std::vector<float> rgb = testing::rgbLattice(17, c.low, 1.0f - c.low);
        const std::vector<float> ours = ourTransform(c.from, c.to, rgb);
        ASSERT_EQ(ours.size(), rgb.size()) << c.name;
        const Errors errors = compare(ours, testing::lcmsTransform(c.from, c.to, rgb));
        EXPECT_LE(errors.max, c.maxError) << c.name;
        EXPECT_LE(errors.mean, c.meanError) << c.name;
        printf("%s: max %g mean %g\n", c.name, errors.max, errors.mean);
    }
}

}  // namespace
}  // namespace icc
}  // namespace lumo
