/*
 * Declares an overlay object that keeps one selection rectangle in image coordinates and takes
 * mouse events in display coordinates. The class stores no scale or offset: the td_PreviewInfo
 * passed with a call supplies both, so a result such as DisplayRect holds only for the info it was
 * computed from. What has to last from one mouse event to the next lives in the private fields.
 * The colour and the two size limits are optional, and each is stored beside a flag of its own.
 */
#pragma once

#include <wx/colour.h>

#include "classic/preview/PreviewChildObject.h"

// A rectangle of the image shown over the preview, which the user moves and
// resizes by its corners. The selection and the bounds it stays in are in
// image pixels; mouse points are display points of the image area.
class PreviewChildRect : public PreviewChildObject {
public:
    // The corners and edges form a 3-by-3 pad.
    enum Region {
        // Regions 1 to 9 run row by row, so region r is in column (r - 1) % 3 and row (r - 1) / 3:
        // RegionRight is 6, which gives column 2, row 1. Zero stays outside the pad.
        RegionNone = 0,
        RegionTopLeft = 1,
        RegionTop = 2,
        RegionTopRight = 3,
        RegionLeft = 4,
        RegionInside = 5,
        RegionRight = 6,
        RegionBottomLeft = 7,
        RegionBottom = 8,
        RegionBottomRight = 9,
    };

    PreviewChildRect() = default;
    PreviewChildRect(PreviewChildObjectList* list, const wxRect& bounds, const wxFont& font,
                     const wxRect& selection);
    PreviewChildRect(PreviewChildObjectList* list, const wxRect& bounds, const wxFont& font,
                     const wxRect& selection, const wxColour& colour);
    PreviewChildRect(PreviewChildObjectList* list, const wxRect& bounds, const wxFont& font,
                     const wxRect& selection, const wxSize& minSize, const wxSize& maxSize);
    PreviewChildRect(PreviewChildObjectList* list, const wxRect& bounds, const wxFont& font,
                     const wxRect& selection, const wxColour& colour, const wxSize& minSize,
                     const wxSize& maxSize);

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

    void SetSelectionRect(const wxRect& rect, bool force);
    void SetSelectionRect(const wxPoint& anchor, const wxPoint& moving, bool force);
    // The reference follows later changes of the selection; copy it to compare the rectangle
    // before and after a change.
    const wxRect& GetSelectionRect() const { return m_selection; }
    void SetMouseCanChangeSize(bool canChange) { m_mouseCanChangeSize = canChange; }
    void SetColour(const wxColour& colour);
    // The info is a reference here but a pointer in the event handlers, so it must be non-null
    // before it is dereferenced for this call.
    Region InternalHitTest(const wxPoint& point, const td_PreviewInfo& info) const;
    // The selection's first and last display pixels, inclusive.
    wxRect DisplayRect(const td_PreviewInfo& info) const;

private:
    void SetLimits(const wxSize& minSize, const wxSize& maxSize);
    void SetCursor(wxWindow* window, int region, long modifiers);
    void TakeRegion(const wxPoint& point, const td_PreviewInfo& info, wxWindow* window);
    void ApplyAndAnnounce(wxRect rect, const wxPoint* anchor, const wxPoint* moving);

    wxRect m_selection;
    wxPoint m_pressPoint;
    wxRect m_pressRect;
    // Starts at -1, which is no Region value, so the initial state differs from RegionNone.
    int m_region = -1;
    int m_cursorKind = 0;
    bool m_mouseCanChangeSize = true;
    bool m_hasColour = false;
    wxColour m_colour;
    // Without this flag, m_minSize is just the default (0, 0), which cannot be told from a size
    // that was set.
    bool m_hasMinSize = false;
    wxSize m_minSize;
    bool m_hasMaxSize = false;
    wxSize m_maxSize;

    wxDECLARE_DYNAMIC_CLASS(PreviewChildRect);
};
