/*
 * Checks filterInking, which writes a grey mask of how much of each pixel's control-point weight
 * belongs to points marked for inking. The helper ink() places adjustment records straight into
 * the filter, without a pre-filter pass, runs the call over a uniform source and returns the
 * output. Because the source has one colour and the points match it, only distance varies the
 * mask. The tests cover the mask's values, the rectangle it may touch and the cases in which it
 * writes nothing.
 */
#include "plugin/pellow/ipmmodule/tests/TolvarFixture.h"

namespace {

using pellow_test::ImagePtr;
using pellow_test::MakeImage;
using pellow_test::Sample;
using pellow_test::SetSample;
using tolvar_test::TolvarTest;

using InkSSE = lumoPixel<nvImplementationSSE2, unsigned short, 3, 16>;
using InkANSI = lumoPixel<nvImplementationANSIC, unsigned short, 3, 16>;
using InkSSE8 = lumoPixel<nvImplementationSSE2, unsigned char, 3, 8>;

class InkingTest : public TolvarTest {
protected:
    // 83 = 4 * 20 + 3, so a full row does not divide into groups of four.
    static constexpr int W = 83, H = 9;

    void SetUp() override {
        TolvarTest::SetUp();
        source = MakeImage(W, H, lumoColorModeRGB, 48);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                for (int c = 0; c < 3; ++c) {
                    SetSample(source, x, y, c, 20000);
                }
            }
        }
    }

    handle_params Point(float x, float y, bool inked, bool active = true) {
        handle_params p;
        p.active = active;
        p.inking = inked ? 1 : 0;
        p.posX = x;
        p.posY = y;
        // Grey 20000 has a lightness of half its channel sum, 3 * 20000 / 2 = 30000, and no
        // chroma, so the other two reference values keep their default 0.
        p.refLum = 30000;  // the source's colour
        // Works out as 1.536e9 / 125 = 12288000. It has to be set, since the default reach of 0
        // would keep the point from every pixel.
        p.reach = 1.536e9f / (6 * 20 + 5);
        p.distanceFloor = 5;
        return p;
    }

    template <class P>
    ImagePtr ink(const std::vector<handle_params>& points, lumoRect rect, int bits = 48,
                 int32_t* status = nullptr) {
        filter->handleParams = points;
        filter->handleParamsCount = int32_t(points.size());
        ImagePtr out = MakeImage(W, H, lumoColorModeRGB, bits);
        ZUZ_CALL_FILTER call{source.get(), out.get(), rect, 1, zuzModePreview, 0, 1};
        const int32_t s = filter->filterInking<P>(&call);
        if (status != nullptr) {
            *status = s;
        }
        return out;
    }

    ImagePtr source;
};

TEST_F(InkingTest, MaskIsTheInkedShareOfTheWeight) {
    const lumoRect rect{0, 0, W, H};
    for (int path = 0; path < 2; ++path) {
        auto run = [&](const std::vector<handle_params>& p) {
            return path == 0 ? ink<InkSSE>(p, rect) : ink<InkANSI>(p, rect);
        };
        ImagePtr none = run({Point(10, 4, true, false)});
        ImagePtr one = run({Point(10, 4, true)});
        // Two points alike but for the inking flag split the weight evenly, so the mask is about
        // half. The strict bound below, 65535 / 2 + 1 = 32768 in integers, allows 32767 at most.
        ImagePtr two = run({Point(40, 4, true), Point(40, 4, false)});
        for (int x = 0; x < W; ++x) {
            ASSERT_EQ(Sample(none, x, 4, 0), 0u);
            for (int c = 1; c < 3; ++c) {
                ASSERT_EQ(Sample(one, x, 4, c), Sample(one, x, 4, 0));
            }
            // To the right of the point the mask may only stay level or fall.
            if (x > 10) {
                ASSERT_LE(Sample(one, x, 4, 0), Sample(one, x - 1, 4, 0)) << x;
            }
        }
        EXPECT_GT(Sample(one, 10, 4, 0), 65000u) << path;
        EXPECT_LT(Sample(one, 82, 4, 0), Sample(one, 10, 4, 0)) << path;
        EXPECT_NEAR(double(Sample(two, 40, 4, 0)), 65535 / 2.0, 40) << path;
        EXPECT_LT(Sample(two, 40, 4, 0), 65535u / 2 + 1) << path;
    }
    ImagePtr eight = ink<InkSSE8>({Point(10, 4, true)}, rect, 24);
    EXPECT_GE(Sample(eight, 10, 4, 0), 254u);
    EXPECT_LE(Sample(eight, 10, 4, 0), 255u);
}

// Rectangles of every width modulo four: only the call's rectangle is written.
TEST_F(InkingTest, OnlyTheCallRectangleIsWritten) {
    // Two of these touch the image's edges: 70 + 13 = 83 ends at the right border, and row 8 is
    // the last.
    for (const lumoRect rect : {lumoRect{3, 2, 5, 3}, lumoRect{70, 0, 13, 9}, lumoRect{0, 8, 1, 1},
                                lumoRect{16, 1, 34, 6}}) {
        ImagePtr out = ink<InkSSE>({Point(10, 4, true)}, rect);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const bool inside = x >= rect.x && x < rect.x + rect.width && y >= rect.y &&
                                    y < rect.y + rect.height;
                // Outside, the output's default fill 0xA5A5 must remain; inside, no mask value may
                // equal it.
                ASSERT_EQ(Sample(out, x, y, 0) == 0xA5A5u, !inside) << x << "," << y;
            }
        }
    }
}

TEST_F(InkingTest, CancelledOrWithoutImagesNothingIsWritten) {
    const lumoRect rect{0, 0, W, H};
    int32_t status = 0;
    host.abortAfter(3);
    ImagePtr cut = ink<InkANSI>({Point(10, 4, true)}, rect, 48, &status);
    host.abortAfter(-1);
    EXPECT_EQ(status, zuzTolvar::kAborted);
    EXPECT_EQ(Sample(cut, 10, 4, 0), 0xA5A5u);
    filter->ResetFilter();
    host.refuseImages(true);
    ImagePtr none = ink<InkSSE>({Point(10, 4, true)}, rect, 48, &status);
    host.refuseImages(false);
    EXPECT_EQ(status, zuzTolvar::kNoImage);
    EXPECT_EQ(Sample(none, 10, 4, 0), 0xA5A5u);
    // Destroying the filter must hand back each image it took from the host, including those of
    // the cancelled call. The test's own images are still alive here and are not part of this
    // count.
    filter.reset();
    EXPECT_EQ(host.liveImages(), 0);
}

}  // namespace
