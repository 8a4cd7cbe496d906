// The whole noise reduction on seeded noisy scenes: automatic feature choice,
// measurement and the driver at the default amounts must raise the PSNR, flatten the
// flat patches and keep the edge in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "TestTiles.h"
#include "plugin/rinmoor/engine/rinmoor2_autoChoose.h"
#include "plugin/rinmoor/engine/rinmoor2_denoise.h"
#include "plugin/rinmoor/engine/rinmoor2_ycbcr.h"

using namespace rinmoor_test;

namespace {

// Must stay even for the 2x2 chroma blocks and a multiple of 64 for the cutouts in autoChoose; 192
// gives three cutouts per side.
constexpr int kSize = 192;

struct Scene {
    std::vector<float> clean;  // interleaved RGB, 8-bit units
    TilePtr noisy;             // interleaved 8-bit RGB
};

unsigned char toByte(float v) {
    return static_cast<unsigned char>(std::clamp(v + 0.5f, 0.0f, 255.0f));
}

// Gaussian noise of `sigma` per channel, or (sigma < 0) noise that grows with the
// signal plus chroma noise shared by 2x2 blocks and opposite in red and blue.
Scene makeScene(float sigma, unsigned seed) {
    Scene s;
    s.clean.resize(kSize * kSize * 3);
    s.noisy =
        makeTile({0, 0, kSize, kSize}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED);
    // A fixed seed repeats the scene from run to run. The standard does not fix the algorithm of
    // normal_distribution, so another standard library may give other pixels, and the gains should
    // keep some margin.
    std::mt19937 random(seed);
    std::normal_distribution<float> normal(0.0f, 1.0f);
    std::vector<float> chroma((kSize / 2) * (kSize / 2));
    // Drawn for each scene, even where sigma > 0 leaves it unused. The generator is thus in the
    // same state when the pixels start, and one seed gives the same noise pattern at each sigma,
    // only scaled.
    for (float& c : chroma) {
        c = normal(random) * 6.0f;
    }
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float rgb[3];
            cleanScene(x, y, kSize, kSize, rgb);
            // Halving both coordinates makes four pixels share one value: x = 5, y = 3 reads entry
            // 1 * 96 + 2 = 98, as does x = 4, y = 2.
            const float shared = chroma[(y / 2) * (kSize / 2) + x / 2];
            for (int c = 0; c < 3; ++c) {
                const size_t i = (static_cast<size_t>(y) * kSize + x) * 3 + c;
                // The reference is rounded to whole levels like the noisy image, so rounding the
                // clean value does not count as noise in the PSNR.
                s.clean[i] = toByte(rgb[c]);
                // Both branches draw exactly one number per channel. In the second, a signal of
                // 100 gets a deviation of 0.9 * 10 = 9; red adds the shared value, blue subtracts
                // it and green has none.
                float n = sigma > 0
                              ? sigma * normal(random)
                              : 0.9f * std::sqrt(rgb[c]) * normal(random) + (c == 0   ? shared
                                                                             : c == 2 ? -shared
                                                                                      : 0.0f);
                s.noisy->data[i] = toByte(rgb[c] + n);
            }
        }
    }
    return s;
}

// Copies the bytes as one block, so the tile must be 192 x 192 with three interleaved bytes per
// pixel and no gap between rows.
std::vector<float> samples(const lbTile* tile) {
    return std::vector<float>(tile->data, tile->data + kSize * kSize * 3);
}

