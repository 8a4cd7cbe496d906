// Keswick's fixed-radius recursive Gaussian: coefficients, the line kernels, the
// drivers against a double-precision Gaussian, and their refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plugin/keswick/blur/kswYoungVanVliet.h"
#include "plugin/keswick/blur/tests/KeswickBlurTestSupport.h"

using namespace keswick;
using kswtest::makeTile;
using kswtest::sampleAt;
using kswtest::setSampleAt;

// In both coefficient sets B equals 1 - (a1 + a2 + a3), for sigma 1 as 1 - (0.570436 - 0.123131 +
// 0.011274) = 0.541421 up to rounding. This keeps the gain at 1, so a uniform area holds its
// value; a change to one coefficient must be matched in the others.
TEST(KeswickRecursiveBlur, CoefficientsAndBranches) {
    float c[4];
    lbYoungVanVlietKeswickCoefficients(1.0, c);
    EXPECT_NEAR(c[0], 0.541422, 1e-6);
    EXPECT_NEAR(c[1], 0.570436, 1e-6);
    EXPECT_NEAR(c[2], -0.123131, 1e-6);
    EXPECT_NEAR(c[3], 0.011274, 1e-6);
    lbYoungVanVlietKeswickCoefficients(3.0, c);
    EXPECT_NEAR(c[0], 0.101625, 1e-6);
    EXPECT_NEAR(c[1], 1.699150, 1e-6);
    EXPECT_NEAR(c[2], -1.017617, 1e-6);
    EXPECT_NEAR(c[3], 0.216842, 1e-6);
    EXPECT_NEAR(lbYoungVanVlietKeswickQ(1.0), 0.426966, 1e-6);
    // Sigma 2.5 itself belongs to the lower branch. Just above it q falls from 1.598 to 1.504, so
    // q does not rise steadily with sigma, and these two checks pin both the jump and the side on
    // which the boundary lies.
    EXPECT_NEAR(lbYoungVanVlietKeswickQ(2.5), 1.598351, 1e-6);
    EXPECT_NEAR(lbYoungVanVlietKeswickQ(2.5000001), 1.504475, 1e-6);
}

