#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// One levels-and-curves setting: per channel (0 master, 1 red, 2 green, 3 blue) a
// black point and a white point in normalised coordinates (0 black to 1 white), a
// gamma from -1 to 1, and up to ten curve points in the channel's spline
// coordinates, the unit square between its black and white points with the input
// axis bent by the gamma. A plain value: members are written directly.
class LevelsAndCurvesData {
public:
    using Point = std::pair<float, float>;

    static constexpr int kChannels = 4;
    static constexpr std::size_t kMaxControlPoints = 10;

    LevelsAndCurvesData();

    // Every channel back to the identity: ten (0, 0) slots none of which is in
    // use, black (0, 0), white (1, 1), gamma 0.
    void reset();

    // Between normalised and spline coordinates of `channel`. The input level is
    // clamped to the black-to-white window on the way in; nothing is clamped on
    // the way out.
    Point NormCoordinates_to_SplineCoordinates(int channel, Point point) const;
    Point SplineCoordinates_to_NormCoordinates(int channel, Point point) const;

    // Replaces `second` of every sample by the channel's output level (0 to 1)
    // at the input level `first`. The samples must come in non-decreasing
    // `first`. A count above ten uses the ten slots; curve points sharing an x
    // with another knot keep only the lowest of them.
    void eval(int channel, std::vector<Point>& samples) const;

    std::vector<std::vector<Point>> controlPoints;
    std::vector<uint64_t> numControlPoints;
    std::vector<Point> lowPoint;
    std::vector<Point> highPoint;
    std::vector<float> gamma;

private:
    double GammaExponent(int channel) const;
    float ToSplineX(int channel, float x, double exponent) const;
};
