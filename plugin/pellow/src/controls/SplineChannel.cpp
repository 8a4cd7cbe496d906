/*
 * Keeps the control points of a curve and evaluates a natural cubic spline through them. Editing
 * methods change the records, the active count and the selection; `CalcCoefficients` then turns
 * the active points into one polynomial per gap, and `CalcValue` and `FillValueList` read points
 * and polynomials together. Edits do not touch the polynomials, so they have to be computed again
 * before the curve is evaluated. Evaluation walks the points from left to right and relies on
 * ascending x. `SetupLUT` runs this whole sequence on a temporary channel.
 */
#include "plugin/pellow/src/controls/SplineChannel.h"

#include <cmath>
#include <limits>

namespace {

// Half the width of the range cleared around a new point, in the units of x.
constexpr double kReplaceDistance = 3.0;
constexpr double kLutSpace = 160.0;

}  // namespace

SplineChannelBase::SplineChannelBase(double minValue, double maxValue)
    : minValue(minValue), maxValue(maxValue) {}

SplineChannelBase::~SplineChannelBase() {
    DeleteSplineParams();
    ClearPoints();
}

void SplineChannelBase::DeleteSplineParams() {
    params.clear();
}

// The polynomials stay, but with no active point `CalcValue` answers 0 before it reads them.
void SplineChannelBase::ClearPoints() {
    points.clear();
    pointCount = 0;
}

unsigned long SplineChannelBase::GetControlPointCount(bool allRecords) const {
    return allRecords ? static_cast<unsigned long>(points.size()) : pointCount;
}

void SplineChannelBase::SetControlPointCount(unsigned long count) {
    if (count == pointCount) {
        return;
    }
    // Within the existing records only the border between active and spare moves; no record is
    // changed or freed.
    if (count <= points.size()) {
        pointCount = count;
        return;
    }
    while (points.size() < count) {
        AddPoint(new SplineControlPoint(0.0, 0.0, SplineControlPoint::FixModeFree), false);
    }
    pointCount = count;
}

// Reaches spare records as well; null past the last record. The channel keeps ownership.
SplineControlPoint* SplineChannelBase::GetControlPoint(unsigned long index) const {
    return index < points.size() ? points[index].get() : nullptr;
}

// The last active point, which is not the last record while spares wait behind it.
SplineControlPoint* SplineChannelBase::GetLastControlPoint() const {
    return pointCount > 0 ? points[pointCount - 1].get() : nullptr;
}

SplineChannelBase::PointList::const_iterator SplineChannelBase::GetControlPointIterator(
    unsigned long index) const {
    return index < points.size() ? points.begin() + static_cast<long>(index) : points.end();
}

SplineChannelBase::Mode SplineChannelBase::GetSelectedPointFixMode() const {
    const SplineControlPoint* selected =
        selectedPoint < 0 ? nullptr : GetControlPoint(static_cast<unsigned long>(selectedPoint));
    return selected ? selected->fixMode : SplineControlPoint::FixModeNone;
}

// Only the neighbour on the side of the move is tested. With points at 10, 20 and 30 and the
// middle one selected, 29 and 11 are accepted, 30 and 10 are not. An outer point has no limit on
// its open side.
bool SplineChannelBase::SelectedPointCanBeMoved(double x) const {
    if (selectedPoint < 0 || static_cast<unsigned long>(selectedPoint) >= points.size()) {
        return false;
    }
    const auto index = static_cast<unsigned long>(selectedPoint);
    const double current = points[index]->x;
    if (x > current) {
        return index + 1 >= pointCount || x < points[index + 1]->x;
    }
    return index == 0 || x > points[index - 1]->x;
}

bool SplineChannelBase::NewPointCanBeAddedAt(double x) const {
    for (unsigned long i = 0; i < pointCount; ++i) {
        if (points[i]->x == x) {
            return false;
        }
    }
    return true;
}