// Follows the order the engine data needs: initialise, add the parts, choose, clean up. EXPECT is
// used because the ASSERT macros cannot be used in a function that returns a value.
rinmoor2_FeatureSet autoChoose(const lbTile* rgb) {
    TilePtr ycbcr = makeTile(rgb->rect);
    lbImage image = imageOf(rgb);
    EXPECT_EQ(rinmoor2_rgb2ycbcr(&image, ycbcr.get()), 0);
    rinmoor2_AutoChooseFeatureSetData data;
    EXPECT_EQ(rinmoor2_initializeAutoChooseFeatureSetData(&rgb->rect, &data), 0);
    // Nine cutouts of 64 x 64 cover the scene without overlap, so no pixel is counted twice.
    for (int ty = 0; ty < kSize; ty += 64) {
        for (int tx = 0; tx < kSize; tx += 64) {
            lbRect r{tx, ty, 64, 64};
            lbTile part;
            // The tile is a local without initialiser, so this callback is set before the cutout
            // call can look at it.
            part.releaseMemory = nullptr;
            lbGetTileCutout(ycbcr.get(), &r, &part);
            EXPECT_EQ(rinmoor2_addToAutoChooseFeatureSetData(&part, &data), 0);
        }
    }
    rinmoor2_FeatureSet features{};
    EXPECT_EQ(rinmoor2_autoChooseFeatureSet(&data, &features), 0);
    EXPECT_EQ(rinmoor2_cleanupAutoChooseFeatureSetData(&data), 0);
    return features;
}

rinmoor2_UIParams defaultAmounts() {
    rinmoor2_UIParams p{};
    p.mode = RINMOOR2_MODE_GLOBAL;
    p.count = 1;
    p.entries[0].luminanceAmount = 0.5f;
    p.entries[0].chromaAmount = 0.5f;
    return p;
}

// Writes into a tile of its own, so the tests can still compare the result with the noisy input.
TilePtr denoise(const Scene& s, const rinmoor2_FeatureSet& features) {
    TilePtr out = makeTile(s.noisy->rect, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED);
    lbImage in = imageOf(s.noisy.get()), output = imageOf(out.get());
    rinmoor2_UIParams params = defaultAmounts();
    EXPECT_EQ(rinmoor2_denoise(&in, &features, &params, &output, 1.0f, 0.0f), 0);
    return out;
}

// Standard deviation of the green channel over a flat patch away from its borders.
double patchDeviation(const std::vector<float>& rgb, int x0, int y0) {
    double sum = 0.0, squares = 0.0;
    int n = 0;
    for (int y = y0; y < y0 + 40; ++y) {
        for (int x = x0; x < x0 + 40; ++x) {
            // The + 1 selects green, the one channel that gets no shared chroma noise in
            // makeScene.
            double v = rgb[(static_cast<size_t>(y) * kSize + x) * 3 + 1];
            sum += v;
            squares += v * v;
            ++n;
        }
    }
    // Mean of the squares minus square of the mean, over 40 * 40 = 1600 samples. Doubles keep the
    // difference of two large, close numbers accurate.
    double mean = sum / n;
    return std::sqrt(squares / n - mean * mean);
}

// The column of the largest horizontal step in the red channel of row y.
int edgeColumn(const std::vector<float>& rgb, int y) {
    int best = 0;
    // Starts below any possible step, so the first column is taken even in a flat row. The strict
    // comparison below keeps the leftmost column on a tie.
    float largest = -1.0f;
    for (int x = kSize / 2 - 10; x < kSize / 2 + 10; ++x) {
        size_t i = (static_cast<size_t>(y) * kSize + x) * 3;
        // Three samples on is the red of the next pixel, so column x stands for the step from x to
        // x + 1. The search covers columns 86 to 105 around the middle.
        float step = std::fabs(rgb[i + 3] - rgb[i]);
        if (step > largest) {
            largest = step;
            best = x;
        }
    }
    return best;
}

}  // namespace

