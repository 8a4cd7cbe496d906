/*
 * Checks the step that turns filter parameters into tables of 256 entries, one for each channel.
 * The helpers declare a channel's parameters, write a curve into them and compare a resulting
 * table with the same curve sampled directly. A compute call takes a snapshot of the parameters
 * and the previous record, or null for none. It returns the previous pointer itself when no
 * parameter changed and a new record otherwise, so a test puts only new records into a unique_ptr.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/libs/stdlib/tests/util/Reports.h"
#include "common/libs/stdlib/text/convert.h"
#include "filtering/FilterData.h"
#include "filtering/LevelsAndCurvesPreprocess.h"

namespace lumo {
namespace filtering {
namespace {

using lumo::text::FastString;
using Point = LevelsAndCurvesData::Point;
using Preprocess = LevelsAndCurvesPreprocess;

// Builds names such as Rpoint7 from prefix, key and index. A negative index adds no number, and an
// empty prefix gives the plain names of the single channel filter.
FastString<char> name(const char* prefix, const char* key, int index = -1) {
    FastString<char> n = FastString<char>(prefix, lumo::text::MrmCopy) + key;
    return index < 0 ? n : n + lumo::text::itostr(index, 10);
}

// The parameters of one channel as the levels-and-curves filter model declares them: an
// identity curve.
void addChannel(FilterData& data, const char* prefix) {
    const float lo[2] = {-1000.0f, -1000.0f};
    const float hi[2] = {1000.0f, 1000.0f};
    // Two points are the least a channel has: the white point in point 0 and the black point in
    // point 1.
    const float two[2] = {2.0f, 0.0f};
    const float zero[2] = {0.0f, 0.0f};
    const float one[2] = {1.0f, 1.0f};
    data.addParameter(name(prefix, "numPoints"), 1, two, lo, hi);
    data.addParameter(name(prefix, "gamma"), 1, zero, lo, hi);
    // Point 0, the white point, starts at (1, 1). The loop below starts the black point and the
    // ten user nodes at (0, 0), which makes the default curve the identity.
    data.addParameter(name(prefix, "point", 0), 2, one, lo, hi);
    for (int i = 1; i < 12; ++i) {
        data.addParameter(name(prefix, "point", i), 2, zero, lo, hi);
    }
}

void setValues(FilterData& data, const FastString<char>& parameter, float x, float y = 0.0f) {
    const float values[2] = {x, y};
    const int32_t index = data.parameterIndex(parameter);
    // The declared component count decides how many of the two values are passed on, so y has no
    // effect on a scalar such as gamma.
    data.setParameterValues(index, data.parameterInfo(index)->components, values);
}

// Gives the channel the user nodes, black point, white point and gamma of `curve`.
void setCurve(FilterData& data, const char* prefix, const LevelsAndCurvesData& curve) {
    // The count includes the white and black points, so two user nodes are stored as 4.
    setValues(data, name(prefix, "numPoints"), float(curve.nodeCount() + 2));
    setValues(data, name(prefix, "gamma"), curve.gamma());
    setValues(data, name(prefix, "point", 0), curve.highNode()[0], curve.highNode()[1]);
    setValues(data, name(prefix, "point", 1), curve.lowNode()[0], curve.lowNode()[1]);
    for (uint64_t i = 0; i < curve.nodeCount(); ++i) {
        // User nodes start at point 2, after the white and black points.
        setValues(data, name(prefix, "point", int(i + 2)), curve.node(i)[0], curve.node(i)[1]);
    }
}

FilterDataPtr snapshot(const FilterData& data) {
    // A copy, so that a later setValues on the fixture's data cannot reach parameters already
    // handed to a compute call.
    return FilterDataPtr(new FilterData(data));
}

void expectTableOf(const Preprocess::PreprocessData& record, const LevelsAndCurvesData& curve) {
    float want[256];
    curve.sample(want, 256);
    for (int i = 0; i < 256; ++i) {
        // Compared exactly, not within a tolerance. Values below 1e-6 are expected as a true 0.
        EXPECT_EQ(record.table[i], want[i] < 1e-6f ? 0.0f : want[i]) << i;
    }
}

class LevelsAndCurvesPreprocessTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < Preprocess::kChannelCount; ++i) {
            // Each channel is declared under its own name as prefix, so multi holds five
            // independent sets of parameters.
            addChannel(multi, Preprocess::channelName(i).c_str());
        }
        addChannel(single, "");
    }

    FilterData multi;
    FilterData single;
};

TEST_F(LevelsAndCurvesPreprocessTest, ChannelNames) {
    const char* expected[] = {"RGB", "R", "G", "B", "SmartBrightness"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(Preprocess::channelName(i).c_str(), expected[i]);
    }
    LogCapture capture;
    EXPECT_TRUE(Preprocess::channelName(5).empty());
    EXPECT_TRUE(Preprocess::channelName(-1).empty());
    // One report for each of the two indices out of range, which also yield empty names.
    EXPECT_EQ(countReports(capture, "index >= 0 && index < 5"), 2);
}

TEST_F(LevelsAndCurvesPreprocessTest, TablesFollowEachChannelsCurve) {
    LevelsAndCurvesData red(Point(0.1f, 0.0f), Point(0.9f, 1.0f), nullptr, 0, 0.3f);
    red.addNode(Point(0.3f, 0.1f));
    red.addNode(Point(0.6f, 0.8f));
    LevelsAndCurvesData blue(Point(0.0f, 0.2f), Point(1.0f, 0.7f), nullptr, 0, -0.4f);
    setCurve(multi, "R", red);
    setCurve(multi, "B", blue);
    std::unique_ptr<FilterPreprocessData> result(
        Preprocess::computeMultiChannel(snapshot(multi), nullptr));
    const auto* record = dynamic_cast<Preprocess::MultiChanPreprocessData*>(result.get());
    ASSERT_NE(record, nullptr);
    // The record follows the order of channelName: 0 is RGB, 1 is R and 3 is B. RGB was never set
    // and stays the identity.
    expectTableOf(record->channels[0], LevelsAndCurvesData());
    expectTableOf(record->channels[1], red);
    expectTableOf(record->channels[3], blue);
    EXPECT_EQ(record->channels[1].numPoints, 4);
    EXPECT_FLOAT_EQ(record->channels[1].gamma, 0.3f);
    // Point 3 is the second user node, after the white point, the black point and the node at 0.3.
    EXPECT_TRUE(record->channels[1].points[3] == Point(0.6f, 0.8f));
}

TEST_F(LevelsAndCurvesPreprocessTest, OnlyChangedParametersRebuildAndNoChangeKeepsTheRecord) {
    std::unique_ptr<FilterPreprocessData> first(
        Preprocess::computeMultiChannel(snapshot(multi), nullptr));
    // The result is compared as a plain pointer: it is the record that first already owns, and a
    // second owner would delete it twice.
    EXPECT_EQ(Preprocess::computeMultiChannel(snapshot(multi), first.get()), first.get());

    // A parameter beyond the node count is not part of the curve, but a changed one still
    // counts as a change of the channel's parameters.
    setValues(multi, name("G", "point", 7), 0.5f, 0.5f);
    std::unique_ptr<FilterPreprocessData> second(
        Preprocess::computeMultiChannel(snapshot(multi), first.get()));
    // The earlier record is still alive here, so a different address proves that a new one was
    // made.
    ASSERT_NE(second.get(), first.get());
    EXPECT_EQ(Preprocess::computeMultiChannel(snapshot(multi), second.get()), second.get());

    LevelsAndCurvesData dark(Point(0.0f, 0.0f), Point(1.0f, 0.5f), nullptr, 0, 0.0f);
    setCurve(multi, "R", dark);
    std::unique_ptr<FilterPreprocessData> third(
        Preprocess::computeMultiChannel(snapshot(multi), second.get()));
    ASSERT_NE(third.get(), second.get());
    const auto& before = static_cast<Preprocess::MultiChanPreprocessData&>(*second);
    const auto& after = static_cast<Preprocess::MultiChanPreprocessData&>(*third);
    expectTableOf(after.channels[1], dark);
    // All channels except R have to carry over their tables unchanged, including G with its unused
    // point.
    for (int c : {0, 2, 3, 4}) {
        EXPECT_TRUE(std::equal(before.channels[c].table, before.channels[c].table + 256,
                               after.channels[c].table))
            << c;
    }
}

TEST_F(LevelsAndCurvesPreprocessTest, NodeCountsOutsideTheTwelvePointsAndTinyOutputs) {
    // 2 means no user nodes: the point parameters beyond it are ignored.
    setValues(single, name("", "point", 2), 0.5f, 0.9f);
    std::unique_ptr<FilterPreprocessData> none(
        Preprocess::computeSingle(snapshot(single), nullptr));
    expectTableOf(static_cast<Preprocess::PreprocessData&>(*none), LevelsAndCurvesData());

    // Above 12 only the ten user nodes 2 ... 11 are taken.
    LevelsAndCurvesData ten;
    for (int i = 0; i < 10; ++i) {
        // The nodes lie alternately 0.05 below and above the diagonal, so leaving any of them out
        // would show in the table. Their y values run from about 0.04 to 0.96 and stay within
        // range.
        ten.addNode(Point((i + 1) / 11.0f, (i + 1) / 11.0f + (i % 2 ? 0.05f : -0.05f)));
    }
    setCurve(single, "", ten);
    // Overwrites the 12 that setCurve stored for the ten nodes.
    setValues(single, name("", "numPoints"), 40.0f);
    std::unique_ptr<FilterPreprocessData> many(
        Preprocess::computeSingle(snapshot(single), none.get()));
    expectTableOf(static_cast<Preprocess::PreprocessData&>(*many), ten);

    // A curve that dips to 0 stores exact zeros there.
    LevelsAndCurvesData dip(Point(0.0f, 0.0f), Point(1.0f, 1.0f), nullptr, 0, 0.0f);
    // x = 0.2 falls on table entry 51, as 0.2 * 255 = 51, and 1e-7 lies below the 1e-6 limit for
    // exact zeros.
    dip.addNode(Point(0.2f, 1e-7f));
    setCurve(single, "", dip);
    setValues(single, name("", "numPoints"), 3.0f);
    std::unique_ptr<FilterPreprocessData> low(
        Preprocess::computeSingle(snapshot(single), many.get()));
    const auto& table = static_cast<Preprocess::PreprocessData&>(*low).table;
    EXPECT_EQ(table[0], 0.0f);
    EXPECT_EQ(table[51], 0.0f);
    EXPECT_GT(table[255], 0.99f);
}

TEST_F(LevelsAndCurvesPreprocessTest, MissingParametersAreReportedAndReadAsZero) {
    // Nothing is declared here, so the count, the gamma and the points are all missing.
    FilterData empty;
    LogCapture capture;
    std::unique_ptr<FilterPreprocessData> result(
        Preprocess::computeSingle(snapshot(empty), nullptr));
    // Missing parameters still produce a record; they do not make the call return null.
    ASSERT_NE(result, nullptr);
    bool reported = false;
    for (const LogCapture::Line& line : capture.lines) {
        reported |= line.text.find("Parameter not found: numPoints") != std::string::npos;
    }
    EXPECT_TRUE(reported);
    // White and black point both (0, 0): every input maps to the middle of an empty range.
    for (float entry : static_cast<Preprocess::PreprocessData&>(*result).table) {
        ASSERT_EQ(entry, 0.0f);
    }
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
