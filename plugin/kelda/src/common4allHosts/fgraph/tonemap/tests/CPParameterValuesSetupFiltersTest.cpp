/*
 * Checks the tables that hold the slider values of control points, one row per active point, for
 * three parameter filters. addValues adds a handle with known sliders, table() runs a filter
 * without sources, and the tests read slider j of row k at (j, k). Rows follow handle order with
 * inactive points skipped, and the rest of the 64 rows hold the defaults. The last test sets such
 * a table beside that of CPCommonValuesSetupFilter, as row k of both has to describe the same
 * point.
 */
#include <gtest/gtest.h>

#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/CPCommonValuesSetupFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/CPParameterValuesSetupFilters.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapFixtures.h"

namespace {

using lumo::filtering::SharedFilter;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::imaging::PfR32F;
using String = lumo::filtering::FilterData::String;
using namespace lumo::kelda;
using namespace lumo::kelda::tonemap::testing;

Flat<PfR32F> table(const SharedFilter& filter) {
    return toFlat<PfR32F>(resultOf(filter, {}));
}

// Slider j is stored as base + 0.1 * j, so a base of 0.4 gives 0.4, 0.5, 0.6 and so on, and a
// value read back from a known column tells which point it came from.
int64_t addValues(const SharedFilter& filter, const std::vector<const char*>& names, float base,
                  float activated) {
    auto f = filter->writeLock();
    const int64_t id = f->addHandle();
    for (size_t j = 0; j < names.size(); ++j) {
        f->setHandleParameter(id, String(names[j]), base + 0.1f * float(j));
    }
    f->setHandleParameter(id, String("activated"), activated);
    return id;
}

TEST(CPParameterValuesSetup, ActivePointsInOrderThenTheDefaults) {
    // defaults[j] belongs to names[j], and the number of names is also the expected table width.
    struct Group {
        SharedFilter filter;
        std::vector<const char*> names;
        std::vector<float> defaults;
    };
    const Group groups[] = {
        {CPBrightnessChangesParameterValuesSetupFilter::create(),
         {"contrast", "structure", "temperature", "tint"},
         {0.5f, 0.5f, 0.5f, 0.5f}},
        {CPHighPrecisionParameterValuesSetupFilter::create(),
         {"ec", "detailStrength", "dramaStrength"},
         {0.5f, 0.5f, 0.5f}},
        {CPDisplayParameterValuesSetupFilter::create(),
         {"saturation", "blacks", "whites", "inking"},
         {0.5f, 0.5f, 0.5f, 0.0f}},
    };
    for (const Group& g : groups) {
        const int n = int(g.names.size());
        // A failed ASSERT_EQ in here returns from the lambda alone; the test itself goes on.
        const auto expectDefaultsFrom = [&](const Flat<PfR32F>& t, int first) {
            for (int y = first; y < 64; ++y) {
                for (int j = 0; j < n; ++j) {
                    ASSERT_EQ(t.at(j, y, 0), g.defaults[size_t(j)]) << y << " " << j;
                }
            }
        };
        Flat<PfR32F> t = table(g.filter);
        ASSERT_EQ(t.width, n);
        ASSERT_EQ(t.height, 64);
        expectDefaultsFrom(t, 0);

        // Handles 1 to 4, the second switched off and the third at 0.999 (not active).
        addValues(g.filter, g.names, 0.1f, 1.0f);
        addValues(g.filter, g.names, 0.2f, 0.0f);
        addValues(g.filter, g.names, 0.3f, 0.999f);
        addValues(g.filter, g.names, 0.4f, 1.0f);
        t = table(g.filter);
        // Skipped handles leave no gap: handle 1 is row 0 and handle 4 is row 1, so slider 2 reads
        // 0.3 in the first and 0.6 in the second.
        for (int j = 0; j < n; ++j) {
            EXPECT_FLOAT_EQ(t.at(j, 0, 0), 0.1f + 0.1f * float(j));
            EXPECT_FLOAT_EQ(t.at(j, 1, 0), 0.4f + 0.1f * float(j));
        }
        expectDefaultsFrom(t, 2);

        // Two handles are still active here, so rows 0 and 1 falling back to the defaults shows
        // that the switch overrides the activation.
        setValue(g.filter, "disableAllControlPoints", 1.0f);
        expectDefaultsFrom(table(g.filter), 0);
    }
}

}  // namespace

namespace {

TEST(CPParameterValuesSetup, StoredActivationsOutsideTheRangeKeepTheTablesInStep) {
    // "activated" is stored even outside its range: 1.5 counts as on in every table, so row 0
    // of the values and of the common values describe the same point.
    Flat<lumo::imaging::PfRGB32F> image(100, 80);
    const auto common = CPCommonValuesSetupFilter::create(lumo::filtering::kit::toImage(image, 64));
    const auto values = CPDisplayParameterValuesSetupFilter::create();
    // The 1.5 point goes in first on purpose: a table that dropped it would move the second point
    // up to row 0 and show 75 instead of 25, or 0.6 instead of 0.1. The positions are 0.25 and
    // 0.75 of the 100-pixel width.
    for (const float activated : {1.5f, 1.0f}) {
        addPoint(common, activated == 1.5f ? 0.25f : 0.75f, 0.5f, 0.2f, activated);
        addValues(values, {"saturation", "blacks", "whites", "inking"},
                  activated == 1.5f ? 0.1f : 0.6f, activated);
    }
    const Flat<PfR32F> c =
        toFlat<PfR32F>(resultOf(common, {lumo::filtering::kit::toImage(image, 64)}));
    const Flat<PfR32F> v = table(values);
    EXPECT_EQ(c.at(0, 0, 0), 25.0f);
    EXPECT_FLOAT_EQ(v.at(0, 0, 0), 0.1f);
    EXPECT_EQ(c.at(0, 1, 0), 75.0f);
    EXPECT_FLOAT_EQ(v.at(0, 1, 0), 0.6f);
}

}  // namespace
