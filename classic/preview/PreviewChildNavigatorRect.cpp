/*
 * Keeps a frame in image pixels over a preview and turns mouse points into moves of it.
 * HandleMouseDown centres the frame if the press lies beside it, then records the press point and
 * the frame at that moment; HandleMouseDrag works out each position from that pair, so a press has
 * to come before a drag. Hover, release and right-button events only refresh the hit region and
 * the cursor. Mouse changes reach the listeners of the list through the base class's Update() and
 * Select(), and Draw builds a translucent layer from the same rectangles.
 */
#include "classic/preview/PreviewChildNavigatorRect.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/rawbmp.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(PreviewChildNavigatorRect, PreviewChildObject);

PreviewChildNavigatorRect::PreviewChildNavigatorRect(PreviewChildObjectList* list,
                                                     const wxRect& area, const wxFont& font,
                                                     const wxRect& rect, const wxRect& wholeRect,
                                                     const wxColour& colour)
    : PreviewChildObject(list, area, font), m_navRect(rect), m_wholeRect(wholeRect) {
    Init();
    m_colour = colour;
}

int PreviewChildNavigatorRect::InternalHitTest(const wxPoint& point, td_PreviewInfo* info) const {
    // Point and box are both in display coordinates here, and info is dereferenced, so it must not
    // be null. Inflate changes the local box only.
    wxRect box = DisplayBox(m_navRect, *info);
    return box.Inflate(1).Contains(point) ? 1 : 2;
}

wxRect PreviewChildNavigatorRect::Clamped(wxPoint topLeft, const td_PreviewInfo& info) const {
    const wxRect& f = info.filterRect;
    const int w = m_navRect.width, h = m_navRect.height;
    // The upper limit is applied last, so it wins when the frame is larger than the filter
    // rectangle. With a filter rectangle 400 wide at 0 and a frame 100 wide, a left of 350 becomes
    // 300 and one of -10 becomes 0.
    topLeft.x = std::min(std::max(topLeft.x, f.x), f.x + f.width - w);
    topLeft.y = std::min(std::max(topLeft.y, f.y), f.y + f.height - h);
    return wxRect(topLeft, m_navRect.GetSize());
}

void PreviewChildNavigatorRect::SetRect(const wxRect& rect) {
    // An equal rectangle sends no event, so a listener that sets the same frame again starts no
    // further round.
    if (rect == m_navRect) {
        return;
    }
    const wxRect old = m_navRect;
    m_navRect = rect;
    Update(old.Union(rect), true, false, 0);
}

void PreviewChildNavigatorRect::SetWholeRect(const wxRect& rect) {
    if (rect == m_wholeRect) {
        return;
    }
    m_wholeRect = rect;
    Update(m_navRect, true, false, 0);
}

void PreviewChildNavigatorRect::SetCursor(wxWindow* window, int region, bool) {
    // Hover events within one region stop here. HandleMouseLeave resets the value to 0, which no
    // hit test returns, so the next entry sets the cursor again.
    if (region == m_cursorRegion) {
        return;
    }
    m_cursorRegion = region;
    if (window == nullptr) {
        return;
    }
    if (region == 2) {
        window->SetCursor(wxCursor(wxCURSOR_ARROW));
    } else if (region == 1) {
        window->SetCursor(wxCursor(wxCURSOR_SIZING));
    }
}

void PreviewChildNavigatorRect::HandleMouseDown(const wxPoint& point, td_PreviewInfo* info,
                                                wxWindow* window, bool) {
    m_region = InternalHitTest(point, info);
    const wxRect old = m_navRect;
    wxRect selected = old;
    if (m_region == 2) {
        // Beside the frame: centre it on the press; the drag then moves it.
        const int n = std::max(info->scaleNum, 1);
        const wxPoint centre(info->scaleDen * point.x / n + info->filterRect.x,
                             info->scaleDen * point.y / n + info->filterRect.y);
        m_navRect = Clamped(centre - wxPoint(old.width / 2, old.height / 2), *info);
        selected = old.Union(m_navRect);
        Update(selected, false, false, 0);
        m_region = 1;
    }
    Select(selected, true);
    // Stored after the centring, so the drag starts from the frame's new place.
    m_downPos = point;
    m_downRect = m_navRect;
    SetCursor(window, m_region, false);
}

