/*
 * Checks the steps that prepare an image for the filter: a colour conversion, three smoothing
 * steps and a second conversion. Each smoothing step reads a wider area than it writes, so
 * BuildPreprocessRects first lays out four nested rectangles, and preprocess then works through
 * them from the widest to the narrowest. The run helper makes both calls and keeps the rectangles
 * with the result, so that a test can repeat the steps by hand. Several tests put the same source
 * through the SSE2 and the portable variant, which have to keep the same rules.
 */
#include <cmath>
#include <cstring>

#include "plugin/pellow/ipmmodule/tests/TolvarFixture.h"

namespace {

using pellow_test::ImagePtr;
using pellow_test::MakeImage;
using pellow_test::SampleAt;
using pellow_test::SetSample;
using tolvar_test::TolvarTest;

using SSE = lumoPixel<nvImplementationSSE2, unsigned short, 3, 16>;
using ANSI = lumoPixel<nvImplementationANSIC, unsigned short, 3, 16>;

class PreprocessingTest : public TolvarTest {
protected:
    struct Run {
        ImagePtr image;
        lumoRect conversion, first, second, output;
        int32_t status;
    };

    template <class P>
    Run run(const ImagePtr& source, lumoRect rect, double scale = 1) {
        ZUZ_CALL_FILTER call{source.get(), source.get(), rect, scale, zuzModeFullSize, 0, 1};
        Run r;
        // The rectangles come first because the result image is made to cover the output
        // rectangle, which can be larger than the requested one.
        filter->BuildPreprocessRects(&call, &r.conversion, &r.first, &r.second, &r.output);
        r.image =
            MakeImage(source->size.width, source->size.height, lumoColorModeRGB, 96, r.output, 0);
        r.status = filter->preprocess<P>(&call, r.image.get(), &r.conversion, &r.first, &r.second,
                                         &r.output);
        return r;
    }
};

// Left half one colour, right half another.
ImagePtr TwoHalves(int W, int H, const uint32_t (&left)[3], const uint32_t (&right)[3]) {
    auto image = MakeImage(W, H, lumoColorModeRGB, 48);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            for (int c = 0; c < 3; ++c) {
                SetSample(image, x, y, c, x < W / 2 ? left[c] : right[c]);
            }
        }
    }
    return image;
}

TEST_F(PreprocessingTest, RectanglesGrowByTheTileAndSmoothingMargins) {
    auto source = MakeImage(400, 300, lumoColorModeRGB, 48);
    ZUZ_CALL_FILTER call{source.get(), source.get(), {150, 100, 64, 64}, 1, 4, 0, 1};
    lumoRect conv, first, second, out;
    filter->BuildPreprocessRects(&call, &conv, &first, &second, &out);
    // Each side gains 16 for the tile margin and 32 for each smoothing step: 150 - 16 = 134, then
    // 102, 70 and 38. The width grows on both sides, so 64 becomes 96.
    EXPECT_EQ(out.x, 134);
    EXPECT_EQ(out.width, 96);
    EXPECT_EQ(second.x, 102);
    EXPECT_EQ(first.x, 70);
    EXPECT_EQ(conv.x, 38);
    EXPECT_EQ(conv.y, 0);  // clipped at the top
    // The top edge would be 100 - 16 - 96 = -12 and is cut to 0, so the height equals the bottom
    // edge, 276, instead of 288.
    EXPECT_EQ(conv.height, 100 + 64 + 16 + 96);
    call.scale = 0.2;  // below a quarter there is no tile margin
    filter->BuildPreprocessRects(&call, &conv, &first, &second, &out);
    EXPECT_EQ(out.x, 150);
    EXPECT_EQ(out.width, 64);
}

TEST_F(PreprocessingTest, FlatImageIsItsColourEverywhere) {
    const uint32_t colour[3] = {9000, 30000, 52000};
    auto source = TwoHalves(90, 70, colour, colour);
    // The output channels are half the sum, twice the second sample minus the first, and the
    // second minus the third: here 45500, 42000 and -22000. Averaging equal samples cannot move
    // them, so the tolerance of 8 only has to cover rounding.
    const float L = (9000 + 30000 + 52000) / 2.0f, a = 2 * (30000 - 9000.0f), b = 30000 - 52000.0f;
    for (int variant = 0; variant < 2; ++variant) {
        Run r = variant == 0 ? run<SSE>(source, {0, 0, 90, 70}) : run<ANSI>(source, {0, 0, 90, 70});
        ASSERT_EQ(r.status, 0);
        for (int y = 0; y < 70; ++y) {
            for (int x = 0; x < 90; ++x) {
                ASSERT_NEAR(tolvar_test::FloatSample(r.image, x, y, 0), L, 8)
                    << variant << " " << x << "," << y;
                ASSERT_NEAR(tolvar_test::FloatSample(r.image, x, y, 1), a, 8);
                ASSERT_NEAR(tolvar_test::FloatSample(r.image, x, y, 2), b, 8);
            }
        }
    }
    // The source is still alive at this point, so the count covers only images taken from the
    // host, and none of the intermediate ones may remain.
    EXPECT_EQ(host.liveImages(), 0);
}

