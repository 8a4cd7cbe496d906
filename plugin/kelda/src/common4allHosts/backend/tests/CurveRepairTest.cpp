/*
 * Checks the helpers that turn sparse or noisy response curves into usable ones, and the sorts for
 * the exposure list. The curve functions work in place on arrays, so the tests build a vector,
 * pass its data and length, and hand the result to expectCurve.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "plugin/kelda/src/common4allHosts/backend/CurveRepair.h"

using namespace lumo::kelda;

namespace {

template <typename T>
void expectCurve(const std::vector<T>& got, const std::vector<double>& want) {
    // Stops before the loop on a size difference, since the loop indexes both vectors by the same
    // i. It leaves only this helper; the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(double(got[i]), want[i], 1e-6) << i;
    }
}

TEST(CurveRepair, FillMarkedGaps) {
    const float m = -1000.0f;
    // Leading gaps copy the first sample, inner gaps are interpolated (1 to 4 gives 2 and 3) and
    // trailing gaps repeat the last sample.
    std::vector<float> v = {m, m, 1, m, m, 4, m};
    fillMarkedGaps(v.data(), 7, m);
    expectCurve(v, {1, 1, 1, 2, 3, 4, 4});

    // With no sample to work from, the curve stays as it is.
    std::vector<float> all(5, m);
    fillMarkedGaps(all.data(), 5, m);
    expectCurve(all, {m, m, m, m, m});

    // A NaN marker equals nothing, itself included, so no entry counts as a gap.
    std::vector<double> n = {1, NAN, 3};
    fillMarkedGaps(n.data(), 3, double(NAN));
    EXPECT_TRUE(std::isnan(n[1]));

    // 256 samples spread to 65,536: straight segments, the tail holds the last sample.
    std::vector<float> wide(65536, curveGapMarker<float>());
    for (int k = 0; k < 256; ++k) {
        wide[256 * k] = float(k * k);
    }
    fillMarkedGaps(wide.data(), 65536, curveGapMarker<float>());
    // A quarter of the way from 100 to 121, that is 105.25.
    EXPECT_FLOAT_EQ(wide[256 * 10 + 64], 100.0f + 21.0f * 0.25f);
    EXPECT_EQ(wide[65535], 255.0f * 255.0f);
}

TEST(CurveRepair, MakeMonotone) {
    // In the second case the drop from 5 to 3 is bridged by a line from 2 to 6, the next sample
    // above 5, in steps of 4/3. In the third nothing later reaches 5, so 2 is held to the end. In
    // the last two there is no earlier sample to start from, and the curve becomes flat.
    const struct {
        std::vector<double> in, out;
    } cases[] = {
        {{1, 2, 2, 3}, {1, 2, 2, 3}},
        {{1, 2, 5, 3, 6}, {1, 2, 3.3333333, 4.6666667, 6}},
        {{1, 2, 5, 3, 4}, {1, 2, 2, 2, 2}},
        {{5, 1, 2, 6}, {6, 6, 6, 6}},
        {{3, 1}, {3, 3}},
    };
    for (const auto& c : cases) {
        std::vector<double> d = c.in;
        makeMonotone(d.data(), int32_t(d.size()));
        expectCurve(d, c.out);
        std::vector<float> f(c.in.begin(), c.in.end());
        makeMonotone(f.data(), int32_t(f.size()));
        expectCurve(f, c.out);
    }
}

TEST(CurveRepair, InvertCurveAndTentWeight) {
    std::vector<double> v = {0, 1, 2, 3};
    invertCurve(v.data(), 4);
    // Entry 1 asks where the curve reaches 1/4 of its top value 3: at position 0.75, rescaled as
    // 0.75 / 4 x 3 = 0.5625. The last entry keeps its value.
    expectCurve(v, {0, 0.5625, 1.125, 3});

    // The inverse of a square law is close to a square root (away from the last sample).
    std::vector<float> sq(256);
    for (int i = 0; i < 256; ++i) {
        sq[i] = float(i * i) / (255.0f * 255.0f);
    }
    invertCurve(sq.data(), 256);
    for (int i = 8; i < 250; i += 17) {
        EXPECT_NEAR(sq[i], std::sqrt(i / 256.0), 0.01) << i;
    }

    const struct {
        float x, y;
    } tents[] = {{0.05f, 0.25f}, {0.1f, 0.5f},   {0.15f, 0.75f}, {0.5f, 1.0f},
                 {0.85f, 0.75f}, {0.95f, 0.25f}, {1.0f, 0.0f},   {0.0f, 0.0f}};
    for (const auto& t : tents) {
        EXPECT_NEAR(tentWeight(t.x, 0.1f, 0.5f, 0.2f, 0.8f, 1.0f, 0.9f, 0.5f), t.y, 1e-6) << t.x;
    }
    // A knee placed at 0 or 1 leaves an outer segment of zero width; the knee's own weight must be
    // returned there.
    EXPECT_EQ(tentWeight(0.0f, 0.0f, 0.3f, 0.2f, 0.8f, 1.0f, 1.0f, 0.5f), 0.3f);
    EXPECT_EQ(tentWeight(1.0f, 0.0f, 0.3f, 0.2f, 0.8f, 1.0f, 1.0f, 0.5f), 0.5f);
}

TEST(CurveRepair, SortsAreStableAndRefuseBadCounts) {
    auto list = std::make_unique<hdrExposureList>();
    *list = hdrExposureList{};
    list->referenceIndex = -1;
    const double evs[] = {1, -1, 0, -1};
    const int64_t tags[] = {30, 20, 10, 5};
    for (int i = 0; i < 4; ++i) {
        hdrExposureInfo e{};
        e.exposureValue = evs[i];
        e.tag = tags[i];
        // Stores the append position, so the order after each sort can be read back. Entries 1 and
        // 3 share the value -1 and must keep their relative order.
        e.spare = i;
        ASSERT_EQ(hdrExposureListAppend(list.get(), e), 0);
    }
    ASSERT_EQ(sortExposuresByEv(list.get()), 0);
    EXPECT_EQ(list->referenceIndex, 0);
    EXPECT_EQ(list->count, 4);
    const int64_t evOrder[] = {1, 3, 2, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list->entries[i].spare, evOrder[i]) << i;
    }
    ASSERT_EQ(sortExposuresByKey(list.get()), 0);
    const int64_t keyOrder[] = {3, 2, 1, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list->entries[i].spare, keyOrder[i]) << i;
    }
    // Counts outside 0 to kMaxExposures must be refused with 513, as sorting by them would reach
    // past the entries.
    list->count = -1;
    EXPECT_EQ(sortExposuresByEv(list.get()), 513);
    list->count = kMaxExposures + 1;
    EXPECT_EQ(sortExposuresByKey(list.get()), 513);
}

}  // namespace