// Puts a record among the active points and reports its place in `index`. Sorted insertion goes
// before the first active point with a greater x, so a record with an equal x lands behind the
// existing one. If no greater x is found, or sorting is off, the record goes to the end of the
// active points.
void SplineChannelBase::Insert(std::unique_ptr<SplineControlPoint> record, bool sorted,
                               bool keepRecord, unsigned long* index) {
    if (sorted) {
        for (unsigned long i = 0; i < pointCount; ++i) {
            if (points[i]->x > record->x) {
                // Spare records shift back by one and stay spare, because the count grows along
                // with the list.
                points.insert(points.begin() + static_cast<long>(i), std::move(record));
                ++pointCount;
                *index = i;
                return;
            }
        }
    }
    *index = pointCount;
    if (pointCount < points.size() && !keepRecord) {
        // A spare record comes back with the new position and its own mode.
        points[pointCount]->x = record->x;
        points[pointCount]->y = record->y;
    } else {
        points.insert(points.begin() + static_cast<long>(pointCount), std::move(record));
    }
    ++pointCount;
}

// Takes ownership of `record`. When a spare takes over its position the passed object is destroyed
// before the return, so callers must go on with the index and not with the pointer.
unsigned long SplineChannelBase::AddPoint(SplineControlPoint* record, bool sorted) {
    unsigned long index = 0;
    Insert(std::unique_ptr<SplineControlPoint>(record), sorted, false, &index);
    return index;
}

unsigned long SplineChannelBase::AddPoint(double x, double y, Mode mode, bool sorted,
                                          bool replaceNear) {
    // Clearing comes before the insertion, otherwise the new point would remove itself. For x = 50
    // every record from 47 to 53 goes, spare ones and those of any mode included.
    if (replaceNear && !points.empty()) {
        DeleteValues(x, kReplaceDistance);
    }
    return AddPoint(new SplineControlPoint(x, y, mode), sorted);
}

void SplineChannelBase::RemovePoint(unsigned long index) {
    if (index >= points.size()) {
        return;
    }
    points.erase(points.begin() + static_cast<long>(index));
    // Removing a spare record leaves the active count alone. The selection is not adjusted here.
    if (index < pointCount) {
        --pointCount;
    }
}

void SplineChannelBase::RemoveSelectedPoint(bool selectNeighbour) {
    if (selectedPoint < 0 || static_cast<unsigned long>(selectedPoint) >= points.size()) {
        return;
    }
    const auto index = static_cast<unsigned long>(selectedPoint);
    if (points[index]->fixMode != SplineControlPoint::FixModeFree) {
        return;
    }
    RemovePoint(index);
    if (!selectNeighbour) {
        selectedPoint = -1;
    } else if (index > 0) {
        selectedPoint = static_cast<long>(index) - 1;
    } else {
        // The first point has no left neighbour, so the point that moved up to index 0 is
        // selected, or nothing if no active point is left.
        selectedPoint = pointCount > 0 ? 0 : -1;
    }
}

// Appended records are spare, since the active count does not change here; `SetupLUT` raises it
// afterwards.
void SplineChannelBase::SetPointPosition(unsigned long index, double x, double y) {
    while (points.size() <= index) {
        points.push_back(
            std::make_unique<SplineControlPoint>(0.0, 0.0, SplineControlPoint::FixModeFree));
    }
    points[index]->x = x;
    points[index]->y = y;
}

