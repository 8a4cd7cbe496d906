// Output sharpening: the radius and strength model (the worked inkjet example, the
// display, the tables), the unsharp mask against a reference and its measured frequency
// response, the gradient histogram and the piecewise-linear map.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "plugin/keswick/blur/kswGaussianBlur.h"
#include "plugin/keswick/engine/ksw3OutputSharpening.h"
#include "plugin/keswick/engine/tests/KeswickEngineTestSupport.h"

using namespace keswick;
using kswtest::get;
using kswtest::makeTile;
using kswtest::set;
using kswtest::workingTile;

namespace {

// Inkjet, glossy paper, 2880 x 1440 dpi, four inks, 60 to 150 cm, 3000 pixels on 254 mm.
ksw3_OSParams inkjet() {
    // Checks output sharpening from the parameter record to the filtered pixel. An inkjet record
    // serves as the base, and tests change single fields of it to reach other devices, tables and
    // refusals. Radius and strength from the model then drive the unsharp mask, which is compared
    // with formulas pixel by pixel and, on sine gratings, by its measured gain. An outside
    // program's gain is printed for comparison and does not decide a result. The gradient
    // histogram, which feeds the radius through the image index, and the linear map are tested on
    // small tiles with known values.
    ksw3_OSParams p = {};
    p.deviceType = ksw3_osInkjet;
    p.inkCount = 1;
    p.viewingDistance = 3;
    p.paperType = 6;
    p.printResolutionX = 2880;
    p.printResolutionY = 1440;
    p.printWidth = 254.0f;
    p.printHeight = 169.0f;
    p.imageWidth = 3000;
    p.imageHeight = 2000;
    return p;
}

// The inkjet fields remain in place, so functions that look at the print side still find a
// complete record; the device type decides which of them count.
ksw3_OSParams display(float strength) {
    ksw3_OSParams p = inkjet();
    p.deviceType = ksw3_osDisplay;
    p.displayStrength = strength;
    return p;
}

// Amplitude of the grating `row` (mid-grey plus a sine of frequency f) relative to its
// input, by projection onto the sine over whole periods away from the ends.
double amplitude(const std::vector<double>& row, double f, double inputAmplitude) {
    // Whole periods are needed so that the sine sums to zero and a constant offset drops out. For
    // f = 0.02 this gives 4 periods in 200 pixels, 100 to 299, so a row needs at least 300 values.
    // Below f = 0.005 there is no whole period and the result is NaN.
    const int periods = (int)std::floor(200 * f);
    const int first = 100, count = (int)std::lround(periods / f);
    double projection = 0, norm = 0;
    for (int x = first; x < first + count; ++x) {
        const double w = std::sin(2 * M_PI * f * x);
        // For a row 0.5 + A sin the projection is A times norm, so their quotient is A. With A =
        // 0.02 and 200 pixels, norm is 100 and projection 2; dividing by the input amplitude 0.02
        // gives a gain of 1.
        projection += w * (row[x] - 0.5);
        norm += w * w;
    }
    return projection / norm / inputAmplitude;
}

// ImageMagick's `-unsharp 0x{sigma}+{k}+0` of the same grating, through 16-bit PGM files;
// NaN when the program is not at hand.
double imageMagickResponse(const std::vector<double>& row, int height, double sigma, double k,
                           double f, double inputAmplitude) {
    const std::string in = testing::TempDir() + "keswick_grating.pgm";
    const std::string out = testing::TempDir() + "keswick_grating_sharpened.pgm";
    {
        // The inner block closes the file, and so flushes it, before the other program opens it.
        std::ofstream file(in, std::ios::binary);
        file << "P5\n" << row.size() << " " << height << "\n65535\n";
        for (int y = 0; y < height; ++y) {
            for (double v : row) {
                // 16-bit PGM samples are stored high byte first: 0.5 becomes 32768 and is written
                // as 128, 0.
                const int q = (int)std::lround(v * 65535);
                file.put((char)(q >> 8)).put((char)(q & 255));
            }
        }
    }
    char command[512];
    std::snprintf(command, sizeof command,
                  "convert '%s' -unsharp 0x%.6f+%.6f+0 -depth 16 '%s' 2>/dev/null", in.c_str(),
                  sigma, k, out.c_str());
    // A missing or failing program gives a nonzero status. The caller just prints the NaN, so the
    // test does not depend on an installed program.
    if (std::system(command) != 0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    std::ifstream file(out, std::ios::binary);
    std::string magic;
    int w = 0, h = 0, maximum = 0;
    file >> magic >> w >> h >> maximum;
    // Reading the maximum stops before the single whitespace character that ends the header.
    // Without this call the samples would be read shifted by one byte.
    file.get();
    if (magic != "P5" || w != (int)row.size() || h < 2 || maximum != 65535) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    std::vector<double> sharpened(w);
    // The first pass is overwritten by the second, so row 1 remains, the same row that the test
    // reads from the engine's output.
    for (int y = 0; y < 2; ++y) {  // the second row
        for (int x = 0; x < w; ++x) {
            const int hi = file.get(), lo = file.get();
            sharpened[x] = (hi * 256 + lo) / 65535.0;
        }
    }
    std::remove(in.c_str());
    std::remove(out.c_str());
    return amplitude(sharpened, f, inputAmplitude);
}

}  // namespace

TEST(KeswickOutputSharpening, RadiusAndStrengthModel) {
    const ksw3_OSParams worked = inkjet();
    EXPECT_NEAR(ksw3_osGetResolution(&worked), 1805.1, 0.05);
    // The start values are ones the model cannot return, so an output that is not written fails
    // the checks.
    double radius = -1, strength = -1, factor = -1;
    ASSERT_EQ(ksw3_osGetRadiusAndStrength(&worked, nullptr, &radius, &strength), LB_ERROR_NONE);
    EXPECT_NEAR(radius, 0.7316, 1e-4);
    EXPECT_EQ(strength, 2.75);
    ASSERT_EQ(ksw3_osGetPIScalingFactor(&worked, &factor), LB_ERROR_NONE);
    EXPECT_NEAR(factor, 0.70219, 1e-5);

    // The display cases show both rules: the radius is twice the display strength, and the
    // sharpening strength rises to 2.6 at 0.5 and stays there. So 0.25 gives 0.5 and 1.3, while 1
    // gives 2 and still 2.6.
    struct Case {
        const char* name;
        ksw3_OSParams params;
        double radius, strength;
    } cases[] = {
        {"display 0.5", display(0.5f), 1.0, 2.6},
        {"display 0.25", display(0.25f), 0.5, 1.3},
        {"display 1", display(1.0f), 2.0, 2.6},
        {"display 0", display(0.0f), 0.0, 0.0},
        {"halftone at 0 dpi",
         [] {
             ksw3_OSParams p = inkjet();
             p.deviceType = ksw3_osHalftone;
             // A resolution of 0 is accepted and leads to the largest radius, 13; a negative one
             // is refused further down.
             p.printResolutionX = 0;
             return p;
         }(),
         13.0, 2.75},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(ksw3_osGetRadiusAndStrength(&c.params, nullptr, &radius, &strength),
                  LB_ERROR_NONE)
            << c.name;
        EXPECT_NEAR(radius, c.radius, 1e-6) << c.name;
        EXPECT_NEAR(strength, c.strength, 1e-6) << c.name;
    }
    // The radius model alone on a display record: no resolution, the largest radius.
    const ksw3_OSParams screen = display(0.5f);
    ASSERT_EQ(ksw3_osGetRadius(&screen, nullptr, &radius), LB_ERROR_NONE);
    EXPECT_EQ(radius, 13.0);
    ASSERT_EQ(ksw3_osGetPIScalingFactor(&screen, &factor), LB_ERROR_NONE);
    EXPECT_EQ(factor, 1.0);
    ASSERT_EQ(ksw3_osGetPIRadiusAndStrength(&worked, &radius, &strength), LB_ERROR_NONE);
    // Both variables held nonzero values from the calls above, so the sum also shows that the
    // function wrote them.
    EXPECT_EQ(radius + strength, 0.0);

    // Unusable records: 513, outputs untouched.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each entry spoils one field of a fresh, valid inkjet record, so a refusal can be traced to
    // that field. The lambdas capture nothing, which is what lets them convert to plain function
    // pointers.
    struct Bad {
        const char* name;
        void (*spoil)(ksw3_OSParams*);
    } bad[] = {
        {"unknown device", [](ksw3_OSParams* p) { p->deviceType = 2; }},
        {"no paper", [](ksw3_OSParams* p) { p->paperType = 0; }},
        {"no distance", [](ksw3_OSParams* p) { p->viewingDistance = 0; }},
        {"no inks", [](ksw3_OSParams* p) { p->inkCount = 0; }},
        {"negative resolution", [](ksw3_OSParams* p) { p->printResolutionY = -1; }},
        {"no printed width", [](ksw3_OSParams* p) { p->printWidth = 0; }},
        {"NaN height", [](ksw3_OSParams* p) { p->printHeight = std::nanf(""); }},
        {"no pixels", [](ksw3_OSParams* p) { p->imageHeight = 0; }},
        {"strength above 1", [](ksw3_OSParams* p) { p->displayStrength = 1.5f; }},
    };
    for (const Bad& b : bad) {
        ksw3_OSParams p = inkjet();
        b.spoil(&p);
        radius = strength = factor = -1;
        EXPECT_EQ(ksw3_osCheckOSPrms(&p), LB_ERROR_INVALID_PARAMETER) << b.name;
        EXPECT_EQ(ksw3_osGetRadiusAndStrength(&p, nullptr, &radius, &strength),
                  LB_ERROR_INVALID_PARAMETER)
            << b.name;
        EXPECT_EQ(ksw3_osGetPIScalingFactor(&p, &factor), LB_ERROR_INVALID_PARAMETER) << b.name;
        // Three untouched outputs of -1 add up to -3.
        EXPECT_EQ(radius + strength + factor, -3.0) << b.name;
    }
    // A NaN fails ordinary comparisons, so a check written as below 0 or above 1 would let it
    // through.
    ksw3_OSParams nanDisplay = display(nan);
    EXPECT_EQ(ksw3_osGetRadiusAndStrength(&nanDisplay, nullptr, &radius, &strength),
              LB_ERROR_INVALID_PARAMETER);
}

TEST(KeswickOutputSharpening, TablesAndImageIndex) {
    // Codes 2, 4 and 6 give fixed values, while code 1 derives them from the printed size: 210 by
    // 297 gives factor 1, 2000 by 2100 gives 6. The refused codes 0 and 7 still set the size to 1
    // and return factor 1, unlike the refusals elsewhere in these tests that leave outputs alone.
    struct Distance {
        int32_t code;
        float width, height;
        double factor;
        float size;
        lbError result;
    } distances[] = {
        {2, 100, 100, 1.0, 24, 0},     {4, 100, 100, 2.3, 80, 0},      {6, 100, 100, 8.0, 180, 0},
        {1, 210, 297, 1.0, 24, 0},     {1, 1000, 1500, 2.0, 80.3f, 0}, {1, 2000, 2100, 6.0, 180, 0},
        {0, 100, 100, 1.0, 1.0f, 513}, {7, 100, 100, 1.0, 1.0f, 513},
    };
    for (const Distance& d : distances) {
        float size = -1;
        EXPECT_EQ(ksw3_osViewingDistanceSlider2MaxPrintingSize(d.code, &size, d.width, d.height),
                  d.result)
            << d.code;
        EXPECT_EQ(size, d.size) << d.code;
        EXPECT_EQ(ksw3_osViewingDistanceSlider2Value(d.code, d.width, d.height), d.factor)
            << d.code;
    }
    EXPECT_EQ(ksw3_osGetPaperFactor(2), 1.5);
    EXPECT_EQ(ksw3_osGetPaperFactor(11), 0.8);
    EXPECT_EQ(ksw3_osGetPaperFactor(12), 1.0);
    EXPECT_EQ(ksw3_osGetNeutralResolution(ksw3_osInkjet, 2), 950.0);
    EXPECT_EQ(ksw3_osGetNeutralResolution(ksw3_osInkjet, 3), 800.0);
    EXPECT_EQ(ksw3_osGetNeutralResolution(ksw3_osHalftone, 1), 150.0);

    EXPECT_EQ(ksw3_osGetImageIndex(nullptr), 100.0);
    ksw3_OSHistogram h = {};
    h.width = 3500;
    // The index comes from counting pairs from the steepest bin down until one in 3500 pixels is
    // reached. Here 35000 pixels need 10 pairs: bin 50 brings 5, bin 40 the other 5, and the index
    // is 40 + 1 = 41.
    h.height = 10;  // one pair in 3500 pixels: 10 pairs
    h.bins[50] = 5;
    h.bins[40] = 5;
    h.bins[0] = 1000000;  // bin 0 never counts
    EXPECT_EQ(ksw3_osGetImageIndex(&h), 41.0);
    // Now the top bin alone holds the 10 pairs and the index is 0 instead of 256. The radius model
    // answers this with its largest radius, 13.
    h.bins[255] = 10;
    EXPECT_EQ(ksw3_osGetImageIndex(&h), 0.0);
    double radius = 0;
    const ksw3_OSParams p = inkjet();
    ASSERT_EQ(ksw3_osGetRadius(&p, &h, &radius), LB_ERROR_NONE);
    EXPECT_EQ(radius, 13.0);
    // 50000 x 50000 pixels: the area needs more than 32 bits.
    ksw3_OSHistogram big = {};
    // 2,500,000,000 pixels exceed a signed 32-bit integer. Divided by 3500 they need about 714,286
    // pairs, which the 1,000,000 in bin 100 cover, so the index is 101.
    big.width = big.height = 50000;
    big.bins[100] = 1000000;
    EXPECT_EQ(ksw3_osGetImageIndex(&big), 101.0);

    // The required rectangle: the recursive border above sigma 2, the direct one below.
    const lbRect wanted = {10, 20, 30, 40};
    lbRect needed;
    ASSERT_EQ(ksw3_osGetRequiredRect4Filter(&p, &wanted, &needed, 1.0), LB_ERROR_NONE);
    // The border is 65 pixels on each side, so the position moves by 65 and the size grows by 130.
    // That is five times the largest radius 13, not a multiple of this record's own 0.7316.
    EXPECT_EQ(needed.x, 10 - 65);
    EXPECT_EQ(needed.height, 40 + 130);
    // Scale 0 leaves no blur and so no border. At 0.1 the largest radius shrinks to 1.3, which is
    // below 2, and the direct border is under 7 pixels a side.
    ASSERT_EQ(ksw3_osGetRequiredRect4Filter(&p, &wanted, &needed, 0.0), LB_ERROR_NONE);
    EXPECT_EQ(needed.width, 30);
    ASSERT_EQ(ksw3_osGetRequiredRect4Filter(&p, &wanted, &needed, 0.1), LB_ERROR_NONE);
    EXPECT_GT(needed.width, 30);
    EXPECT_LT(needed.width, 30 + 2 * 7);
}

// Every pixel against the formulas on the test's own blur of a fixed-seed tile, which
// reaches above 0.7 and below 0.3 so that both damped sides are met.
TEST(KeswickOutputSharpening, UnsharpMaskFollowsItsFormulas) {
    // The rectangle does not start at 0, so indexing that forgets the tile's origin shows up.
    const lbRect rect = {5, 7, 23, 17};
    auto source = workingTile(rect);
    kswtest::fillRandom(source.get(), 114);
    auto blurred = workingTile(rect);
    // The filter multiplies its radius by the scale in the last argument, so the reference blur
    // has to use 1.3 * 0.75 = 0.975.
    ASSERT_EQ(keswick::lbGaussianBlurTile2Tile(source.get(), blurred.get(), 1.3 * 0.75),
              LB_ERROR_NONE);
    auto result = workingTile(rect);
    ASSERT_EQ(ksw3_osFilter(source.get(), result.get(), 1.3, 2.6, 0.0, 0.0, 0.75), LB_ERROR_NONE);
    int damped = 0;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            const float luma = get<float>(source.get(), x, y, 0);
            float d = luma - get<float>(blurred.get(), x, y, 0);
            // Brightening a pixel that is already bright, or darkening one that is already dark,
            // is reduced to 0.7 to hold back clipping. For luma 0.8 over a blur of 0.7, d is 0.1
            // and becomes 0.07, and 0.8 + 2.6 * 0.07 gives 0.982 where the full step would reach
            // 1.06.
            if ((d > 0 && luma > 0.7f) || (d <= 0 && luma < 0.3f)) {
                d *= 0.7f;
                ++damped;
            }
            const auto unit = [](float v) { return v < 0 ? 0.0f : v > 1 ? 1.0f : v; };
            // The comparison is exact, so the reference keeps to float and to this order of
            // operations; rearranging the formula here or in the filter can change the last bit.
            ASSERT_EQ(get<float>(result.get(), x, y, 0), unit(luma + 2.6f * d)) << x << "," << y;
            for (int c = 1; c < 3; ++c) {
                const float v = get<float>(source.get(), x, y, c);
                // Chroma gets half the strength and no damping.
                ASSERT_EQ(get<float>(result.get(), x, y, c),
                          unit(v + 0.5f * (v - get<float>(blurred.get(), x, y, c)) * 2.6f));
            }
        }
    }
    // Makes sure the damped branch was really met among the 391 pixels; otherwise the test could
    // pass without covering it.
    EXPECT_GT(damped, 20);

    // Radius 0 copies; refusals write nothing.
    auto copy = workingTile(rect, 0.1f);
    ASSERT_EQ(ksw3_osFilter(source.get(), copy.get(), 0.0, 2.75, 0.0, 0.0, 1.0), LB_ERROR_NONE);
    EXPECT_TRUE(kswtest::sameSamples(copy.get(), source.get()));
    auto untouched = workingTile(rect, 0.1f);
    const auto fresh = workingTile(rect, 0.1f);
    // Each call makes one of radius, strength and the following argument negative, and all three
    // share one target that must still equal a fresh tile.
    EXPECT_EQ(ksw3_osFilter(source.get(), untouched.get(), -1.0, 2.75, 0.0, 0.0, 1.0), 513);
    EXPECT_EQ(ksw3_osFilter(source.get(), untouched.get(), 1.0, -2.75, 0.0, 0.0, 1.0), 513);
    EXPECT_EQ(ksw3_osFilter(source.get(), untouched.get(), 1.0, 2.75, -1.0, 0.0, 1.0), 513);
    EXPECT_TRUE(kswtest::sameSamples(untouched.get(), fresh.get()));
    auto bytes = makeTile(rect, LB_SAMPLE_UINT16, LB_CHANNELS_YCBCR);
    EXPECT_EQ(ksw3_osFilter(source.get(), bytes.get(), 1.0, 2.75, 0.0, 0.0, 1.0), 33);
}

