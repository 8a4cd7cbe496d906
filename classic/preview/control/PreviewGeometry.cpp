// The preview's geometry: the largest image area, the scale, the visible part
// of the image and where the image areas and decorations go.
#include <algorithm>
#include <cmath>

#include "classic/preview/control/Preview.h"

namespace {

// A scale is a whole magnification or a whole reduction: 3/1 and 1/4 pass, 3/2 does not. 0/0 fails
// as well, which is how a fit request falls through to the computed scale.
bool validScale(int num, int den) {
    return num > 0 && den > 0 && (num == 1 || den == 1);
}

// Rounds up for positive operands: 10 by 4 gives 13 / 4 = 3.
int ceilDiv(int a, int b) {
    return (a + b - 1) / b;
}

// Entries of the scale table as (numerator, denominator).
int entryNum(const ScaleFactorArray& table, size_t i) {
    return static_cast<const int*>(table[i])[0];
}
int entryDen(const ScaleFactorArray& table, size_t i) {
    return static_cast<const int*>(table[i])[1];
}

// The index of the last table entry at or below num/den: the walk starts past
// a fit entry and stops at the first entry above the request.
size_t snapIndex(const ScaleFactorArray& table, int num, int den) {
    const bool hasFit = !table.IsEmpty() && entryNum(table, 0) == 0 && entryDen(table, 0) == 0;
    size_t i = hasFit ? 1 : 0;
    // Needs a table sorted from small to large scales. With (0,0), (1,4), (1,2), (1,1), (2,1),
    // (4,1), a request for 3/1 stops at index 5 and yields 4, the scale 2/1; 1/3 stops at index 2
    // and yields 1/4.
    while (i < table.GetCount() && entryDen(table, i) >= den && entryNum(table, i) <= num) {
        ++i;
    }
    // A request below the smallest real entry yields index 0: the fit entry if there is one, else
    // the smallest scale.
    return i == 0 ? 0 : i - 1;
}

}  // namespace

// Works out the room for one image. In fit zoom the frame, shadow and caption lines are taken off
// first; other zoom modes use the whole window. The result may be zero or negative in a tiny
// window, which GetBestScaleDenominator checks for.
void Preview::CalcImgRectMaxSize() {
    wxSize size = GetSize();
    if (m_decorated && m_zoomMode == ZOOM_FIT) {
        // Odd indices are the right and left edges, even ones top and bottom, inner and outer
        // alike.
        for (int i : {1, 3, 5, 7}) {
            size.x -= m_edgePieces[i].IsOk() ? m_edgePieces[i].GetWidth() : 0;
        }
        for (int i : {0, 2, 4, 6}) {
            size.y -= m_edgePieces[i].IsOk() ? m_edgePieces[i].GetHeight() : 0;
        }
        if (m_hasCaption1) {
            size.y -= 8;
        }
        if (m_hasCaption2) {
            size.y -= 6;
        }
    }
    const int gap = m_decorated ? kGap : 1;
    if (IsModeDoubleHoriz()) {
        size.x = (size.x - gap) / 2;
    } else if (IsModeDoubleVert()) {
        size.y = (size.y - gap) / 2;
    }
    m_maxImageSize = size;
}

int Preview::GetBestScaleDenominator() const {
    if (!m_imageValid || m_maxImageSize.x <= 0 || m_maxImageSize.y <= 0) {
        return 1;
    }
    // The smallest whole reduction at which both sides fit: 4000 x 2000 in 900 x 700 needs 5 and
    // 3, so 5. The 1 in the list keeps a small image from being enlarged.
    return std::max({1, ceilDiv(m_filterRect.width, m_maxImageSize.x),
                     ceilDiv(m_filterRect.height, m_maxImageSize.y)});
}

// Snaps a valid request to the table, then stores it. If the snap lands on the fit entry, num and
// den become 0/0 and the second check sends them to the best-fit reduction, just like a direct fit
// request.
void Preview::CalcScaleFactor(int num, int den) {
    if (!m_imageValid) {
        m_scaleNum = m_scaleDen = 1;
        return;
    }
    if (m_scaleFactors != nullptr && !m_scaleFactors->IsEmpty() && validScale(num, den)) {
        const size_t i = snapIndex(*m_scaleFactors, num, den);
        num = entryNum(*m_scaleFactors, i);
        den = entryDen(*m_scaleFactors, i);
    }
    if (validScale(num, den)) {
        m_scaleNum = num;
        m_scaleDen = den;
    } else {
        m_scaleNum = 1;
        m_scaleDen = GetBestScaleDenominator();
    }
}

