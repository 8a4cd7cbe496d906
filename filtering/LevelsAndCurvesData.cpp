/*
 * Maps tones to adjusted tones: the black and white points and the gamma carry an input into a
 * unit square, a natural cubic spline through the user nodes bends it there, and the result is
 * scaled back and clamped to [0, 1]. Each evaluation builds the spline anew from the stored nodes,
 * so a setter has no cached curve to refresh. Sampling is evaluation on an even grid. Plain
 * copying moves the state without emitting, so reset and assign signal after it.
 */
#include "filtering/LevelsAndCurvesData.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"

namespace lumo {
namespace filtering {

namespace {

using Point = LevelsAndCurvesData::Point;

// 10^(g |g|): the exponent that the signed gamma control stands for.
double gammaExponent(float gamma) {
    // Squares the size of the control and keeps its sign: gamma 0 gives 10^0 = 1 (no change), 0.5
    // gives 10^0.25, about 1.78, and -1 gives 0.1. Over -1 to 1 the result stays within 0.1 to 10,
    // so fromNormalized can divide by it.
    return std::pow(10.0, static_cast<double>(gamma) * std::fabs(static_cast<double>(gamma)));
}

// The natural cubic spline through the control points (x ascending, pairwise distinct).
class NaturalSpline {
public:
    // Needs at least two points: with none, segments() would wrap around, and one point spans no
    // segment. evaluate meets this by adding the end points.
    explicit NaturalSpline(const std::vector<Point>& points)
        : _x(points.size()), _y(points.size()), _m(points.size(), 0.0) {
        for (size_t k = 0; k < points.size(); ++k) {
            _x[k] = points[k][0];
            _y[k] = points[k][1];
        }
        solveSecondDerivatives();
    }

    size_t segments() const { return _x.size() - 1; }
    double x(size_t k) const { return _x[k]; }

    // The cubic of segment k in Horner form, with t measured from the segment's left knot. For (0,
    // 0), (0.5, 0.7), (1, 1) the inner second derivative is -2.4; at u = 0.25 this gives a = -0.8,
    // b = 0, c = 1.6 and the value 0.3875.
    double value(size_t k, double u) const {
        const double h = _x[k + 1] - _x[k];
        const double t = u - _x[k];
        const double a = (_m[k + 1] - _m[k]) / (6.0 * h);
        const double b = _m[k] / 2.0;
        const double c = (_y[k + 1] - _y[k]) / h - (2.0 * _m[k] + _m[k + 1]) * h / 6.0;
        return ((a * t + b) * t + c) * t + _y[k];
    }

private:
    // M_0 = M_n = 0; the inner ones from the tridiagonal system, by forward elimination and
    // back substitution.
    void solveSecondDerivatives() {
        const size_t n = segments();
        // A single segment has no inner knot; both second derivatives stay 0 and the curve is a
        // straight line.
        if (n < 2) {
            return;
        }
        const size_t rows = n - 1;
        std::vector<double> diag(rows), upper(rows), rhs(rows);
        for (size_t j = 0; j < rows; ++j) {
            const double h0 = _x[j + 1] - _x[j];
            const double h1 = _x[j + 2] - _x[j + 1];
            diag[j] = 2.0 * (h0 + h1);
            upper[j] = j + 1 < rows ? h1 : 0.0;
            rhs[j] = 6.0 * ((_y[j + 2] - _y[j + 1]) / h1 - (_y[j + 1] - _y[j]) / h0);
            // Eliminates the entry left of the diagonal, which is h0. The diagonal outweighs its
            // neighbours as long as x ascends, so the pivots stay positive and no row exchange is
            // needed.
            if (j > 0) {
                const double factor = h0 / diag[j - 1];
                diag[j] -= factor * upper[j - 1];
                rhs[j] -= factor * rhs[j - 1];
            }
        }
        for (size_t j = rows; j-- > 0;) {
            const double next = j + 1 < rows ? _m[j + 2] : 0.0;
            _m[j + 1] = (rhs[j] - upper[j] * next) / diag[j];
        }
    }

