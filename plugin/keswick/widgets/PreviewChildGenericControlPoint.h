#pragma once

#include <wx/bitmap.h>
#include <wx/font.h>

#include "classic/controls/DynamicControlInterface.h"
#include "classic/params/ControlPoint.h"
#include "classic/preview/PreviewChildObject.h"
#include "plugin/keswick/sharpening_ui/definitions/ControlPointDefinition.h"

// The stand-alone applications' on-image control point. Its sliders come from
// the ControlPointDefinition registered under its type name: one value per
// slider, those from the advanced index on shown only while the point is
// expanded (its twirler flips that), plus the shared size slider for the
// radius. Position and radius are image pixels; drawing, hits and the mouse
// are preview-window pixels. Every change is told through the object list.
// GUI thread only.
class PreviewChildGenericControlPoint : public PreviewChildObject,
                                        public ControlPoint,
                                        public DynamicControlInterface {
public:
    enum Region {
        RegionNone = 0,
        RegionPoint = 1,
        RegionSizeThumb = 2,
        RegionValueThumb = 3,
        RegionSizeIcon = 4,
        RegionSliderIcon = 5,
        RegionSizeBar = 6,
        RegionValueBar = 7,
        RegionTwirler = 8,
    };
    enum HoverState {
        HoverNone = 0,
        HoverSize = 1,
        HoverSlider = 2,
        HoverPoint = 3,
        HoverTwirler = 4
    };

    // The fixed sizes of the panel, window pixels.
    struct Geometry {
        int r = 0;  // point radius
        int S = 0;  // size thumb half width
        int w = 0;  // value thumb width
        int h = 0;  // value thumb height
        int N = 0;  // h / 2
        int stemLength = 11;
        int rowHeight = 15;
        int sizeBarLength = 109;
        int valueBarLength = 110;
        int barInset = 10;
        int labelGap = 4;
        int widestValueText = 0;
        int twirlerGap = 5;
        int Ls() const { return sizeBarLength - barInset - (2 * S + 1); }
        int Lv() const { return valueBarLength - barInset - w; }
    };

    // Where the panel lies for one preview state.
    struct Layout {
        int px = 0, py = 0;  // the point on the preview
        int dir = 1;         // +1 panel to the right, -1 to the left
        bool below = true;
        int sx = 0;  // stem column
        int bx = 0;  // bar start
        int ax = 0;  // label anchor
        int n = 0;   // shown rows
        int RowY(int i, int rowHeight) const {
            return below ? py + (i + 1) * rowHeight : py - (n - i) * rowHeight;
        }
    };

    PreviewChildGenericControlPoint();
    PreviewChildGenericControlPoint(PreviewChildObjectList* list, const wxRect& imageRect,
                                    const wxFont& font, const wxPoint& position,
                                    ControlPointDefinitionHash* definitions,
                                    const wxString& typeName);

    // Everything of InitState, then the point joins its object list.
    void Init(ControlPointDefinition* definition);

    void Draw(wxDC& dc, const wxRect& area, td_PreviewInfo* info, bool isActive, bool isHot,
              bool showHidden) override;
    bool HitTest(const wxPoint& mouse, td_PreviewInfo* info, bool isActive) override;
    void HandleMouseDown(const wxPoint& mouse, td_PreviewInfo* info, wxWindow* window,
                         bool isActive) override;
    void HandleMouseRightDown(const wxPoint& mouse, td_PreviewInfo* info, wxWindow* window,
                              bool isActive) override;
    void HandleMouseUp(const wxPoint& mouse, td_PreviewInfo* info, wxWindow* window,
                       bool isActive) override;
    void HandleMouseEnter(const wxPoint& mouse, td_PreviewInfo* info, wxWindow* window,
                          bool isActive) override;
    void HandleMouseLeave(const wxPoint& mouse, td_PreviewInfo* info, wxWindow* window) override;
    void HandleMouseMove(const wxPoint& mouse, td_PreviewInfo* info, wxWindow* window,
                         bool isActive) override;
    void HandleMouseDrag(const wxPoint& mouse, td_PreviewInfo* info, wxWindow* window) override;
    bool IsVisible(td_PreviewInfo* info) override;
    wxRect GetRect() override;
    wxPoint GetPos() override;
    void SetPos(const wxPoint& pos) override;
    PreviewChildObject* Duplicate() override;
    // "size" sets the radius within 0.01 and the maximum radius; a slider's
    // name sets its value within its range; other names change nothing.
    void SetParam(const wxString& name, double value) override;
    // The radius, a slider's value, or -1 for another name.
    double GetParam(const wxString& name);

    void SetDynamicValue(const wxString& name, int type, const void* value) override;
    bool GetDynamicValue(const wxString&, int, void*) override { return false; }
    void DynamicControlEnable(bool) override {}

    // A point's kind is fixed when it is built.
    void SetType(const wxString&) {}
    void SetType(ControlPointDefinition*) {}

    bool GetAdvancedState() const { return _expanded; }
    void SetAdvancedState(bool expanded) { _expanded = expanded; }

    // The number of the point heading the point's group: -1 in no group, the point's own
    // number for the head, the head's number for a member. A duplicate is in no group.
    int GetGroupLeader() const { return _groupLeader; }
    void SetGroupLeader(int leader) { _groupLeader = leader; }
    bool IsGroupHead() const { return _groupLeader != -1 && _groupLeader == m_nr; }
    bool IsGroupMember() const { return _groupLeader != -1 && _groupLeader != m_nr; }

    ControlPointDefinition* GetDefinition() const { return _definition; }
    const wxString& GetTypeName() const { return _typeName; }
    const Geometry& GetGeometry() const { return _geometry; }
    int GetAdvancedIndex() const { return _advancedIndex; }
    int GetRegion() const { return _region; }
    int GetSliderIndex() const { return _sliderIndex; }
    int GetCursorKind() const { return _cursorKind; }
    int GetHoverState() const { return _hoverState; }
    bool IsPressed() const { return _pressed; }
    bool IsTwirlerHeld() const { return _twirlerHeld; }
    bool GetSizeIndicator() const { return _sizeIndicator; }
    double GetMaximumRadius() const { return m_maxRadius; }
    double GetRadiusValue() const { return m_radius; }
    double GetValue(int i) const { return GetDblCtrl(static_cast<size_t>(i)); }

    // The rows shown now: every slider when expanded or without advanced
    // sliders, else those before the advanced index.
    int ShownRows() const;
    int PanelWidth() const;
    int PanelHeight() const;
    int CalcPosInImg(td_PreviewInfo* info, int* py) const;
    unsigned char GetDrawMode(int px, int py, td_PreviewInfo* info) const;
    Layout Place(td_PreviewInfo* info) const;
    // The thumbs' offsets along their bars; a slider with an empty range sits
    // at its start.
    int SizeOffset() const;
    int ValueOffset(int i) const;
    int SizeThumbLeft(const Layout& l) const;
    Region InternalHitTest(const wxPoint& mouse, td_PreviewInfo* info, bool, int* sliderIndex);
    void SetCursor(wxWindow* window, Region region, bool show, long modifiers);

    // The value text of a slider: "%d" or "%.2f", the unit, and the end's
    // text in parentheses at the minimum or maximum.
    static wxString ValueText(const _SliderDefinition& slider, double value);
    // A value snapped to the nearest of ascending sticky points around it.
    static double Snap(const std::vector<int>& points, double u);
    // A dragged value rounded to the slider's step.
    static double RoundToStep(const _SliderDefinition& slider, double value);

    // The drawing steps; P is the point on the preview, d the dragged row (-2
    // none, -1 the size, 0 or more a slider).
    void DrawPoint(wxDC& dc, const wxPoint& P, td_PreviewInfo* info, unsigned char mode);
    void DrawCrossHair(wxDC& dc, const wxPoint& P, td_PreviewInfo* info, unsigned char mode);
    void DrawCircle(wxDC& dc, const wxPoint& P, int a, int b, const wxRect& visible);
    void DrawStem(wxDC& dc, const wxPoint& P, unsigned char mode, int d);
    void DrawSliders(wxDC& dc, const wxPoint& P, td_PreviewInfo* info, unsigned char mode, int d);
    void DrawTwirler(wxDC& dc, const wxPoint& P, td_PreviewInfo* info, unsigned char mode);
    // False, drawing nothing, when the box would leave `area`; true for an
    // empty text.
    bool DrawToolTip(wxDC& dc, const wxPoint& anchor, int alignment, const wxSize& area,
                     const wxString& text);
    void DrawTxtBg(wxDC& dc, const wxPoint& p, int width);

protected:
    // Stores list, rectangle, font, position and type as the full constructor does, but
    // neither initialises the point nor lets it join its list: for a product's form, which
    // does both itself.
    struct Unready {};
    PreviewChildGenericControlPoint(Unready, PreviewChildObjectList* list, const wxRect& imageRect,
                                    const wxFont& font, const wxPoint& position,
                                    ControlPointDefinitionHash* definitions,
                                    const wxString& typeName);
    // The definition registered under the point's type name, or none.
    ControlPointDefinition* LookUpDefinition() const;
    // The sliders, values, pictures, geometry and plates of a definition (none: no sliders
    // and a maximum radius of 1); a product's form adds its own before the point joins
    // its list.
    void InitState(ControlPointDefinition* definition);
    Layout LayoutFor(const wxPoint& P, unsigned char mode) const;
    static wxSize VisibleArea(td_PreviewInfo* info);
    void InitGeometry();
    void InitBgBmps();
    wxRect TwirlerRect(const Layout& l) const;
    void DragValue(const wxPoint& mouse, const Layout& l, long keys);
    void DragSize(const wxPoint& mouse, const Layout& l, long keys);

    wxString _typeName;
    ControlPointDefinitionHash* _definitions = nullptr;
    ControlPointDefinition* _definition = nullptr;
    int _advancedIndex = 0;
    bool _expanded = false;
    int _groupLeader = -1;
    bool _pressed = false;
    wxPoint _dragStartMouse;
    wxPoint _dragStartPosition;
    double _dragStartValue = 0.0;
    int _region = -1;
    int _sliderIndex = 0;
    int _cursorKind = 0;
    int _hoverState = HoverNone;
    bool _twirlerHeld = false;
    bool _sizeIndicator = false;
    wxFont _sliderFont;
    Geometry _geometry;

    wxBitmap _pointBmp, _sizeThumbBmp, _valueThumbBmp, _iconBgBmp;
    wxBitmap _twirlerUpBmp, _twirlerUpHiBmp, _twirlerDownBmp, _twirlerDownHiBmp;
    wxBitmap _txtBgL, _txtBgM, _txtBgR;
    wxBitmap _stemBmp, _verticalBmp, _trackBmp, _endLeftBmp, _endRightBmp;

    wxDECLARE_DYNAMIC_CLASS(PreviewChildGenericControlPoint);
};
