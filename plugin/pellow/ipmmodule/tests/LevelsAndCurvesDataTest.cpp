/*
 * Checks the curve that a levels-and-curves record yields for each of its four channels, and the
 * conversion of points to and from the axes of the spline. A test writes low point, high point,
 * gamma and control points straight into the record, then hands eval a list of pairs: the first
 * member is the input, the second is overwritten with the output. Ordinary settings are held
 * against worked numbers, odd ones against a simpler record that must give the same curve.
 */
#include "plugin/pellow/ipmmodule/LevelsAndCurvesData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using Point = LevelsAndCurvesData::Point;

std::vector<Point> Samples(std::initializer_list<float> inputs) {
    std::vector<Point> samples;
    for (float x : inputs) {
        samples.emplace_back(x, -1.0f);
    }
    return samples;
}

// The channel's curve at 2048 even steps, as the filter module samples it.
std::vector<Point> Table(const LevelsAndCurvesData& data, int channel) {
    std::vector<Point> samples;
    for (int k = 0; k < 2048; ++k) {
        samples.emplace_back(static_cast<float>(k) / 2047.0f, -1.0f);
    }
    data.eval(channel, samples);
    return samples;
}

// Overwrites slots that already exist and does not grow them, so the list must fit the slots of
// the channel, ten after a reset. Slots beyond the new count keep what they held.
void SetPoints(LevelsAndCurvesData& data, int channel, std::vector<Point> points) {
    data.numControlPoints[channel] = points.size();
    std::copy(points.begin(), points.end(), data.controlPoints[channel].begin());
}

