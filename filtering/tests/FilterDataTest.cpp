/*
 * Pins down how a filter's store of sources, parameters and handles answers to good and bad calls.
 * Setters return true when a value changed and false when it was equal or refused, so the tests
 * tell these two apart by reading the values back or by passing different ones. Failed assertions
 * appear as log lines and do not stop the run, so a LogCapture is placed ahead of the calls whose
 * lines are to be counted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtering/FilterData.h"

using lumo::filtering::CustomParameterValue;
using lumo::filtering::FilterData;
typedef FilterData::String String;

namespace {

String S(const char* text) {
    return String(text, lumo::text::MrmCopy);
}

// equals() casts without a check and so must be given another CurveValue. FilterData refuses a
// value of a different type, which the tests try with OtherValue.
struct CurveValue : CustomParameterValue {
    explicit CurveValue(int p) : points(p) {}
    CustomParameterValue* clone() const override { return new CurveValue(points); }
    bool equals(const CustomParameterValue& other) const override {
        return static_cast<const CurveValue&>(other).points == points;
    }
    int points;
};

// Has no state, so any two are equal; its use is to be of a type other than CurveValue.
struct OtherValue : CustomParameterValue {
    CustomParameterValue* clone() const override { return new OtherValue(); }
    bool equals(const CustomParameterValue&) const override { return true; }
};

// Compares only the start of a line, so a shorter `start` counts more: "Parameter not found" also
// covers "Parameter not found: missing".
int countLines(const LogCapture& log, lumo::debug::LogLevel level, const std::string& start) {
    int n = 0;
    for (const LogCapture::Line& line : log.lines) {
        if (line.level == level && line.text.compare(0, start.size(), start) == 0) {
            ++n;
        }
    }
    return n;
}

int assertions(const LogCapture& log) {
    return countLines(log, lumo::debug::CRITICAL, "assertion failed");
}

// Serve as defaults and limits alike. A parameter with fewer than four components uses only the
// leading entries.
const float kZero[4] = {0, 0, 0, 0};
const float kOne[4] = {1, 1, 1, 1};

// A three-component parameter in [0, 1] and a two-component handle parameter in [0, 1].
struct FilterDataFixture : ::testing::Test {
    // The argument 2 is the limit on handles that exist at the same time.
    FilterDataFixture() : data(2) {
        // The three arrays are default, minimum and maximum, so the colour starts at zero. Tests
        // of refused values rely on that.
        colour = data.addParameter(S("colour"), 3, kZero, kZero, kOne);
        const float pos[2] = {0.25f, 0.75f};
        position = data.addHandleParameter(S("position"), 2, pos, kZero, kOne);
    }
    FilterData data;
    int32_t colour;
    int32_t position;
};

}  // namespace

TEST(FilterDataSources, IndicesNamesAndMissingOnes) {
    FilterData data;
    EXPECT_EQ(0u, data.addSource(S("image")));
    EXPECT_EQ(1u, data.addSource(S("mask")));
    EXPECT_EQ(2u, data.addSource(S("image")));
    EXPECT_EQ(3u, data.sourceCount());
    // A repeated source name gets a slot of its own, but looking it up finds the first one, 0 and
    // not 2.
    EXPECT_EQ(0, data.sourceIndex(S("image")));
    EXPECT_EQ(1, data.sourceIndex(S("mask")));
    EXPECT_EQ(-1, data.sourceIndex(S("none")));
    EXPECT_TRUE(data.sourceName(1) == "mask");
    EXPECT_TRUE(data.sourceName(3).empty());
}

TEST_F(FilterDataFixture, ParameterRecordsAndLookups) {
    LogCapture log;
    const FilterData::ParameterInfo* info = data.parameterInfo(colour);
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(3u, info->components);
    // kOne holds a 1 in this place too, so the zero shows that only three components were taken
    // over.
    EXPECT_EQ(0.0f, info->maxValue[3]) << "components past the count are zero";
    EXPECT_EQ(colour, data.parameterIndex(S("colour")));
    EXPECT_EQ(-1, data.parameterIndex(S("missing")));
    EXPECT_EQ(1, countLines(log, lumo::debug::ERROR, "Parameter not found: missing"));
    // Passing false keeps a failed lookup quiet, so the number of error lines below stays at 1.
    EXPECT_EQ(-1, data.parameterIndex(S("missing"), false));
    EXPECT_EQ(1, countLines(log, lumo::debug::ERROR, "Parameter not found"));
    // An index out of range just gives null here, while the name and value lookups that follow add
    // two assertions between them.
    EXPECT_EQ(nullptr, data.parameterInfo(7));
    EXPECT_EQ(0, assertions(log));
    EXPECT_TRUE(data.parameterName(-1).empty());
    EXPECT_EQ(nullptr, data.parameterValues(S("missing")));
    EXPECT_EQ(2, assertions(log));
}

TEST_F(FilterDataFixture, DuplicateNameRefersToTheNewRecord) {
    LogCapture log;
    const int32_t again = data.addParameter(S("colour"), 1, kOne, kZero, kOne);
    EXPECT_EQ(1, countLines(log, lumo::debug::ERROR,
                            "Adding an already existing parameter on top: colour"));
    // The newest record wins, unlike source names, where the first one is found.
    EXPECT_EQ(again, data.parameterIndex(S("colour")));
    // Two and not three, because handle parameters such as "position" are counted separately.
    EXPECT_EQ(2, data.parameterCount());
    // The older record is hidden from lookup by name but still there under its index, with its
    // three components.
    EXPECT_EQ(3u, data.parameterInfo(colour)->components);
}

TEST_F(FilterDataFixture, SetValuesReportsChangesOnly) {
    LogCapture log;
    const float v[3] = {0.5f, 0.25f, 1.0f};
    EXPECT_TRUE(data.setParameterValues(colour, 3, v));
    EXPECT_FALSE(data.setParameterValues(colour, 3, v));
    EXPECT_FALSE(data.setParameterValues(colour, 0, v));
    // The count must equal the parameter's three components. Zeros would differ from the stored
    // values, so false means refused here, not unchanged.
    EXPECT_FALSE(data.setParameterValues(colour, 2, kZero));
    EXPECT_FALSE(data.setParameterValues(9, 3, kZero));
    EXPECT_EQ(0.5f, data.parameterValues(colour)[0]);
    EXPECT_EQ(0.25f, data.parameterValues(colour)[1]);
    EXPECT_EQ(0, countLines(log, lumo::debug::ERROR, ""));
}

// The limits do not clamp. A 2 against a maximum of 1 is stored as it is and reported as a change,
// and leaves a debug line and an assertion behind.
TEST_F(FilterDataFixture, OutOfRangeValueIsStoredUnchangedAndLogged) {
    LogCapture log;
    const float v[3] = {0.5f, 2.0f, 0.0f};
    EXPECT_TRUE(data.setParameterValues(colour, 3, v));
    EXPECT_EQ(2.0f, data.parameterValues(colour)[1]);
    EXPECT_EQ(1, countLines(log, lumo::debug::DEBUG,
                            "Parameter set out of range: colour, value #1: 2, range [0, 1]"));
    EXPECT_EQ(1, assertions(log));
}

// A refused value must leave every component as it was: the filter would otherwise change
// without anyone being told.
TEST_F(FilterDataFixture, NonFiniteValuesRefuseTheWholeCall) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The bad value sits in the first, middle and last place. With {0.5, nan, 0.7}, checking and
    // storing one component at a time would already have written the 0.5.
    const std::vector<std::vector<float>> cases = {
        {0.5f, nan, 0.7f}, {nan, 0.5f, 0.5f}, {0.5f, 0.5f, inf}, {-inf, 0.5f, 0.5f}};
    for (const std::vector<float>& v : cases) {
        // A new capture for each case, so exactly one error line is expected per call, however
        // many cases there are.
        LogCapture log;
        EXPECT_FALSE(data.setParameterValues(colour, 3, v.data()));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(0.0f, data.parameterValues(colour)[i]) << "component " << i;
        }
        EXPECT_EQ(1, countLines(log, lumo::debug::ERROR,
                                "Setting not finite (NaN or Inf) value for Parameter id = 0"));
    }
}

TEST_F(FilterDataFixture, InfinityOutsideFiniteLimitsAlsoGivesTheRangeLine) {
    LogCapture log;
    // Infinity exceeds the maximum of 1, so the range line is written although the value is
    // refused. NaN compares false with both limits and so gives no range line.
    const float v[3] = {0, std::numeric_limits<float>::infinity(), 0};
    EXPECT_FALSE(data.setParameterValues(colour, 3, v));
    EXPECT_EQ(1, countLines(log, lumo::debug::DEBUG, "Parameter set out of range: colour"));
    const float n[3] = {0, std::nanf(""), 0};
    LogCapture nanLog;
    EXPECT_FALSE(data.setParameterValues(colour, 3, n));
    EXPECT_EQ(0, countLines(nanLog, lumo::debug::DEBUG, "Parameter set out of range"));
}

TEST(FilterDataCustom, ReplaceCompareAndRefuse) {
    LogCapture log;
    FilterData data;
    const int32_t curve = data.addCustomParameter(S("curve"), CurveValue(3));
    const int32_t plain = data.addParameter(S("plain"), 1, kZero, kZero, kOne);
    // Custom parameters have no float components; their value is reached through
    // customParameterValue() instead.
    EXPECT_EQ(0u, data.parameterInfo(curve)->components);
    EXPECT_FALSE(data.setCustomParameterValue(curve, CurveValue(3)));
    EXPECT_TRUE(data.setCustomParameterValue(curve, CurveValue(5)));
    EXPECT_EQ(5, static_cast<const CurveValue*>(data.customParameterValue(curve))->points);
    EXPECT_EQ(0, assertions(log));
    // Three kinds of mismatch follow, each refused with an assertion: another value type, a custom
    // value for a float parameter, and floats for a custom parameter.
    EXPECT_FALSE(data.setCustomParameterValue(curve, OtherValue()));
    EXPECT_FALSE(data.setCustomParameterValue(plain, CurveValue(1)));
    // A count of 0 equals the component count of "curve", yet the call is refused because the
    // parameter is a custom one.
    EXPECT_FALSE(data.setParameterValues(curve, 0, kZero));
    EXPECT_EQ(3, assertions(log));
    EXPECT_EQ(nullptr, data.customParameterValue(plain));
}

TEST(FilterDataHandles, DefaultObjectAllowsNone) {
    LogCapture log;
    // Made without an argument, it has a handle limit of 0, so even the first addHandle() gives
    // -1.
    FilterData data;
    EXPECT_EQ(-1, data.addHandle());
    EXPECT_EQ(0u, data.handleCount());
}

TEST_F(FilterDataFixture, IdsGrowAndAreNeverReused) {
    EXPECT_EQ(1, data.addHandle());
    EXPECT_EQ(2, data.addHandle());
    {
        LogCapture log;
        // Both places are taken. The failed call uses up no id, as the next successful one returns
        // 3.
        EXPECT_EQ(-1, data.addHandle());
        EXPECT_EQ(1, assertions(log));
    }
    data.removeHandle(1);
    // Removing handle 1 frees a place but not its number, so an id kept from before can never mean
    // a newer handle.
    EXPECT_EQ(3, data.addHandle());
    std::vector<int64_t> ids(data.handlesBegin(), data.handlesEnd());
    EXPECT_EQ((std::vector<int64_t>{2, 3}), ids);
    LogCapture log;
    // Removing it again is an assertion and leaves the two remaining handles alone.
    data.removeHandle(1);
    EXPECT_EQ(1, assertions(log));
    EXPECT_EQ(2u, data.handleCount());
}

TEST_F(FilterDataFixture, HandleValuesStartAtTheDefaultsAndAreValidated) {
    const int64_t id = data.addHandle();
    // Each handle starts with its own values copied from the default {0.25, 0.75}.
    EXPECT_EQ(0.75f, data.handleParameterValues(id, position)[1]);
    const float v[2] = {0.5f, 0.5f};
    EXPECT_TRUE(data.setHandleParameterValues(id, position, 2, v));
    EXPECT_FALSE(data.setHandleParameterValues(id, position, 2, v));
    LogCapture log;
    // The first component is valid and differs from the stored 0.5, so a partial write would show
    // up when it is read back.
    const float bad[2] = {0.1f, std::nanf("")};
    EXPECT_FALSE(data.setHandleParameterValues(id, position, 2, bad));
    EXPECT_EQ(0.5f, data.handleParameterValues(id, position)[0]);
    EXPECT_EQ(0.5f, data.handleParameterValues(id, position)[1]);
    EXPECT_EQ(1, countLines(log, lumo::debug::ERROR, "Setting not finite"));
    EXPECT_FALSE(data.setHandleParameterValues(99, position, 2, v));
}

// A handle gets its parameter values when it is created. "radius" comes after the first handle,
// which therefore has no value for it: reading gives null and setting is refused, while the second
// handle has the default.
TEST_F(FilterDataFixture, HandleParameterAddedLateIsMissingOnOlderHandles) {
    const int64_t old = data.addHandle();
    const float half[1] = {0.5f};
    const int32_t radius = data.addHandleParameter(S("radius"), 1, half, kZero, kOne);
    const int64_t young = data.addHandle();
    LogCapture log;
    EXPECT_EQ(nullptr, data.handleParameterValues(old, radius));
    EXPECT_FALSE(data.setHandleParameterValues(old, radius, 1, half));
    EXPECT_EQ(0.5f, data.handleParameterValues(young, radius)[0]);
}

TEST_F(FilterDataFixture, HandleDataAndWords) {
    const int64_t id = data.addHandle();
    int marker = 0;
    // Points at a local variable: FilterData keeps the pointer but does not own it and must not
    // free it.
    data.setHandleData(id, &marker);
    EXPECT_EQ(&marker, data.handleData(id));
    data.setHandleParameterData(id, S("position"), 42);
    EXPECT_EQ(42u, data.handleParameterData(id, S("position")));
    LogCapture log;
    // An unknown name or handle gives 0 or null, the same as data that is zero, so the assertion
    // is what marks the mistake. The three calls add three.
    EXPECT_EQ(0u, data.handleParameterData(id, S("missing")));
    EXPECT_EQ(0u, data.handleParameterData(77, S("position")));
    EXPECT_EQ(nullptr, data.handleData(77));
    EXPECT_EQ(3, assertions(log));
}

TEST(FilterDataCopy, DeepCopyKeepsIdsAndClonesCustomValues) {
    FilterData data(4);
    const int32_t curve = data.addCustomParameter(S("curve"), CurveValue(2));
    const float pos[1] = {0.5f};
    data.addHandleParameter(S("x"), 1, pos, kZero, kOne);
    data.addHandle();
    const int64_t second = data.addHandle();
    // Done before copying, so the number of handles (1) and the last id given out (2) differ, and
    // the copy cannot work out the next id from the count.
    data.removeHandle(1);
    int marker = 0;
    data.setHandleData(second, &marker);

    FilterData copy(data);
    EXPECT_TRUE(data.setCustomParameterValue(curve, CurveValue(9)));
    // The original has moved on to 9 points; the copy keeps 2 because it holds its own clone.
    EXPECT_EQ(2, static_cast<const CurveValue*>(copy.customParameterValue(curve))->points);
    EXPECT_NE(data.customParameterValue(curve), copy.customParameterValue(curve));
    // Handle data is the exception to the deep copy: both objects hold the same pointer.
    EXPECT_EQ(&marker, copy.handleData(second));
    EXPECT_EQ(1u, copy.handleCount());
    EXPECT_EQ(3, copy.addHandle()) << "the copy continues the id sequence";
}
