/*
 * Checks the median and rank filters against independent results: a freshly sorted window,
 * OpenCV's median and values worked out by hand. The filters sort samples of 0 to 65535 into
 * 2^bits buckets, so a result is the lower edge of a bucket and not the exact sample. Most tests
 * also rest on the threshold, which decides whether the median may replace a pixel. The remaining
 * ones cover samples outside the buckets, refused arguments and the 8-bit form.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <opencv2/imgproc.hpp>
#include <random>
#include <vector>

#include "plugin/rinmoor/src/kernel/testing/Blocks.h"

using namespace KERNEL;
using kernel_testing::Rgb32;
using kernel_testing::Rgb8;

namespace {

// The value of rank k of the edge-replicated window around (x, y), its samples quantised to
// the lower edges of their buckets, counted afresh.
std::int64_t rankReference(const Rgb32& img, int x, int y, int c, int channel, int shift,
                           int rank) {
    // Sorting each window anew costs more than sliding a histogram, but carries nothing from pixel
    // to pixel, so an error that builds up along a row can't hide here.
    std::vector<std::int64_t> window;
    for (int dy = -c; dy <= c; ++dy) {
        for (int dx = -c; dx <= c; ++dx) {
            // Clamping repeats the border sample, so corner windows also hold n x n values and the
            // ranks keep their meaning.
            int sx = std::clamp(x + dx, 0, img.width - 1),
                sy = std::clamp(y + dy, 0, img.height - 1);
            // Dropping the low bits gives the bucket's lower edge: with shift 8, 1000 becomes 3 x
            // 256 = 768.
            window.push_back((static_cast<std::int64_t>(img.at(sx, sy, channel)) >> shift)
                             << shift);
        }
    }
    std::sort(window.begin(), window.end());
    // Ranks count from 1, so rank 1 is the smallest sample.
    return window[static_cast<size_t>(rank - 1)];
}

Rgb32 randomPicture(int width, int height, unsigned seed) {
    Rgb32 img(width, height);
    std::mt19937 random(seed);
    for (auto& v : img.samples) {
        v = static_cast<std::int32_t>(random() % 65536);
    }
    return img;
}

}  // namespace

TEST(MedianTest, SlidingRanksEqualAFreshCountForEveryPixel) {
    const Rgb32 src = randomPicture(13, 9, 7);
    struct Case {
        int radius, bits, shift, top, bottom, threshold;
    };
    // In each case shift is 16 - bits, and top and bottom lie within the window's n x n samples:
    // 9, 25 and 49 for radius 1, 2 and 3. A new case must keep both relations, or the reference
    // stops matching the filter's buckets.
    for (Case k : {Case{1, 8, 8, 8, 2, 255}, Case{2, 9, 7, 20, 3, 40}, Case{3, 7, 9, 45, 1, 128}}) {
        // Both destinations start as copies of the source, so the checks of channels 0 and 2 below
        // show that filtering channel 1 left them alone.
        Rgb32 in = src, median = src, split = src;
        in.block.Median(k.radius, k.threshold, 1, k.bits, &median.block);
        // The bottom rank goes before the top one here, while SplitRealMedian takes top first;
        // swapped ranks would still compile.
        in.block.SplitMedian(k.radius, k.threshold, k.bottom, k.top, 1, k.bits, &split.block);
        const int n = 2 * k.radius + 1, middle = (n * n + 1) / 2;
        // Thresholds are given in 8-bit steps and samples are 256 times finer: 40 stands for a
        // difference of 10240.
        const std::int64_t limit = k.threshold * 256;
        for (int y = 0; y < src.height; ++y) {
            for (int x = 0; x < src.width; ++x) {
                std::int64_t p = src.at(x, y, 1);
                std::int64_t vm = rankReference(src, x, y, k.radius, 1, k.shift, middle);
                std::int64_t vt = rankReference(src, x, y, k.radius, 1, k.shift, k.top);
                std::int64_t vb = rankReference(src, x, y, k.radius, 1, k.shift, k.bottom);
                // The comparison is strict and uses the exact pixel against the quantised median;
                // a pixel too far from the median stays as it is.
                std::int64_t near = std::llabs(vm - p) < limit ? vm : p;
                ASSERT_EQ(median.at(x, y, 1), near) << x << "," << y;
                // A pixel strictly between the two ranks counts as ordinary and is kept. One at or
                // beyond either rank follows the plain median rule.
                ASSERT_EQ(split.at(x, y, 1), vb < p && p < vt ? p : near) << x << "," << y;
                ASSERT_EQ(median.at(x, y, 0), src.at(x, y, 0));
                ASSERT_EQ(split.at(x, y, 2), src.at(x, y, 2));
            }
        }
    }
}

TEST(MedianTest, ThresholdsAndResolutions) {
    struct Case {
        int bits, threshold;
        std::int32_t centre, field;
    };
    // The field of 1000 falls to 768, 896 or 512 with 8, 9 or 7 bits. The centre differs from 768
    // by 64512: below 255 x 256 = 65280, so it is replaced, but above 100 x 256 = 25600, so it
    // stays. Threshold 0 admits no difference at all, and even the field keeps its exact 1000.
    for (Case c : {Case{8, 255, 768, 768}, Case{8, 100, 65280, 768}, Case{9, 255, 896, 896},
                   Case{7, 255, 512, 512}, Case{8, 0, 65280, 1000}}) {
        Rgb32 img(5, 5, 0, 0, 1000), out(5, 5);
        img.at(2, 2) = 65280;
        img.block.Median(1, c.threshold, 0, c.bits, &out.block);
        EXPECT_EQ(out.at(2, 2), c.centre) << c.bits << " " << c.threshold;
        EXPECT_EQ(out.at(0, 0), c.field) << c.bits << " " << c.threshold;
        EXPECT_EQ(out.at(4, 1), c.field) << c.bits << " " << c.threshold;
    }
    // A radius below the sampling step leaves the destination alone.
    Rgb32 coarse(8, 8, 0, 0, 1000), untouched(8, 8, 0, 0, 5);
    coarse.block.scale = untouched.block.scale = 4;
    coarse.block.Median(3, 255, 0, 8, &untouched.block);
    EXPECT_EQ(untouched.samples, std::vector<std::int32_t>(untouched.samples.size(), 5));
}

TEST(MedianTest, EqualsOpenCvsMedianOnWholeBuckets) {
    const int width = 31, height = 17;
    std::mt19937 random(3);
    cv::Mat picture(height, width, CV_8UC1);
    Rgb32 img(width, height), out(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            auto v = static_cast<std::uint8_t>(random() % 256);
            picture.at<std::uint8_t>(y, x) = v;
            // Multiples of 256 lie on the lower edges of the 8-bit buckets, so quantising loses
            // nothing and the results can be compared exactly.
            img.at(x, y) = v * 256;
        }
    }
    // Threshold 255 would not do here: samples 0 and 65280 differ by exactly 255 x 256, which the
    // strict comparison rejects.
    for (int radius : {1, 2}) {
        cv::Mat expected;
        cv::medianBlur(picture, expected, 2 * radius + 1);
        // A threshold above 255 lets every median through.
        img.block.Median(radius, 256, 0, 8, &out.block);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                ASSERT_EQ(out.at(x, y), expected.at<std::uint8_t>(y, x) * 256)
                    << radius << " " << x << "," << y;
            }
        }
    }
}

TEST(MedianTest, MaskModeMarksSpreadWindows) {
    Rgb32 img(7, 3, 0, 0, 1000), out(7, 3);
    img.at(6, 1) = 1000 + 10 * 256;
    // Ranks 1 and 9 are the smallest and largest of nine samples. The raised pixel at x = 6 puts
    // them ten 8-bit steps apart (3328 against 768) in the windows of columns 5 and 6, which are
    // marked with 65535; in the others both ranks agree and give 0.
    img.block.SplitMedian(1, 255, 1, 9, -5, 8, &out.block);
    for (int x = 0; x < 7; ++x) {
        EXPECT_EQ(out.at(x, 1), x >= 5 ? 65535 : 0) << x;
    }
}

TEST(MedianTest, SamplesBelowZeroCountInTheFirstBucket) {
    // The Lab conversion can leave -1 in a and b.
    Rgb32 img(4, 4, 0, 0, -1), out(4, 4, 0, 0, 77);
    // The 77 must be overwritten with 0, the lower edge of the first bucket; -1 used directly as
    // an index would fall before the table.
    img.block.Median(1, 255, 1, 8, &out.block);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(out.at(x, y, 1), 0);
        }
    }
    // 70000 >> 8 is 273, past the last of 256 buckets, so the sample counts in bucket 255.
    Rgb32 big(3, 3, 0, 0, 70000), bigOut(3, 3);
    big.block.Median(1, 255, 0, 8, &bigOut.block);
    EXPECT_EQ(bigOut.at(1, 1), 255 * 256);
}

TEST(MedianTest, ArgumentsOutsideTheirRangesAreRefused) {
    struct Case {
        int channel, top, bottom;
    };
    // A window of radius 1 has nine samples, so top 20 and bottoms 0 and -4 name no rank. Channels
    // 3 and -301 are refused too, and a refused call leaves the destination at 5.
    for (Case c :
         {Case{3, 8, 2}, Case{-301, 8, 2}, Case{0, 20, 2}, Case{0, 8, 0}, Case{0, 8, -4}}) {
        Rgb32 img = randomPicture(4, 3, 1), out(4, 3, 0, 0, 5);
        img.block.SplitRealMedian(1, 255, c.top, c.bottom, c.channel, 8, &out.block, tPlus{});
        EXPECT_EQ(out.samples, std::vector<std::int32_t>(out.samples.size(), 5))
            << c.channel << " " << c.top;
    }
    // The plain median has no mask mode, so -1 is refused like 3.
    for (int channel : {3, -1}) {
        Rgb32 img = randomPicture(4, 3, 1), out(4, 3, 0, 0, 5);
        img.block.Median(1, 255, channel, 8, &out.block);
        EXPECT_EQ(out.samples, std::vector<std::int32_t>(out.samples.size(), 5)) << channel;
    }
}

TEST(MedianTest, EightBitRankFilterPicksTheSecondSmallest) {
    Rgb8 img(6, 5), out(6, 5);
    std::mt19937 random(11);
    for (auto& v : img.samples) {
        v = static_cast<std::uint8_t>(random());
    }
    img.block.Median(1, 0, 0, &out.block);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            std::vector<int> window;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    window.push_back(img.at(std::clamp(x + dx, 0, 5), std::clamp(y + dy, 0, 4)));
                }
            }
            std::sort(window.begin(), window.end());
            // Index 1 is rank 2, the second smallest of nine. Channel 1 of the destination keeps
            // its initial 0 although the source is random there.
            ASSERT_EQ(out.at(x, y), window[1]) << x << "," << y;
            ASSERT_EQ(out.at(x, y, 1), 0);
        }
    }
}