void PreviewChildNavigatorRect::HandleMouseDrag(const wxPoint& point, td_PreviewInfo* info,
                                                wxWindow*) {
    wxRect changed = m_navRect;
    if (m_region == 1) {
        const int n = std::max(info->scaleNum, 1);
        // Measured from the press and not from the previous drag event, so rounding and clamping
        // never add up. A pointer that overshot an edge has to come back before the frame leaves
        // it.
        const wxPoint moved(info->scaleDen * (point.x - m_downPos.x) / n + m_downRect.x,
                            info->scaleDen * (point.y - m_downPos.y) / n + m_downRect.y);
        const wxRect old = m_navRect;
        m_navRect = Clamped(moved, *info);
        changed = old.Union(m_navRect);
    }
    Update(changed, true, false, 0);
}

void PreviewChildNavigatorRect::HandleMouseUp(const wxPoint& point, td_PreviewInfo* info,
                                              wxWindow* window, bool) {
    // A clamped drag can leave the pointer beside the frame, so the region is tested afresh.
    m_region = InternalHitTest(point, info);
    SetCursor(window, m_region, false);
}

void PreviewChildNavigatorRect::HandleMouseRightDown(const wxPoint& point, td_PreviewInfo* info,
                                                     wxWindow* window, bool isActive) {
    HandleMouseUp(point, info, window, isActive);
}

void PreviewChildNavigatorRect::HandleMouseEnter(const wxPoint& point, td_PreviewInfo* info,
                                                 wxWindow* window, bool isActive) {
    HandleMouseUp(point, info, window, isActive);
}

void PreviewChildNavigatorRect::HandleMouseMove(const wxPoint& point, td_PreviewInfo* info,
                                                wxWindow* window, bool isActive) {
    HandleMouseUp(point, info, window, isActive);
}

void PreviewChildNavigatorRect::HandleMouseLeave(const wxPoint&, td_PreviewInfo*, wxWindow*) {
    m_region = 0;
    m_cursorRegion = 0;
}

bool PreviewChildNavigatorRect::IsVisible(td_PreviewInfo*) {
    return true;
}

bool PreviewChildNavigatorRect::HitTest(const wxPoint&, td_PreviewInfo*, bool) {
    // Every press in the navigator is the frame's: beside it, it centres it.
    return true;
}

wxRect PreviewChildNavigatorRect::GetRect() {
    return m_navRect;
}

wxPoint PreviewChildNavigatorRect::GetPos() {
    return m_navRect.GetTopLeft();
}

// Unlike SetRect, this sends no update.
void PreviewChildNavigatorRect::SetPos(const wxPoint& point) {
    m_navRect.SetPosition(point);
}

PreviewChildObject* PreviewChildNavigatorRect::Duplicate() {
    return nullptr;
}

void PreviewChildNavigatorRect::Draw(wxDC& dc, const wxRect&, td_PreviewInfo* info, bool, bool,
                                     bool) {
    const wxRect layer = DisplayBox(m_wholeRect, *info);
    if (layer.width <= 0 || layer.height <= 0) {
        return;
    }
    const wxRect box = DisplayBox(m_navRect, *info);
    wxBitmap bitmap(layer.width, layer.height, 32);
    {
        wxMemoryDC memory(bitmap);
        memory.SetPen(wxPen(m_colour, 1, wxPENSTYLE_SOLID));
        // DrawLine leaves out its end point; each side starts where the previous one ended, which
        // closes the corners.
        memory.DrawLine(box.x, box.y, box.GetRight(), box.y);
        memory.DrawLine(box.GetRight(), box.y, box.GetRight(), box.GetBottom());
        memory.DrawLine(box.GetRight(), box.GetBottom(), box.x, box.GetBottom());
        memory.DrawLine(box.x, box.GetBottom(), box.x, box.y);
        memory.SelectObject(wxNullBitmap);
    }
    // Direct pixel access needs the bitmap free of the memory DC, hence the scope that ends above.
    wxAlphaPixelData data(bitmap);
    if (!data) {
        return;
    }
    wxAlphaPixelData::Iterator row(data);
    for (int y = 0; y < layer.height; ++y) {
        wxAlphaPixelData::Iterator pixel = row;
        for (int x = 0; x < layer.width; ++x, ++pixel) {
            // The alpha of each pixel is set here: 64 outside lets most of the image through, 255
            // keeps the outline solid, and 0 leaves the inside of the frame clear.
            const bool outside =
                y < box.y || y > box.GetBottom() || x < box.x || x > box.GetRight();
            const bool outline = !outside && (x == box.x || x == box.GetRight() || y == box.y ||
                                              y == box.GetBottom());
            pixel.Alpha() = outside ? 64 : (outline ? 255 : 0);
        }
        row.OffsetY(data, 1);
    }
    dc.DrawBitmap(bitmap, layer.x, layer.y, true);
}