// Returns -1 without a table or an image. A scale that is not in the table, such as a computed
// fit, reports the entry at or below it.
int Preview::GetScaleFactorIndex() const {
    if (m_scaleFactors == nullptr || m_scaleFactors->IsEmpty() || !m_imageValid) {
        return -1;
    }
    return static_cast<int>(snapIndex(*m_scaleFactors, m_scaleNum, m_scaleDen));
}

void Preview::GetScaleFactor(int* num, int* den) const {
    if (num != nullptr) {
        *num = m_scaleNum;
    }
    if (den != nullptr) {
        *den = m_scaleDen;
    }
}

void Preview::SetZoomMode(PreviewZoom zoom) {
    if (zoom == m_zoomMode) {
        return;
    }
    m_zoomMode = zoom;
    // The fit mode reserves room for the frame, so the available size changes with the mode. Scale
    // and visible part stay as they are until SetScaleFactor or Relayout runs.
    CalcImgRectMaxSize();
}

// This and its three siblings pin one axis to an end of the filter rectangle and leave the other
// axis untouched; they read the scale and the maximum size, which must be current.
void Preview::AlignLeft() {
    const AxisPlacement a = alignAxis(false, m_filterRect.x, m_filterRect.width, m_maxImageSize.x);
    m_visibleRect.x = a.start;
    m_visibleRect.width = a.extent;
    m_displayOffset.x = a.offset;
}

void Preview::AlignRight() {
    const AxisPlacement a = alignAxis(true, m_filterRect.x, m_filterRect.width, m_maxImageSize.x);
    m_visibleRect.x = a.start;
    m_visibleRect.width = a.extent;
    m_displayOffset.x = a.offset;
}

void Preview::AlignTop() {
    const AxisPlacement a = alignAxis(false, m_filterRect.y, m_filterRect.height, m_maxImageSize.y);
    m_visibleRect.y = a.start;
    m_visibleRect.height = a.extent;
    m_displayOffset.y = a.offset;
}

void Preview::AlignBottom() {
    const AxisPlacement a = alignAxis(true, m_filterRect.y, m_filterRect.height, m_maxImageSize.y);
    m_visibleRect.y = a.start;
    m_visibleRect.height = a.extent;
    m_displayOffset.y = a.offset;
}

Preview::AxisPlacement Preview::alignAxis(bool toEnd, int filterStart, int filterExtent,
                                          int maxExtent) const {
    const int n = m_scaleNum, d = m_scaleDen;
    // The number of image pixels needed to cover the area, counting a partly shown one: at 4/1 an
    // area of 10 needs (10 + 3) / 4 = 3. The filter rectangle caps it.
    int extent = std::min(filterExtent, (maxExtent + n - 1) * d / n);
    if (m_zoomMode == ZOOM_CONTINUOUS) {
        extent = static_cast<int>(extent / m_zoomFactor + 0.5);
    }
    if (!toEnd) {
        return {filterStart, extent, 0};
    }
    // The last window pixel column shows a whole image pixel: the first one
    // shown is cut by what the area lacks of a multiple of the scale.
    int offset = maxExtent % n != 0 ? n - maxExtent % n : 0;
    // When the whole extent fits into the area, nothing has to be cut.
    if (n * ceilDiv(extent, d) <= maxExtent) {
        offset = 0;
    }
    return {filterStart + filterExtent - extent, extent, offset};
}

// Turns a pixel index into a position: centring aims at the pixel's middle and right or bottom
// alignment at its far side, so pixel 10 becomes 10.5 or 11.
void Preview::CalcVisibleRect(const wxPoint& point, int align) {
    const auto shift = [](int flagsCentre, int flagsEnd, int flags) {
        if ((flags & flagsCentre) == flagsCentre) {
            return 0.5;
        }
        return (flags & flagsEnd) != 0 ? 1.0 : 0.0;
    };
    CalcVisibleRect(wxRealPoint(point.x + shift(wxALIGN_CENTER_HORIZONTAL, wxALIGN_RIGHT, align),
                                point.y + shift(wxALIGN_CENTER_VERTICAL, wxALIGN_BOTTOM, align)),
                    align);
}

