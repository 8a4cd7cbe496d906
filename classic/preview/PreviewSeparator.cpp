/*
 * Keeps a directed line that splits a displayed image, lets the mouse move, tilt or rotate it, and
 * computes the pixel region on either side. CalcIntersections derives from m_p1 and m_p2 where the
 * line crosses the image and the window; drawing, hit testing and clipping read those stored
 * crossings, so a change of points or rectangles has to be followed by a recalculation. A press
 * records the starting points, drags offset them, and the release puts the base point back on the
 * image and stores both points as fractions for later resizes.
 */
#include "classic/preview/PreviewSeparator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "classic/preview/OverlayCursors.h"

wxIMPLEMENT_DYNAMIC_CLASS(PreviewSeparator, PreviewChildObject);

namespace {

constexpr int kButtonWidth = 17;
constexpr int kButtonHeight = 20;
constexpr double kHitDistance = 4.0;
constexpr double kHandleDistance = 10.0;
// Twice kHandleDistance: on a shorter section the two handle circles would overlap.
constexpr double kHandleMinLength = 20.0;

// Where the line l1->l2 crosses the axis-parallel edge e1->e2: +1 when the
// line leaves through it (edges walked clockwise), -1 when it enters, 0 none.
int CalcIntersection(const wxPoint& e1, const wxPoint& e2, const wxPoint& l1, const wxPoint& l2,
                     wxPoint* out) {
    if (l1 == l2) {
        return 0;
    }
    if (e1.x == e2.x) {
        if (l1.x == l2.x) {
            return 0;
        }
        const double slope = double(l2.y - l1.y) / double(l2.x - l1.x);
        const double y = (e1.x - l1.x) * slope + l1.y;
        if (y < std::min(e1.y, e2.y) || y >= std::max(e1.y, e2.y)) {
            return 0;
        }
        *out = wxPoint(e1.x, static_cast<int>(y));
        return (e2.y - e1.y) * (l2.x - l1.x) > 0 ? 1 : -1;
    }
    if (e1.y == e2.y) {
        if (l1.y == l2.y) {
            return 0;
        }
        double x = l1.x;
        if (l1.x != l2.x) {
            const double slope = double(l2.y - l1.y) / double(l2.x - l1.x);
            x = (e1.y - l1.y) / slope + l1.x;
        }
        // The range is half open: in a rectangle 100 wide, a vertical line at x = 0 crosses the
        // top edge, while one at x = 100 misses it.
        if (x < std::min(e1.x, e2.x) || x >= std::max(e1.x, e2.x)) {
            return 0;
        }
        *out = wxPoint(static_cast<int>(x), e1.y);
        // y grows downwards and the top edge runs to the right, so a line going down through it
        // gives -1, entering; the bottom edge runs to the left, and the same line gives +1.
        return (e2.x - e1.x) * (l2.y - l1.y) < 0 ? 1 : -1;
    }
    return 0;
}

// The crossings of the line with the four edges of a rectangle (top, right,
// bottom, left) and the edges where it enters and leaves.
void CrossRectangle(const wxPoint corners[4], const wxPoint& l1, const wxPoint& l2,
                    wxPoint crossings[4], int codes[4], int* entry, int* exit) {
    *entry = -1;
    *exit = -1;
    for (int i = 0; i < 4; ++i) {
        // Only a crossed edge writes its point; the others keep what an earlier call left, so read
        // a crossing only where its code is not 0.
        codes[i] = CalcIntersection(corners[i], corners[(i + 1) % 4], l1, l2, &crossings[i]);
        if (codes[i] == -1) {
            *entry = i;
        } else if (codes[i] == 1) {
            *exit = i;
        }
    }
}

}  // namespace

double DistancePointToPoint(const wxPoint& a, const wxPoint& b) {
    const int dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(double(dx) * dx + double(dy) * dy);
}

// Heron's formula gives the area of the triangle, and twice the area over the base is the height.
// For p (0, 3), l1 (0, 0) and l2 (4, 0), s is 6, the area 6 and the distance 3.
double DistancePointToLine(const wxPoint& p, const wxPoint& l1, const wxPoint& l2) {
    const double a = DistancePointToPoint(l1, l2);
    if (!(a > 0)) {
        return 1000.0;
    }
    const double b = DistancePointToPoint(p, l1), c = DistancePointToPoint(p, l2);
    const double s = (a + b + c) / 2;
    // Rounding can make the product slightly negative for a point on the line.
    const double area = std::max(0.0, s * (s - a) * (s - b) * (s - c));
    return 2 * std::sqrt(area) / a;
}

