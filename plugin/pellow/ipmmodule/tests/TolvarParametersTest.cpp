/*
 * Checks how host parameters turn into the filter's numeric records, and what the calls around a
 * render answer. Parameters arrive in a two-step cycle: the first request asks for the whole
 * image, the next for small squares around the control points, and the pass over those fills the
 * point records and global terms. The tests look into the filter's fields directly, so they depend
 * on its scales, such as 1024 for a matrix factor of one. Bad counts, indices and missing points
 * must give a status or a bounded value.
 */
#include <cmath>

#include "plugin/pellow/ipmmodule/tests/TolvarFixture.h"

namespace {

using pellow_test::MakeImage;
using pellow_test::SetSample;
using tolvar_test::ControlPoint;
using tolvar_test::TolvarTest;

// The reference to an array of nine lets callers pass a braced list and makes the compiler reject
// a longer one. A tolerance of 0 demands exact equality.
void ExpectMatrix(const float* m, const float (&want)[9], float tolerance) {
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(m[i], want[i], tolerance) << "element " << i;
    }
}

const float kIdentity[9] = {1024, 0, 0, 0, 1024, 0, 0, 0, 1024};

TEST_F(TolvarTest, HueTableAndMatrices) {
    EXPECT_EQ(filter->hueWeights[0], 1024);
    EXPECT_EQ(filter->hueWeights[360], 1024);
    // The weight falls evenly from 1024 at entry 360 to 0 at entry 480, so halfway, at 420, it is
    // 512. Beyond that it stays at 0, as entry 600 shows.
    EXPECT_EQ(filter->hueWeights[420], 512);
    EXPECT_EQ(filter->hueWeights[480], 0);
    EXPECT_EQ(filter->hueWeights[600], 0);
    float m[9];
    filter->HueMatrix(0, m);
    ExpectMatrix(m, kIdentity, 0);
    filter->HueMatrix(120, m);
    // A turn by 120 is a pure exchange of channels: every row has a single 1024, moved one place
    // round from the identity.
    ExpectMatrix(m, {0, 0, 1024, 1024, 0, 0, 0, 1024, 0}, 0);
    // A hue outside the slider's range turns as its end does, never past the table.
    float end[9];
    filter->HueMatrix(180, end);
    filter->HueMatrix(100000, m);
    ExpectMatrix(m, {end[0], end[1], end[2], end[3], end[4], end[5], end[6], end[7], end[8]}, 0);
}

TEST_F(TolvarTest, FilterBoundsGrowByTheDriversMarginsWithinTheImage) {
    ASSERT_EQ(filter->alignment, 16);
    ZUZ_CALL_GETFILTERBOUNDS call{};
    call.imageWidth = 1000;
    call.imageHeight = 800;
    call.outputRect = {200, 300, 50, 60};
    call.scale = 1;
    EXPECT_EQ(filter->GetFilterBounds(&call), 0);
    // The margin is 112 on every side, so width and height grow by twice that, 224.
    EXPECT_EQ(call.inputRect.x, 200 - 112);
    EXPECT_EQ(call.inputRect.y, 300 - 112);
    EXPECT_EQ(call.inputRect.width, 50 + 224);
    EXPECT_EQ(call.inputRect.height, 60 + 224);
    // This rectangle lies near three borders. On the left 10 - 112 is cut to 0, on the right 995 +
    // 112 to 1000. At the bottom 800 + 112 is cut to 800, which leaves 800 - 588 = 212 rows.
    call.outputRect = {10, 700, 985, 100};
    filter->GetFilterBounds(&call);
    EXPECT_EQ(call.inputRect.x, 0);
    EXPECT_EQ(call.inputRect.width, 1000);
    EXPECT_EQ(call.inputRect.y, 588);
    EXPECT_EQ(call.inputRect.height, 212);
}

TEST_F(TolvarTest, PrefilterCycleAsksForTheImageThenForTheControlPoints) {
    setPoints({ControlPoint(10, 20), ControlPoint(30, 5)});
    ZUZ_CALL_GETPREFILTERTYPE first{};
    EXPECT_EQ(prefilterType(64, 48, &first), 0);
    EXPECT_EQ(first.type, 16);
    EXPECT_EQ(first.reserved, 1);
    ASSERT_EQ(first.rectCount, 1);
    EXPECT_EQ(first.rects[0].width, 64);
    EXPECT_EQ(first.rects[0].height, 48);

    // No PreFilter is needed in between: asking again is enough to move the cycle on to the
    // points.
    ZUZ_CALL_GETPREFILTERTYPE second{};
    EXPECT_EQ(prefilterType(64, 48, &second), 0);
    EXPECT_EQ(second.type, 4);
    ASSERT_EQ(second.rectCount, 2);
    // A 7 x 7 square is centred on the point, so (30, 5) starts 3 pixels up and left, at (27, 2).
    EXPECT_EQ(second.rects[1].x, 27);
    EXPECT_EQ(second.rects[1].y, 2);
    EXPECT_EQ(second.rects[1].width, 7);
    EXPECT_EQ(second.rects[1].height, 7);

    // A reset starts over with the whole image.
    ZUZ_CALL_GETPREFILTERTYPE reset{};
    reset.reset = 1;
    reset.imageWidth = 64;
    reset.imageHeight = 48;
    filter->GetPrefilterType(&reset);
    EXPECT_EQ(reset.type, 16);

    // A control point the host cannot give fails the request with its status.
    host.erase("Handle[1]");
    // The second step after the reset, hence the one that reads the points. This 16 is a status
    // and has nothing to do with the request type 16 above.
    EXPECT_EQ(prefilterType(64, 48), 16);
}

