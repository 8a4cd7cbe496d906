#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/font.h>

#include "classic/controls/DynamicControlInterface.h"

class EditText;

// The classic products' horizontal slider over one integer in a closed range:
// a two-line shaft with a triangular thumb under it, a label and the value as
// text that can be edited in place; options add a unit, a check box, two radio
// buttons, a colour button and swatch, an icon, a hatched proposed interval and
// texts for the two ends of the range.
//
// Every change reaches the parent, processed at once, as
// wxEVT_COMMAND_SLIDER_UPDATED: the id, GetInt() the value, GetExtraLong() a
// MoveDetail code, GetClientData() a bool* telling whether the command key was
// held during the mouse action (valid only while the event is processed).
class Slider : public wxControl, public DynamicControlInterface {
public:
    enum Style {
        StyleTwoRows = 0,
        StyleOneRow = 1,
        StyleCheckBox = 2,
        StyleColour = 3,
        StyleIcon = 4,
        StyleIconOnly = 5,
        StyleRadioRow = 6,
        StyleRadioColumn = 7
    };
    enum ZeroMode { ZeroNone = 0, ZeroAtZero = 1, ZeroAtCentre = 2 };
    enum MoveDetail {
        MoveLeftFinal = 0,
        MoveLeftTracking = 1,
        MoveRightFinal = 2,
        MoveRightTracking = 3
    };
    // Window and command ids the slider uses for itself.
    static constexpr int kEditorId = 1234;
    static constexpr int kKeyUp = 1235;
    static constexpr int kKeyReset = 1249;

    Slider() = default;
    Slider(wxWindow* parent, int id, int minValue, int value, int maxValue, const wxPoint& pos,
           const wxSize& size, const wxString& label, const wxString& unit, Style style,
           bool enforcePlus, int thumbSize, int factor);
    Slider(wxWindow* parent, int id, int minValue, int value, int maxValue, const wxPoint& pos,
           const wxSize& size, const wxString& label, const wxBitmap& bitmap, const wxString& unit,
           bool enforcePlus, int thumbSize, Style style);
    ~Slider() override;

    bool Create(wxWindow* parent, int id, int minValue, int value, int maxValue, const wxPoint& pos,
                const wxSize& size, const wxString& label, const wxBitmap& bitmap,
                const wxString& unit, Style style, bool enforcePlus, int thumbSize);

    int GetValue() const { return _value; }
    void SetValue(int value, bool sendEvent, bool valid);
    int BoundedValue(int value) const;
    void SetRange(int a, int b);
    int GetMin() const { return _min; }
    int GetMax() const { return _max; }
    void SetValid(bool valid);
    bool IsValid() const { return _valid; }
    bool SetDefaultValue(const wxString& text);
    void SetEnforcePlus(bool on);
    void SetZeroMode(ZeroMode mode) { _zeroMode = mode; }
    void SetUnit(const wxString& unit);
    void SetMinMaxDescription(bool show, const wxString& minText, const wxString& maxText);
    void SetProposedInterval(bool show, int from, int to);
    void SetRadioButtonLabels(wxString& first, wxString& second);
    void SetRadioButton(int n);
    int GetRadioButton() const { return _radioSelection; }
    void SetState(bool checked) { _checked = checked; }
    bool IsChecked() const { return _checked; }
    bool Enable(bool enable = true) override;
    // The window's own state and its parents' (a disabled parent disables the slider).
    bool IsReallyEnabled() const { return IsEnabled(); }
    // Selects, for the process, sliders that take their keys as character events (no
    // accelerators; a value field being edited keeps Tab; a child's focus travels on to
    // the parents), size their value field on the longer formatted limit (the minimum
    // when both are as long) and keep that size when the plus sign is switched on.
    static void SetCharacterKeys(bool on) { _characterKeys = on; }
    wxString FormatValue(int value) const;
    wxString FormatValue() const { return FormatValue(_value); }
    void UpdateValue();
    void UpdateThumbPos();
    void GenerateUpdateEvent(bool left, bool tracking, bool command);
    static bool RightMouseAction(MoveDetail detail) {
        return detail == MoveRightFinal || detail == MoveRightTracking;
    }
    void SendNavigationEvent(bool forward);
    void SetFocusFromKbd() override;
    wxColour GetBGCol() const;