    std::vector<double> _x;
    std::vector<double> _y;
    std::vector<double> _m;
};

}  // namespace

LevelsAndCurvesData::LevelsAndCurvesData() = default;

LevelsAndCurvesData::LevelsAndCurvesData(const Point& low, const Point& high, const Point* nodes,
                                         uint64_t nodeCount, float gamma)
    : _low(low), _high(high), _gamma(gamma) {
    LUMO_ASSERT(nodeCount <= MAXIMAL_NODECOUNT);
    // The clamp keeps the loop inside the fixed array if the assertion lets execution go on. The x
    // values are not checked here, which is why evaluate sorts and removes duplicates.
    _nrcps = std::min(nodeCount, MAXIMAL_NODECOUNT);
    for (uint64_t i = 0; i < _nrcps; ++i) {
        _nodes[i] = nodes[i];
    }
}

LevelsAndCurvesData::LevelsAndCurvesData(const LevelsAndCurvesData& other) {
    copyFrom(other);
}

LevelsAndCurvesData& LevelsAndCurvesData::operator=(const LevelsAndCurvesData& other) {
    if (this != &other) {
        copyFrom(other);
    }
    return *this;
}

// Copies all ten slots, not just the used ones, because operator== compares all ten.
void LevelsAndCurvesData::copyFrom(const LevelsAndCurvesData& other) {
    _notificationsEnabled = other._notificationsEnabled;
    _changePending = other._changePending;
    _nrcps = other._nrcps;
    std::copy(other._nodes, other._nodes + MAXIMAL_NODECOUNT, _nodes);
    _low = other._low;
    _high = other._high;
    _gamma = other._gamma;
}

void LevelsAndCurvesData::reset() {
    // The notification flags of the fresh object come along too, so the following notification is
    // emitted rather than deferred.
    copyFrom(LevelsAndCurvesData());
    notifyChanged();
}

void LevelsAndCurvesData::evaluate(std::vector<Point>& xy) const {
    std::vector<Point> controls;
    // A first node at x = 0 replaces the black end. The white end is added regardless: a node (1,
    // 0.8) sorts before (1, 1) and wins when duplicates are removed.
    if (_nrcps == 0 || _nodes[0][0] > 0.0f) {
        controls.push_back(Point(0.0f, 0.0f));
    }
    controls.insert(controls.end(), _nodes, _nodes + _nrcps);
    controls.push_back(Point(1.0f, 1.0f));
    std::sort(controls.begin(), controls.end(), [](const Point& a, const Point& b) {
        return a[0] < b[0] || (a[0] == b[0] && a[1] < b[1]);
    });
    // A segment of zero width has no slope; such points can only come in through the
    // constructor, and the first of them stands.
    controls.erase(std::unique(controls.begin(), controls.end(),
                               [](const Point& a, const Point& b) { return a[0] == b[0]; }),
                   controls.end());
    const NaturalSpline spline(controls);
    size_t k = 0;
    for (Point& point : xy) {
        // Only the normalised x is used; the incoming y is overwritten below.
        const Point normalized = toNormalized(point);
        const double u = normalized[0];
        // The segment index carries over between points and never moves back, so normalised x must
        // not decrease along the list. The bound keeps u = 1 in the last segment.
        while (k + 1 < spline.segments() && u > spline.x(k + 1)) {
            ++k;
        }
        const float s = static_cast<float>(spline.value(k, u));
        const float out = fromNormalized(Point(normalized[0], s))[1];
        // Checked before the clamp, whose comparisons are both false for NaN and would pass it
        // through.
        LUMO_ASSERT(!std::isnan(out));
        point[1] = out < 0.0f ? 0.0f : (out > 1.0f ? 1.0f : out);
    }
}

void LevelsAndCurvesData::sample(float* out, uint64_t count) const {
    if (count == 0) {
        return;
    }
    std::vector<Point> xy(count);
    // A count of 1 divides by 1 instead of 0. With 256, entry 255 falls exactly on x = 1.
    const float last = static_cast<float>(count > 1 ? count - 1 : 1);
    for (uint64_t i = 0; i < count; ++i) {
        xy[i] = Point(static_cast<float>(i) / last, 0.0f);
    }
    evaluate(xy);
    for (uint64_t i = 0; i < count; ++i) {
        out[i] = xy[i][1];
    }
}

void LevelsAndCurvesData::notifyChanged() {
    if (_notificationsEnabled) {
        _changed.emit();
        _changePending = false;
    } else {
        _changePending = true;
    }
}

Point LevelsAndCurvesData::node(uint64_t index) const {
    if (index >= _nrcps) {
        LUMO_FAIL("index < _nrcps");
        return Point();
    }
    return _nodes[index];
}

bool LevelsAndCurvesData::addNode(const Point& point) {
    if (_nrcps >= MAXIMAL_NODECOUNT) {
        return false;
    }
    // MAXIMAL_NODECOUNT is past every valid index, so no node is excluded. Nodes are appended in
    // call order; evaluate sorts its own copy.
    if (doesXCoordinateExist(point[0], MAXIMAL_NODECOUNT)) {
        LUMO_FAIL("!doesXCoordinateExist(point.x, MAXIMAL_NODECOUNT)");
        return false;
    }
    _nodes[_nrcps++] = point;
    notifyChanged();
    return true;
}

bool LevelsAndCurvesData::doesXCoordinateExist(float x, uint64_t excludedIndex) const {
    if (x == 0.0f || x == 1.0f) {
        return true;
    }
    for (uint64_t i = 0; i < _nrcps; ++i) {
        if (i != excludedIndex && _nodes[i][0] == x) {
            return true;
        }
    }
    return false;
}

void LevelsAndCurvesData::setLowNode(const Point& low) {
    if (low != _low) {
        _low = low;
        notifyChanged();
    }
}

void LevelsAndCurvesData::setHighNode(const Point& high) {
    if (high != _high) {
        _high = high;
        notifyChanged();
    }
}

void LevelsAndCurvesData::setGamma(float gamma) {
    if (gamma != _gamma) {
        _gamma = gamma;
        notifyChanged();
    }
}

Point LevelsAndCurvesData::toNormalized(const Point& point) const {
    double x = 0.5;
    // Coinciding black and white x would divide by zero; every input then starts from the middle,
    // 0.5. Only x is clamped, since a negative base has no real power for a fractional exponent.
    if (_high[0] != _low[0]) {
        x = std::clamp((static_cast<double>(point[0]) - _low[0]) / (_high[0] - _low[0]), 0.0, 1.0);
    }
    x = std::pow(x, gammaExponent(_gamma));
    double y = 0.5;
    if (_high[1] != _low[1]) {
        y = (static_cast<double>(point[1]) - _low[1]) / (_high[1] - _low[1]);
    }
    return Point(static_cast<float>(x), static_cast<float>(y));
}

Point LevelsAndCurvesData::fromNormalized(const Point& point) const {
    const double x =
        _low[0] + (static_cast<double>(_high[0]) - _low[0]) *
                      std::pow(static_cast<double>(point[0]), 1.0 / gammaExponent(_gamma));
    // The spline's output is spread between the two y levels: with 0.2 and 0.8, a value of 0.5
    // gives 0.2 + 0.6 * 0.5 = 0.5, and 1 gives 0.8.
    const double y = _low[1] + (static_cast<double>(_high[1]) - _low[1]) * point[1];
    return Point(static_cast<float>(x), static_cast<float>(y));
}

// The notification flags count as well, so two equal curves differ if only one has a change
// pending.
bool LevelsAndCurvesData::operator==(const LevelsAndCurvesData& other) const {
    return _notificationsEnabled == other._notificationsEnabled &&
           _changePending == other._changePending && _nrcps == other._nrcps && _low == other._low &&
           _high == other._high && _gamma == other._gamma &&
           std::equal(_nodes, _nodes + MAXIMAL_NODECOUNT, other._nodes);
}

void LevelsAndCurvesData::assign(const LevelsAndCurvesData& other) {
    _notificationsEnabled = false;
    copyFrom(other);
    // Needed after the copy, which has just overwritten the flag with that of the other object.
    // Signals go out only once all values are in place.
    _notificationsEnabled = true;
    if (_changePending) {
        _changed.emit();
        _changePending = false;
    }
    _changed.emit();
    _assigned.emit(this);
}

}  // namespace filtering
}  // namespace lumo