// Chooses the part of the image to show around a point. Both axes are handled alike: the point is
// clamped to the filter rectangle, a span is laid around it, and a span that reaches an end is
// pinned there by the Align methods.
void Preview::CalcVisibleRect(const wxRealPoint& point, int align) {
    if (!m_imageValid) {
        m_visibleRect = wxRect(0, 0, 0, 0);
        // The layout still runs for an empty image, so the frame positions stay in step with the
        // window.
        SetImageRect();
        return;
    }
    const wxRect& f = m_filterRect;
    const double x = std::clamp(point.x, double(f.x), double(f.x + f.width));
    const double y = std::clamp(point.y, double(f.y), double(f.y + f.height));
    const int n = m_scaleNum, d = m_scaleDen;
    double visibleW = double(m_maxImageSize.x) * d / n;
    double visibleH = double(m_maxImageSize.y) * d / n;
    if (m_zoomMode == ZOOM_CONTINUOUS) {
        visibleW = std::trunc(visibleW / m_zoomFactor);
        visibleH = std::trunc(visibleH / m_zoomFactor);
    }
    visibleW = std::min(double(f.width), visibleW);
    visibleH = std::min(double(f.height), visibleH);

    // The span [start, end] of one axis around the point, by its alignment.
    const auto span = [](double at, double extent, bool centre, bool end, double* start,
                         double* stop) {
        if (centre) {
            *start = at - extent / 2;
            *stop = at + extent / 2;
        } else if (end) {
            *start = at - extent;
            *stop = at;
        } else {
            *start = at;
            *stop = at + extent;
        }
    };
    double x0, x1, y0, y1;
    span(x, visibleW, (align & wxALIGN_CENTER_HORIZONTAL) == wxALIGN_CENTER_HORIZONTAL,
         (align & wxALIGN_RIGHT) != 0, &x0, &x1);
    span(y, visibleH, (align & wxALIGN_CENTER_VERTICAL) == wxALIGN_CENTER_VERTICAL,
         (align & wxALIGN_BOTTOM) != 0, &y0, &y1);

    // A span as wide as the filter rectangle always meets one of the first two conditions, so an
    // image that fits entirely cannot be shifted.
    if (x0 <= f.x) {
        AlignLeft();
    } else if (x1 >= f.x + f.width) {
        AlignRight();
    } else {
        // The start is split into a whole pixel and a fraction, which becomes window pixels to
        // skip. At 4/1 a span from 20.75 to 45.25 gives start 20, offset 3 and width 46 - 20 = 26.
        const double whole = std::trunc(x0);
        m_visibleRect.x = static_cast<int>(whole);
        m_displayOffset.x = static_cast<int>(n * (x0 - whole));
        m_visibleRect.width = static_cast<int>(std::ceil(x1)) - static_cast<int>(whole);
    }
    if (y0 <= f.y) {
        AlignTop();
    } else if (y1 >= f.y + f.height) {
        AlignBottom();
    } else {
        const double whole = std::trunc(y0);
        m_visibleRect.y = static_cast<int>(whole);
        m_displayOffset.y = static_cast<int>(n * (y0 - whole));
        m_visibleRect.height = static_cast<int>(std::ceil(y1)) - static_cast<int>(whole);
    }
    SetImageRect();
}