    void CalcGeometry();
    void GetSpaces(int* left, int* right) const;
    virtual wxSize GetShaftSize() const;
    int HitTest(const wxPoint& point) const;
    void Render(wxDC& dc);

    const wxRect& GetShaftRect() const { return _shaftRect; }
    const wxRect& GetThumbRect() const { return _thumbRect; }
    const wxRect& GetValueRect() const { return _valueRect; }
    const wxRect& GetLabelRect() const { return _labelRect; }
    const wxRect& GetCheckBoxRect() const { return _checkBoxRect; }
    const wxRect& GetRadioRect(int n) const { return _radioRect[n]; }
    const wxRect& GetColourButtonRect() const { return _colourButtonRect; }
    EditText* GetEditor() const { return _editor; }
    bool IsEditing() const { return _editing; }

    void SetDynamicValue(const wxString& name, int type, const void* value) override;
    bool GetDynamicValue(const wxString& name, int type, void* value) override;
    void DynamicControlEnable(bool enable) override { Enable(enable); }

protected:
    virtual void DrawShaft(wxDC& dc);
    wxSize DoGetBestSize() const override;
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    bool IsActive() const { return IsReallyEnabled() && (!_hasCheckBox || _checked); }
    static inline bool _characterKeys = false;
    int ShownValue() const;
    bool DefaultValue(long* out) const;
    wxSize ValueTextSize(bool forBestSize) const;
    wxSize LabelSize() const;
    void SetupFont();
    void CalcCheckBoxMarkBmp();
    void BoundThumb();
    void RefreshThumbChange(const wxRect& oldThumb, bool valueField);
    void StartEditing();
    void EndEditing();
    void DrawThumb(wxDC& dc);
    void DrawLabel(wxDC& dc);
    void DrawValue(wxDC& dc);
    void DrawMinMaxDescription(wxDC& dc);
    void DrawCheckBox(wxDC& dc);
    void DrawRadioButtons(wxDC& dc);
    void DrawColPBtn(wxDC& dc);
    void DrawColView(wxDC& dc);
    void SendCommand(wxEventType type, int integer);

    void OnMouse(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnKey(wxCommandEvent& event);
    void OnChildFocus(wxChildFocusEvent& event) { event.Skip(_characterKeys); }
    void OnChar(wxKeyEvent& event);
    // Applies one of the key commands kKeyUp to kKeyReset; false when it does nothing.
    bool ApplyKey(int id);
    void OnKillFocus(wxFocusEvent& event);
    void OnEditChange(wxCommandEvent& event);

    bool _enforcePlus = false;
    ZeroMode _zeroMode = ZeroNone;
    wxRect _shaftRect;
    int _thumbSize = 7;
    int _min = 0;
    int _max = 100;
    int _value = 0;
    bool _valid = true;
    wxString _defaultValue;
    int _factor = 1;
    wxRect _thumbRect;
    wxRect _labelRect;
    wxRect _valueRect;
    wxRect _maxDescRect;
    bool _iconWithLabel = false;
    bool _iconOnly = false;
    bool _hasCheckBox = false;
    bool _checked = false;
    wxRect _checkBoxRect;
    wxRect _checkFrameRect;
    wxRect _checkMarkRect;
    wxBitmap _checkBoxBmp;
    wxBitmap _checkMarkBmp;
    bool _hasRadio = false;
    wxRect _radioRect[2];
    wxString _radioLabel[2];
    int _radioSelection = 0;
    int _radioLayout = 0;
    wxBitmap _radioBmp[4];
    bool _colourMode = false;
    wxColour _colour;
    wxRect _colourViewRect;
    wxRect _colourButtonRect;
    bool _oneRow = false;
    wxString _unit;
    wxString _label;
    wxBitmap _icon;
    int _trackPart = -1;
    wxPoint _dragStart;
    int _dragThumbX = 0;
    bool _editing = false;
    bool _valueHover = false;
    bool _trackLeft = true;
    bool _thumbClickArmed = false;
    // The press in progress has reported a value (a jump or a drag step), so
    // its release reports the final one; a press and release on the thumb alone
    // sends nothing.
    bool _pressReported = false;
    EditText* _editor = nullptr;
    wxRect _editRect;
    bool _proposedShown = false;
    int _proposedFrom = 0;
    int _proposedTo = 0;
    bool _minMaxDescShown = false;
    wxString _minDesc;
    wxString _maxDesc;
    wxFont _font;

    wxDECLARE_EVENT_TABLE();
};