TEST_F(PreprocessingTest, FarColoursStaySharpNearOnesAreSoftened) {
    // A grey of v gives 1.5 * v in the first output channel: 7500 for dark, 90000 for light and
    // 9000 for near.
    const uint32_t dark[3] = {5000, 5000, 5000}, light[3] = {60000, 60000, 60000},
                   near[3] = {6000, 6000, 6000};
    auto sharp = TwoHalves(120, 80, dark, light);
    auto soft = TwoHalves(120, 80, dark, near);
    for (int variant = 0; variant < 2; ++variant) {
        const lumoRect rect{40, 30, 40, 20};
        Run s = variant == 0 ? run<SSE>(sharp, rect) : run<ANSI>(sharp, rect);
        Run t = variant == 0 ? run<SSE>(soft, rect) : run<ANSI>(soft, rect);
        // Next to the border, on the dark side.
        EXPECT_NEAR(tolvar_test::FloatSample(s.image, 59, 40, 0), 7500, 2) << variant;
        // Samples only 1000 away count in the average and pull 7500 towards 9000, while those
        // 55000 away have next to no weight.
        EXPECT_GT(tolvar_test::FloatSample(t.image, 59, 40, 0), 7500 + 100) << variant;
        EXPECT_NEAR(tolvar_test::FloatSample(s.image, 60, 40, 0), 90000, 3) << variant;
    }
}

// Away from the image border the two smoothing steps agree up to rounding; at it the
// portable one leaves out the samples beyond the image, the SSE2 one counts them as
// the centre.
TEST_F(PreprocessingTest, ImplementationsAgreeInsideAndDifferOnlyAtTheBorder) {
    const int W = 150, H = 110;
    auto source = MakeImage(W, H, lumoColorModeRGB, 48);
    uint32_t seed = 7;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            for (int c = 0; c < 3; ++c) {
                // The fixed seed and the wrapping 32-bit arithmetic give the same image on every
                // run. The samples use the upper half of the seed because the low bits of such a
                // generator repeat quickly.
                seed = seed * 1664525u + 1013904223u;
                SetSample(source, x, y, c,
                          20000 + ((x / 10 + y / 10 + c) % 3) * 2000 + ((seed >> 16) % 1500));
            }
        }
    }
    const lumoRect rect{0, 0, W, H};
    Run s = run<SSE>(source, rect);
    Run p = run<ANSI>(source, rect);
    double worstCorner = 0;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            worstCorner = std::max(worstCorner,
                                   double(std::fabs(tolvar_test::FloatSample(s.image, x, y, 0) -
                                                    tolvar_test::FloatSample(p.image, x, y, 0))));
        }
    }
    // A difference is required here: if the two variants come to agree in the corner, the border
    // rule of one of them has changed.
    EXPECT_GT(worstCorner, 1.0);

    // Far from every border on a bigger image the two agree to rounding.
    auto big = MakeImage(300, 300, lumoColorModeRGB, 48);
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 300; ++x) {
            for (int c = 0; c < 3; ++c) {
                seed = seed * 1664525u + 1013904223u;
                SetSample(big, x, y, c, 20000 + ((seed >> 16) % 3000));
            }
        }
    }
    // Grown by 16 + 96 = 112 on each side, 130..169 becomes 18..281, which stays inside the 300
    // pixels, so the border rules do not come into play.
    const lumoRect middle{130, 130, 40, 40};
    Run sb = run<SSE>(big, middle);
    Run pb = run<ANSI>(big, middle);
    double worst = 0;
    for (int y = middle.y; y < middle.y + middle.height; ++y) {
        for (int x = middle.x; x < middle.x + middle.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                worst =
                    std::max(worst, double(std::fabs(tolvar_test::FloatSample(sb.image, x, y, c) -
                                                     tolvar_test::FloatSample(pb.image, x, y, c))));
            }
        }
    }
    EXPECT_LT(worst, 0.1);
}