bool SplineChannelBase::MoveSelectedPoint(double x, double y) {
    if (selectedPoint < 0 || static_cast<unsigned long>(selectedPoint) >= pointCount) {
        return false;
    }
    const auto index = static_cast<unsigned long>(selectedPoint);
    SplineControlPoint& point = *points[index];
    if (point.fixMode == SplineControlPoint::FixModeLocked) {
        return false;
    }
    // The x is replaced before the comparison below, so a purely sideways move of a vertical point
    // answers false.
    if (point.fixMode == SplineControlPoint::FixModeVertical) {
        x = point.x;
    }
    const bool changed = x != point.x || y != point.y;
    point.x = x;
    point.y = y;
    // Moving the record out leaves a null slot, which must be erased before `Insert` reads the x
    // of the active points. The count drops with it because `Insert` raises it again.
    std::unique_ptr<SplineControlPoint> record = std::move(points[index]);
    points.erase(points.begin() + static_cast<long>(index));
    --pointCount;
    // The moved record itself goes back in, so it keeps its mode even where a spare
    // record waits behind the active points.
    unsigned long newIndex = 0;
    Insert(std::move(record), true, true, &newIndex);
    return changed;
}

// Runs over spare records too and ignores their modes. After a removal the index stays, because
// the next record has slid into its place.
int SplineChannelBase::DeleteValues(double centre, double halfWidth) {
    int removed = 0;
    for (unsigned long i = 0; i < points.size();) {
        const double x = points[i]->x;
        if (centre - halfWidth <= x && x <= centre + halfWidth) {
            RemovePoint(i);
            ++removed;
        } else {
            ++i;
        }
    }
    return removed;
}

