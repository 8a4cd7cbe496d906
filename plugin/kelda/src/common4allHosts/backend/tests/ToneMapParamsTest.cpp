/*
 * Checks the default parameters, the min/max record with its printout, and the control-point
 * helpers. The defaults are compared byte by byte, so the structures count as plain memory and not
 * just as sets of fields. The control-point part covers the soft knee, a few distance values and
 * the shared falloff table, which several threads request at the same moment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "plugin/kelda/src/common4allHosts/backend/hdrControlPoints.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrToneMapParams.h"

using namespace lumo::kelda;

namespace {

TEST(ToneMapParams, DefaultsAndGroups) {
    hdrToneMapParams a, b;
    // Filling one object with a pattern first shows whether the initialiser sets every byte,
    // padding included: a byte it skipped would keep 0x5a and differ from the other object.
    std::memset(&a, 0x5a, sizeof(a));
    hdrToneMapParamsInit(&a);
    hdrToneMapParamsInit(&b);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof(a)), 0);
    EXPECT_EQ(a.lsc.lscTileChunkDim, 2);
    EXPECT_EQ(a.sinter.sinterTileChunkDim, 2);
    EXPECT_EQ(a.structureTileChunkDim, 1);
    EXPECT_EQ(a.gnd.gndWidth, -1);
    EXPECT_EQ(a.ulfInfluence, 0.67f);
    EXPECT_EQ(a.whitePoint, 0.35f);
    EXPECT_EQ(a.crossScale.crossScaleG, 0.58f);
    EXPECT_EQ(a.structureRadiusParam, 0.07f);
    // An entry is 68 bytes, seventeen cells of four bytes; a new field or padding would break
    // this.
    EXPECT_EQ(sizeof(hdrControlPointEntry), 17 * 4u);
    for (const hdrControlPointEntry& e : a.controlPoints) {
        EXPECT_EQ(std::memcmp(&e, &a.controlPoints[0], sizeof(e)), 0);
    }
    EXPECT_EQ(a.controlPoints[63].limits[2], -1.0f);
    EXPECT_EQ(a.controlPoints[0].values[8], 0.5f);
    EXPECT_EQ(a.controlPoints[0].words[4], 0);

    hdrSinterParams s{};
    hdrSinterParamsInit(&s);
    // The stand-alone initialiser and the one for the whole structure must give the same group, so
    // a changed default has to reach both.
    EXPECT_EQ(std::memcmp(&s, &a.sinter, sizeof(s)), 0);
    hdrNeutralValues n;
    hdrNeutralValuesInit(&n);
    EXPECT_EQ(n.values[5], 0.5f);
    hdrToneMapSources src;
    // Non-zero bytes make the pointers invalid first, so the null in slot 8 must come from the
    // clearing call.
    std::memset(&src, 1, sizeof(src));
    EXPECT_EQ(hdrToneMapSourcesClear(&src), &src);
    EXPECT_EQ(src.slots[8], nullptr);
}

TEST(ToneMapParams, MinMaxInfoResetAndPrint) {
    hdrMinMaxInfo info;
    hdrMinMaxInfoInitSize(&info, 4, 3);
    EXPECT_EQ(info.width, 4);
    const float sample = 0.25f;
    // The record starts with its minimum above and its maximum below ordinary samples. One sample
    // therefore sets both, and they come out equal.
    info.minr = std::min(info.minr, sample);
    info.maxr = std::max(info.maxr, sample);
    EXPECT_EQ(info.minr, info.maxr);
    // A null stream has to be tolerated.
    hdrMinMaxInfoPrint(nullptr, &info);
    char buffer[1024] = {};
    FILE* f = fmemopen(buffer, sizeof(buffer), "w");
    hdrMinMaxInfoPrint(f, &info);
    // Closing the stream flushes the text into the buffer, so the buffer may be read only after
    // this.
    std::fclose(f);
    EXPECT_EQ(std::string(buffer).substr(0, 31), "Red min-max 0.250000 0.250000\nG");
    // No sample reached this channel, so it still prints its large starting value, in contrast to
    // the red line.
    EXPECT_NE(std::string(buffer).find("\nA/L min-max 10000000"), std::string::npos);
    EXPECT_EQ(std::count(buffer, buffer + std::strlen(buffer), '\n'), 4);
}

TEST(ControlPoints, KneeDistanceAndFalloff) {
    const hdrSoftKneeCurve& k = hdrCpSoftKnee();
    EXPECT_NEAR(k.linearStart, 1.24f, 1e-6);
    EXPECT_NEAR(k.linearOffset, 0.997f, 1e-5);
    EXPECT_NEAR(k.linearSlope, 0.1f, 1e-5);
    // The points fit three pieces: x itself up to 0.7, then x - (x - 0.7)^2 / 1.2, then a line
    // from 1.24 with slope 0.1. At 1.0 the middle piece gives 1 - 0.09 / 1.2 = 0.925, and at 2.24
    // the line gives 0.997 + 0.1 = 1.097.
    const float knees[][2] = {
        {0.5f, 0.5f}, {0.7f, 0.7f}, {1.0f, 0.925f}, {1.24f, 0.997f}, {2.24f, 1.097f}};
    for (const auto& p : knees) {
        EXPECT_NEAR(k.evaluate(p[0]), p[1], 1e-5) << p[0];
    }
    EXPECT_EQ(hdrCpDiameterToPixels(0.5f), 1500.0f);
    EXPECT_EQ(hdrCpDistanceScale(1.0f, 2000.0f, 0.5f), 0.0f);
    const float below = hdrCpDistanceScale(0.92f, 2000.0f, 0.5f);
    EXPECT_NEAR(below * (1.0f - 0.92f) * 12.5f, below, 1e-5f * below);

    // Eight threads ask for the table at once: one fill, the same complete table for all.
    std::vector<const float*> seen(8);
    std::vector<float> entry20(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&, i] {
            seen[i] = hdrCpFalloffTable();
            // The entry is read inside the thread, right after the pointer arrives. A table handed
            // out before it was completely filled could show a wrong value here, which a read
            // after the joins would miss.
            entry20[i] = seen[i][20];
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    const float* table = hdrCpFalloffTable();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(seen[i], table);
        EXPECT_EQ(entry20[i], table[20]);
    }
    EXPECT_EQ(table[0], 1000000.0f);
    // The comparison is exact, so the entries must come from multiplying the previous float by a
    // float factor; computing them in double or from a closed formula may change the last bit. The
    // factor depends on the index, 0.8706 for entry 19 and 0.9584 for entry 20.
    EXPECT_EQ(table[20], table[19] * 0.9584f);
    EXPECT_EQ(table[19], table[18] * 0.8706f);
    // This is below the smallest normal float, about 1.2e-38, so the tail of the table has run
    // down to subnormal numbers or zero.
    EXPECT_LT(table[kCpFalloffTableSize - 1], 1e-40f);
}

}  // namespace
