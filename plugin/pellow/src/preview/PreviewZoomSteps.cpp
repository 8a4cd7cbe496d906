// Pellow's preview: the zoom steps computed from the window and the image, the check of a
// requested scale against them, the continuous zoom's quantum and the view-image
// coordinate conversions.
#include <algorithm>
#include <cmath>

#include "plugin/pellow/src/preview/Preview.h"

namespace pellow {

namespace {

// Accepts n:1 and 1:n. The fit request 0/0 is not valid in this sense, which lets CalcScaleFactor
// pass it on unchanged.
bool validScale(int num, int den) {
    return num > 0 && den > 0 && (num == 1 || den == 1);
}

// The reductions offered between the fit scale and 1:1.
bool isReductionStep(int den) {
    switch (den) {
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 8:
        case 10:
            return true;
        default:
            // From 15 on multiples of five count: 15, 20 and 25 do, while 7, 9 and 11 to 14 are
            // left out.
            return den >= 15 && den % 5 == 0;
    }
}

}  // namespace

// Finds the smallest whole denominator at which the filter rectangle fits the room left by edge
// pieces, subtitles and a second view. Without an image or any room it is 1, which also keeps the
// division below from a zero divisor.
int Preview::GetFitToScreenDenominator() const {
    if (!IsImageValid()) {
        return 1;
    }
    int w = GetSize().x, h = GetSize().y;
    if (GetEdgePiece(0).IsOk()) {
        // Odd pieces take from the width and even ones from the height; a missing piece takes
        // nothing.
        for (int i : {1, 3, 5, 7}) {
            w -= GetEdgePiece(i).IsOk() ? GetEdgePiece(i).GetWidth() : 0;
        }
        for (int i : {0, 2, 4, 6}) {
            h -= GetEdgePiece(i).IsOk() ? GetEdgePiece(i).GetHeight() : 0;
        }
    }
    // Room for both subtitle lines, shown or not.
    h -= 14;
    const int gap = IsDecorated() ? kGap : 1;
    if (IsModeDoubleHoriz()) {
        w = (w - gap) / 2;
    } else if (IsModeDoubleVert()) {
        h = (h - gap) / 2;
    }
    if (w <= 0 || h <= 0) {
        return 1;
    }
    const wxRect& filter = GetFilterRect();
    // Integer division rounded up: 2000 x 1000 in a room of 600 x 400 needs 4 across and 3 down,
    // so the result is 4.
    return std::max({1, (filter.width + w - 1) / w, (filter.height + h - 1) / h});
}

// Rebuilds the list, then checks the current scale against it and lays the view out again if that
// scale had to change.
void Preview::DetermineAllowedScaleFactors() {
    m_allowed.clear();
    const int fit = GetFitToScreenDenominator();
    // Entry 0 must be the fit scale, since GetScaleFactorIndex also answers 0 for a scale it
    // cannot find.
    m_allowed.emplace_back(0, 0);
    // Starts below the fit denominator, which entry 0 already covers. A fit of 8 gives 1:6, 1:5,
    // 1:4, 1:3 and 1:2, with 7 skipped.
    for (int den = fit - 1; den >= 2; --den) {
        if (isReductionStep(den)) {
            m_allowed.emplace_back(1, den);
        }
    }
    m_allowed.emplace_back(1, 1);
    m_allowed.emplace_back(3, 1);

    int num = 0, den = 0;
    GetScaleFactor(&num, &den);
    CalcScaleFactor(num, den);
    int newNum = 0, newDen = 0;
    GetScaleFactor(&newNum, &newDen);
    if (newNum == num && newDen == den) {
        return;
    }
    CalcVisibleRect(GetCenterPixel(), wxALIGN_CENTER);
    CreateTiles(true);
    Refresh(true, nullptr);
}

// Returns -1 without an image or a list, and 0 both for the fit entry and for a scale that is not
// a step.
int Preview::GetScaleFactorIndex(int num, int den) const {
    if (!IsImageValid() || m_allowed.empty()) {
        return -1;
    }
    const auto found = std::find(m_allowed.begin(), m_allowed.end(), std::make_pair(num, den));
    return found == m_allowed.end() ? 0 : static_cast<int>(found - m_allowed.begin());
}

// Well-formed scales outside the list, such as 1:7 or 2:1, become 0/0. Before the list is built,
// requests reach the base class as they are.
void Preview::CalcScaleFactor(int num, int den) {
    // A request between two steps is not rounded to either: it shows the fit scale.
    if (IsImageValid() && !m_allowed.empty() && validScale(num, den) &&
        GetScaleFactorIndex(num, den) == 0) {
        num = den = 0;
    }
    ::Preview::CalcScaleFactor(num, den);
}

double Preview::SetScalingFactor(int num, int den, double factor) {
    const double zoom = ::Preview::SetScalingFactor(num, den, factor);
    if (PreviewSeparator* separator = GetSeparator()) {
        // The separator gets the zoom the base class returned, not the requested factor, so both
        // work with the same value.
        separator->SetScalingFactor(zoom);
    }
    return zoom;
}

double Preview::DisplayScale() const {
    // Outside the continuous zoom the factor is 1, and num/den alone sets the size in the
    // conversions below.
    return GetZoomMode() == ZOOM_CONTINUOUS ? GetZoomFactor() : 1.0;
}

// Undoes offset and scale, then adds the visible origin. At 1:4 with no offset and origin 100,
// view x 50 becomes 50 * 4 + 100 = 300. Needs a non-zero num.
wxRealPoint Preview::displayCoords2ImageCoords(const wxPoint& point) const {
    int num = 1, den = 1;
    GetScaleFactor(&num, &den);
    const wxPoint offset = GetDisplayOffset();
    const wxPoint origin = GetVisibleRect().GetTopLeft();
    const double s = DisplayScale();
    return wxRealPoint(double(point.x + offset.x) / s * den / num + origin.x,
                       double(point.y + offset.y) / s * den / num + origin.y);
}

wxPoint Preview::imageCoords2DisplayCoords(const wxRealPoint& point) const {
    int num = 1, den = 1;
    GetScaleFactor(&num, &den);
    const wxPoint offset = GetDisplayOffset();
    const wxPoint origin = GetVisibleRect().GetTopLeft();
    const double s = DisplayScale();
    // The reverse path: image x 300 gives (300 - 100) / 4 = 50. Fractions are cut towards zero
    // before the offset is taken off.
    return wxPoint(static_cast<int>(std::trunc((point.x - origin.x) * s / den * num)) - offset.x,
                   static_cast<int>(std::trunc((point.y - origin.y) * s / den * num)) - offset.y);
}

}  // namespace pellow
