#pragma once

#include <wx/bitmap.h>
#include <wx/font.h>

#include <vector>

#include "classic/params/ControlPoint.h"
#include "classic/preview/PreviewChildObject.h"

// The on-image editor of one control point: a marker at the point's image
// position and, while the point is selected, a panel beside it with a slider
// for the radius and one per control value. Dragging the marker moves the
// point (Alt-drag duplicates it through the preview), dragging a slider
// changes the radius or the value. Every change is told through the list;
// value changes carry the slider's parameter name. GUI thread only.
class PreviewChildControlPoint : public PreviewChildObject, public ControlPoint {
public:
    enum Region {
        RegionNone = 0,
        RegionPoint = 1,
        RegionRadiusThumb = 2,
        RegionValueThumb = 3,
        RegionRadiusIcon = 4,
        RegionValueIcon = 5,
        RegionRadiusTrack = 6,
        RegionValueTrack = 7,
    };
    // The two end caps of the stem's background.
    enum DrawCodes { DrawEndLeft = 0, DrawEndRight = 1 };

    PreviewChildControlPoint();
    // Completed by one of the Init forms (a derived kind calls it).
    PreviewChildControlPoint(PreviewChildObjectList* list, const wxRect& area, const wxFont& font,
                             int n, const wxPoint& pos);
    PreviewChildControlPoint(PreviewChildObjectList* list, const wxRect& area, const wxFont& font,
                             int n, const wxPoint& pos, int minValue, int maxValue);
    PreviewChildControlPoint(PreviewChildObjectList* list, const wxRect& area, const wxFont& font,
                             int n, const wxPoint& pos, int maxRadius, int* min, int* max,
                             int* minOpt, int* maxOpt, const wxString& radiusLabel,
                             wxString* labels, const wxString& radiusShortLabel,
                             wxString* shortLabels, const wxString& radiusParam,
                             wxString* paramIDs);
    PreviewChildControlPoint(PreviewChildObjectList* list, const wxRect& area, const wxFont& font,
                             int n, const wxPoint& pos, int maxRadius, int* min, int* max,
                             int* minOpt, int* maxOpt, const wxString& radiusLabel,
                             wxString* labels, const wxBitmap& radiusBitmap, wxBitmap* bitmaps,
                             const wxString& radiusParam, wxString* paramIDs);

    void Init(int n, const wxPoint& pos, int minValue, int maxValue);
    void Init(int n, const wxPoint& pos, int maxRadius, int* min, int* max, int* minOpt,
              int* maxOpt, const wxString& radiusLabel, wxString* labels,
              const wxString& radiusShortLabel, wxString* shortLabels, const wxString& radiusParam,
              wxString* paramIDs);
    void Init(int n, const wxPoint& pos, int maxRadius, int* min, int* max, int* minOpt,
              int* maxOpt, const wxString& radiusLabel, wxString* labels,
              const wxBitmap& radiusBitmap, wxBitmap* bitmaps, const wxString& radiusParam,
              wxString* paramIDs);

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
    void SetPos(const wxPoint& pos) override;
    PreviewChildObject* Duplicate() override;
    void SetParam(const wxString& name, double value) override;

    // Slider i snaps to `values` (ascending) while Shift is held.
    void SetSnapValues(int i, int count, const double* values);
    void SetPointTip(const wxString& tip) { m_pointTip = tip; }

    wxPoint CalcPosInImg(const wxPoint& imagePos, td_PreviewInfo* info) const;
    // 0 left and up, 1 right and up, 2 left and down, 3 right and down.
    unsigned char GetDrawMode(const wxPoint& displayPos, td_PreviewInfo* info) const;
    Region InternalHitTest(const wxPoint& p, td_PreviewInfo* info, bool, int* index) const;
    void SetCursor(wxWindow* window, Region region, bool showTips, long mask);
    void InitGeometry();

    Region GetRegion() const { return static_cast<Region>(m_region); }
    int GetSliderIndex() const { return m_sliderIndex; }
    int GetTipState() const { return m_tipState; }
    int GetCursorKind() const { return m_cursorKind; }
    bool IsDragging() const { return m_dragging; }
    int GetMin(int i) const { return m_min[i]; }
    int GetMax(int i) const { return m_max[i]; }
    int GetMinOpt(int i) const { return m_minOpt[i]; }
    int GetMaxOpt(int i) const { return m_maxOpt[i]; }
    const wxString& GetParamID(int i) const { return m_paramIDs[i]; }
    const wxString& GetRadiusParam() const { return m_radiusParam; }
    const wxString& GetLabel(int i) const { return m_labels[i]; }
    const wxString& GetRadiusShortLabel() const { return m_radiusShortLabel; }
    const std::vector<double>& GetSnapValues(int i) const { return m_snapValues[i]; }

