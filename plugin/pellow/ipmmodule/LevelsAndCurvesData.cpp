/*
 * Evaluates a channel's tone curve as a natural cubic spline between a black and a white point. An
 * input level is first normalised to the black-to-white window and bent by the gamma exponent,
 * which gives the spline's x; the spline's y is then stretched over the output range. The knots
 * and their second derivatives are rebuilt from the public members on each eval call, so edits to
 * those members need no further step to take effect.
 */
#include "plugin/pellow/ipmmodule/LevelsAndCurvesData.h"

#include <algorithm>
#include <cmath>

namespace {

// The cubic of one knot interval, S(dx) = ((d dx + c) dx + b) dx + a.
struct Segment {
    float a, b, c, d;

    // Needs knots j and j + 1 with different x, as h is a divisor. m holds second derivatives,
    // hence c = m[j] / 2, and b is the chord's slope corrected so that the cubic reaches the next
    // knot.
    Segment(const std::vector<LevelsAndCurvesData::Point>& knots, const std::vector<float>& m,
            std::size_t j) {
        const float h = knots[j + 1].first - knots[j].first;
        a = knots[j].second;
        b = (knots[j + 1].second - knots[j].second) / h - (h / 6.0f) * (2.0f * m[j] + m[j + 1]);
        c = m[j] * 0.5f;
        d = (m[j + 1] - m[j]) / (6.0f * h);
    }

    float operator()(float dx) const { return ((d * dx + c) * dx + b) * dx + a; }
};

// (0, 0), the channel's points in use and (1, 1), ascending by x then y; of knots
// sharing an x only the first stays, so that no interval is empty.
std::vector<LevelsAndCurvesData::Point> SortedKnots(
    const std::vector<LevelsAndCurvesData::Point>& points, uint64_t count) {
    const std::size_t used =
        std::min<std::size_t>({count, LevelsAndCurvesData::kMaxControlPoints, points.size()});
    std::vector<LevelsAndCurvesData::Point> knots;
    knots.reserve(used + 2);
    knots.emplace_back(0.0f, 0.0f);
    knots.insert(knots.end(), points.begin(), points.begin() + static_cast<std::ptrdiff_t>(used));
    knots.emplace_back(1.0f, 1.0f);
    // Pairs sort by x, then y, which decides who survives at the ends: a point (0, 0.3) loses to
    // the fixed (0, 0), while (1, 0.8) comes before (1, 1) and replaces it. The two fixed x values
    // differ, so at least two knots remain.
    std::sort(knots.begin(), knots.end());
    knots.erase(std::unique(knots.begin(), knots.end(),
                            [](const auto& l, const auto& r) { return l.first == r.first; }),
                knots.end());
    return knots;
}

// Second derivatives of the natural cubic spline through `knots` (at least two),
// by elimination of the tridiagonal system without pivoting.
std::vector<float> SecondDerivatives(const std::vector<LevelsAndCurvesData::Point>& knots) {
    const std::size_t n = knots.size();
    std::vector<float> m(n, 0.0f);
    // With two knots both second derivatives are zero and the curve is the straight line between
    // them.
    if (n < 3) {
        return m;
    }
    const std::size_t rows = n - 2;
    std::vector<float> h(n - 1), lower(rows), diag(rows), upper(rows), rhs(rows);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        h[i] = knots[i + 1].first - knots[i].first;
    }
    // Row k is the equation of the interior knot k + 1. For knots (0, 0), (0.5, 0.75), (1, 1) the
    // only row has diag 2 and rhs 6 * (0.5 - 1.5) = -6, so m[1] = -3.
    for (std::size_t k = 0; k < rows; ++k) {
        const float sum = h[k] + h[k + 1];
        diag[k] = sum + sum;
        lower[k] = k == 0 ? 0.0f : h[k];
        upper[k] = k + 1 == rows ? 0.0f : h[k + 1];
        rhs[k] = 6.0f * ((knots[k + 2].second - knots[k + 1].second) / h[k + 1] -
                         (knots[k + 1].second - knots[k].second) / h[k]);
    }
    // The diagonal is twice the sum of the neighbouring intervals and so outweighs the
    // off-diagonal entries; with distinct ascending knots no pivot becomes zero.
    for (std::size_t k = 1; k < rows; ++k) {
        const float factor = lower[k] / diag[k - 1];
        diag[k] -= factor * upper[k - 1];
        rhs[k] -= factor * rhs[k - 1];
    }
    m[rows] = rhs[rows - 1] / diag[rows - 1];
    // Back substitution from the last row but one. The test before the decrement lets the unsigned
    // k stop after 0, and a single row skips the loop. m[0] and m[n - 1] stay 0, the natural end
    // condition.
    for (std::size_t k = rows - 1; k-- > 0;) {
        m[k + 1] = (rhs[k] - upper[k] * m[k + 2]) / diag[k];
    }
    return m;
}

}  // namespace

