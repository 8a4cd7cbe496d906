/*
 * Runs the denoising steps and the Lab conversions on small images held in memory and compares the
 * resulting samples with fixed numbers or with the input. Noise images come from a seeded
 * generator, while flat images with one outlier or an edge show how a single pixel is treated.
 * Neutral settings have to reproduce the input exactly, and a tile has to give the same result as
 * the whole image it was cut from. The tests that use steps, the pyramid or the big denoiser
 * construct a MemoryHost before anything else.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "plugin/rinmoor/src/brush/LabSteps.h"
#include "plugin/rinmoor/src/brush/Step1.h"
#include "plugin/rinmoor/src/brush/Step2.h"
#include "plugin/rinmoor/src/brush/Steps34.h"
#include "plugin/rinmoor/src/kernel/Nodes.h"
#include "plugin/rinmoor/src/kernel/Syntax.h"
#include "plugin/rinmoor/src/kernel/testing/Blocks.h"
#include "plugin/rinmoor/src/kernel/testing/MemoryHost.h"

using namespace KERNEL;
using kernel_testing::Rgb32;

namespace {

// Samples lie in 0 to spread - 1, so the default covers the 16-bit range. The output of mt19937 is
// fixed by the C++ standard, which makes the same seed give the same image everywhere. The spread
// must not be 0, as it is the divisor.
Rgb32 noisy(int width, int height, unsigned seed, int spread = 65536) {
    Rgb32 img(width, height);
    std::mt19937 random(seed);
    for (auto& v : img.samples) {
        v = static_cast<std::int32_t>(random() % spread);
    }
    return img;
}

// Copies one channel row by row, so that a single comparison can check it while the other channels
// are free to change.
std::vector<std::int32_t> channel(const Rgb32& img, int c) {
    std::vector<std::int32_t> values;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            values.push_back(img.at(x, y, c));
        }
    }
    return values;
}

}  // namespace

TEST(StepTest, LabConversionsThereAndBack) {
    struct Case {
        // A back value that starts with -1 marks a row whose return trip is not compared. The -1
        // entries in lab are real expected results.
        std::int32_t rgb[3], lab[3], back[3];
    };
    // The last two lab columns fit 32767 plus half of red minus blue, and 32767 plus half of green
    // minus blue. For 1000, 2000, 3000 that is 32767 - 1000 = 31767 and 32767 - 500 = 32267. The
    // return trip is not exact: 1000 comes back as 982.
    const Case cases[] = {
        {{65535, 65535, 65535}, {65279, 32767, 32767}, {65268, 65301, 65301}},
        {{0, 0, 0}, {0, 32767, 32767}, {0, 22, 22}},
        {{0, 0, 65535}, {10879, -1, -1}, {0, 0, 65493}},
        {{65535, 0, 0}, {21759, 65534, 32767}, {-1, -1, -1}},
        {{0, 65535, 0}, {32639, 32767, 65534}, {-1, -1, -1}},
        {{1000, 2000, 3000}, {1826, 31767, 32267}, {982, 2014, 3014}},
    };
    cRGB2LAB toLab;
    cLAB2RGB toRgb;
    for (const Case& c : cases) {
        Rgb32 in(1, 1), lab(1, 1), back(1, 1);
        for (int k = 0; k < 3; ++k) {
            in.at(0, 0, k) = c.rgb[k];
        }
        toLab.filter(&in.block, &lab.block);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(lab.at(0, 0, k), c.lab[k]) << c.rgb[0] << " " << k;
        }
        toRgb.filter(&lab.block, &back.block);
        if (c.back[0] < 0) {
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(back.at(0, 0, k), c.back[k]) << c.rgb[0] << " " << k;
        }
    }
    // Lab input beyond the 16-bit range on both sides must still give RGB within 0 to 65535.
    Rgb32 wild(1, 1), clamped(1, 1);
    wild.samples = {90000, -5000, 80000};
    toRgb.filter(&wild.block, &clamped.block);
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(clamped.at(0, 0, k) >= 0 && clamped.at(0, 0, k) <= 65535);
    }
}

TEST(StepTest, AStepWithModeZeroIsBypassedAndModesSetMargins) {
    kernel_testing::MemoryHost host;
    Rgb32 img = noisy(8, 8, 1);
    img.block._wrap();
    auto* step = new cStep2(nullptr, &host, nullptr, nullptr);
    cComposite composite;
    composite = *step < img.block;
    // Comparing the data pointers, not the samples, shows that the bypassed step handed on the
    // input's own memory.
    EXPECT_EQ(composite.filter()->data, img.block.data);
    tPlus plus;
    step->GetPlus(plus);
    EXPECT_EQ(plus.x, 20);
    // The margin has to be asked for again after a mode change, since it depends on the mode.
    step->mode = 108;
    step->GetPlus(plus);
    EXPECT_EQ(plus.y, 30);
}

TEST(StepTest, PyramidThresholdsAndReconstruction) {
    struct Case {
        int t, stretched;
    };
    // The points fit a curve that is the identity up to 33, rises by 2 per unit from 34 to 61 (35
    // + 27 * 2 = 89) and by 4 from 62 to 100 (92 + 38 * 4 = 244).
    for (Case c : {Case{33, 33}, Case{34, 35}, Case{61, 89}, Case{62, 92}, Case{100, 244}}) {
        EXPECT_EQ(cStepComponent::Stretch(c.t), c.stretched) << c.t;
    }

    kernel_testing::MemoryHost host;
    Rgb32 in = noisy(40, 30, 2), out(40, 30), out4(40, 30);
    // With every strength at zero the levels must add up to the input without any rounding loss.
    cStepComponent::LaplacePyramidDenoise16(0, 0, 0, 0, 0, 0, &in.block, &out.block);
    EXPECT_EQ(out.samples, in.samples);
    cStepComponent::LaplacePyramidDenoise4(0, 0, 0, 0, &in.block, &out4.block);
    EXPECT_EQ(out4.samples, in.samples);

    Rgb32 coarse = noisy(8, 8, 3), copy(8, 8);
    // At scale 2 the 8 x 8 rectangle holds 4 x 4 stored samples, which is why the loops stop at 4.
    // Green is expected unchanged here although the first three arguments are 60.
    coarse.block.scale = copy.block.scale = 2;
    cStepComponent::LaplacePyramidDenoise4(60, 60, 60, 0, &coarse.block, &copy.block);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(copy.at(x, y, 1), coarse.at(x, y, 1));
        }
    }
}

TEST(StepTest, PyramidOfATileEqualsThePyramidOfTheWholeImage) {
    // A tile carries 40 pixels of surrounding image beyond its inner rectangle, more than
    // the five levels reach; its levels must not read memory no level wrote.
    kernel_testing::MemoryHost host;
    // The inner rectangle spans 70 to 90 across and 60 to 80 down in image coordinates. In the
    // tile's own coordinates, which at() uses, that is 40 to 60 both ways.
    const int size = 160, left = 30, top = 20, tile = 100, border = 40;
    Rgb32 whole = noisy(size, size, 4, 20000), wholeOut(size, size);
    cStepComponent::LaplacePyramidDenoise16(30, 25, 15, 10, 5, 0, &whole.block, &wholeOut.block);
    Rgb32 part(tile, tile, left, top), partOut(tile, tile, left, top);
    for (int y = 0; y < tile; ++y) {
        for (int x = 0; x < tile; ++x) {
            for (int c = 0; c < 3; ++c) {
                part.at(x, y, c) = whole.at(left + x, top + y, c);
            }
        }
    }
    for (cPixelBlock* b : {&part.block, &partOut.block}) {
        b->innerRect =
            LUMO_STD::cRect(left + border, left + tile - border, top + border, top + tile - border);
    }
    // The arguments must match those of the whole-image run, or the two results could not be
    // compared.
    cStepComponent::LaplacePyramidDenoise16(30, 25, 15, 10, 5, 0, &part.block, &partOut.block);
    for (int y = border; y < tile - border; ++y) {
        for (int x = border; x < tile - border; ++x) {
            ASSERT_EQ(partOut.at(x, y), wholeOut.at(left + x, top + y)) << x << "," << y;
        }
    }
}

TEST(StepTest, StepOneCapsTheColourMedian) {
    kernel_testing::MemoryHost host;
    cStep1 step(nullptr, &host, nullptr, nullptr);
    Rgb32 in(20, 20, 0, 0, 30000), out(20, 20);
    in.at(10, 10, 1) = 35000;  // a colour outlier
    in.at(10, 10, 0) = 12345;
    struct Case {
        int mode, p3;
        std::int32_t a;
    };
    // The outlier of 35000 stands 5000 above its flat surroundings. Mode 102 moves it by 2560
    // only, mode 107 and mode 2 with 100 keep it, and mode 2 with 0 brings it to 117 * 256 =
    // 29952, the surrounding 30000 rounded down to a multiple of 256.
    for (Case c : {Case{102, 75, 35000 - 2560}, Case{107, 75, 35000}, Case{2, 100, 35000},
                   Case{2, 0, 30000 / 256 * 256}}) {
        step.mode = c.mode;
        step.P[2] = c.p3;
        step.filter(&in.block, &out.block);
        EXPECT_EQ(out.at(10, 10, 1), c.a) << c.mode << " " << c.p3;
        EXPECT_EQ(out.at(10, 10, 0), 12345) << c.mode;
    }
}

TEST(StepTest, StepTwoPresetsOnHotPixelsAndColour) {
    kernel_testing::MemoryHost host;
    cStep2 step(nullptr, &host, nullptr, nullptr);
    Rgb32 in(30, 30, 0, 0, 20000), out(30, 30);
    in.at(15, 15, 0) = 60000;
    for (int y = 0; y < 30; ++y) {
        for (int x = 20; x < 30; ++x) {
            in.at(x, y, 0) = 50000;  // an edge
        }
    }
    step.mode = 103;
    // Starting from a copy of the input means that a sample the filter leaves unwritten reads as
    // the original.
    in.block.Copy(&out.block);
    step.filter(&in.block, &out.block);
    // The hot pixel falls to 78 * 256 = 19968, the level of its surroundings rounded down.
    EXPECT_EQ(out.at(15, 15, 0), 20000 / 256 * 256);
    // Flat areas settle on the lower edge of their bucket; the edge stays where it is.
    EXPECT_EQ(out.at(25, 15, 0), 50000 / 256 * 256);
    EXPECT_EQ(out.at(19, 15, 0), 20000);

    Rgb32 colour = noisy(30, 30, 5), blurred(30, 30);
    colour.block.Copy(&blurred.block);
    step.mode = 107;
    step.filter(&colour.block, &blurred.block);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            // Mode 107 may shift the second channel by up to 2000, but the first must stay exact.
            ASSERT_EQ(blurred.at(x, y, 0), colour.at(x, y, 0));
            ASSERT_LE(std::abs(blurred.at(x, y, 1) - colour.at(x, y, 1)), 2000);
        }
    }
    for (int mode : {8, 50, 109, -3}) {
        // Unlike the images above, this one is not filled beforehand, so the filter itself has to
        // deliver the first channel.
        Rgb32 same(30, 30);
        step.mode = mode;
        step.filter(&colour.block, &same.block);
        EXPECT_EQ(channel(same, 0), channel(colour, 0)) << mode;
    }
    step.mode = 9;
    step.P[15] = 4;
    Rgb32 unchanged(30, 30);
    step.filter(&colour.block, &unchanged.block);
    EXPECT_EQ(channel(unchanged, 2), channel(colour, 2));
}

TEST(StepTest, BigDenoiserWithoutStagesCopies) {
    kernel_testing::MemoryHost host;
    Rgb32 in = noisy(24, 24, 6), out(24, 24);
    cStepComponent::BigDenoiser(&in.block, &out.block, 0, 3, 4, 2, 0, 2, 5, 0, 0);
    EXPECT_EQ(out.samples, in.samples);
    Rgb32 smoothed(24, 24);
    // This call differs from the copying one in its first, fifth and eighth numbers, which were
    // zero there. It shows that the function does not simply copy whatever it is given.
    cStepComponent::BigDenoiser(&in.block, &smoothed.block, 3, 3, 4, 2, 2, 2, 5, 40, 0);
    EXPECT_NE(smoothed.samples, in.samples);
}

TEST(StepTest, NeutralFinishingModesLeaveTheTile) {
    kernel_testing::MemoryHost host;
    Rgb32 in = noisy(10, 10, 7), out(10, 10);
    cStep3 step3(nullptr, &host, nullptr, nullptr);
    cStep4 step4(nullptr, &host, nullptr, nullptr);
    step3.mode = 2;
    step3.filter(&in.block, &out.block);
    EXPECT_EQ(out.samples, in.samples);
    step3.mode = 1;
    step3.P[0] = 0;
    step3.filter(&in.block, &out.block);
    EXPECT_EQ(out.samples, in.samples);
    step4.mode = 1;
    step4.filter(&in.block, &out.block);
    EXPECT_EQ(out.samples, in.samples);
    // Black and white points that leave no range are refused.
    Rgb32 refused(10, 10);
    step4.P[0] = step4.P[1] = 300;
    step4.filter(&in.block, &refused.block);
    EXPECT_EQ(refused.samples, in.samples);

    Rgb32 grey(1, 1, 0, 0, 0), tinted(1, 1);
    step3.mode = 3;
    step3.P[5] = 228 + 1, step3.P[6] = 228, step3.P[7] = 228;  // red only, one unit
    step3.P[4] = 100 - 100 + 100;
    step3.filter(&grey.block, &tinted.block);
    // Integer arithmetic from left to right gives 6413500 / 2000 = 3206. The input pixel is black,
    // so the whole value is added by the step.
    EXPECT_EQ(tinted.at(0, 0, 0), 635 * 101 * 100 / 2000);
}
