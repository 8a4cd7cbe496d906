/*
 * Exercises an integer lookup table that starts as the identity over indices -2048 to 4094. The
 * first test builds a fresh table per case, applies the case's operations in order and compares
 * chosen entries with worked values. The others check smoothing against an unsmoothed copy and the
 * behaviour at and beyond the ends. Entries are changed in place, so later operations see the
 * results of earlier ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {
namespace {

struct LutCase {
    std::string name;
    std::function<void(IntLut&)> build;
    std::vector<std::pair<int32_t, int32_t>> entries;  // (index, entry)
};

TEST(IntLutTest, OperationsGiveTheirWorkedEntries) {
    // The arc fits 200 * (1 - d * d) with d = (index - 1024) / 1024: index 512 gains 150 and -2048
    // loses 1600. Scaling by 50 fits (v * 50 + 50) / 100, so 3 gives 2 and -3 gives -1.
    const std::vector<LutCase> cases = {
        {"identity", [](IntLut&) {}, {{-2048, -2048}, {0, 0}, {4094, 4094}}},
        {"add then clamp",
         [](IntLut& t) {
             t.add(3000);
             t.clamp();
         },
         {{-2048, 952}, {-954, 2046}, {-953, 2047}, {4094, 2047}}},
        {"subtract", [](IntLut& t) { t.subtract(7); }, {{0, -7}, {2047, 2040}}},
        {"scale rounds half up, truncates below zero",
         [](IntLut& t) { t.scale(50); },
         {{3, 2}, {2, 1}, {-3, -1}, {2047, 1024}}},
        {"ramp through the pivot",
         [](IntLut& t) { t.setRamp(1024, 100); },
         {{2000, 2000}, {1023, 1024}, {1000, 1001}, {-5, 0}, {3000, 2048}}},
        {"ramp of half slope", [](IntLut& t) { t.setRamp(0, 50); }, {{2000, 1000}, {1, 1}}},
        {"contrast on the entries",
         [](IntLut& t) {
             // Contrast acts on the entry, not the index: index 0 holds 100 and becomes 50. Index
             // -3000 reads the first entry, -1948, which ends at 0.
             t.add(100);
             t.applyContrast(0, 50);
         },
         {{0, 50}, {1900, 1000}, {-3000, 0}}},
        {"gamma 1", [](IntLut& t) { t.applyGamma(100); }, {{2048, 2048}, {0, 49}}},
        {"gamma below 0.51 lifts white past 2047",
         [](IntLut& t) { t.applyGamma(50); },
         {{2047, 2048}}},
        // Entries of -50 and below would take the power of a negative base.
        {"gamma of a negative base counts it as 0",
         [](IntLut& t) { t.applyGamma(150); },
         {{-50, 0}, {-2048, 0}, {-1000, 0}}},
        {"gamma 0 maps every entry to 2048",
         [](IntLut& t) { t.applyGamma(0); },
         {{-2048, 2048}, {0, 2048}}},
        {"arc",
         [](IntLut& t) { t.addArc(200); },
         {{1024, 1224}, {0, 0}, {2048, 2048}, {512, 662}, {-2048, -3648}}},
        {"split arc lowers below and raises above the split",
         [](IntLut& t) { t.addSplitArc(100, 1024); },
         {{0, 0}, {512, 412}, {1024, 1024}, {1536, 1636}, {2047, 2047}, {2048, 2048}}},
        {"smooth holds a constant",
         [](IntLut& t) {
             t.setRamp(0, 0);
             t.add(7);
             t.smooth(40);
         },
         {{-2048, 7}, {1000, 7}, {4094, 7}}},
        {"smooth of a constant -1 gives 0",
         [](IntLut& t) {
             // Nine taps of -1 sum to -9; adding 4 for rounding and dividing by 9 truncates -5 / 9
             // to 0.
             t.setRamp(0, 0);
             t.subtract(1);
             t.smooth(3);
         },
         {{-2048, 0}, {0, 0}}},
    };
    for (const LutCase& c : cases) {
        SCOPED_TRACE(c.name);
        IntLut table;
        c.build(table);
        for (const auto& [index, entry] : c.entries) {
            EXPECT_EQ(table(index), entry) << "index " << index;
        }
    }
}

TEST(IntLutTest, SmoothingDirectionsAndTheNineTapMean) {
    IntLut up;
    IntLut down;
    IntLut mean;
    IntLut steps;
    // The four tables get the same curve; steps stays unsmoothed as the reference.
    for (IntLut* t : {&up, &down, &mean, &steps}) {
        t->applyGamma(220);
        t->addArc(-300);
    }
    up.smoothUp(64);
    down.smoothDown(64);
    mean.smooth(64);
    for (int32_t v = steps.first(); v < steps.end(); ++v) {
        EXPECT_GE(up(v), steps(v)) << v;
        EXPECT_LE(down(v), steps(v)) << v;
    }
    // The mean by its definition: taps at 0, +-r/2 and +-r about each index, ends held.
    auto e = [&](int32_t v) { return steps(std::min(std::max(v, -2048), 4094)); };
    auto s = [&](int32_t v) { return e(v) + e(v - 64) + e(v + 64); };
    for (int32_t v : {-2048, -2000, 0, 1024, 2047, 4060, 4094}) {
        // Half the radius is taken with truncation toward zero: v = 0 gives -31 and 32, v = 1024
        // gives 992 and 1056.
        const int32_t lo = std::max((2 * v + 1 - 64) / 2, -2048);
        const int32_t hi = std::min((2 * v + 1 + 64) / 2, 4094);
        EXPECT_EQ(mean(v), (s(lo) + s(v) + s(hi) + 4) / 9) << v;
    }
}

TEST(IntLutTest, ReadsOutsideTheTableTakeTheNearestEnd) {
    IntLut table;
    EXPECT_EQ(table(-100000), -2048);
    EXPECT_EQ(table(5000), 4094);
    // Offsets on zero() count from index 0, not from the first entry of the table.
    EXPECT_EQ(table.zero()[17], 17);
    EXPECT_EQ(table.first(), -2048);
    EXPECT_EQ(table.end(), 4095);
    EXPECT_EQ(table.offset(), 2048);
    table.add(5);
    table.reset();
    EXPECT_EQ(table(300), 300);
    // A radius far beyond the table is held at its ends rather than reading past them.
    table.smooth(1 << 30);
    // A negative radius must be accepted as well; the last check sets a lower bound, not an exact
    // value.
    table.smooth(-5);
    EXPECT_GE(table(0), -2048);
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
