/*
 * Lets the mouse move or resize a selection rectangle held in image pixels, with m_rect as its
 * bounds. A press stores the point, the rectangle and the region hit; each drag starts again from
 * those, either moving the whole through SetPos or handing a fixed anchor and a moving corner to
 * SetSelectionRect. Both forms of SetSelectionRect drop an unchanged rectangle unless forced, then
 * meet in ApplyAndAnnounce, which clips, applies the size limits, stores the result and notifies.
 * Enter, move, release and leave events keep region and cursor current between drags.
 */
#include "classic/preview/PreviewChildRect.h"

#include <algorithm>

#include "classic/preview/OverlayCursors.h"

wxIMPLEMENT_DYNAMIC_CLASS(PreviewChildRect, PreviewChildObject);

namespace {

// Reach of the hit test beyond the rectangle, and also how far a corner grip extends to either
// side of its corner, in display points.
constexpr int kGrip = 3;
const wxColour kSelectedFrame(172, 65, 65);
const wxColour kFrame(64, 64, 64);

bool IsGiven(const wxSize& size) {
    return size.x != wxDefaultSize.x || size.y != wxDefaultSize.y;
}

// A rectangle from two corners, both inclusive, in any order.
wxRect Spanned(const wxPoint& a, const wxPoint& b) {
    return wxRect(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                  wxPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
}

}  // namespace

PreviewChildRect::PreviewChildRect(PreviewChildObjectList* list, const wxRect& bounds,
                                   const wxFont& font, const wxRect& selection)
    : PreviewChildRect(list, bounds, font, selection, wxNullColour, wxDefaultSize, wxDefaultSize) {}

PreviewChildRect::PreviewChildRect(PreviewChildObjectList* list, const wxRect& bounds,
                                   const wxFont& font, const wxRect& selection,
                                   const wxColour& colour)
    : PreviewChildRect(list, bounds, font, selection, colour, wxDefaultSize, wxDefaultSize) {}

PreviewChildRect::PreviewChildRect(PreviewChildObjectList* list, const wxRect& bounds,
                                   const wxFont& font, const wxRect& selection,
                                   const wxSize& minSize, const wxSize& maxSize)
    : PreviewChildRect(list, bounds, font, selection, wxNullColour, minSize, maxSize) {}

PreviewChildRect::PreviewChildRect(PreviewChildObjectList* list, const wxRect& bounds,
                                   const wxFont& font, const wxRect& selection,
                                   const wxColour& colour, const wxSize& minSize,
                                   const wxSize& maxSize)
    : PreviewChildObject(list, bounds, font), m_selection(selection) {
    // An invalid colour such as wxNullColour, which the shorter constructors pass, means no colour
    // of its own; Draw then fills with white.
    m_hasColour = colour.IsOk();
    m_colour = colour;
    // Limits are set before Init(), because joining the list notifies its listeners, who should
    // meet a complete object. The starting selection is stored as given; clipping and limits first
    // apply when it is changed.
    SetLimits(minSize, maxSize);
    Init();
}

void PreviewChildRect::SetLimits(const wxSize& minSize, const wxSize& maxSize) {
    m_hasMinSize = IsGiven(minSize);
    m_minSize = minSize;
    if (m_hasMinSize) {
        // A minimum larger than the bounds could not be met inside them, so it is cut down: 300 in
        // bounds 200 wide becomes 200. ApplyAndAnnounce relies on this when it shifts a widened
        // rectangle back inside.
        m_minSize.x = std::min(m_minSize.x, m_rect.width);
        m_minSize.y = std::min(m_minSize.y, m_rect.height);
    }
    m_hasMaxSize = IsGiven(maxSize);
    m_maxSize = maxSize;
}

void PreviewChildRect::SetColour(const wxColour& colour) {
    m_colour = colour;
    m_hasColour = true;
}

wxRect PreviewChildRect::DisplayRect(const td_PreviewInfo& info) const {
    return DisplayBox(m_selection, info);
}

void PreviewChildRect::Draw(wxDC& dc, const wxRect&, td_PreviewInfo* info, bool, bool, bool) {
    if (info == nullptr) {
        return;
    }
    const wxRect shown = DisplayRect(*info);
    const int left = shown.GetLeft(), top = shown.GetTop();
    const int right = shown.GetRight(), bottom = shown.GetBottom();
    const wxColour fill = m_hasColour ? m_colour : *wxWHITE;
    // The solid frame goes down first and the dots over it, so two colours alternate along the
    // line and it shows on light and dark images alike.
    const wxPen frame(IsSelected() ? kSelectedFrame : kFrame, 1, wxPENSTYLE_SOLID);
    const wxPoint sides[5] = {
        {left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    dc.SetPen(frame);
    dc.DrawLines(5, sides);
    // Without a colour of its own the dotted pass takes the fill colour.
    dc.SetPen(wxPen(fill, 1, wxPENSTYLE_DOT));
    dc.DrawLines(5, sides);
    dc.SetPen(frame);
    dc.SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
    for (int i = 0; i < 4; ++i) {
        // A 5 by 5 handle centred on the corner: for a corner at (100,50) it covers 98 to 102 and
        // 48 to 52. The loop stops at four because the fifth point repeats the first.
        dc.DrawRectangle(sides[i].x - 2, sides[i].y - 2, 5, 5);
    }
}

PreviewChildRect::Region PreviewChildRect::InternalHitTest(const wxPoint& point,
                                                           const td_PreviewInfo& info) const {
    const wxRect shown = DisplayRect(info);
    const int left = shown.GetLeft(), top = shown.GetTop();
    const int right = shown.GetRight(), bottom = shown.GetBottom();
    // The corners are inclusive, so a box from 100 to 199 is hit from 97 to 202.
    if (!wxRect(wxPoint(left, top), wxPoint(right, bottom)).Inflate(kGrip).Contains(point)) {
        return RegionNone;
    }
    // With Alt held or resizing switched off, the corners act as inside too, so a drag starting
    // there moves the rectangle.
    if (!m_mouseCanChangeSize || (info.modifierKeys & PreviewKeyAlt) != 0) {
        return RegionInside;
    }
    const int mx = (left + right) / 2, my = (top + bottom) / 2;
    // The middle separates opposite grips so that they never overlap in a tiny rectangle. For left
    // 10 and right 13, mx is 11: the left grips end at 11 and the right ones start at 12, where
    // the plain reach would have given 13 and 10.
    const int leftEnd = std::min(left + kGrip, mx), rightStart = std::max(right - kGrip, mx + 1);
    const int topEnd = std::min(top + kGrip, my), bottomStart = std::max(bottom - kGrip, my + 1);
    const struct {
        wxRect square;
        Region region;
    } corners[] = {
        {wxRect(wxPoint(left - kGrip, top - kGrip), wxPoint(leftEnd, topEnd)), RegionTopLeft},
        {wxRect(wxPoint(rightStart, top - kGrip), wxPoint(right + kGrip, topEnd)), RegionTopRight},
        {wxRect(wxPoint(left - kGrip, bottomStart), wxPoint(leftEnd, bottom + kGrip)),
         RegionBottomLeft},
        {wxRect(wxPoint(rightStart, bottomStart), wxPoint(right + kGrip, bottom + kGrip)),
         RegionBottomRight},
    };
    for (const auto& corner : corners) {
        if (corner.square.Contains(point)) {
            return corner.region;
        }
    }
    // Only the corners resize; a hit on an edge between them counts as inside and moves the
    // rectangle.
    return RegionInside;
}

bool PreviewChildRect::HitTest(const wxPoint& point, td_PreviewInfo* info, bool) {
    return info != nullptr && InternalHitTest(point, *info) != RegionNone;
}

void PreviewChildRect::SetCursor(wxWindow* window, int region, long modifiers) {
    const bool alt = (modifiers & PreviewKeyAlt) != 0;
    int kind = 0;
    switch (region) {
        case RegionTopLeft:
        case RegionBottomRight:
            kind = 1;
            break;
        case RegionTopRight:
        case RegionBottomLeft:
            kind = 2;
            break;
        case RegionTop:
        case RegionBottom:
            kind = 3;
            break;
        case RegionLeft:
        case RegionRight:
            kind = 4;
            break;
        case RegionInside:
            kind = alt ? 6 : 5;
            break;
        default:
            break;
    }
    // Mouse moves call this constantly, so an unchanged kind returns before a cursor is built from
    // its picture.
    if (kind == m_cursorKind) {
        return;
    }
    m_cursorKind = kind;
    // Kind 0 leaves the window's cursor alone but has been remembered, so the next hit sets a
    // cursor again.
    if (kind == 0 || window == nullptr) {
        return;
    }
    switch (kind) {
        case 1:
            window->SetCursor(XPMCursor(CursorResizeNWSE_xpm, 7, 7));
            break;
        case 2:
            window->SetCursor(XPMCursor(CursorResizeNESW_xpm, 7, 7));
            break;
        case 3:
            window->SetCursor(wxCursor(wxCURSOR_SIZENS));
            break;
        case 4:
            window->SetCursor(wxCursor(wxCURSOR_SIZEWE));
            break;
        default:
            window->SetCursor(XPMCursor(kind == 6 ? CursorDupCP_xpm : CursorMoveCP_xpm, 1, 2));
            break;
    }
}

void PreviewChildRect::TakeRegion(const wxPoint& point, const td_PreviewInfo& info,
                                  wxWindow* window) {
    m_region = InternalHitTest(point, info);
    SetCursor(window, m_region, info.modifierKeys);
}

void PreviewChildRect::HandleMouseDown(const wxPoint& point, td_PreviewInfo* info, wxWindow* window,
                                       bool) {
    if (info == nullptr) {
        return;
    }
    // Both are stored in different units: the point in display coordinates, the rectangle in image
    // pixels. HandleMouseDrag scales the distance between them.
    m_pressPoint = point;
    m_pressRect = m_selection;
    // A region of -1 skips the hit test: wherever the press lands, the drag pulls the top left
    // corner against the opposite one. An enter, move or leave event before the press replaces the
    // -1 and with it this behaviour.
    if (m_region == -1) {
        m_region = RegionTopLeft;
    } else {
        m_region = InternalHitTest(point, *info);
        if (m_region == RegionNone) {
            SetCursor(window, RegionNone, info->modifierKeys);
            return;
        }
    }
    Select(m_selection, true);
    SetCursor(window, m_region, info->modifierKeys);
}

void PreviewChildRect::HandleMouseRightDown(const wxPoint& point, td_PreviewInfo* info,
                                            wxWindow* window, bool isActive) {
    HandleMouseDown(point, info, window, isActive);
}

void PreviewChildRect::HandleMouseDrag(const wxPoint& point, td_PreviewInfo* info,
                                       wxWindow* window) {
    if (info == nullptr) {
        return;
    }
    // Display distance since the press becomes image pixels: with scaleDen 4 and scaleNum 1, 5
    // points are 20 pixels. Starting from the press each time keeps rounding from building up.
    const int dx = (point.x - m_pressPoint.x) * info->scaleDen / info->scaleNum;
    const int dy = (point.y - m_pressPoint.y) * info->scaleDen / info->scaleNum;
    const int px = m_pressRect.x, py = m_pressRect.y;
    const int pw = m_pressRect.width, ph = m_pressRect.height;
    if (m_region == RegionInside) {
        const wxRect old = m_selection;
        // SetPos clamps without notifying, so the update below reports where the rectangle really
        // ended up, joined with the place it left.
        SetPos(wxPoint(px + dx, py + dy));
        Update(old.Union(m_selection), true, false, 0);
        return;
    }
    // The pad's column and row: 0 moves the near edge, 2 the far one.
    const int column = (m_region - 1) % 3, row = (m_region - 1) / 3;
    // Corners are inclusive, hence the -1. Take a pressed rectangle at (10,10) of 20 by 20,
    // dragged by its top right corner with dx 5 and dy -4: the anchor is (10,29), the moving
    // corner (34,6), and the result starts at (10,6) with size 25 by 24.
    wxPoint anchor(px, py), moving(px + pw - 1, py + ph - 1);
    if (column == 0) {
        anchor.x = px + pw - 1;
        moving.x = px + dx;
    } else if (column == 2) {
        moving.x = px + pw - 1 + dx;
    }
    const wxRect& image = info->filterRect;
    // std::clamp requires an upper bound not below the lower one; the inner max ensures that when
    // the image width is 0.
    moving.x = std::clamp(moving.x, image.x, std::max(image.x, image.x + image.width - 1));
    if (row == 0) {
        anchor.y = py + ph - 1;
        moving.y = py + dy;
    } else if (row == 2) {
        moving.y = py + ph - 1 + dy;
    }
    if (column != 1 && row != 1) {
        // A corner dragged past the anchor swaps sides, so the cursor follows the present
        // positions: anchor (29,29) with moving (40,10) lies on the other diagonal. m_region keeps
        // the pressed corner, since the arithmetic above depends on it.
        const bool diagonal = (moving.x <= anchor.x && moving.y <= anchor.y) ||
                              (moving.x >= anchor.x && moving.y >= anchor.y);
        SetCursor(window, diagonal ? RegionTopLeft : RegionBottomLeft, info->modifierKeys);
    }
    SetSelectionRect(anchor, moving, false);
}

void PreviewChildRect::HandleMouseUp(const wxPoint& point, td_PreviewInfo* info, wxWindow* window,
                                     bool) {
    // Forced, because the rectangle equals the stored one and would otherwise return without an
    // event.
    SetSelectionRect(m_selection, true);
    if (info != nullptr) {
        TakeRegion(point, *info, window);
    }
}

void PreviewChildRect::HandleMouseEnter(const wxPoint& point, td_PreviewInfo* info,
                                        wxWindow* window, bool) {
    if (info != nullptr) {
        TakeRegion(point, *info, window);
    }
    // Nothing about the selection has changed, so parChanged is false.
    Update(m_selection, false, false, 0);
}

void PreviewChildRect::HandleMouseMove(const wxPoint& point, td_PreviewInfo* info, wxWindow* window,
                                       bool isActive) {
    HandleMouseEnter(point, info, window, isActive);
}

void PreviewChildRect::HandleMouseLeave(const wxPoint&, td_PreviewInfo*, wxWindow* window) {
    // Clearing region and cursor kind makes the next entry choose its cursor anew.
    m_region = RegionNone;
    SetCursor(window, RegionNone, 0);
    Update(m_selection, false, false, 0);
}

void PreviewChildRect::SetSelectionRect(const wxRect& rect, bool force) {
    if (rect == m_selection && !force) {
        return;
    }
    ApplyAndAnnounce(rect, nullptr, nullptr);
}

void PreviewChildRect::SetSelectionRect(const wxPoint& anchor, const wxPoint& moving, bool force) {
    const wxRect rect = Spanned(anchor, moving);
    if (rect == m_selection && !force) {
        return;
    }
    ApplyAndAnnounce(rect, &anchor, &moving);
}

// Clips to the bounds and applies the size limits; a drag (anchor and moving
// corner given) keeps the edge at the anchor, a plain rectangle its origin.
void PreviewChildRect::ApplyAndAnnounce(wxRect rect, const wxPoint* anchor, const wxPoint* moving) {
    const wxRect old = m_selection;
    rect = rect.Intersects(m_rect) ? rect.Intersect(m_rect) : wxRect(0, 0, 0, 0);
    const int boundsLeft = m_rect.GetLeft(), boundsTop = m_rect.GetTop();
    const int boundsRight = m_rect.GetRight(), boundsBottom = m_rect.GetBottom();
    // A narrow result grows away from the anchor. With minimum 20, anchor 29 and moving 25, the
    // left becomes 10 and the right edge stays at 29. Near the bounds the anchor gives way:
    // growing right from 90 with a last column of 99 gives 80 to 99.
    if (m_hasMinSize && rect.width < m_minSize.x) {
        const int minW = m_minSize.x;
        if (anchor != nullptr && moving->x < anchor->x) {
            rect.x = std::max(anchor->x - minW + 1, boundsLeft);
        } else {
            const int from = anchor != nullptr ? anchor->x : rect.x;
            rect.x = std::min(boundsRight, from + minW - 1) - minW + 1;
        }
        rect.width = minW;
    }
    if (m_hasMinSize && rect.height < m_minSize.y) {
        const int minH = m_minSize.y;
        if (anchor != nullptr && moving->y < anchor->y) {
            rect.y = std::max(anchor->y - minH + 1, boundsTop);
        } else {
            const int from = anchor != nullptr ? anchor->y : rect.y;
            rect.y = std::min(boundsBottom, from + minH - 1) - minH + 1;
        }
        rect.height = minH;
    }
    // Coming after the minimum, the maximum wins if the two conflict. Dragging left from anchor 99
    // to 20 with a maximum of 50 moves the left from 20 to 50, so the edge at 99 holds; in other
    // cases the left stays and the right is cut.
    if (m_hasMaxSize && rect.width > m_maxSize.x) {
        if (anchor != nullptr && moving->x < anchor->x) {
            rect.x += rect.width - m_maxSize.x;
        }
        rect.width = m_maxSize.x;
    }
    if (m_hasMaxSize && rect.height > m_maxSize.y) {
        if (anchor != nullptr && moving->y < anchor->y) {
            rect.y += rect.height - m_maxSize.y;
        }
        rect.height = m_maxSize.y;
    }
    m_selection = rect;
    // Sent even if the limits brought the rectangle back to its old value; the callers compare
    // only the rectangle before clipping.
    Update(old.Union(m_selection), true, false, 0);
}

bool PreviewChildRect::IsVisible(td_PreviewInfo* info) {
    // A selection scrolled out of the visible part counts as not visible, as does a missing info.
    return info != nullptr && m_selection.Intersects(info->visibleRect);
}

wxRect PreviewChildRect::GetRect() {
    // Inflate changes its object, so it works on a copy. The result is wider than the selection,
    // and its corner is not GetPos(): a selection at (10,10) of 20 by 20 gives (8,8) and 24 by 24
    // when the bounds leave room.
    const wxRect grown = wxRect(m_selection).Inflate(2);
    return grown.Intersects(m_rect) ? grown.Intersect(m_rect) : wxRect(0, 0, 0, 0);
}

wxPoint PreviewChildRect::GetPos() {
    return m_selection.GetTopLeft();
}

void PreviewChildRect::SetPos(const wxPoint& point) {
    m_selection.SetPosition(point);
    // Lower limit first, upper limit last: in bounds 100 wide at 0, a selection 30 wide asked to
    // go to 90 stops at 70. The size never changes, and no update is sent.
    m_selection.x = std::max(m_selection.x, m_rect.x);
    m_selection.x = std::min(m_selection.x, m_rect.x + m_rect.width - m_selection.width);
    m_selection.y = std::max(m_selection.y, m_rect.y);
    m_selection.y = std::min(m_selection.y, m_rect.y + m_rect.height - m_selection.height);
}

PreviewChildObject* PreviewChildRect::Duplicate() {
    const bool limits = m_hasMinSize || m_hasMaxSize;
    // The constructor puts the copy into the same list, which then deletes it in Clear(); without
    // a list the caller has to. A limit that was not given still holds wxDefaultSize, so the copy
    // treats it as not given too.
    return new PreviewChildRect(
        m_list, m_rect, m_font, m_selection, m_hasColour ? m_colour : wxNullColour,
        limits ? m_minSize : wxDefaultSize, limits ? m_maxSize : wxDefaultSize);
}