LevelsAndCurvesData::LevelsAndCurvesData()
    : controlPoints(kChannels),
      numControlPoints(kChannels),
      lowPoint(kChannels),
      highPoint(kChannels),
      gamma(kChannels) {
    reset();
}

void LevelsAndCurvesData::reset() {
    controlPoints.assign(kChannels, std::vector<Point>(kMaxControlPoints, Point(0.0f, 0.0f)));
    numControlPoints.assign(kChannels, 0);
    lowPoint.assign(kChannels, Point(0.0f, 0.0f));
    highPoint.assign(kChannels, Point(1.0f, 1.0f));
    gamma.assign(kChannels, 0.0f);
}

double LevelsAndCurvesData::GammaExponent(int channel) const {
    const float g = gamma.at(static_cast<std::size_t>(channel));
    // Squares the gamma but keeps its sign: 0.5 gives 10^0.25, about 1.78, -0.5 gives about 0.56,
    // and 0 gives exponent 1, no bend.
    const float s = g * std::fabs(g);
    return std::pow(10.0, static_cast<double>(s));
}

float LevelsAndCurvesData::ToSplineX(int channel, float x, double exponent) const {
    const Point& low = lowPoint.at(static_cast<std::size_t>(channel));
    const Point& high = highPoint.at(static_cast<std::size_t>(channel));
    // A window of zero width would divide by zero, so it maps to the middle. The clamp has to come
    // before the power, since a negative base with a fractional exponent yields NaN.
    float t = high.first == low.first ? 0.5f : (x - low.first) / (high.first - low.first);
    t = std::clamp(t, 0.0f, 1.0f);
    return static_cast<float>(std::pow(static_cast<double>(t), exponent));
}

LevelsAndCurvesData::Point LevelsAndCurvesData::NormCoordinates_to_SplineCoordinates(
    int channel, Point point) const {
    const Point& low = lowPoint.at(static_cast<std::size_t>(channel));
    const Point& high = highPoint.at(static_cast<std::size_t>(channel));
    const float v =
        high.second == low.second ? 0.5f : (point.second - low.second) / (high.second - low.second);
    return {ToSplineX(channel, point.first, GammaExponent(channel)), v};
}

LevelsAndCurvesData::Point LevelsAndCurvesData::SplineCoordinates_to_NormCoordinates(
    int channel, Point point) const {
    const Point& low = lowPoint.at(static_cast<std::size_t>(channel));
    const Point& high = highPoint.at(static_cast<std::size_t>(channel));
    // Undoes ToSplineX by the reciprocal exponent. The spline x must not be negative, or the power
    // is NaN; for a window of zero width the result is the black point's x.
    const double inverse = 1.0 / GammaExponent(channel);
    const double x =
        static_cast<double>(low.first) + static_cast<double>(high.first - low.first) *
                                             std::pow(static_cast<double>(point.first), inverse);
    return {static_cast<float>(x), low.second + (high.second - low.second) * point.second};
}

void LevelsAndCurvesData::eval(int channel, std::vector<Point>& samples) const {
    const auto c = static_cast<std::size_t>(channel);
    const std::vector<Point> knots = SortedKnots(controlPoints.at(c), numControlPoints.at(c));
    const std::vector<float> m = SecondDerivatives(knots);
    const double exponent = GammaExponent(channel);
    const Point& low = lowPoint[c];
    const Point& high = highPoint[c];

    // The segment index only moves forward through the knots, which makes one pass over the
    // samples enough but relies on u not decreasing.
    std::size_t j = 0;
    Segment segment(knots, m, j);
    for (Point& sample : samples) {
        const float u = ToSplineX(channel, sample.first, exponent);
        const std::size_t start = j;
        // Stops at the last interval, so knots[j + 1] exists for Segment. A u equal to a knot
        // stays in the interval to its left, where the curve has the same value.
        while (j + 2 < knots.size() && u > knots[j + 1].first) {
            ++j;
        }
        if (j != start) {
            segment = Segment(knots, m, j);
        }
        const float s = segment(u - knots[j].first);
        // The spline can overshoot between its knots, so the output level is limited after
        // scaling.
        sample.second = std::clamp(low.second + (high.second - low.second) * s, 0.0f, 1.0f);
    }
}