int SplineChannelBase::FindClosestPoint(double x, double y, double radius,
                                        bool excludeSelected) const {
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (unsigned long i = 0; i < pointCount; ++i) {
        if (excludeSelected && static_cast<long>(i) == selectedPoint) {
            continue;
        }
        const double d = std::hypot(points[i]->x - x, points[i]->y - y);
        // A point exactly at `radius` still counts; the strict second comparison keeps the lower
        // index on a tie.
        if (d <= radius && d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

// Expects `params` to hold one entry per gap already. Points (0, 10) and (20, 50) give slope 2 and
// constant 10; a gap of zero width gets slope 0, which avoids the division.
void SplineChannelBase::FitStraightSegments(const std::vector<double>& xs,
                                            const std::vector<double>& ys) {
    for (size_t k = 0; k < params.size(); ++k) {
        const double h = xs[k + 1] - xs[k];
        params[k] = SplineParam{0.0, 0.0, h != 0.0 ? (ys[k + 1] - ys[k]) / h : 0.0, ys[k]};
    }
}

// Solves for the curvature at the inner points, with closed forms for three and four points and
// elimination from five up, then derives each segment from it. Two points leave all curvatures at
// zero and give a straight line; one point gives no segments. With no points the earlier segments
// stay and the result is marked invalid.
void SplineChannelBase::CalcCoefficients() {
    const unsigned long n = pointCount;
    coefficientsValid = n > 0;
    if (n == 0) {
        return;
    }
    std::vector<double> x(n), y(n);
    for (unsigned long k = 0; k < n; ++k) {
        x[k] = points[k]->x;
        y[k] = points[k]->y;
    }
    params.assign(n - 1, SplineParam());
    std::vector<double> h(n > 1 ? n - 1 : 0), s(h.size(), 0.0);
    bool valid = true;
    for (unsigned long k = 0; k + 1 < n; ++k) {
        h[k] = x[k + 1] - x[k];
        // Two neighbouring points at one x have no slope, so the solving steps are skipped and the
        // straight segments at the end take over.
        if (h[k] == 0.0) {
            valid = false;
        } else {
            s[k] = (y[k + 1] - y[k]) / h[k];
        }
    }

    // c[k]: half the second derivative at point k; zero at both ends.
    std::vector<double> c(n, 0.0);
    if (valid && n == 3) {
        // The single inner equation solved directly. For (0, 0), (10, 10), (20, 0) the slopes are
        // 1 and -1, so c[1] = 3 * -2 / 40 = -0.15.
        c[1] = 3.0 * (s[1] - s[0]) / (2.0 * (x[2] - x[0]));
    } else if (valid && n == 4) {
        // The two inner equations are a * c1 + b * c2 = r1 and b * c1 + cc * c2 = r2.
        const double a = 2.0 * (x[2] - x[0]);
        const double b = h[1];
        const double cc = 2.0 * (x[3] - x[1]);
        if (a * cc - b * b == 0.0 || b * b == a * cc / 2.0) {
            valid = false;
        } else {
            const double r1 = 3.0 * (s[1] - s[0]);
            const double r2 = 3.0 * (s[2] - s[1]);
            // Dividing the equations by a and b and subtracting them removes c1. The division by b
            // is possible because zero gaps were ruled out above.
            c[2] = (r1 / a - r2 / b) / (b / a - cc / b);
            c[1] = r2 / b - (cc / b) * c[2];
        }
    } else if (valid && n >= 5) {
        std::vector<SolutionElement> rows;
        // Row r belongs to point r + 1. The outer factors of the first and last row are 0 because
        // the curvature at both ends is zero.
        for (unsigned long k = 1; k + 1 < n; ++k) {
            rows.emplace_back(k == 1 ? 0.0 : h[k - 1], 2.0 * (x[k + 1] - x[k - 1]),
                              k + 2 == n ? 0.0 : h[k], 3.0 * (s[k] - s[k - 1]));
        }
        for (size_t r = 0; r < rows.size() && valid; ++r) {
            SolutionElement& row = rows[r];
            if (r > 0) {
                if (row.lower == 0.0) {
                    valid = false;
                    break;
                }
                const SolutionElement& previous = rows[r - 1];
                // Dividing by `lower` makes the leading factor 1, and the previous row already has
                // a diagonal of 1, so subtracting that row cancels the factor. `upper` and `rhs`
                // must be divided before `lower` is cleared.
                row.diagonal = row.diagonal / row.lower - previous.upper;
                row.upper = row.upper / row.lower;
                row.rhs = row.rhs / row.lower - previous.rhs;
                row.lower = 0.0;
            }
            if (row.diagonal == 0.0) {
                valid = false;
                break;
            }
            row.upper /= row.diagonal;
            row.rhs /= row.diagonal;
            row.diagonal = 1.0;
        }
        if (valid) {
            // The last row has no upper factor, so its right side is the answer; the others follow
            // backwards. With n at least 5 the unsigned k starts at 2 or more and ends the loop at
            // 0 without wrapping.
            c[n - 2] = rows.back().rhs;
            for (unsigned long k = n - 3; k >= 1; --k) {
                c[k] = rows[k - 1].rhs - rows[k - 1].upper * c[k + 1];
            }
        }
    }

    for (unsigned long k = 0; valid && k + 1 < n; ++k) {
        SplineParam& p = params[k];
        p.constant = y[k];
        p.quadratic = c[k];
        // Lets the curvature run evenly from c[k] to c[k + 1] across the gap.
        p.cubic = (c[k + 1] - c[k]) / (3.0 * h[k]);
        // Chosen so that the segment ends exactly at y[k + 1]. In the three-point example the
        // first segment gets cubic -0.005 and linear 1 + 0.5 = 1.5, and at t = 10 this gives -5 +
        // 15 = 10.
        p.linear = s[k] - h[k] * c[k] - h[k] * (c[k + 1] - c[k]) / 3.0;
        valid = std::isfinite(p.cubic) && std::isfinite(p.quadratic) && std::isfinite(p.linear) &&
                std::isfinite(p.constant);
    }
    // Rewrites all segments, including those already computed, so the curve never mixes spline and
    // straight parts.
    if (!valid) {
        coefficientsValid = false;
        FitStraightSegments(x, y);
    }
}

// Only a negative bound is off; a bound of 0 is in force.
double SplineChannelBase::Clamp(double value) const {
    if (minValue >= 0.0 && value < minValue) {
        return minValue;
    }
    if (maxValue >= 0.0 && value > maxValue) {
        return maxValue;
    }
    return value;
}

double SplineChannelBase::GetFunctionValue(double t, double cubic, double quadratic, double linear,
                                           double constant) const {
    return Clamp(((cubic * t + quadratic) * t + linear) * t + constant);
}

double SplineChannelBase::CalcValue(double x) const {
    const unsigned long n = pointCount;
    if (n == 0) {
        return 0.0;
    }
    // Coefficients made for another point set cover only the segments both know.
    const unsigned long segments = std::min<unsigned long>(params.size(), n - 1);
    const SplineControlPoint& first = *points[0];
    if (x < first.x) {
        // Left of the first point the curve is either held level or continued along the slope at
        // its start, since t is 0 there.
        if (flatEnds || segments == 0) {
            return first.y;
        }
        return Clamp(params[0].linear * (x - first.x) + first.y);
    }
    for (unsigned long k = 0; k < segments; ++k) {
        const double xk = points[k]->x;
        // A point's own y is returned as it stands, without clamping.
        if (x == xk) {
            return points[k]->y;
        }
        if (xk < x && x < points[k + 1]->x) {
            const SplineParam& p = params[k];
            return GetFunctionValue(x - xk, p.cubic, p.quadratic, p.linear, p.constant);
        }
    }
    // A single active point makes a constant curve.
    if (segments == 0) {
        return first.y;
    }
    const SplineControlPoint& last = *points[n - 1];
    if (flatEnds) {
        return last.y;
    }
    const SplineParam& p = params[segments - 1];
    const double h = last.x - points[n - 2]->x;
    // The derivative of the last segment at its right end, used to continue the curve in a
    // straight line. At the last point itself the added part is 0.
    const double slope = p.linear + 2.0 * p.quadratic * h + 3.0 * p.cubic * h * h;
    return Clamp(last.y + slope * (x - last.x));
}

// Samples run from x = 0 to `width`, both included: five over 160 columns stand at 0, 40, 80, 120
// and 160. `height` must not be 0. With y growing downward, y = 40 of 160 becomes 0.75. A count of
// 1 samples x = 0 only, and a call that returns early leaves `outMin` and `outMax` unwritten.
void SplineChannelBase::FillValueList(int count, double* out, double* outMin, double* outMax,
                                      int width, int height) const {
    if (count <= 0 || out == nullptr) {
        return;
    }
    out[0] = (height - CalcValue(0.0)) / height;
    double low = out[0];
    double high = out[0];
    const double step = count > 1 ? static_cast<double>(width) / (count - 1) : 0.0;
    double x = step;
    for (int k = 1; k < count; ++k, x += step) {
        out[k] = (height - CalcValue(x)) / height;
        low = std::min(low, out[k]);
        high = std::max(high, out[k]);
    }
    if (outMin) {
        *outMin = low;
    }
    if (outMax) {
        *outMax = high;
    }
}

// The pairs must come in ascending x, as nothing sorts them. (0, 160) and (160, 0) with five
// entries give 0, 0.25, 0.5, 0.75 and 1. Without points `CalcValue` answers 0, the top edge, so
// the whole table is 1.
void SplineChannelBase::SetupLUT(int pointCount, const double* points, int lutSize, double* out) {
    if (lutSize <= 0 || out == nullptr) {
        return;
    }
    SplineChannelBase channel(-1.0, -1.0);
    channel.flatEnds = true;
    const int count = points ? std::max(pointCount, 0) : 0;
    for (int i = 0; i < count; ++i) {
        channel.SetPointPosition(static_cast<unsigned long>(i), points[2 * i], points[2 * i + 1]);
    }
    // The records placed above are still spare; this makes them active and has to happen before
    // the coefficients are computed.
    channel.SetControlPointCount(static_cast<unsigned long>(count));
    channel.CalcCoefficients();
    channel.FillValueList(lutSize, out, nullptr, nullptr, static_cast<int>(kLutSpace),
                          static_cast<int>(kLutSpace));
}