// Places the image areas, the rotate button and the frame pieces from the visible part and the
// scale, so it has to run after those are set. The second image's rectangle is updated only in
// double mode and has no meaning outside it.
void Preview::SetImageRect() {
    const wxSize window = GetSize();
    const int ww = window.x, wh = window.y;
    const int n = m_scaleNum, d = m_scaleDen;
    const double z = m_zoomMode == ZOOM_CONTINUOUS ? m_zoomFactor : 1.0;
    // Adding d - 1 rounds a reduced size up: 11 image pixels at 1/3 give 13 / 3, cut to 4.
    const int w =
        std::min(m_maxImageSize.x, static_cast<int>((m_visibleRect.width + d - 1) * z / d * n));
    const int h =
        std::min(m_maxImageSize.y, static_cast<int>((m_visibleRect.height + d - 1) * z / d * n));
    int shift = 0;
    if (m_decorated && m_zoomMode == ZOOM_FIT) {
        // Half of the 8 and 6 pixels that CalcImgRectMaxSize reserves: moving the image up by that
        // much leaves the whole reserve below it for the caption.
        shift -= m_hasCaption1 ? 4 : 0;
        shift -= m_hasCaption2 ? 3 : 0;
    }
    const wxSize button = m_rotateBitmaps[4].IsOk() ? m_rotateBitmaps[4].GetSize() : wxSize(0, 0);
    if (m_doubleMode && IsModeDoubleVert()) {
        m_imageRect = wxRect((ww - w) / 2, (wh - kGap - 2 * h) / 2 + shift, w, h);
        m_imageRect2 = wxRect(m_imageRect.x, m_imageRect.y + h + kGap, w, h);
        m_rotateButtonRect =
            wxRect(wxPoint((ww - button.x) / 2, m_imageRect.y + h + (kGap - button.y) / 2), button);
    } else if (m_doubleMode) {
        m_imageRect = wxRect((ww - kGap - 2 * w) / 2, (wh - h) / 2 + shift, w, h);
        m_imageRect2 = wxRect(m_imageRect.x + w + kGap, m_imageRect.y, w, h);
        m_rotateButtonRect = wxRect(
            wxPoint(m_imageRect.x + w + (kGap - button.x) / 2, m_imageRect.y + h / 2), button);
    } else {
        m_imageRect = wxRect((ww - w) / 2, (wh - h) / 2 + shift, w, h);
    }
    // Told before the early return, so a navigator follows undecorated previews too.
    if (m_navigator != nullptr) {
        m_navigator->SetVisibleRect(this, m_visibleRect);
    }
    if (!m_decorated) {
        return;
    }
    const wxRect all = GetCombinedImageRect();
    const int x = all.x, y = all.y, W = all.width, H = all.height;
    // The first four positions surround the image or image pair, the last four line the window's
    // border. DrawBorder pairs them by index with the pieces, so the order must match
    // AppearancePieces.
    m_cornerPos[0] = wxPoint(x - 10, y - 10);
    m_cornerPos[1] = wxPoint(x + W - 10, y - 10);
    m_cornerPos[2] = wxPoint(x + W - 10, y + H - 10);
    m_cornerPos[3] = wxPoint(x - 10, y + H - 10);
    m_cornerPos[4] = wxPoint(0, 0);
    m_cornerPos[5] = wxPoint(ww - 10, 0);
    m_cornerPos[6] = wxPoint(ww - 10, wh - 10);
    m_cornerPos[7] = wxPoint(0, wh - 10);
    // Edges run between the corners, 10 pixels in from both ends. A zero width or height tells
    // DrawEdge the direction, since the thickness comes from the piece.
    m_edgeRects[0] = wxRect(x + 10, y - 10, W - 20, 0);
    m_edgeRects[1] = wxRect(x + W, y + 10, 0, H - 20);
    m_edgeRects[2] = wxRect(x + 10, y + H, W - 20, 0);
    m_edgeRects[3] = wxRect(x - 10, y + 10, 0, H - 20);
    m_edgeRects[4] = wxRect(10, 0, ww - 20, 0);
    m_edgeRects[5] = wxRect(ww - 10, 10, 0, wh - 20);
    m_edgeRects[6] = wxRect(10, wh - 10, ww - 20, 0);
    m_edgeRects[7] = wxRect(0, 10, 0, wh - 20);
}

wxRect Preview::GetCombinedImageRect() const {
    wxRect all = m_imageRect;
    if (m_doubleMode && IsModeDoubleHoriz()) {
        all.width += m_imageRect2.width + kGap;
    } else if (m_doubleMode && IsModeDoubleVert()) {
        all.height += m_imageRect2.height + kGap;
    }
    return all;
}

// Maps the middle of the image area back to image coordinates, the inverse of what CalcVisibleRect
// does. The display offset counts because the first pixel may be cut: width 100, offset 2, scale
// 4/1 and start 20 give 52 / 4 + 20 = 33.
wxRealPoint Preview::GetCenterPixel() const {
    const double n = m_scaleNum, d = m_scaleDen;
    const double halfW = m_imageRect.width * 0.5 + m_displayOffset.x;
    const double halfH = m_imageRect.height * 0.5 + m_displayOffset.y;
    if (m_zoomMode == ZOOM_CONTINUOUS) {
        return wxRealPoint(m_visibleRect.x + std::trunc(halfW * d / n / m_zoomFactor + 0.5),
                           m_visibleRect.y + std::trunc(halfH * d / n / m_zoomFactor + 0.5));
    }
    return wxRealPoint(halfW * d / n + m_visibleRect.x, halfH * d / n + m_visibleRect.y);
}

