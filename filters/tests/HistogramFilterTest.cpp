/*
 * Checks the histogram filter, whose result is a strip of 1024 x 1 float pixels, one per bin,
 * holding the red, green, blue and luminance counts. Each test sets up the thread pool, builds a
 * flat image and passes it in tiles, with a Settings value, to histogram(), which configures a new
 * filter and reads the strip back. The expected counts come from OpenCV, from a luminance sum done
 * in the test or from values worked out by hand.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filters/HistogramFilter.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/ImageSource.h"

namespace lumo {
namespace filtering {
namespace histogramtest {

using namespace scalingtest;
using lumo::imaging::PfR8;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB32F;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;
using lumo::imaging::PfRGBA8;
using String = FilterData::String;
using Pixel = std::array<float, 4>;

// The member order matters, because tests fill this by position: {4, 0, 0, 0, 1.0f, 0.0f} means
// four bins over a range from 1 down to 0. Members left out keep their defaults.
struct Settings {
    float width = 256;
    float normalize = 0;
    float lumSeparately = 0;
    float root = 0;
    float minValue = 0;
    float maxValue = 1;
};

// The 1024 result pixels of the histogram of `input`.
std::vector<Pixel> histogram(const ImagePtr& input, const Settings& s) {
    const SharedFilter filter = Filter::makeSharedFilter(new HistogramFilter());
    {
        // The block ends the write lock and this capture before the read lock is taken and the
        // result made, so messages logged during the counting still reach a capture held by the
        // calling test.
        LogCapture quiet;
        const auto f = filter->writeLock();
        f->setParameter(String("histogramWidth"), s.width);
        f->setParameter(String("normalize"), s.normalize);
        f->setParameter(String("normalizeLumSeparately"), s.lumSeparately);
        f->setParameter(String("sqrt"), s.root);
        f->setParameter(String("minValue"), s.minValue);
        f->setParameter(String("maxValue"), s.maxValue);
    }
    const ImagePtr result = filter->readLock()->createResultImage({input});
    EXPECT_EQ(result->size(), Vec2i(1024, 1));
    const Flat<PfRGBA32F> flat = toFlat<PfRGBA32F>(result);
    std::vector<Pixel> out(1024);
    for (int i = 0; i < 1024; ++i) {
        for (int k = 0; k < 4; ++k) {
            out[size_t(i)][size_t(k)] = flat.at(i, 0, k);
        }
    }
    return out;
}

// The raw red, green and blue counts equal OpenCV's over the same bins.
template <RawPixelFormat PF>
void expectOpenCVCounts(int cvType, int bins, float upper) {
    const Flat<PF> input = randomFlat<PF>(83, 57, 9);
    // The matrix wraps the samples without copying them and expects the rows packed end to end, so
    // the input must outlive it. The constructor wants a non-const pointer, hence the cast;
    // calcHist only reads.
    const cv::Mat mat(input.height, input.width, cvType,
                      const_cast<void*>(static_cast<const void*>(input.samples.data())));
    Settings s;
    s.width = float(bins);
    const std::vector<Pixel> got = histogram(toImage(input, 16), s);
    for (int c = 0; c < 3; ++c) {
        const int channels[] = {c};
        const int sizes[] = {bins};
        // OpenCV leaves the upper bound out of the range, so it is one above the largest sample:
        // 256 puts 255 in the last of 256 bins, and 65536 over 1024 bins gives each bin 64 values.
        const float range[] = {0.0f, upper};
        const float* ranges[] = {range};
        cv::Mat want;
        cv::calcHist(&mat, 1, channels, cv::Mat(), want, 1, sizes, ranges);
        for (int i = 0; i < bins; ++i) {
            ASSERT_EQ(got[size_t(i)][size_t(c)], want.at<float>(i))
                << "channel " << c << " bin " << i;
        }
    }
    for (int i = bins; i < 1024; ++i) {
        ASSERT_EQ(got[size_t(i)], (Pixel{0, 0, 0, 0})) << i;
    }
}

TEST(HistogramFilter, CountsLikeOpenCV) {
    lumo::testkit::usePool(2);
    expectOpenCVCounts<PfRGB8>(CV_8UC3, 256, 256.0f);
    expectOpenCVCounts<PfRGB16>(CV_16UC3, 1024, 65536.0f);
}

// The luminance of the unscaled samples goes into the fourth count; alpha counts nowhere.
TEST(HistogramFilter, CountsLuminanceAndIgnoresAlpha) {
    lumo::testkit::usePool(2);
    Flat<PfRGBA8> input(3, 1);
    // An alpha taken for the fourth count would show in bins 7, 200 and 0, while the luminances
    // land in 76, 150 and 18.
    const uint8_t pixels[3][4] = {{255, 0, 0, 7}, {0, 255, 0, 200}, {10, 20, 30, 0}};
    for (int x = 0; x < 3; ++x) {
        for (int k = 0; k < 4; ++k) {
            input.at(x, 0, k) = pixels[x][k];
        }
    }
    const std::vector<Pixel> got = histogram(toImage(input, 2), Settings());
    std::array<float, 256> lum{};
    for (const auto& p : pixels) {
        const float l = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
        // Green alone gives 149.685, which scales to 150.27 and so lands in bin 150, not 149. The
        // limit keeps full white, which scales to 256, in the last bin.
        lum[size_t(std::min(l / 255.0f * 256.0f, 255.0f))] += 1;
    }
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(got[size_t(i)][3], lum[size_t(i)]) << i;
    }
    EXPECT_EQ(got[255][0], 1.0f);
    EXPECT_EQ(got[0][0], 1.0f);
    EXPECT_EQ(got[10][0], 1.0f);
}

// Where samples land and how the counts are scaled, on small float images.
TEST(HistogramFilter, BinsRangesAndScaling) {
    lumo::testkit::usePool(2);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<float> samples;  // grey pixels, one value each
        Settings settings;
        std::vector<std::pair<int, Pixel>> expected;  // every other pixel is 0
    };
    // The luminance weights add up to 1, so a grey sample falls into the same bin in all four
    // counts.
    const auto grey = [](float c) { return Pixel{c, c, c, c}; };
    // The bin is the sample's place between minValue and maxValue times the width, limited to the
    // bins there are. With 8 bins, 2.0 goes to bin 7, and -1.0 and NaN to bin 0. In the reversed
    // range 0.3 sits at (0.3 - 1) / (0 - 1) = 0.7, and 0.7 * 4 = 2.8 gives bin 2. When both ends
    // are equal, a sample above them goes to the last bin and the rest to the first.
    const Case cases[] = {
        {"black, normalised", {0, 0, 0, 0}, {256, 1}, {{0, grey(1)}}},
        {"outside the range and NaN", {2.0f, -1.0f, nan}, {8}, {{0, grey(2)}, {7, grey(1)}}},
        {"max equal to min",
         {0.5f, 0.0f, 0.0f, -0.1f},
         {4, 0, 0, 0, 0.0f, 0.0f},
         {{0, grey(3)}, {3, grey(1)}}},
        {"max below min reverses",
         {0.3f, 0.9f, -1.0f, 2.0f},
         {4, 0, 0, 0, 1.0f, 0.0f},
         {{3, grey(1)}, {2, grey(1)}, {0, grey(2)}}},
        {"one pixel, normalised", {0.6f}, {4, 1}, {{2, grey(1)}}},
        {"square root of raw counts",
         {0.1f, 0.1f, 0.1f, 0.1f, 0.9f},
         {2, 0, 0, 1},
         {{0, grey(2)}, {1, grey(1)}}},
        {"width of two", {127 / 255.0f, 128 / 255.0f}, {2}, {{0, grey(1)}, {1, grey(1)}}},
    };
    for (const Case& c : cases) {
        Flat<PfRGB32F> input(int(c.samples.size()), 1);
        for (size_t i = 0; i < c.samples.size(); ++i) {
            for (int k = 0; k < 3; ++k) {
                input.samples[i * 3 + size_t(k)] = c.samples[i];
            }
        }
        const std::vector<Pixel> got = histogram(toImage(input, 3), c.settings);
        std::vector<Pixel> want(1024, Pixel{0, 0, 0, 0});
        for (const auto& [index, value] : c.expected) {
            want[size_t(index)] = value;
        }
        for (int i = 0; i < 1024; ++i) {
            for (int k = 0; k < 4; ++k) {
                EXPECT_FLOAT_EQ(got[size_t(i)][size_t(k)], want[size_t(i)][size_t(k)])
                    << c.what << " pixel " << i << " channel " << k;
            }
        }
    }
}

// The luminance peak alone scales the fourth count when asked; otherwise the colour peak does,
// and a luminance count above it exceeds 1.
TEST(HistogramFilter, NormalisesLuminanceTogetherOrSeparately) {
    lumo::testkit::usePool(2);
    Flat<PfRGB8> input(2, 1);
    // Two pixels in luminance bin 1, no two colour samples of one channel in the same bin.
    const uint8_t pixels[2][3] = {{200, 100, 50}, {100, 50, 200}};
    for (int x = 0; x < 2; ++x) {
        for (int k = 0; k < 3; ++k) {
            input.at(x, 0, k) = pixels[x][k];
        }
    }
    Settings s;
    s.width = 4;
    s.normalize = 1;
    const std::vector<Pixel> together = histogram(toImage(input, 4), s);
    s.lumSeparately = 1;
    const std::vector<Pixel> separately = histogram(toImage(input, 4), s);
    // The luminances 124.2 and 82.05 scale to 1.95 and 1.29, so bin 1 holds 2, while no colour bin
    // holds more than 1. The colour peak gives 2 / 1 = 2, the luminance's own peak 2 / 2 = 1.
    EXPECT_FLOAT_EQ(together[1][3], 2.0f);
    EXPECT_FLOAT_EQ(separately[1][3], 1.0f);
    EXPECT_FLOAT_EQ(together[3][0], 1.0f);
    EXPECT_FLOAT_EQ(separately[3][0], 1.0f);
}

// Counts are exact beyond the 16,777,216 a float count can reach: a flat 20 MP image with a few
// brighter pixels normalises to their true share.
TEST(HistogramFilter, CountsLargeImagesExactly) {
    lumo::testkit::usePool(4);
    Flat<PfRGB8> input(5000, 4000);
    for (int x = 0; x < 1000; ++x) {
        for (int k = 0; k < 3; ++k) {
            input.at(x, 0, k) = 255;
        }
    }
    Settings s;
    s.width = 2;
    s.normalize = 1;
    const std::vector<Pixel> got = histogram(toImage(input, 1024), s);
    EXPECT_EQ(got[0][0], 1.0f);
    // The peak is the 19,999,000 black pixels in bin 0. A float counter raised by one at a time
    // would stop at 2^24 and make this share too large.
    EXPECT_EQ(got[1][0], float(1000.0 / 19999000.0));
    s.normalize = 0;
    EXPECT_EQ(histogram(toImage(input, 1024), s)[0][1], 19999000.0f);
}

// A stored width outside 2 to 1024 is limited to it: no bin past the tile, none below 0.
TEST(HistogramFilter, WidthOutsideItsRangeIsLimited) {
    lumo::testkit::usePool(2);
    Flat<PfRGB32F> input(2, 1);
    input.samples = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
    Settings s;
    s.width = 5000;
    std::vector<Pixel> got = histogram(toImage(input, 2), s);
    EXPECT_EQ(got[0][0], 1.0f);
    EXPECT_EQ(got[1023][0], 1.0f);
    for (float width : {0.0f, -3.0f, 1.0f}) {
        s.width = width;
        got = histogram(toImage(input, 2), s);
        EXPECT_EQ(got[0][0], 1.0f) << width;
        EXPECT_EQ(got[1][0], 1.0f) << width;
        EXPECT_EQ(got[2][0], 0.0f) << width;
    }
}

// RGBA half floats are read as RGB half floats; a one-channel image is reported once per tile
// and counted from its RGBA float conversion.
TEST(HistogramFilter, HalfFloatAndUnlistedFormats) {
    lumo::testkit::usePool(2);
    Flat<PfRGBA16F> halves(2, 1);
    for (int k = 0; k < 4; ++k) {
        halves.at(0, 0, k) = lumo::imaging::floatToHalf(0.8f);
        halves.at(1, 0, k) = lumo::imaging::floatToHalf(0.1f);
    }
    Settings s;
    s.width = 4;
    std::vector<Pixel> got = histogram(toImage(halves, 2), s);
    EXPECT_EQ(got[3], (Pixel{1, 1, 1, 1}));
    EXPECT_EQ(got[0], (Pixel{1, 1, 1, 1}));

    Flat<PfR8> grey(5, 3);
    for (uint8_t& v : grey.samples) {
        v = 255;
    }
    LogCapture capture;
    got = histogram(toImage(grey, 4), s);
    // Five by three pixels in tiles of 4 make two tiles, hence two messages; all 15 pixels are
    // still counted.
    EXPECT_EQ(capture.count("false"), 2);
    EXPECT_EQ(got[3][0], 15.0f);
}

}  // namespace histogramtest
}  // namespace filtering
}  // namespace lumo