// Equal points give no direction, so p2 is then placed one pixel below p1 and the line becomes
// vertical.
PreviewSeparator::PreviewSeparator(PreviewChildObjectList* list, const wxRect& rect,
                                   const wxFont& font, const wxRect& displayRect,
                                   const wxSize& windowSize, const wxPoint& p1, const wxPoint& p2,
                                   bool freeAngle, const wxSize& buttonSize)
    : PreviewChildObject(list, rect, font),
      m_p1(p1),
      m_p2(p2 == p1 ? wxPoint(p1.x, p1.y + 1) : p2),
      m_displayRect(displayRect),
      m_windowSize(windowSize),
      m_freeAngle(freeAngle) {
    // Set before CalcIntersections, which reads it through HasButton to decide whether to place
    // the button.
    m_buttonSize = buttonSize;
    StoreRelativePoints();
    CalcIntersections();
    Init();
}

void PreviewSeparator::StoreRelativePoints() {
    const double w = m_displayRect.width, h = m_displayRect.height;
    m_relP1x = w > 0 ? m_p1.x / w : 0;
    m_relP1y = h > 0 ? m_p1.y / h : 0;
    m_relP2x = w > 0 ? m_p2.x / w : 0;
    m_relP2y = h > 0 ? m_p2.y / h : 0;
}

void PreviewSeparator::SetImageRect(const wxRect& displayRect, const wxSize& windowSize) {
    if (displayRect == m_displayRect && windowSize == m_windowSize) {
        return;
    }
    // A mere move keeps the points, since they are relative to the image's corner. The fractions
    // are not stored again here, so truncation does not add up over many resizes. A point at 50 of
    // 200 has 0.25 and lands at 100 when the width becomes 400.
    if (displayRect.GetSize() != m_displayRect.GetSize()) {
        m_p1 = wxPoint(static_cast<int>(m_relP1x * displayRect.width),
                       static_cast<int>(m_relP1y * displayRect.height));
        m_p2 = wxPoint(static_cast<int>(m_relP2x * displayRect.width),
                       static_cast<int>(m_relP2y * displayRect.height));
    }
    m_displayRect = displayRect;
    m_windowSize = windowSize;
    CalcIntersections();
    SetBasePoints();
    Update(m_displayRect, true, false, 0);
}

// The fractions come from the points as given. SetBasePoints has to follow CalcIntersections
// because it reads the fresh crossings.
void PreviewSeparator::SetPoints(const wxPoint& p1, const wxPoint& p2) {
    m_p1 = p1;
    m_p2 = p2;
    StoreRelativePoints();
    CalcIntersections();
    SetBasePoints();
    Update(m_displayRect, true, false, 0);
}

void PreviewSeparator::SetScalingFactor(double factor) {
    // Zero, negative and NaN factors are ignored, since GetSeparatorClippingRegion divides by the
    // stored value.
    if (factor > 0) {
        m_scalingFactor = factor;
    }
}

