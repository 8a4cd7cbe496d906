#pragma once

#include <wx/colour.h>

#include "classic/preview/PreviewChildObject.h"

// The frame a navigator draws over its whole-image preview to mark the part
// the main preview shows, with everything outside it dimmed. Dragging it, or
// pressing beside it to centre it there, reports the new frame as a change.
// Rectangles are in image pixels, mouse points display points of the area.
class PreviewChildNavigatorRect : public PreviewChildObject {
public:
    PreviewChildNavigatorRect() = default;
    PreviewChildNavigatorRect(PreviewChildObjectList* list, const wxRect& area, const wxFont& font,
                              const wxRect& rect, const wxRect& wholeRect, const wxColour& colour);

    void Draw(wxDC& dc, const wxRect& area, td_PreviewInfo* info, bool isActive, bool isHot,
              bool pointerInPreview) override;
    bool HitTest(const wxPoint& point, td_PreviewInfo* info, bool isActive) override;
    void HandleMouseDown(const wxPoint& point, td_PreviewInfo* info, wxWindow* window,
                         bool isActive) override;
    void HandleMouseRightDown(const wxPoint& point, td_PreviewInfo* info, wxWindow* window,
                              bool isActive) override;
    void HandleMouseUp(const wxPoint& point, td_PreviewInfo* info, wxWindow* window,
                       bool isActive) override;
    void HandleMouseEnter(const wxPoint& point, td_PreviewInfo* info, wxWindow* window,
                          bool isActive) override;
    void HandleMouseLeave(const wxPoint& point, td_PreviewInfo* info, wxWindow* window) override;
    void HandleMouseMove(const wxPoint& point, td_PreviewInfo* info, wxWindow* window,
                         bool isActive) override;
    void HandleMouseDrag(const wxPoint& point, td_PreviewInfo* info, wxWindow* window) override;
    bool IsVisible(td_PreviewInfo* info) override;
    wxRect GetRect() override;
    wxPoint GetPos() override;
    void SetPos(const wxPoint& point) override;
    PreviewChildObject* Duplicate() override;

    void SetRect(const wxRect& rect);
    void SetWholeRect(const wxRect& rect);
    const wxRect& GetWholeRect() const { return m_wholeRect; }
    void SetColour(const wxColour& colour) { m_colour = colour; }
    // 1 on the frame's display box grown by a pixel, else 2.
    int InternalHitTest(const wxPoint& point, td_PreviewInfo* info) const;
    int GetRegion() const { return m_region; }

private:
    void SetCursor(wxWindow* window, int region, bool);
    // The frame moved to a top-left corner, kept inside the filter rectangle.
    wxRect Clamped(wxPoint topLeft, const td_PreviewInfo& info) const;

    wxRect m_navRect;
    wxRect m_wholeRect;
    wxPoint m_downPos;
    wxRect m_downRect;
    int m_region = -1;
    int m_cursorRegion = -1;
    wxColour m_colour;

    wxDECLARE_DYNAMIC_CLASS(PreviewChildNavigatorRect);
};