// The border query and the blur have to accept and refuse the same sigmas, since a caller sizes
// its source from the query before it blurs. Accepted borders are cut, not rounded: 5 * 1.19 =
// 5.95 gives 5 and 5 * 0.5 = 2.5 gives 2.
TEST(KeswickRecursiveBlur, BorderAndUnusableSigmas) {
    const struct {
        double sigma;
        int border;
    } accepted[] = {{0.5, 2}, {1.0, 5}, {1.19, 5}, {2.5, 12}, {100.0, 500}};
    for (const auto& a : accepted) {
        int border = -1;
        EXPECT_EQ(lbGaussianBlurGetRequiredBorderYoungVanVliet(a.sigma, &border), LB_ERROR_NONE);
        EXPECT_EQ(border, a.border) << a.sigma;
    }
    auto source = makeTile({0, 0, 6, 5}, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
    auto destination = makeTile({0, 0, 6, 5}, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, 1, 0x3C);
    kswtest::fillRandom(source.get(), 1);
    // NaN passes a test against 0.5; a huge sigma overflows 5 sigma.
    for (double sigma :
         {0.4999, -1.0, std::nan(""), 1e12, std::numeric_limits<double>::infinity()}) {
        // The value -1 can't be a real border, so finding it again afterwards proves that the
        // refused query left the output alone.
        int border = -1;
        EXPECT_EQ(lbGaussianBlurGetRequiredBorderYoungVanVliet(sigma, &border),
                  LB_ERROR_INVALID_PARAMETER);
        EXPECT_EQ(border, -1);
        EXPECT_EQ(lbGaussianBlurTile2TileYoungVanVliet(source.get(), destination.get(), sigma),
                  LB_ERROR_INVALID_PARAMETER)
            << sigma;
        // The blur must refuse before its first write, as the fill byte is still there.
        EXPECT_EQ(destination->data[0], 0x3C);
    }
}

TEST(KeswickRecursiveBlur, RefusalsByTileKind) {
    const struct {
        lbSampleType type;
        lbChannelDetails details;
        lbBitmapFormat layout;
        lbError expected;
    } cases[] = {
        {LB_SAMPLE_INT16, LB_CHANNELS_1, 1, LB_ERROR_UNSUPPORTED_SAMPLE_TYPE},
        {LB_SAMPLE_UINT8, LB_CHANNELS_4, 1, LB_ERROR_INVALID_CHANNEL_COUNT},
        {LB_SAMPLE_FLOAT32, LB_CHANNELS_4, LB_BITMAP_PLANAR, LB_ERROR_INVALID_CHANNEL_COUNT},
    };
    for (const auto& c : cases) {
        // Source and destination are made alike in type, details and layout, so the check for
        // differing tiles passes and the refusal comes from the kind of tile itself. The third
        // case is float with four channels, refused only because it is planar and not packed.
        auto s = makeTile({0, 0, 4, 4}, c.type, c.details, c.layout);
        auto d = makeTile({0, 0, 4, 4}, c.type, c.details, c.layout, 0x3C);
        EXPECT_EQ(lbGaussianBlurTile2TileYoungVanVliet(s.get(), d.get(), 1.0), c.expected);
        EXPECT_EQ(d->data[0], 0x3C);
    }
    // Here each tile would be accepted when paired with its own kind. The pair a and b differs in
    // sample type, the pair a and g in channel details alone.
    auto a = makeTile({0, 0, 4, 4}, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
    auto b = makeTile({0, 0, 4, 4}, LB_SAMPLE_FLOAT64, LB_CHANNELS_1);
    auto g = makeTile({0, 0, 4, 4}, LB_SAMPLE_FLOAT32, LB_CHANNELS_GREY);
    EXPECT_EQ(lbGaussianBlurTile2TileYoungVanVliet(a.get(), b.get(), 1.0),
              LB_ERROR_UNSUPPORTED_COMBINATION);
    EXPECT_EQ(lbGaussianBlurTile2TileYoungVanVliet(a.get(), g.get(), 1.0),
              LB_ERROR_UNSUPPORTED_COMBINATION);
}

namespace {

using LineKernel = void (*)(int, int, int, int, int, const lbTile*, lbTile*, float, float, float,
                            float);

// The kernel pointer no longer shows which sample type it was built for, so `type` must name that
// same type when tiles are made for it. With `vertical` set, lines are columns and positions are
// rows; otherwise lines are rows and positions are columns.
struct LineForm {
    const char* name;
    LineKernel kernel;
    lbSampleType type;
    lbChannelDetails details;
    bool vertical;
};

// T and `type` have to be given as a matching pair. Nothing here checks this, and a mismatch would
// make the kernels read the tile memory as the wrong sample type.
template <typename T>
std::vector<LineForm> formsOf(lbSampleType type) {
    return {
        {"horizontal 1", lbGaussianBlurTile2TileYoungVanVlietHorizontalSingleChannel1<T>, type,
         LB_CHANNELS_1, false},
        {"horizontal 3", lbGaussianBlurTile2TileYoungVanVlietHorizontalThreeChannels1<T>, type,
         LB_CHANNELS_RGB, false},
        {"vertical 1", lbGaussianBlurTile2TileYoungVanVlietVerticalSingleChannel1<T>, type,
         LB_CHANNELS_1, true},
        {"vertical 3", lbGaussianBlurTile2TileYoungVanVlietVerticalThreeChannels1<T>, type,
         LB_CHANNELS_RGB, true},
    };
}

// Four sample types with four kernels each give 16 forms, so a loop over this list runs every
// portable line kernel in every sample type.
std::vector<LineForm> allForms() {
    std::vector<LineForm> all;
    for (auto forms :
         {formsOf<unsigned char>(LB_SAMPLE_UINT8), formsOf<unsigned short>(LB_SAMPLE_UINT16),
          formsOf<float>(LB_SAMPLE_FLOAT32), formsOf<double>(LB_SAMPLE_FLOAT64)}) {
        all.insert(all.end(), forms.begin(), forms.end());
    }
    return all;
}

}  // namespace

// Coefficient sets that make each written position a known sample of the tile read.
TEST(KeswickRecursiveBlur, LineKernelsFollowTheirCoefficients) {
    // The origin must stay nonnegative, because the test uses -1 as its mark for a position that
    // is not written.
    const lbRect rect = {2, 3, 67, 9};  // 67 columns: a block of 64 and one of 3
    for (const LineForm& f : allForms()) {
        auto read = makeTile(rect, f.type, f.details, LB_BITMAP_PLANAR);
        kswtest::fillRandom(read.get(), 7);
        const int channels = lbGetChannelCount(f.details);
        // Both ends are inclusive. Vertical forms run over columns 2 to 68, horizontal ones over
        // rows 3 to 11.
        const int first = f.vertical ? rect.x : rect.y, last = first + (f.vertical ? 66 : 8);
        const int lineStart = f.vertical ? rect.y : rect.x;
        // The run starts one position inside the tile, so two of the three samples read before it
        // lie outside. Positions s to p - 1 are computed but not stored, which checks that the
        // recursion runs through them without writing. The end e is the last position of the tile.
        const int s = lineStart + 1, p = lineStart + 4, e = lineStart + (f.vertical ? 8 : 66);
        const struct {
            float b, a1, a2, a3;
            int (*source)(int start, int k);  // the position read for written position s + k
        } sets[] = {{1, 0, 0, 0, [](int at, int k) { return at + k; }},
                    {0, 1, 0, 0, [](int at, int) { return at - 1; }},
                    {0, 0, 0, 1, [](int at, int k) { return at - 3 + k % 3; }}};
        for (const auto& c : sets) {
            auto written = makeTile(rect, f.type, f.details, LB_BITMAP_PLANAR, 0);
            f.kernel(first, last, s, p, e, read.get(), written.get(), c.b, c.a1, c.a2, c.a3);
            for (int line = first; line <= last; ++line) {
                for (int pos = lineStart; pos < lineStart + (f.vertical ? 9 : 67); ++pos) {
                    // Reads before the tile's edge take the edge sample.
                    const int from =
                        pos >= p && pos <= e ? std::max(c.source(s, pos - s), lineStart) : -1;
                    for (int ch = 0; ch < channels; ++ch) {
                        const int x = f.vertical ? line : pos, y = f.vertical ? pos : line;
                        const int fx = f.vertical ? line : from, fy = f.vertical ? from : line;
                        const double expected = from < 0 ? 0.0 : sampleAt(read.get(), fx, fy, ch);
                        // Exact equality is possible because the coefficients are only 0 and 1, so
                        // no product or sum is rounded, and truncation to an integer type loses
                        // nothing.
                        ASSERT_EQ(sampleAt(written.get(), x, y, ch), expected)
                            << f.name << " " << std::hex << f.type << std::dec << " at " << x << ","
                            << y;
                    }
                }
            }
        }
    }
}

// A line may be filtered onto itself because each position is read before it is overwritten, and
// later steps take the earlier results from the running history, not from the tile. Reading those
// results back from an integer tile would bring their truncation into the recursion.
TEST(KeswickRecursiveBlur, LineKernelsInPlaceTruncateAndKeepChannelsApart) {
    for (const LineForm& f : allForms()) {
        auto read = makeTile({0, 0, 70, 6}, f.type, f.details, LB_BITMAP_INTERLEAVED);
        kswtest::fillRandom(read.get(), 11);
        auto copy = makeTile({0, 0, 70, 6}, f.type, f.details, LB_BITMAP_INTERLEAVED);
        // Copying the raw bytes is valid because both tiles have the same size, type, channels and
        // layout.
        std::memcpy(copy->data, read->data, (size_t)lbGetTileMemSize(read.get()));
        auto apart = makeTile({0, 0, 70, 6}, f.type, f.details, LB_BITMAP_INTERLEAVED);
        const int lines = f.vertical ? 69 : 5, positions = f.vertical ? 5 : 69;
        // The coefficients add up to 1, so the outputs stay near the sample range. The negative a2
        // makes the order of the history values matter.
        f.kernel(0, lines, 0, 2, positions, read.get(), apart.get(), 0.3f, 0.9f, -0.4f, 0.2f);
        f.kernel(0, lines, 0, 2, positions, copy.get(), copy.get(), 0.3f, 0.9f, -0.4f, 0.2f);
        // Comparison begins at position 2, the first one written. Before it, `copy` still holds
        // source samples while `apart` holds its initial fill.
        for (int y = f.vertical ? 2 : 0; y < 6; ++y) {
            for (int x = f.vertical ? 0 : 2; x < 70; ++x) {
                for (int c = 0; c < lbGetChannelCount(f.details); ++c) {
                    ASSERT_EQ(sampleAt(copy.get(), x, y, c), sampleAt(apart.get(), x, y, c))
                        << f.name;
                }
            }
        }
    }
    // A step of 99.99 is written as 99 in 8 and 16 bits.
    auto byte = makeTile({0, 0, 4, 1}, LB_SAMPLE_UINT8, LB_CHANNELS_1, 1, 100);
    // Start, first written and last position are all 0, the shortest run possible. The samples
    // before the start carry zero weight, so the result depends on this one pixel.
    lbGaussianBlurTile2TileYoungVanVlietHorizontalSingleChannel1<unsigned char>(
        0, 0, 0, 0, 0, byte.get(), byte.get(), 0.9999f, 0, 0, 0);
    EXPECT_EQ(byte->data[0], 99);
    // A two-channel tile through the three-channel form: channel 3 falls on channel 1.
    auto two = makeTile({0, 0, 5, 1}, LB_SAMPLE_FLOAT32, LB_CHANNELS_2);
    kswtest::fillRandom(two.get(), 3);
    auto single = makeTile({0, 0, 5, 1}, LB_SAMPLE_FLOAT32, LB_CHANNELS_2);
    std::memcpy(single->data, two->data, (size_t)lbGetTileMemSize(two.get()));
    // Each result is the mean of the new sample and the previous result: samples 0.2 and 0.6 give
    // 0.2, then 0.4.
    lbGaussianBlurTile2TileYoungVanVlietHorizontalThreeChannels1<float>(
        0, 0, 0, 0, 4, two.get(), two.get(), 0.5f, 0.5f, 0, 0);
    lbGaussianBlurTile2TileYoungVanVlietHorizontalSingleChannel1<float>(
        0, 0, 0, 0, 4, single.get(), single.get(), 0.5f, 0.5f, 0, 0);
    for (int x = 0; x < 5; ++x) {
        // Channel 0 must match the single-channel run although the three-channel form handles one
        // channel of this tile twice. The single-channel run leaves channel 1 unfiltered, which is
        // why the next check expects a difference there.
        EXPECT_EQ(sampleAt(two.get(), x, 0, 0), sampleAt(single.get(), x, 0, 0));
        if (x > 0) {  // the first step of a row primed with its own sample keeps it
            EXPECT_NE(sampleAt(two.get(), x, 0, 1), sampleAt(single.get(), x, 0, 1));
        }
    }
}

// Largest deviation from a double-precision Gaussian over a random field, in units of
// the sample range, for a destination that the source surrounds by the border. Measured
// (float, double, four-channel float, 16-bit, 8-bit): sigma 0.5: 0.051, 0.051, 0.054,
// 0.051, 0.058; 1: 0.032, 0.038, 0.032, 0.038, 0.039; 2.5: 0.006, 0.007, 0.006, 0.007,
// 0.013; 5: 0.001, 0.002, 0.003, 0.002, 0.010; 30: 0.023, 0.023, 0.057, 0.027, 0.032;
// 100: 0.188, 0.089, 0.129, 0.020, 0.003. Small sigmas are the recursion's own
// approximation; at large sigmas the single-precision coefficients (B is a difference
// of nearly equal numbers) move the gain, which the integer passes partly hide.
TEST(KeswickRecursiveBlur, DriversFollowTheGaussian) {
    const struct {
        lbSampleType type;
        lbChannelDetails details;
        lbBitmapFormat layout;
    } kinds[] = {
        {LB_SAMPLE_FLOAT32, LB_CHANNELS_1, 1}, {LB_SAMPLE_FLOAT64, LB_CHANNELS_RGB, 2},
        {LB_SAMPLE_FLOAT32, LB_CHANNELS_4, 1}, {LB_SAMPLE_UINT16, LB_CHANNELS_BGR, 1},
        {LB_SAMPLE_UINT8, LB_CHANNELS_1, 1},
    };
    const struct {
        // The limits follow the measured error, which is smallest near sigma 5 and grows toward
        // both ends, so they can't be replaced by one value. At sigma 5 the 8-bit deviation of
        // 0.010 is about 2.6 levels, against a limit of about 3.
        double sigma, tolerance;
    } sigmas[] = {{0.5, 0.065}, {1.0, 0.045},  {2.5, 0.016},
                  {5.0, 0.012}, {30.0, 0.065}, {100.0, 0.21}};
    for (const auto& k : kinds) {
        for (const auto& [sigma, tolerance] : sigmas) {
            // This is three more than the required border, as many samples as a line kernel reads
            // before its start. Sigma 0.5 gives 5 and a source of 17 by 15; sigma 100 gives 503
            // and 1013 by 1011.
            const int border = (int)(5 * sigma) + 3;
            const lbRect out = {border, border, 7, 5};
            auto source =
                makeTile({0, 0, 7 + 2 * border, 5 + 2 * border}, k.type, k.details, k.layout);
            kswtest::fillRandom(source.get(), 75);
            auto destination = makeTile(out, k.type, k.details, k.layout);
            ASSERT_EQ(lbGaussianBlurTile2TileYoungVanVliet(source.get(), destination.get(), sigma),
                      LB_ERROR_NONE);
            double worst = 0;
            for (int c = 0; c < lbGetChannelCount(k.details); ++c) {
                // Channels hold independent random values, so each needs its own reference, and a
                // driver that mixed channels would show up as a large deviation.
                const auto expected = kswtest::referenceGaussian(source.get(), out, c, sigma);
                for (int y = 0; y < out.height; ++y) {
                    for (int x = 0; x < out.width; ++x) {
                        const double got = sampleAt(destination.get(), out.x + x, out.y + y, c);
                        worst = std::max(worst, std::abs(got - expected[y * out.width + x]));
                    }
                }
            }
            // Dividing by the range lets one limit per sigma serve integer and floating tiles
            // alike.
            const double relative = worst / kswtest::rangeOf(k.type);
            EXPECT_LT(relative, tolerance) << std::hex << k.type << std::dec << " sigma " << sigma;
        }
    }
}

TEST(KeswickRecursiveBlur, InPlaceAndPartialDestinations) {
    auto source = makeTile({0, 0, 30, 20}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_BITMAP_PLANAR);
    kswtest::fillRandom(source.get(), 5);
    auto apart = makeTile({0, 0, 30, 20}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_BITMAP_PLANAR);
    // The separate result must be made first, because the next call overwrites the source. `apart`
    // then takes over as the source for the rest of the test.
    ASSERT_EQ(lbGaussianBlurTile2TileYoungVanVliet(source.get(), apart.get(), 2.0), LB_ERROR_NONE);
    ASSERT_EQ(lbGaussianBlurTile2TileYoungVanVliet(source.get(), source.get(), 2.0), LB_ERROR_NONE);
    EXPECT_TRUE(kswtest::sameSamples(source.get(), apart.get()));

    // A destination reaching past the source: only the overlap is written.
    auto beyond =
        makeTile({20, 15, 20, 10}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_BITMAP_PLANAR, 0xAB);
    // The destination covers columns 20 to 39 and rows 15 to 24, the source ends at column 29 and
    // row 19. The checks look one column past the overlap, one row past it, and at its last pixel.
    ASSERT_EQ(lbGaussianBlurTile2TileYoungVanVliet(apart.get(), beyond.get(), 1.0), LB_ERROR_NONE);
    EXPECT_EQ(sampleAt(beyond.get(), 30, 15, 0), 0xAB);
    EXPECT_EQ(sampleAt(beyond.get(), 20, 20, 2), 0xAB);
    EXPECT_NE(sampleAt(beyond.get(), 29, 19, 1), 0xAB);
    // A destination beside the source is left as it was.
    auto outside =
        makeTile({40, 0, 5, 5}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_BITMAP_PLANAR, 0xAB);
    // Having no overlap at all is not an error; the call reports success and writes nothing.
    EXPECT_EQ(lbGaussianBlurTile2TileYoungVanVliet(apart.get(), outside.get(), 1.0), LB_ERROR_NONE);
    EXPECT_EQ(outside->data[0], 0xAB);
}

TEST(KeswickRecursiveBlur, PortableAndSse2FourChannelBuildsAgreeToTheBit) {
    // For sigma 1.7 the border is 8, but the source reaches only 3 pixels beyond the destination
    // on the left and at the top. The comparison therefore includes lines that need samples from
    // outside the source.
    auto source = makeTile({-3, 5, 41, 23}, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA);
    kswtest::fillRandom(source.get(), 9);
    auto sse2 = makeTile({0, 8, 30, 12}, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA);
    auto portable = makeTile({0, 8, 30, 12}, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA);
    // The selector stays in force for later calls, so it is set before each blur and put back to
    // SSE2 at the end.
    lumo_SetImplementationSelector(lwave_SelectorSSE2);
    ASSERT_EQ(lbGaussianBlurTile2TileYoungVanVliet(source.get(), sse2.get(), 1.7), LB_ERROR_NONE);
    lumo_SetImplementationSelector(lwave_SelectorGeneric);
    ASSERT_EQ(lbGaussianBlurTile2TileYoungVanVliet(source.get(), portable.get(), 1.7),
              LB_ERROR_NONE);
    lumo_SetImplementationSelector(lwave_SelectorSSE2);
    // Comparing raw memory is stricter than sameSamples, which would let 0 and -0 pass as equal. A
    // reordered sum in either build can change the last bit and fail here.
    EXPECT_EQ(std::memcmp(sse2->data, portable->data, (size_t)lbGetTileMemSize(sse2.get())), 0);
}