TEST(PellowLevelsAndCurves, EvaluatesTheWorkedSettings) {
    struct Case {
        const char* name;
        std::vector<Point> points;
        Point low, high;
        float gamma;
        std::vector<float> inputs, outputs;
        float tolerance;
    };
    // In the one-point case the knots are (0,0), (0.5,0.75) and (1,1), and a cubic spline with
    // zero second derivative at both ends has -3 at the middle knot. At 0.25 the chord gives 0.375
    // and the bend adds 0.046875, hence 0.421875; the same bend at 0.75 lifts 0.875 to 0.921875.
    const Case cases[] = {
        {"reset", {}, {0, 0}, {1, 1}, 0, {0, 0.25f, 0.5f, 1}, {0, 0.25f, 0.5f, 1}, 0},
        {"one point",
         {{0.5f, 0.75f}},
         {0, 0},
         {1, 1},
         0,
         {0, 0.25f, 0.5f, 0.75f, 1},
         {0, 0.421875f, 0.75f, 0.921875f, 1},
         1e-6f},
        {"gamma darkens", {}, {0, 0}, {1, 1}, 0.5f, {0.5f}, {0.2915f}, 1e-4f},
        {"gamma brightens", {}, {0, 0}, {1, 1}, -0.5f, {0.5f}, {0.6772f}, 1e-4f},
        {"flat ends",
         {},
         {0.2f, 0.1f},
         {0.8f, 0.9f},
         0,
         {0, 0.1f, 0.2f, 0.5f, 0.8f, 0.9f, 1},
         {0.1f, 0.1f, 0.1f, 0.5f, 0.9f, 0.9f, 0.9f},
         1e-6f},
        {"inverted", {}, {0, 1}, {1, 0}, 0, {0.25f}, {0.75f}, 1e-6f},
        {"black equals white", {}, {0.4f, 0}, {0.4f, 1}, 0, {0, 0.4f, 1}, {0.5f, 0.5f, 0.5f}, 0},
        {"overshoot above", {{0.5f, 1.3f}}, {0, 0}, {1, 1}, 0, {0.5f}, {1}, 0},
        {"overshoot below", {{0.5f, -0.3f}}, {0, 0}, {1, 1}, 0, {0.5f}, {0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int channel = 0; channel < LevelsAndCurvesData::kChannels; ++channel) {
            LevelsAndCurvesData data;
            SetPoints(data, channel, c.points);
            data.lowPoint[channel] = c.low;
            data.highPoint[channel] = c.high;
            // The expected values fit an exponent of 10 to the power of gamma squared, with the
            // sign of gamma kept: 0.5 gives 10^0.25 = 1.778 and 0.5^1.778 = 0.2915, while -0.5
            // gives 0.5623 and 0.6772.
            data.gamma[channel] = c.gamma;
            std::vector<Point> samples(c.inputs.size());
            for (std::size_t i = 0; i < samples.size(); ++i) {
                samples[i] = {c.inputs[i], -1.0f};
            }
            data.eval(channel, samples);
            for (std::size_t i = 0; i < samples.size(); ++i) {
                EXPECT_EQ(samples[i].first, c.inputs[i]);
                EXPECT_NEAR(samples[i].second, c.outputs[i], c.tolerance) << "at " << c.inputs[i];
            }
        }
    }
}

TEST(PellowLevelsAndCurves, ResetIsTheIdentityWhateverTheSlotsHeld) {
    LevelsAndCurvesData data;
    for (int channel = 0; channel < 4; ++channel) {
        SetPoints(data, channel, {{0.3f, 0.9f}, {0.7f, 0.1f}});
        data.lowPoint[channel] = {0.3f, 0.2f};
        data.gamma[channel] = 0.7f;
    }
    // The counts, the low points and the gammas all have to be cleared, since any one of them left
    // over would bend the curve away from y = x.
    data.reset();
    for (int channel = 0; channel < 4; ++channel) {
        ASSERT_EQ(data.controlPoints[channel].size(), 10u);
        for (const Point& sample : Table(data, channel)) {
            ASSERT_NEAR(sample.second, sample.first, 1e-6f);
        }
    }
    // Slots beyond the count are not part of the curve.
    data.controlPoints[1][0] = {0.5f, 0.9f};
    for (const Point& sample : Table(data, 1)) {
        ASSERT_NEAR(sample.second, sample.first, 1e-6f);
    }
}

TEST(PellowLevelsAndCurves, SlotOrderDoesNotChangeTheCurve) {
    const std::vector<Point> sorted = {{0.1f, 0.2f},  {0.25f, 0.2f}, {0.4f, 0.6f},  {0.55f, 0.5f},
                                       {0.6f, 0.7f},  {0.7f, 0.65f}, {0.75f, 0.9f}, {0.8f, 0.8f},
                                       {0.9f, 0.95f}, {0.95f, 0.9f}};
    std::vector<Point> shuffled = {sorted[7], sorted[2], sorted[9], sorted[0], sorted[4],
                                   sorted[8], sorted[1], sorted[6], sorted[3], sorted[5]};
    LevelsAndCurvesData a, b;
    SetPoints(a, 2, sorted);
    SetPoints(b, 2, shuffled);
    // Compared without a tolerance: both records must arrive at the same order of knots before any
    // arithmetic, or the rounding could differ.
    const std::vector<Point> ta = Table(a, 2), tb = Table(b, 2);
    EXPECT_EQ(ta, tb);
    // Ten points make twelve knots: the curve passes through each of them.
    std::vector<Point> at;
    for (const Point& p : sorted) {
        at.emplace_back(p.first, -1.0f);
    }
    a.eval(2, at);
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_NEAR(at[i].second, sorted[i].second, 1e-5f);
    }
}

