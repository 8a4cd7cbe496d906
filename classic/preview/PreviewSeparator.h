#pragma once

#include <wx/region.h>

#include "classic/preview/PreviewChildObject.h"

// The straight line of the split compare modes: the filtered image on its left
// side, the original on its right. Points are in display coordinates (the
// image area, origin at its top-left corner); the display rectangle itself is
// kept in window coordinates. The line is the infinite line through p1 and p2,
// directed from p1 to p2.
class PreviewSeparator : public PreviewChildObject {
public:
    enum Region {
        RegionNone = 0,
        RegionLine = 1,
        RegionStartHandle = 2,
        RegionEndHandle = 3,
        RegionButton = 4,
    };
    enum Side { SideLeft = 0, SideRight = 1 };

    PreviewSeparator() = default;
    PreviewSeparator(PreviewChildObjectList* list, const wxRect& rect, const wxFont& font,
                     const wxRect& displayRect, const wxSize& windowSize, const wxPoint& p1,
                     const wxPoint& p2, bool freeAngle, const wxSize& buttonSize);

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
    // The split line is never selected.
    virtual bool IsSelected() const { return false; }
    virtual void Deselect() {}

    void SetImageRect(const wxRect& displayRect, const wxSize& windowSize);
    void SetPoints(const wxPoint& p1, const wxPoint& p2);
    void SetFreeAngle(bool freeAngle) { m_freeAngle = freeAngle; }
    void SetScalingFactor(double factor);
    bool IsValid() const { return m_entryEdge >= 0 && m_exitEdge >= 0; }
    const wxPoint& GetP1() const { return m_p1; }
    const wxPoint& GetP2() const { return m_p2; }
    int GetEntryEdge() const { return m_entryEdge; }
    int GetExitEdge() const { return m_exitEdge; }
    const wxRect& GetButtonRect() const { return m_buttonRect; }
    // Window coordinates; (-1, -1) when the line does not enter the window.
    void GetBtnPoint(wxPoint* point, int unused) const;
    void GetLinePoints(wxPoint* start, wxPoint* end) const;
    // The display pixels on one side of the line; an oblique line gives the
    // polygon itself, and the right side is the rest of the rectangle, so the
    // two sides never leave a pixel out.
    wxRegion GetSeparatorClippingRegion(Side side) const;
    Region InternalHitTest(const wxPoint& point) const;

    // The pointer is over the rotate button: the preview shows its hover image.
    bool m_buttonHover = false;

    // The two corners of a w x h image rectangle from which a line that does not
    // cross it takes its base point (the nearer one wins): (0, 0) and
    // (w - 1, h - 1), or for a line falling from top left to bottom right
    // (both components of `direction` of one sign) (w - 1, 0) and (0, h - 1).
    static void BaseCandidates(const wxPoint& direction, int w, int h, wxPoint* first,
                               wxPoint* second);
    // Selects, for the process, the falling lines' corners one column beyond the
    // last column and one row beyond the last row: (w, 0) and (0, h).
    static void SetFallingCandidatesBeyondEdges(bool on) { s_fallingBeyondEdges = on; }

private:
    void CalcIntersections();
    void SetBasePoints();
    void StoreRelativePoints();
    bool ImgRectLeftOfLine(const wxPoint& p1, const wxPoint& p2) const;
    void SetCursor(wxWindow* window, int region);
    void TakeRegion(const wxPoint& point, wxWindow* window);
    bool HasButton() const { return m_buttonSize != wxSize(-1, -1); }

    static inline bool s_fallingBeyondEdges = false;

    double m_scalingFactor = 1.0;
    wxPoint m_p1, m_p2;
    double m_relP1x = 0, m_relP1y = 0, m_relP2x = 0, m_relP2y = 0;
    wxPoint m_crossings[4];
    int m_crossingCodes[4] = {0, 0, 0, 0};
    int m_entryEdge = -1, m_exitEdge = -1;
    wxPoint m_windowCrossings[4];
    int m_windowEntryEdge = -1, m_windowExitEdge = -1;
    wxRect m_buttonRect = wxRect(-1, -1, -1, -1);
    wxSize m_buttonSize = wxSize(-1, -1);
    wxRect m_displayRect;
    wxSize m_windowSize;
    wxPoint m_pressPoint, m_pressP1, m_pressP2;
    int m_region = -1;
    int m_cursorRegion = -1;
    bool m_freeAngle = false;

    wxDECLARE_DYNAMIC_CLASS(PreviewSeparator);
};

double DistancePointToPoint(const wxPoint& a, const wxPoint& b);
// The distance of p from the infinite line through l1 and l2; 1000 for a
// line of no length.
double DistancePointToLine(const wxPoint& p, const wxPoint& l1, const wxPoint& l2);