TEST_F(TolvarTest, PreFilterSkippedOrTooEarlyChangesNothing) {
    auto image = MakeImage(16, 16, lumoColorModeRGB, 48, 0);
    setPoints({ControlPoint(4, 4)});
    ZUZ_CALL_PREFILTER pass{};
    pass.image = image.get();
    pass.scale = 1;
    pass.flags = zuzPassFirst | zuzPassLast;
    // No request has been made yet, so the pass has nothing to do; it reports success and leaves
    // the records empty.
    EXPECT_EQ(filter->PreFilter(&pass), 0);
    EXPECT_EQ(filter->handleParamsCount, 0);
    prefilterType(16, 16);
    pass.skip = 1;
    EXPECT_EQ(filter->PreFilter(&pass), 0);
    EXPECT_EQ(filter->handleParamsCount, 0);
    // The count is read once over both passes and the request between them, so neither early nor
    // skipped work reads it again.
    EXPECT_EQ(host.countCalls("getInt HandleCount"), 1);
}

TEST_F(TolvarTest, NeutralSlidersGiveIdentityRecords) {
    auto image = MakeImage(16, 16, lumoColorModeRGB, 48, 0);
    // One flat colour fills the image, so the mean under the point is known exactly whatever
    // square is averaged.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            SetSample(image, x, y, 0, 0x4000);
            SetSample(image, x, y, 1, 0x8000);
            SetSample(image, x, y, 2, 0xC000);
        }
    }
    setPoints({ControlPoint(8, 8)});
    EXPECT_EQ(readParameters(image.get()), 0);
    ASSERT_EQ(filter->handleParamsCount, 1);
    const handle_params& p = filter->handleParams[0];
    EXPECT_TRUE(p.active);
    ExpectMatrix(p.matrix, kIdentity, 1e-3f);
    ExpectMatrix(filter->globalMatrix, kIdentity, 1e-3f);
    EXPECT_EQ(p.brightness, 0);
    EXPECT_EQ(p.contrast, 0);
    EXPECT_EQ(filter->globalBrightness, 0);
    EXPECT_EQ(p.posX, 8);
    // The colour under the point, on the 65536 scale.
    const double r = 0x4000 / 65535.0, g = 0x8000 / 65535.0, b = 0xC000 / 65535.0;
    // Works out as R = 16384, G = 32768 and B = 49152, so the expected luminance is 98304 / 2 =
    // 49152 and the chroma values are 32768 and -16384.
    const int R = int(r * 65536), G = int(g * 65536), B = int(b * 65536);
    EXPECT_EQ(p.refLum, float(R + G + B) * 0.5f);
    EXPECT_EQ(p.refChroma1, float((G - R) * 2));
    EXPECT_EQ(p.refChroma2, float(G - B));
    EXPECT_EQ(p.distanceFloor, 11);
    for (int i = 0; i < 2048; ++i) {
        // With neutral contrast each of the 2048 tone levels maps to itself.
        ASSERT_EQ(filter->contrastCurve[i], i) << i;
    }
}