TEST(PellowLevelsAndCurves, CoordinatesRoundTripInsideTheWindow) {
    LevelsAndCurvesData data;
    data.lowPoint[3] = {0.2f, 0.1f};
    data.highPoint[3] = {0.8f, 0.7f};
    data.gamma[3] = 0.6f;
    const struct {
        Point in, back;
    } cases[] = {
        {{0.5f, 0.4f}, {0.5f, 0.4f}},
        {{0.21f, 0.9f}, {0.21f, 0.9f}},
        {{0.79f, 0.0f}, {0.79f, 0.0f}},
        {{0.05f, 0.3f}, {0.2f, 0.3f}},  // left of the window: x comes back clamped
        {{0.95f, 1.0f}, {0.8f, 1.0f}},
    };
    for (const auto& c : cases) {
        // The window is 0.2..0.8 in x and 0.1..0.7 in y, and only x is clamped to it. A y of 0.9
        // becomes (0.9 - 0.1) / 0.6 = 1.333 on the spline axis and must survive the way back,
        // whereas x = 0.05 becomes 0 and returns as 0.2.
        const Point spline = data.NormCoordinates_to_SplineCoordinates(3, c.in);
        EXPECT_GE(spline.first, 0.0f);
        EXPECT_LE(spline.first, 1.0f);
        const Point back = data.SplineCoordinates_to_NormCoordinates(3, spline);
        EXPECT_NEAR(back.first, c.back.first, 1e-5f) << c.in.first;
        EXPECT_NEAR(back.second, c.back.second, 1e-5f) << c.in.first;
    }
    // The spline axis is bent by the gamma exponent 10^(0.6 * 0.6).
    const Point mid = data.NormCoordinates_to_SplineCoordinates(3, {0.5f, 0.4f});
    EXPECT_NEAR(mid.first, std::pow(0.5, std::pow(10.0, 0.36)), 1e-6);
    EXPECT_NEAR(mid.second, 0.5f, 1e-6f);
}

// Settings the editor never writes: the curve stays finite and the record is
// never read past its slots.
TEST(PellowLevelsAndCurves, OutOfRangeSettingsGiveAFiniteCurve) {
    LevelsAndCurvesData single;
    SetPoints(single, 0, {{0.5f, 0.2f}});
    const std::vector<Point> expected = Table(single, 0);

    LevelsAndCurvesData twins;
    SetPoints(twins, 0, {{0.5f, 0.8f}, {0.5f, 0.2f}});
    EXPECT_EQ(Table(twins, 0), expected) << "points sharing an x keep the lowest";

    LevelsAndCurvesData onEnds;
    // Two points share x = 0 with the black knot; if kept, they would make segments of zero width,
    // which a spline divides by.
    SetPoints(onEnds, 0, {{0.0f, 0.5f}, {0.5f, 0.2f}, {0.0f, 0.3f}});
    EXPECT_EQ(Table(onEnds, 0), expected) << "a point on the black knot is dropped";

    LevelsAndCurvesData ten, huge;
    const std::vector<Point> points = {{0.1f, 0.1f},  {0.2f, 0.3f}, {0.3f, 0.3f}, {0.4f, 0.5f},
                                       {0.5f, 0.4f},  {0.6f, 0.6f}, {0.7f, 0.8f}, {0.8f, 0.7f},
                                       {0.85f, 0.9f}, {0.9f, 0.95f}};
    SetPoints(ten, 1, points);
    SetPoints(huge, 1, points);
    huge.numControlPoints[1] = std::numeric_limits<uint64_t>::max();
    EXPECT_EQ(Table(huge, 1), Table(ten, 1));

    LevelsAndCurvesData shortSlots;
    // The slot list itself is replaced by one of length 1, so limiting the count to ten would not
    // be enough here.
    shortSlots.controlPoints[2] = {{0.5f, 0.2f}};
    shortSlots.numControlPoints[2] = 10;
    EXPECT_EQ(Table(shortSlots, 2), expected) << "a count past the slots uses the slots";

    // The comparisons above already reject NaN, which is unequal to itself, but two infinities
    // compare equal, so finiteness needs its own check.
    for (const Point& sample : Table(twins, 0)) {
        ASSERT_TRUE(std::isfinite(sample.second));
    }
}

TEST(PellowLevelsAndCurves, ChannelsOutsideTheFourAreRefused) {
    LevelsAndCurvesData data;
    std::vector<Point> samples = Samples({0.5f});
    for (int channel : {-1, 4, 1000}) {
        EXPECT_THROW(data.eval(channel, samples), std::out_of_range);
        EXPECT_THROW(data.NormCoordinates_to_SplineCoordinates(channel, {0.5f, 0.5f}),
                     std::out_of_range);
        EXPECT_THROW(data.SplineCoordinates_to_NormCoordinates(channel, {0.5f, 0.5f}),
                     std::out_of_range);
    }
    // The channel is checked before the samples are touched, so a refused call leaves the -1 in
    // place.
    EXPECT_EQ(samples[0].second, -1.0f);
}

}  // namespace