TEST(DenoiseQuality, RaisesThePsnrAtEveryNoiseLevel) {
    struct Case {
        float sigma;  // < 0: signal-dependent with correlated chroma
        double minimumGain;
    };
    const Case cases[] = {{5.0f, 7.0}, {10.0f, 7.0}, {20.0f, 7.0}, {-1.0f, 7.0}};
    for (const Case& c : cases) {
        Scene scene = makeScene(c.sigma, 1234);
        rinmoor2_FeatureSet features = autoChoose(scene.noisy.get());
        // Stops here when fewer than three features were found, as a poor gain would then say
        // little about the noise reduction itself.
        ASSERT_GT(features.count, 2) << c.sigma;
        TilePtr out = denoise(scene, features);
        std::vector<float> noisy = samples(scene.noisy.get()), result = samples(out.get());
        double before = psnr(noisy, scene.clean), after = psnr(result, scene.clean);
        std::printf("sigma %.0f: %d features, PSNR %.2f -> %.2f dB (gain %.2f)\n", c.sigma,
                    features.count, before, after, after - before);
        EXPECT_GT(after - before, c.minimumGain) << "sigma " << c.sigma;

        // Flat patch of the top-right quadrant, and the edge between the top patches.
        double flatBefore = patchDeviation(noisy, kSize / 2 + 20, 20);
        double flatAfter = patchDeviation(result, kSize / 2 + 20, 20);
        EXPECT_LT(flatAfter, 0.5 * flatBefore) << "sigma " << c.sigma;
        for (int y : {20, 40, 60}) {
            // Compared with the edge in the clean scene, not with a fixed column; one column of
            // shift is accepted.
            EXPECT_NEAR(edgeColumn(result, y), edgeColumn(scene.clean, y), 1) << y;
        }
    }
}

TEST(DenoiseQuality, NoFeaturesRemoveNoNoise) {
    Scene scene = makeScene(10.0f, 5);
    rinmoor2_FeatureSet none{};
    TilePtr out = denoise(scene, none);
    std::vector<float> noisy = samples(scene.noisy.get()), result = samples(out.get());
    int changed = 0;
    for (size_t i = 0; i < noisy.size(); ++i) {
        // A difference of one level is tolerated, since converting to YCbCr and back may round
        // differently. Only larger changes count as noise removed.
        changed += std::fabs(noisy[i] - result[i]) > 1.0f;
    }
    EXPECT_EQ(changed, 0);
}

TEST(DenoiseQuality, StageFailuresAreReported) {
    Scene scene = makeScene(5.0f, 9);
    TilePtr out =
        makeTile(scene.noisy->rect, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED);
    lbImage in = imageOf(scene.noisy.get()), output = imageOf(out.get());
    rinmoor2_FeatureSet features{};
    rinmoor2_UIParams params = defaultAmounts();
    // The scale must lie above 0 and at most at 1. The small value 0.03125 is valid although it
    // leaves no resolution level to work on.
    EXPECT_EQ(rinmoor2_denoise(&in, &features, &params, &output, 0.0f, 0.0f), 513);
    EXPECT_EQ(rinmoor2_denoise(&in, &features, &params, &output, 1.5f, 0.0f), 513);
    EXPECT_EQ(rinmoor2_denoise(&in, &features, &params, &output, 0.03125f, 0.0f), 0);
    features.count = 1;
    // The rectangle starts at 182 and is 20 wide, so it ends at 202, beyond the 192 columns of the
    // image.
    features.rects[0] = {kSize - 10, 0, 20, 20};
    EXPECT_EQ(rinmoor2_denoise(&in, &features, &params, &output, 1.0f, 0.0f), 515);
    // Removes the bad rectangle again, so that the errors below come from the amounts and not from
    // the features.
    features.count = 0;
    for (int mode : {0, 4}) {
        params.mode = mode;
        EXPECT_EQ(rinmoor2_denoise(&in, &features, &params, &output, 1.0f, 0.0f), 2);
    }
    params = defaultAmounts();
    // The last argument has its own upper limit: 1.5 is refused with 2, while 0.5 passes.
    EXPECT_EQ(rinmoor2_denoise(&in, &features, &params, &output, 1.0f, 1.5f), 2);
    EXPECT_EQ(rinmoor2_denoise(&in, &features, &params, &output, 1.0f, 0.5f), 0);
}