TEST_F(TolvarTest, SlidersBecomeTheirTerms) {
    auto image = MakeImage(16, 16, lumoColorModeRGB, 48, 0);
    struct Case {
        float size, red, contrast;
        float reach, brightness;
        int32_t contrastTerm;
    };
    // The reach is 1.536e9 / (6 * size + 5), with 557 for size 92 and 581 for 96. Size 92 gets all
    // of it, 96 half and 100 none. Red works faster than linearly: 40 gives about 1422, and 100
    // about 7111, five times as much. Contrast is uneven around zero: 10 gives 256 per unit, -10
    // only 128.
    const Case cases[] = {
        {100, 100, 0, 0, 250.0f / 9 * 256, 0},
        {92, 40, 10, 1.536e9f / 557, 50.0f / 9 * 256, 2560},
        {96, -45, -10, 1.536e9f / 581 * 0.5f, -60.0f / 9 * 256, -1280},
    };
    for (const Case& c : cases) {
        lumoVelmHandle h = ControlPoint(8, 8, c.size);
        h.handle.red = c.red;
        h.handle.contrast = c.contrast;
        setPoints({h});
        readParameters(image.get());
        const handle_params& p = filter->handleParams[0];
        EXPECT_FLOAT_EQ(p.reach, c.reach) << c.size;
        EXPECT_NEAR(p.brightness, c.brightness, 1e-3) << c.red;
        EXPECT_EQ(p.contrast, c.contrastTerm) << c.contrast;
    }
    // A muted red counts as 0 for the points and the global sliders alike.
    host.set("MuteRed", int32_t(0));
    // The point still has red -45 from the last case and the global slider is now at 100, so the
    // zeros below can come only from the mute.
    host.set("GlobalRed", 100.0);
    readParameters(image.get());
    EXPECT_EQ(filter->handleParams[0].brightness, 0);
    EXPECT_EQ(filter->globalRed, 0);
    EXPECT_EQ(filter->globalBrightness, 0);
}

TEST_F(TolvarTest, ControlPointCountIsBoundedAndIndicesChecked) {
    auto image = MakeImage(8, 8, lumoColorModeRGB, 48, 0);
    // A negative count reads as none, a huge one as the thousand points there can be.
    host.set("HandleCount", int32_t(-5));
    EXPECT_EQ(readParameters(image.get()), 0);
    EXPECT_EQ(filter->handleParamsCount, 0);
    host.set("HandleCount", int32_t(2000000000));
    ZUZ_CALL_GETPREFILTERTYPE type{};
    // Takes the whole-image step, so that the next request is the one that walks the points.
    prefilterType(8, 8, &type);
    // No point is stored, so the request fails on the first one without a huge array.
    EXPECT_EQ(prefilterType(8, 8, &type), 16);
    // The bounded count is kept even though the request failed on its first point.
    EXPECT_EQ(filter->prefilterRectCount, 1000);
    int32_t count = 0;
    EXPECT_EQ(filter->GetControlPointCount(&count), 0);
    EXPECT_EQ(count, 1000);

    lumoPoint p{-1, -1};
    // Valid indices run from 0 to 999. Anything else gives 80 and leaves the output point as it
    // was.
    EXPECT_EQ(filter->GetControlPointPosition(1000, &p), 80);
    EXPECT_EQ(filter->GetControlPointImageSize(-1, &p), 80);
    EXPECT_EQ(p.x, -1);
    host.set("Handle[999].CPPos", lumoPoint{3, 4});
    EXPECT_EQ(filter->GetControlPointPosition(999, &p), 0);
    EXPECT_EQ(p.y, 4);
}

TEST_F(TolvarTest, PointsOutsideThePassKeepTheirRecords) {
    auto image = MakeImage(16, 16, lumoColorModeRGB, 48, 0);
    lumoVelmHandle h = ControlPoint(8, 8);
    h.handle.brightness = 30;
    setPoints({h});
    readParameters(image.get());
    const float brightness = filter->handleParams[0].brightness;
    // x = 40 lies outside the 16-pixel image. The pass cannot sample a colour there, so the whole
    // record stays, with its old position and the brightness from +30, not -30.
    h.handle.x = 40;
    h.handle.brightness = -30;
    setPoints({h});
    EXPECT_EQ(readParameters(image.get()), 0);
    EXPECT_EQ(filter->handleParams[0].brightness, brightness);
    EXPECT_EQ(filter->handleParams[0].posX, 8);
    h.active = 0;
    setPoints({h});
    readParameters(image.get());
    // The active flag is still taken over, though the point lies outside; otherwise a switched-off
    // point would go on working from its old record.
    EXPECT_FALSE(filter->handleParams[0].active);
}

TEST_F(TolvarTest, PostFilterReportsTheColourUnderActivePoints) {
    auto image = MakeImage(16, 16, lumoColorModeRGB, 24, 255);
    lumoVelmHandle off = ControlPoint(2, 2);
    off.active = 0;
    setPoints({ControlPoint(8, 8), off});
    ZUZ_CALL_POSTFILTER call{image.get(), image.get(), 1};
    EXPECT_EQ(filter->PostFilter(&call), 0);
    // White in 24 bits must give exactly 1.0, so 255 is the divisor, not 256.
    EXPECT_EQ(host.get<lumoColor>("UserColor[0]").c[1], 1.0);
    // An inactive point is passed over, and its stored colour is not even created.
    EXPECT_FALSE(host.has("UserColor[1]"));
    host.erase("Handle[1]");
    EXPECT_EQ(filter->PostFilter(&call), 16);
}

}  // namespace