    // Where the panel's parts lie for the marker's display position.
    struct Placement {
        wxPoint s;  // the marker
        int c;      // +1 panel to the right, -1 to the left
        bool right, below;
        int x0;  // the panel's inner edge
    };
    Placement Place(td_PreviewInfo* info) const;
    // The y of value slider i's row.
    int RowY(const Placement& p, int i) const;
    // The thumbs' offsets along their tracks.
    int RadiusOffset() const;
    int ValueOffset(int i) const;
    int RadiusThumbX(const Placement& p) const;
    int ValueThumbX(const Placement& p, int i) const;
    // The label column of the value sliders.
    int LabelX(const Placement& p) const { return p.x0 - p.c * m_labelGap; }

    // Drawing (the panel's pictures and texts).
    void DrawPoint(wxDC& dc, const wxPoint& displayPos, td_PreviewInfo* info,
                   unsigned char placement);
    bool DrawToolTip(wxDC& dc, const wxPoint& anchor, int alignment, int maxX,
                     const wxString& text);
    void DrawStem(wxDC& dc, const wxPoint& displayPos, unsigned char placement);
    void DrawCircle(wxDC& dc, const wxPoint& displayPos, int scaleNum, int scaleDen);
    void DrawSliders(wxDC& dc, const wxPoint& displayPos, td_PreviewInfo* info,
                     unsigned char placement, int active);
    void DrawTxtBg(wxDC& dc, const wxPoint& pos, int width);
    void InitBgBmps();
    static void InitBgBmp(wxBitmap* bitmap, const wxSize& size, unsigned char alpha,
                          unsigned char grey);
    static void InitBgBmpEnd(wxBitmap* bitmap, unsigned char alpha, unsigned char grey,
                             DrawCodes code);
    static void InitTxtBgBmps(wxBitmap* left, wxBitmap* middle, wxBitmap* right, unsigned char,
                              unsigned char);

protected:
    // What every Init form shares after its ranges and texts: images,
    // geometry, backgrounds, no snapping, and joining the list.
    void FinishInit();
    // The text shown for a value of 0 ("0 (no effect)").
    static wxString NoEffectText();
    wxString ValueText(int value) const;

    int m_n = 0;
    std::vector<int> m_snapCount;
    std::vector<std::vector<double>> m_snapValues;
    std::vector<int> m_min, m_max, m_minOpt, m_maxOpt;
    wxString m_pointTip;
    wxString m_radiusTip;
    std::vector<wxString> m_labels;
    wxString m_radiusShortLabel;
    std::vector<wxString> m_shortLabels;
    wxBitmap m_radiusBitmap;
    std::vector<wxBitmap> m_bitmaps;
    wxString m_radiusParam;
    std::vector<wxString> m_paramIDs;
    bool m_dragging = false;
    wxPoint m_downPos;
    wxPoint m_downObjPos;
    int m_downValue = 0;
    int m_region = -1;
    int m_sliderIndex = 0;
    int m_cursorKind = 0;
    int m_tipState = 0;
    wxBitmap m_markerBmp, m_radiusThumbBmp, m_valueThumbBmp;
    wxBitmap m_stemHBmp, m_stemVBmp, m_stemEndLeftBmp, m_stemEndRightBmp, m_trackBgBmp;
    wxBitmap m_txtBgL, m_txtBgM, m_txtBgR;
    int m_markerHalf = 5, m_radiusThumbHalf = 4, m_valueThumbW = 5, m_valueThumbH = 5;
    int m_stemGap = 11, m_rowHeight = 15, m_radiusLen = 110, m_valueLen = 110;
    int m_trackInset = 10, m_labelGap = 4, m_textWidth = 0;
    wxFont m_sliderFont;
    bool m_cmdDown = false;

private:
    void Ranges(int n, int* min, int* max, int* minOpt, int* maxOpt, wxString* labels,
                wxString* paramIDs);
    // The snap value nearest to u within the table's interval holding it.
    int Snap(int i, int u) const;

    wxDECLARE_DYNAMIC_CLASS(PreviewChildControlPoint);
};