// A mid-grey sine grating of frequency f (cycles per pixel) comes back with its amplitude
// multiplied by 1 + k (1 - exp(-2 pi^2 sigma^2 f^2)), the unsharp mask's transfer: within
// 0.5 % from sigma 0.7 on; at sigma 0.5 the sampled kernel keeps more of the highest
// frequencies than the continuous one (4 %). ImageMagick's unsharp mask of the same grating is
// printed beside.
TEST(KeswickOutputSharpening, MeasuredResponseOfTheUnsharpMask) {
    struct Setting {
        const char* name;
        ksw3_OSParams params;
    } settings[] = {{"inkjet example", inkjet()},
                    {"display 0.5", display(0.5f)},
                    {"display 0.25", display(0.25f)}};
    const int width = 400, height = 4;
    // The amplitude is small on purpose: luma stays between 0.48 and 0.52, away from the damping
    // limits 0.3 and 0.7, and a gain of at most 3.75 moves the output by 0.075, far from the
    // clamp. The filter therefore acts linearly, as the formula assumes.
    const double a = 0.02;
    for (const Setting& s : settings) {
        double sigma, k;
        ASSERT_EQ(ksw3_osGetRadiusAndStrength(&s.params, nullptr, &sigma, &k), LB_ERROR_NONE);
        for (double f : {0.02, 0.05, 0.1, 0.2}) {
            auto grating = workingTile({0, 0, width, height});
            std::vector<double> row(width);
            for (int x = 0; x < width; ++x) {
                row[x] = 0.5 + a * std::sin(2 * M_PI * f * x);
                for (int y = 0; y < height; ++y) {
                    set<float>(grating.get(), x, y, 0, (float)row[x]);
                }
            }
            auto out = workingTile({0, 0, width, height});
            ASSERT_EQ(ksw3_osFilter(grating.get(), out.get(), sigma, k, 0, 0, 1.0), LB_ERROR_NONE);
            std::vector<double> sharpened(width);
            for (int x = 0; x < width; ++x) {
                sharpened[x] = get<float>(out.get(), x, 1, 0);
            }
            const double measured = amplitude(sharpened, f, a);
            // For sigma 1, k 2.6 and f 0.1 the exponential is about 0.821, so the expected gain is
            // 1 + 2.6 * 0.179 = 1.466.
            const double expected =
                1 + k * (1 - std::exp(-2 * M_PI * M_PI * sigma * sigma * f * f));
            // The other program gets the same row, strength and radius. Its result is printed and
            // not checked, since it may be NaN.
            const double magick = imageMagickResponse(row, height, sigma, k, f, a);
            std::printf(
                "  %-15s sigma %.4f k %.3f  f %.2f  ours %.4f  formula %.4f  "
                "ImageMagick %.4f\n",
                s.name, sigma, k, f, measured, expected, magick);
            EXPECT_NEAR(measured, expected, (sigma < 0.7 ? 0.04 : 0.005) * expected)
                << s.name << " f " << f;
        }
    }
}