void PreviewSeparator::CalcIntersections() {
    const int w = m_displayRect.width, h = m_displayRect.height;
    const wxPoint display[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    CrossRectangle(display, m_p1, m_p2, m_crossings, m_crossingCodes, &m_entryEdge, &m_exitEdge);
    // The window's corners in display coordinates: with the image 30 pixels right of the window's
    // left edge, that edge lies at x = -30. Moving the image therefore changes the window
    // crossings.
    const int x = -m_displayRect.x, y = -m_displayRect.y;
    const int ww = m_windowSize.x, wh = m_windowSize.y;
    const wxPoint window[4] = {{x, y}, {x + ww, y}, {x + ww, y + wh}, {x, y + wh}};
    int codes[4];
    CrossRectangle(window, m_p1, m_p2, m_windowCrossings, codes, &m_windowEntryEdge,
                   &m_windowExitEdge);
    if (!HasButton()) {
        return;
    }
    if (m_windowEntryEdge < 0) {
        // No place on the window's border: no button to show or hit.
        m_buttonRect = wxRect(0, 0, 0, 0);
        return;
    }
    m_buttonRect =
        wxRect(m_windowCrossings[m_windowEntryEdge], wxSize(kButtonWidth, kButtonHeight));
    // A line entering through the right edge has its button pulled back inside: a crossing at x =
    // 800 puts the button's left side at 783.
    if (m_windowEntryEdge != 0) {
        m_buttonRect.x -= kButtonWidth;
    }
}

// Brings the base point back to the image while keeping the direction; the crossings must be
// current. A vertical line at x = 250 misses a 200 by 100 image, is 250 from (0, 0) and 51 from
// (199, 99), and so moves to x = 199. Equal distances choose the second corner.
void PreviewSeparator::SetBasePoints() {
    const wxPoint d = m_p2 - m_p1;
    if (IsValid()) {
        m_p1 = m_crossings[m_entryEdge];
        m_p2 = m_p1 + d;
        return;
    }
    if (m_p1 == m_p2) {
        m_p1 = m_p2 = wxPoint(0, 0);
    } else {
        wxPoint first, second;
        BaseCandidates(d, m_displayRect.width, m_displayRect.height, &first, &second);
        const bool secondFarther =
            DistancePointToLine(second, m_p1, m_p2) > DistancePointToLine(first, m_p1, m_p2);
        m_p1 = secondFarther ? first : second;
        m_p2 = m_p1 + d;
    }
    // The line has moved, so the old crossings no longer hold. The valid case above only slides p1
    // along the line and keeps them.
    CalcIntersections();
}

void PreviewSeparator::BaseCandidates(const wxPoint& d, int w, int h, wxPoint* first,
                                      wxPoint* second) {
    const bool falling = (d.x > 0 && d.y > 0) || (d.x < 0 && d.y < 0);
    const int edge = s_fallingBeyondEdges ? 0 : 1;
    *first = falling ? wxPoint(w - edge, 0) : wxPoint(0, 0);
    *second = falling ? wxPoint(0, h - edge) : wxPoint(w - 1, h - 1);
}

// Meant for lines that do not cut the image. Left is as seen when travelling from p1 to p2: going
// down the screen it is the larger x, so a downward line at x <= 0 has the image on its left.
bool PreviewSeparator::ImgRectLeftOfLine(const wxPoint& p1, const wxPoint& p2) const {
    const int w = m_displayRect.width, h = m_displayRect.height;
    if (p1 == p2) {
        return false;
    }
    if (p1.x == p2.x) {
        return (p1.x <= 0 && p1.y < p2.y) || (p1.x >= w && p1.y > p2.y);
    }
    if (p1.y == p2.y) {
        return (p1.y <= 0 && p1.x > p2.x) || (p1.y >= h && p1.x < p2.x);
    }
    const double slope = double(p2.y - p1.y) / double(p2.x - p1.x);
    const int x0 = static_cast<int>(p1.x - p1.y / slope);
    // x0 is where the line meets y = 0. With width 100, a downward line at x0 = -50 gives -100
    // times a positive number, so the image is on the left.
    return (long long)(x0 - w / 2) * (p2.y - p1.y) < 0;
}

wxRegion PreviewSeparator::GetSeparatorClippingRegion(Side side) const {
    // A factor below 1 enlarges the area, 0.5 turning a width of 100 into 200; a factor above 1
    // leaves it alone.
    const int wc = static_cast<int>(
        std::max<double>(m_displayRect.width, m_displayRect.width / m_scalingFactor));
    const int hc = static_cast<int>(
        std::max<double>(m_displayRect.height, m_displayRect.height / m_scalingFactor));
    const wxPoint corners[4] = {{0, 0}, {wc, 0}, {wc, hc}, {0, hc}};
    const wxRect whole(0, 0, wc + 1, hc + 1);
    const int* codes = m_crossingCodes;
    // A sum of 0 with some code set means both an entry and an exit exist, which guarantees that
    // the search for the starting edge below ends.
    const bool cuts = (codes[0] != 0 || codes[1] != 0 || codes[2] != 0 || codes[3] != 0) &&
                      codes[0] + codes[1] + codes[2] + codes[3] == 0;
    if (!cuts) {
        const bool left = ImgRectLeftOfLine(m_p1, m_p2);
        if ((side == SideLeft && left) || (side == SideRight && !left)) {
            return wxRegion(whole);
        }
        return wxRegion();
    }
    if (side != SideLeft && side != SideRight) {
        return wxRegion();
    }
    const bool oblique = m_p1.x != m_p2.x && m_p1.y != m_p2.y;
    // An oblique line's right side is what the left side leaves over.
    const int wanted0 = side == SideLeft || oblique ? -1 : 1;
    std::vector<wxPoint> polygon;
    int wanted = wanted0;
    int edge = 0;
    while (codes[edge] != wanted) {
        ++edge;
    }
    polygon.push_back(m_crossings[edge]);
    wanted = -wanted;
    // Walks the corners clockwise to the opposite crossing. A downward line at x = 40 in a 100 by
    // 50 image enters at (40, 0), passes (100, 0) and (100, 50) and leaves at (40, 50), which
    // encloses its left side.
    for (int step = 1; step <= 4; ++step) {
        const int i = (edge + step) % 4;
        polygon.push_back(corners[i]);
        if (codes[i] == wanted) {
            polygon.push_back(m_crossings[i]);
            break;
        }
    }
    if (!oblique) {
        // Parallel to an edge: the inclusive rectangle over the polygon, so
        // both sides share the line's own column or row.
        int x0 = polygon[0].x, x1 = x0, y0 = polygon[0].y, y1 = y0;
        for (const wxPoint& p : polygon) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        return wxRegion(wxRect(wxPoint(x0, y0), wxPoint(x1, y1)));
    }
    wxRegion left(polygon.size(), polygon.data());
    if (side == SideLeft) {
        return left;
    }
    wxRegion right(whole);
    right.Subtract(left);
    return right;
}

void PreviewSeparator::GetBtnPoint(wxPoint* point, int) const {
    if (point == nullptr) {
        return;
    }
    *point = m_windowEntryEdge < 0 ? wxPoint(-1, -1)
                                   : m_buttonRect.GetTopLeft() + m_displayRect.GetTopLeft();
}

void PreviewSeparator::GetLinePoints(wxPoint* start, wxPoint* end) const {
    const auto windowPoint = [this](int edge) {
        return edge < 0 ? wxPoint(-1, -1) : m_windowCrossings[edge] + m_displayRect.GetTopLeft();
    };
    if (start != nullptr) {
        *start = windowPoint(m_windowEntryEdge);
    }
    if (end != nullptr) {
        *end = windowPoint(m_windowExitEdge);
    }
}

void PreviewSeparator::Draw(wxDC& dc, const wxRect&, td_PreviewInfo*, bool, bool, bool) {
    if (!IsValid() || m_windowEntryEdge < 0 || m_windowExitEdge < 0) {
        return;
    }
    dc.SetPen(*wxRED_PEN);
    dc.DrawLine(m_windowCrossings[m_windowEntryEdge], m_windowCrossings[m_windowExitEdge]);
}

PreviewSeparator::Region PreviewSeparator::InternalHitTest(const wxPoint& point) const {
    // Tested first because the button touches the line and would otherwise be partly taken for it.
    if (!m_buttonRect.IsEmpty() && m_buttonRect.Contains(point)) {
        return RegionButton;
    }
    if (!(DistancePointToPoint(m_p1, m_p2) > 0) ||
        !(DistancePointToLine(point, m_p1, m_p2) < kHitDistance)) {
        return RegionNone;
    }
    if (!m_freeAngle || !IsValid()) {
        return RegionLine;
    }
    const wxPoint& a = m_crossings[m_entryEdge];
    const wxPoint& b = m_crossings[m_exitEdge];
    if (DistancePointToPoint(a, b) < kHandleMinLength) {
        return RegionLine;
    }
    if (DistancePointToPoint(point, a) <= kHandleDistance) {
        return RegionStartHandle;
    }
    if (DistancePointToPoint(point, b) <= kHandleDistance) {
        return RegionEndHandle;
    }
    return RegionLine;
}

bool PreviewSeparator::HitTest(const wxPoint& point, td_PreviewInfo*, bool) {
    return InternalHitTest(point) != RegionNone;
}

void PreviewSeparator::SetCursor(wxWindow* window, int region) {
    // Repeated moves within one region do not set the cursor again. The region is recorded even
    // when there is no window.
    if (region == m_cursorRegion) {
        return;
    }
    m_cursorRegion = region;
    if (window == nullptr) {
        return;
    }
    switch (region) {
        case RegionStartHandle:
        case RegionEndHandle:
            window->SetCursor(wxCursor(wxCURSOR_HAND));
            break;
        case RegionButton:
            window->SetCursor(wxCursor(wxCURSOR_ARROW));
            break;
        case RegionLine:
            if (m_freeAngle) {
                window->SetCursor(wxCursor(wxCURSOR_SIZING));
            } else if (m_p1.x == m_p2.x) {
                window->SetCursor(XPMCursor(CursorLineVert_xpm, 7, 6));
            } else {
                window->SetCursor(XPMCursor(CursorLineHoriz_xpm, 6, 7));
            }
            break;
        default:
            break;
    }
}

void PreviewSeparator::TakeRegion(const wxPoint& point, wxWindow* window) {
    m_region = InternalHitTest(point);
    SetCursor(window, m_region);
}

void PreviewSeparator::HandleMouseDown(const wxPoint& point, td_PreviewInfo*, wxWindow* window,
                                       bool) {
    m_region = InternalHitTest(point);
    m_pressPoint = point;
    if (m_region == RegionButton && HasButton() && IsValid()) {
        const int w = m_displayRect.width, h = m_displayRect.height;
        const wxPoint p1 = m_p1, p2 = m_p2;
        // Turns the line a quarter through the image's centre. In a 200 by 80 image, (100, 0) to
        // (100, 1) becomes (1, 40) to (0, 40), going left; a second press makes it a downward line
        // at x = 100 again.
        if (p1.x == p2.x) {
            m_p1 = wxPoint(p2.y, h / 2);
            m_p2 = wxPoint(p1.y, h / 2);
        } else {
            m_p1 = wxPoint(w / 2, p2.x);
            m_p2 = wxPoint(w / 2, p1.x);
        }
        CalcIntersections();
    } else if ((m_region == RegionStartHandle || m_region == RegionEndHandle) && IsValid()) {
        // With both points on the image's border, dragging one handle pivots the line about the
        // other.
        m_p1 = m_crossings[m_entryEdge];
        m_p2 = m_crossings[m_exitEdge];
    }
    // Copied after the changes above, because a drag adds its offset to these points.
    m_pressP1 = m_p1;
    m_pressP2 = m_p2;
    SetCursor(window, m_region);
}

void PreviewSeparator::HandleMouseRightDown(const wxPoint&, td_PreviewInfo*, wxWindow*, bool) {}

void PreviewSeparator::HandleMouseDrag(const wxPoint& point, td_PreviewInfo* info, wxWindow*) {
    // Measured from the press and not from the last event, so a skipped event loses no movement.
    const wxPoint d = point - m_pressPoint;
    if (m_region == RegionEndHandle) {
        m_p2 = m_pressP2 + d;
    } else if (m_region == RegionStartHandle) {
        m_p1 = m_pressP1 + d;
    } else if (m_region == RegionLine) {
        m_p1 = m_pressP1 + d;
        m_p2 = m_pressP2 + d;
    }
    CalcIntersections();
    Update(info != nullptr ? info->visibleRect : wxRect(), true, false, 0);
}

// SetBasePoints relies on the crossings left by the last press or drag. The fractions are stored
// after it, so a later resize starts from the final position.
void PreviewSeparator::HandleMouseUp(const wxPoint& point, td_PreviewInfo* info, wxWindow* window,
                                     bool) {
    TakeRegion(point, window);
    SetBasePoints();
    StoreRelativePoints();
    Update(info != nullptr ? info->visibleRect : wxRect(), true, false, 0);
}

void PreviewSeparator::HandleMouseEnter(const wxPoint& point, td_PreviewInfo*, wxWindow* window,
                                        bool) {
    TakeRegion(point, window);
    if (m_region == RegionButton && !m_buttonHover) {
        m_buttonHover = true;
        Update(m_buttonRect, false, false, 0);
    }
}

void PreviewSeparator::HandleMouseMove(const wxPoint& point, td_PreviewInfo* info, wxWindow* window,
                                       bool isActive) {
    if (InternalHitTest(point) != m_region) {
        HandleMouseEnter(point, info, window, isActive);
    }
}

void PreviewSeparator::HandleMouseLeave(const wxPoint&, td_PreviewInfo*, wxWindow*) {
    m_region = RegionNone;
    // Equals RegionNone, so SetCursor acts again on the next entry even if that is into the same
    // region.
    m_cursorRegion = 0;
    if (m_buttonHover && HasButton()) {
        m_buttonHover = false;
        Update(m_buttonRect, false, false, 0);
    }
}

bool PreviewSeparator::IsVisible(td_PreviewInfo*) {
    return true;
}

wxRect PreviewSeparator::GetRect() {
    return wxRect();
}

wxPoint PreviewSeparator::GetPos() {
    // A missing edge is -1, and the max keeps the index in range; the midpoint describes the line
    // only while IsValid holds.
    const wxPoint& a = m_crossings[std::max(m_entryEdge, 0)];
    const wxPoint& b = m_crossings[std::max(m_exitEdge, 0)];
    return wxPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

void PreviewSeparator::SetPos(const wxPoint&) {}

PreviewChildObject* PreviewSeparator::Duplicate() {
    return nullptr;
}