wxPoint Preview::GetPosInImg(wxPoint point, bool* inFirst) const {
    bool first = true;
    const int margin = m_decorated ? m_borderWidth / 2 : 0;
    // While the mouse is captured, the image where the button went down stays in charge, so a drag
    // across the gap keeps its coordinate origin. The result is not clamped and may lie outside
    // the image.
    if (m_captured) {
        first = m_mouseDownInFirst;
    } else if (m_doubleMode && IsModeDoubleHoriz()) {
        first = point.x < m_imageRect2.x - margin;
    } else if (m_doubleMode && IsModeDoubleVert()) {
        first = point.y < m_imageRect2.y - margin;
    }
    if (inFirst != nullptr) {
        *inFirst = first;
    }
    return point - (first ? m_imageRect : m_imageRect2).GetTopLeft();
}

void Preview::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    const wxSize before = GetSize();
    // Taken before the base class resizes the window, so that the same image point can be centred
    // afterwards. A mere move ends at the size check and keeps the layout.
    const wxRealPoint centre = GetCenterPixel();
    wxControl::DoSetSize(x, y, width, height, sizeFlags);
    if (GetSize() == before) {
        return;
    }
    Relayout(centre);
    Refresh(true, nullptr);
}

// The order matters: the maximum size feeds the fit scale, both feed the visible part, and the
// tiles come last. SetScaleFactor centres on the old layout's middle, so the visible part is
// computed again for the given centre.
void Preview::Relayout(const wxRealPoint& centre) {
    CalcImgRectMaxSize();
    const int oldDen = m_scaleDen;
    if (m_zoomMode == ZOOM_FIT) {
        SetScaleFactor(0, 0, 1.0);
    }
    CalcVisibleRect(centre, wxALIGN_CENTER);
    CreateTiles(oldDen != m_scaleDen);
}

void Preview::SetScaleFactor(int num, int den, double factor) {
    SetScaleFactorAt(num, den, factor, GetCenterPixel());
}

void Preview::SetScaleFactorAt(int num, int den, double factor, const wxRealPoint& centre) {
    const int oldNum = m_scaleNum, oldDen = m_scaleDen;
    const double oldZoom = m_zoomFactor;
    CalcScaleFactor(num, den);
    // Runs after CalcScaleFactor because in continuous zoom it replaces the table's snapped scale
    // with the one requested.
    SetScalingFactor(num, den, factor);
    // An unchanged scale returns early and spares the tiles and the repaint.
    if (m_scaleNum == oldNum && m_scaleDen == oldDen && m_zoomFactor == oldZoom) {
        return;
    }
    CalcVisibleRect(centre, wxALIGN_CENTER);
    CreateTiles(true);
    Refresh(true, nullptr);
}

// Sets and returns the extra factor on top of the whole scale; outside continuous zoom, or for a
// factor of zero or less, it is 1.
double Preview::SetScalingFactor(int num, int den, double factor) {
    double zoom = 1.0;
    if (m_zoomMode == ZOOM_CONTINUOUS && factor > 0) {
        // Only a whole scale replaces the one in force: a fit request (0, 0)
        // must not leave a zero denominator behind.
        if (validScale(num, den)) {
            m_scaleNum = num;
            m_scaleDen = den;
        }
        const int scaleDen = m_scaleDen;
        // The factor is lowered to a multiple of 1 / span, so that a base tile
        // covers whole window pixels; below one such step the quantisation has
        // no pixel to give and would make the factor 0 or NaN.
        const double f = std::max(factor, 1.0 / m_tileSpan);
        // The steps reduce to (k / scaleDen) / m_tileSpan with a whole division. With a span of
        // 64, scale 1/2 and factor 0.7109375, c is 128 and k is 91, so 45 / 64 = 0.703125 results.
        const double c = double(m_tileSpan) * scaleDen;
        const double e = ((std::trunc(c * f) / f) / c) * f;
        const long k = static_cast<long>(std::trunc(c * e));
        zoom = (double(scaleDen) * double(k / scaleDen)) / double(k) * e;
    }
    m_zoomFactor = zoom;
    return zoom;
}