// Splitting the rows into bands gives the same bits as one band.
TEST_F(PreprocessingTest, BandsDoNotChangeTheResult) {
    const int W = 70, H = 61;
    auto source = MakeImage(W, H, lumoColorModeRGB, 48);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            for (int c = 0; c < 3; ++c) {
                SetSample(source, x, y, c, (x * 911 + y * 577 + c * 3001) % 65536);
            }
        }
    }
    const lumoRect rect{5, 3, 41, 29};
    for (int variant = 0; variant < 2; ++variant) {
        Run banded = variant == 0 ? run<SSE>(source, rect) : run<ANSI>(source, rect);
        ZUZ_CALL_FILTER call{source.get(), source.get(), rect, 1, 4, 0, 1};
        // Builds the same chain by hand, with one image for each rectangle that preprocess used,
        // so that every step reads and writes the same area as in the banded run.
        ImagePtr ycc = MakeImage(W, H, lumoColorModeRGB, 96, banded.conversion, 0);
        ImagePtr s1 = MakeImage(W, H, lumoColorModeRGB, 96, banded.first, 0);
        ImagePtr s2 = MakeImage(W, H, lumoColorModeRGB, 96, banded.second, 0);
        ImagePtr s3 = MakeImage(W, H, lumoColorModeRGB, 96, banded.output, 0);
        ImagePtr lab = MakeImage(W, H, lumoColorModeRGB, 96, banded.output, 0);
        _lumoImage* from[3] = {ycc.get(), s1.get(), s2.get()};
        _lumoImage* to[3] = {s1.get(), s2.get(), s3.get()};
        lumoRect* fromRect[3] = {&banded.conversion, &banded.first, &banded.second};
        lumoRect* toRect[3] = {&banded.first, &banded.second, &banded.output};
        if (variant == 0) {
            filter->rgb2YCrCb<SSE>(source.get(), ycc.get(), &banded.conversion);
        } else {
            filter->rgb2YCrCb<ANSI>(source.get(), ycc.get(), &banded.conversion);
        }
        for (int step = 0; step < 3; ++step) {
            // The last row is inclusive, hence the - 1. Passing the full range of rows runs the
            // step as a single band.
            const int32_t last = toRect[step]->y + toRect[step]->height - 1;
            if (variant == 0) {
                filter->preprocessSingleStep<nvImplementationSSE2>(&call, from[step], to[step],
                                                                   fromRect[step], toRect[step],
                                                                   step, toRect[step]->y, last);
            } else {
                filter->preprocessSingleStep<nvImplementationANSIC>(&call, from[step], to[step],
                                                                    fromRect[step], toRect[step],
                                                                    step, toRect[step]->y, last);
            }
        }
        if (variant == 0) {
            filter->YCrCb2pseudoLAB<SSE>(s3.get(), lab.get(), &banded.output);
        } else {
            filter->YCrCb2pseudoLAB<ANSI>(s3.get(), lab.get(), &banded.output);
        }
        const lumoRect& o = banded.output;
        for (int y = o.y; y < o.y + o.height; ++y) {
            for (int x = o.x; x < o.x + o.width; ++x) {
                for (int c = 0; c < 3; ++c) {
                    // Compares the four bytes of each float, which is stricter than ==, since 0
                    // and -0 would differ.
                    ASSERT_EQ(
                        std::memcmp(SampleAt(lab, x, y, c), SampleAt(banded.image, x, y, c), 4), 0)
                        << variant << " " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(PreprocessingTest, MissingImagesAndAbortsAreReported) {
    auto source = MakeImage(40, 40, lumoColorModeRGB, 48);
    host.refuseImages(true);
    // The result image does not come from the host and is still made, so kNoImage stems from the
    // images that preprocess asks for itself.
    EXPECT_EQ(run<SSE>(source, {0, 0, 40, 40}).status, zuzTolvar::kNoImage);
    host.refuseImages(false);
    EXPECT_EQ(host.liveImages(), 0);
    host.abortAfter(0);
    // An abort has to give back the images taken up to that point, which the count at the end of
    // the test checks.
    EXPECT_EQ(run<ANSI>(source, {0, 0, 40, 40}).status, zuzTolvar::kAborted);
    host.abortAfter(-1);
    EXPECT_EQ(host.liveImages(), 0);
}

}  // namespace