TEST(KeswickOutputSharpening, GradientHistogramAndLinearMap) {
    ksw3_OSHistogram h = {};
    auto flat = workingTile({0, 0, 9, 4}, 0.4f);
    ASSERT_EQ(ksw3_osAddToHistogram(flat.get(), &h), LB_ERROR_NONE);
    // Pairs are formed between horizontal neighbours, so 9 columns give 8 pairs in each of the 4
    // rows.
    EXPECT_EQ(h.bins[0], 8u * 4u);
    auto step = workingTile({0, 0, 2, 3}, 0.0f);
    // Each row holds one pair, a step up from 0. The histogram is not cleared between calls, so
    // these counts add to the 32 already there and bin 0 ends at 33.
    set<float>(step.get(), 1, 0, 0, 0.5f);                                     // 128
    set<float>(step.get(), 1, 1, 0, 3.0f);                                     // beyond: 255
    set<float>(step.get(), 1, 2, 0, std::numeric_limits<float>::quiet_NaN());  // none: 0
    ASSERT_EQ(ksw3_osAddToHistogram(step.get(), &h), LB_ERROR_NONE);
    EXPECT_EQ(h.bins[128], 1u);
    EXPECT_EQ(h.bins[255], 1u);
    EXPECT_EQ(h.bins[0], 33u);
    // A single column has no horizontal neighbours and must leave the counts as they are.
    auto column = workingTile({0, 0, 1, 5}, 0.0f);
    ASSERT_EQ(ksw3_osAddToHistogram(column.get(), &h), LB_ERROR_NONE);
    EXPECT_EQ(h.bins[0], 33u);
    // Adding a tile does not set the image size. The caller has to fill in width and height, which
    // the image index needs for its pixel count.
    EXPECT_EQ(h.width + h.height, 0);
    auto bytes = makeTile({0, 0, 2, 2}, LB_SAMPLE_UINT8, LB_CHANNELS_YCBCR);
    EXPECT_EQ(ksw3_osAddToHistogram(bytes.get(), &h), 33);

    auto ramp = workingTile({0, 0, 5, 1}, 0.0f, 0.25f, 0.75f);
    const float values[] = {0.1f, 0.2f, 0.3f, 0.5f, 0.9f};
    for (int x = 0; x < 5; ++x) {
        set<float>(ramp.get(), x, 0, 0, values[x]);
    }
    // Values from x0 to x1, ends included, are mapped onto y0 to y1, and the rest pass through. In
    // the first map 0.3 becomes (0.3 - 0.2) / 0.3 * 0.6 = 0.2. An empty or reversed range, as in
    // the other two, leaves the channel unchanged and avoids a division by zero.
    struct Map {
        float x0, x1, y0, y1;
        float expected[5];
    } maps[] = {
        {0.2f, 0.5f, 0.0f, 0.6f, {0.1f, 0.0f, 0.2f, 0.6f, 0.9f}},
        {0.5f, 0.5f, 0.0f, 1.0f, {0.1f, 0.2f, 0.3f, 0.5f, 0.9f}},
        {0.6f, 0.2f, 0.0f, 1.0f, {0.1f, 0.2f, 0.3f, 0.5f, 0.9f}},
    };
    for (const Map& m : maps) {
        // The output's chroma starts at 0.5 while the ramp holds 0.25 and 0.75, so a copied chroma
        // channel would be noticed.
        auto out = workingTile({0, 0, 5, 1}, -1.0f);
        ASSERT_EQ(ksw3_pwLinearTrfoSingleChannel(ramp.get(), out.get(), m.x0, m.x1, m.y0, m.y1),
                  LB_ERROR_NONE);
        for (int x = 0; x < 5; ++x) {
            EXPECT_NEAR(get<float>(out.get(), x, 0, 0), m.expected[x], 1e-6) << x;
            EXPECT_EQ(get<float>(out.get(), x, 0, 1), 0.5f);  // other channels unwritten
        }
    }
}
