#pragma once

#include <memory>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

// One control point of a spline channel, in the pixel space of the curve's drawing area
// (y grows downward).
struct SplineControlPoint {
    enum SplineControlPointFixMode {
        FixModeNone = 0,  // what the selection queries answer without a selection
        FixModeFree = 1,
        FixModeVertical = 2,  // keeps its x
        FixModeLocked = 3,
    };

    SplineControlPoint(double x, double y, SplineControlPointFixMode mode)
        : x(x), y(y), fixMode(mode) {}
    SplineControlPointFixMode GetFixMode() const { return fixMode; }

    double x;
    double y;
    SplineControlPointFixMode fixMode;
};

// The segment from active point k: cubic t^3 + quadratic t^2 + linear t + constant at
// t = x - x_k.
struct SplineParam {
    double cubic = 0.0;
    double quadratic = 0.0;
    double linear = 0.0;
    double constant = 0.0;
};

// One row of the tridiagonal system of the interior second derivatives.
struct SolutionElement {
    SolutionElement() = default;
    explicit SolutionElement(double rhs) : rhs(rhs) {}
    SolutionElement(double lower, double diagonal, double upper, double rhs)
        : lower(lower), diagonal(diagonal), upper(upper), rhs(rhs) {}

    double lower = 0.0;
    double diagonal = 0.0;
    double upper = 0.0;
    double rhs = 0.0;
};

// A natural cubic spline through an ordered set of control points. The first
// `GetControlPointCount(false)` records are the active points that make the curve; records
// behind them are spare and come back when the count grows again. Coefficients describe the
// points of the last `CalcCoefficients`: callers that change points recompute before they
// evaluate. A degenerate point set (equal x, a zero pivot) marks the coefficients invalid and
// leaves straight segments between the points, never non-finite values. UI thread only.
class SplineChannelBase {
public:
    using Mode = SplineControlPoint::SplineControlPointFixMode;
    using PointList = std::vector<std::unique_ptr<SplineControlPoint>>;

    // Values are clamped to minValue .. maxValue; a negative bound is switched off.
    SplineChannelBase(double minValue, double maxValue);
    ~SplineChannelBase();
    SplineChannelBase(const SplineChannelBase&) = delete;
    SplineChannelBase& operator=(const SplineChannelBase&) = delete;

    void DeleteSplineParams();
    // Releases every record, active and spare; the selection stays.
    void ClearPoints();

    unsigned long GetControlPointCount(bool allRecords) const;
    // Lowering keeps the surplus as spare records; raising past the records adds (0, 0) ones.
    void SetControlPointCount(unsigned long count);
    SplineControlPoint* GetControlPoint(unsigned long index) const;
    SplineControlPoint* GetLastControlPoint() const;
    PointList::const_iterator GetControlPointIterator(unsigned long index) const;

    void SelectPoint(unsigned long index) { selectedPoint = static_cast<long>(index); }
    long GetSelectedPoint() const { return selectedPoint; }
    Mode GetSelectedPointFixMode() const;
    // Whether the selected point may move to x without reaching or passing a neighbour.
    bool SelectedPointCanBeMoved(double x) const;
    // False only where an active point stands at exactly x.
    bool NewPointCanBeAddedAt(double x) const;

    // Answers the new point's index. `replaceNear` first removes every record within 3 of x.
    unsigned long AddPoint(double x, double y, Mode mode, bool sorted, bool replaceNear);
    unsigned long AddPoint(SplineControlPoint* record, bool sorted);
    void RemovePoint(unsigned long index);
    // Only a free point goes; the selection moves to its left neighbour when asked.
    void RemoveSelectedPoint(bool selectNeighbour);
    // Places the record at `index`, appending (0, 0) records up to it; no sorting.
    void SetPointPosition(unsigned long index, double x, double y);
    // Answers whether the position changed; a locked point stays, a vertical one keeps x.
    bool MoveSelectedPoint(double x, double y);
    // Removes the records with centre - halfWidth <= x <= centre + halfWidth; answers how many.
    int DeleteValues(double centre, double halfWidth);
    // The nearest active point within `radius` (lower index on a tie), or -1.
    int FindClosestPoint(double x, double y, double radius, bool excludeSelected) const;

    void CalcCoefficients();
    double CalcValue(double x) const;
    double GetFunctionValue(double t, double cubic, double quadratic, double linear,
                            double constant) const;
    // `count` values of the curve across `width` columns, as fractions of `height` upward.
    void FillValueList(int count, double* out, double* outMin, double* outMax, int width,
                       int height) const;
    // A table of `lutSize` curve values (0 bottom to 1 top) of `pointCount` (x, y) pairs in
    // a 160 by 160 space with y from the top; flat ends, no clamping.
    static void SetupLUT(int pointCount, const double* points, int lutSize, double* out);

    bool CoefficientsValid() const { return coefficientsValid; }
    void SetFlatEnds(bool flat) { flatEnds = flat; }
    bool GetFlatEnds() const { return flatEnds; }
    const std::vector<SplineParam>& GetParams() const { return params; }

private:
    double Clamp(double value) const;
    void Insert(std::unique_ptr<SplineControlPoint> record, bool sorted, bool keepRecord,
                unsigned long* index);
    void FitStraightSegments(const std::vector<double>& xs, const std::vector<double>& ys);

    bool coefficientsValid = true;
    bool flatEnds = false;
    unsigned long pointCount = 0;
    long selectedPoint = -1;
    PointList points;
    std::vector<SplineParam> params;
    double minValue;
    double maxValue;
};

// A channel with the name its control lists, taking window positions.
class SplineChannel : public SplineChannelBase {
public:
    SplineChannel(const wxString& name, double minValue, double maxValue)
        : SplineChannelBase(minValue, maxValue), channelName(name) {}

    void SetChannelName(const wxString& name) { channelName = name; }
    wxString GetChannelName() const { return channelName; }

    using SplineChannelBase::AddPoint;
    using SplineChannelBase::FindClosestPoint;
    using SplineChannelBase::MoveSelectedPoint;
    using SplineChannelBase::NewPointCanBeAddedAt;
    using SplineChannelBase::SelectedPointCanBeMoved;
    using SplineChannelBase::SetPointPosition;

    bool SelectedPointCanBeMoved(wxPoint pos) const {
        return SelectedPointCanBeMoved(double(pos.x));
    }
    bool NewPointCanBeAddedAt(wxPoint pos) const { return NewPointCanBeAddedAt(double(pos.x)); }
    void SetPointPosition(unsigned long index, const wxPoint& pos) {
        SetPointPosition(index, pos.x, pos.y);
    }
    bool MoveSelectedPoint(wxPoint pos) { return MoveSelectedPoint(pos.x, pos.y); }
    unsigned long AddPoint(wxPoint pos, Mode mode, bool sorted, bool replaceNear) {
        return AddPoint(pos.x, pos.y, mode, sorted, replaceNear);
    }
    int FindClosestPoint(wxPoint pos, int radius, bool excludeSelected) const {
        return FindClosestPoint(pos.x, pos.y, radius, excludeSelected);
    }

private:
    wxString channelName;
};
