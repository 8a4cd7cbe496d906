/*
 * Draws and runs a slider whose number can be dragged, stepped by keys or typed. CalcGeometry lays
 * out the rectangles that Render paints and HitTest searches, so the three must agree for each
 * style. The value and the thumb position are derived from each other: UpdateValue reads the value
 * off the thumb after a mouse move, and UpdateThumbPos places the thumb after a change of value.
 * The text field is an EditText pushed onto the window's event handler chain, and most methods use
 * it without a null check, so Create has to succeed first. Changes reach the parent as slider
 * events.
 */
#include "classic/controls/Slider.h"

#include <wx/accel.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/rawbmp.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <climits>

#include "classic/controls/ArialFont.h"
#include "classic/controls/Background.h"
#include "classic/controls/BitmapHelper.h"
#include "classic/controls/EditText.h"
#include "classic/controls/ParamType.h"
#include "classic/controls/art/Slider.xpm"

namespace {

const wxColour kText(154, 154, 154);
const wxColour kTextInactive(80, 80, 80);

// Fails on empty text and on anything left over after the number. The base is fixed at 10, so
// "010" reads as ten.
bool ParseDecimal(const wxString& text, long long* out) {
    return !text.empty() && text.ToLongLong(out, 10);
}

// Positions along the shaft, in double precision; an empty range keeps
// everything at its start instead of dividing by zero.
double RangeFraction(long long numerator, long long range) {
    return range == 0 ? 0.0 : static_cast<double>(numerator) / static_cast<double>(range);
}

}  // namespace

wxBEGIN_EVENT_TABLE(Slider, wxControl) EVT_MOUSE_EVENTS(Slider::OnMouse)
    EVT_MOUSE_AUX1_DOWN(Slider::OnMouse) EVT_MOUSE_AUX1_UP(Slider::OnMouse)
        EVT_MOUSE_AUX1_DCLICK(Slider::OnMouse) EVT_MOUSE_AUX2_DOWN(Slider::OnMouse)
            EVT_MOUSE_AUX2_UP(Slider::OnMouse) EVT_MOUSE_AUX2_DCLICK(Slider::OnMouse)
                EVT_MOUSE_CAPTURE_LOST(Slider::OnMouseCaptureLost) EVT_PAINT(Slider::OnPaint)
                    EVT_MENU_RANGE(Slider::kKeyUp, Slider::kKeyReset,
                                   Slider::OnKey) EVT_CHILD_FOCUS(Slider::OnChildFocus)
                        EVT_KILL_FOCUS(Slider::OnKillFocus) EVT_CHAR(Slider::OnChar)
                            EVT_TEXT(Slider::kEditorId, Slider::OnEditChange) wxEND_EVENT_TABLE()

                                Slider::Slider(wxWindow* parent, int id, int minValue, int value,
                                               int maxValue, const wxPoint& pos, const wxSize& size,
                                               const wxString& label, const wxString& unit,
                                               Style style, bool enforcePlus, int thumbSize,
                                               int factor) {
    Create(parent, id, minValue, value, maxValue, pos, size, label, wxNullBitmap, unit, style,
           enforcePlus, thumbSize);
    // Create has already written the text and laid out the control, so both are done again once
    // the factor is known.
    if (factor > 0) {
        int digits = 0;
        for (int f = factor; f > 0; f /= 10) {
            digits += f % 10;
        }
        // A digit sum of 1 means a power of ten: 1, 10 and 100 pass, while 20 (sum 2) and 11 (sum
        // 2) are ignored and leave _factor as it was.
        if (digits == 1) {
            _factor = factor;
            _editor->SetValue(FormatValue(_value));
            CalcGeometry();
        }
    }
}

Slider::Slider(wxWindow* parent, int id, int minValue, int value, int maxValue, const wxPoint& pos,
               const wxSize& size, const wxString& label, const wxBitmap& bitmap,
               const wxString& unit, bool enforcePlus, int thumbSize, Style style) {
    Create(parent, id, minValue, value, maxValue, pos, size, label, bitmap, unit, style,
           enforcePlus, thumbSize);
}

bool Slider::Create(wxWindow* parent, int id, int minValue, int value, int maxValue,
                    const wxPoint& pos, const wxSize& size, const wxString& label,
                    const wxBitmap& bitmap, const wxString& unit, Style style, bool enforcePlus,
                    int thumbSize) {
    // The limits may come in either order. std::clamp needs the lower one first, here and in
    // BoundedValue.
    _min = std::min(minValue, maxValue);
    _max = std::max(minValue, maxValue);
    _value = std::clamp(value, _min, _max);
    _valid = true;
    _label = label;
    _icon = bitmap;
    _unit = unit;
    // An icon style without a usable bitmap falls through to the plain layout, since CalcGeometry
    // tests these flags and not the style.
    _iconWithLabel = style == StyleIcon && bitmap.IsOk();
    _iconOnly = style == StyleIconOnly && bitmap.IsOk();
    // A radio style implies the check box, which is why Render can look for radio buttons inside
    // its check box branch. The layout number is 1 for a row and 2 for a column, and CalcGeometry
    // also multiplies by it.
    _hasRadio = style == StyleRadioRow || style == StyleRadioColumn;
    _hasCheckBox = style == StyleCheckBox || _hasRadio;
    _radioLayout = style == StyleRadioColumn ? 2 : (style == StyleRadioRow ? 1 : 0);
    _enforcePlus = enforcePlus;
    // At least 1, so that the thumb width 2 * t - 1 stays positive.
    _thumbSize = std::max(thumbSize, 1);
    if (_hasCheckBox) {
        _checkBoxBmp = wxBitmap(SliderCheckBox_xpm);
        CalcCheckBoxMarkBmp();
    }
    if (_hasRadio) {
        // The order on, off, on inactive, off inactive is the one DrawRadioButtons indexes.
        const char* const* const pictures[4] = {SliderRadioOn_xpm, SliderRadioOff_xpm,
                                                SliderRadioOnInactive_xpm,
                                                SliderRadioOffInactive_xpm};
        for (int i = 0; i < 4; ++i) {
            BitmapHelper::InitAlphaBmpGrey(&_radioBmp[i], pictures[i], 1.0);
        }
    }
    _colourMode = style == StyleColour;
    _colour = wxColour(0, 0, 0, 255);
    _oneRow = style == StyleOneRow;
    if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE,
                           wxDefaultValidator)) {
        return false;
    }
    SetupFont();
    const unsigned int fieldOptions = _characterKeys ? 0x12 : 0x12 | EditText::ET_TAB_NAVIGATION;
    _editor = new EditText(this, kEditorId, FormatValue(_value), 3, wxRect(), _font, fieldOptions,
                           "", unit, false);
    _editor->SetColours(kText, *wxWHITE, GetBGCol(), wxColour(110, 110, 110), *wxWHITE);
    // The best size measures the texts through the editor, so this has to come after the editor is
    // made.
    SetMinSize(DoGetBestSize());
    CalcGeometry();
    _editor->SetRect(_editRect);
    // From here on the editor sees the window's events before the slider's own table does. The
    // destructor must take it off the chain again.
    PushEventHandler(_editor);
    UpdateThumbPos();
    if (_characterKeys) {
        return true;
    }

    // Accelerators arrive as menu commands at OnKey. The numbers must match the cases in ApplyKey
    // and those OnChar picks, except 1243 and 1244, which OnKey turns into tab navigation. With
    // character keys no table is set and OnChar does this work.
    wxAcceleratorEntry keys[14] = {
        {wxACCEL_NORMAL, WXK_UP, 1235},       {wxACCEL_NORMAL, WXK_DOWN, 1236},
        {wxACCEL_NORMAL, WXK_RIGHT, 1237},    {wxACCEL_NORMAL, WXK_LEFT, 1238},
        {wxACCEL_SHIFT, WXK_UP, 1239},        {wxACCEL_SHIFT, WXK_DOWN, 1240},
        {wxACCEL_SHIFT, WXK_RIGHT, 1241},     {wxACCEL_SHIFT, WXK_LEFT, 1242},
        {wxACCEL_NORMAL, WXK_TAB, 1243},      {wxACCEL_SHIFT, WXK_TAB, 1244},
        {wxACCEL_NORMAL, WXK_PAGEDOWN, 1245}, {wxACCEL_NORMAL, WXK_PAGEUP, 1246},
        {wxACCEL_NORMAL, WXK_END, 1247},      {wxACCEL_NORMAL, WXK_HOME, 1248}};
    SetAcceleratorTable(wxAcceleratorTable(14, keys));
    return true;
}

// The editor is still linked into the event handler chain, and wxWidgets requires a window's
// pushed handlers to be gone before the window is destroyed. It is therefore unlinked first and
// deleted second. The null check covers a Create that failed before making it.
Slider::~Slider() {
    if (HasCapture()) {
        ReleaseMouse();
    }
    if (_editor != nullptr) {
        RemoveEventHandler(_editor);
        delete _editor;
    }
}

void Slider::SetupFont() {
    _font = ArialFont(GetFont(), 13);
}

void Slider::CalcCheckBoxMarkBmp() {
    BitmapHelper::InitAlphaBmpInverseRed(&_checkMarkBmp, SliderCheckMark_xpm);
}

int Slider::BoundedValue(int value) const {
    return std::clamp(value, _min, _max);
}

// Returns false and leaves *out alone when the stored text is no number. A text accepted by
// SetDefaultValue lay within the limits at that time, so it fits an int.
bool Slider::DefaultValue(long* out) const {
    long long v = 0;
    if (!ParseDecimal(_defaultValue, &v)) {
        return false;
    }
    *out = static_cast<long>(v);
    return true;
}

// An invalid or disabled slider puts its thumb at the default, if there is one, while _value keeps
// the real number for later.
int Slider::ShownValue() const {
    long v = 0;
    if ((!_valid || !IsEnabled()) && DefaultValue(&v)) {
        return static_cast<int>(v);
    }
    return _value;
}

// Places the tip of the thumb, which is t - 1 pixels right of its left edge. With a shaft at x 4
// and 101 wide, t = 5 and a value of 50 in 0 to 100, the tip goes to 4 + 50 = 54 and the left edge
// to 50.
void Slider::UpdateThumbPos() {
    const int t = _thumbSize;
    const double f = RangeFraction(static_cast<long long>(ShownValue()) - _min,
                                   static_cast<long long>(_max) - _min);
    _thumbRect.x = _shaftRect.x + static_cast<int>((_shaftRect.width - 1) * f) - t + 1;
}

// The inverse of UpdateThumbPos, rounding to the nearest step: in a range of 0 to 10, a tip 47
// pixels along a shaft 101 wide gives 4.7 + 0.5, cut to 5. BoundThumb should run first so that the
// fraction lies between 0 and 1.
void Slider::UpdateValue() {
    const int t = _thumbSize;
    const double f = RangeFraction(_thumbRect.x + t - 1 - _shaftRect.x, _shaftRect.width - 1);
    _value = _min + static_cast<int>((static_cast<double>(_max) - _min) * f + 0.5);
    _value = BoundedValue(_value);
    // Must come before the text is written, as SetValid does not replace the dash it put there for
    // an invalid value.
    SetValid(true);
    _editor->SetValue(FormatValue(_value));
}

// With a factor of 10 the value 25 is shown as "2.5". The forced plus sign applies just to whole
// numbers above zero, so zero is shown without a sign.
wxString Slider::FormatValue(int value) const {
    if (_factor >= 2) {
        return wxString::Format("%.1f", static_cast<double>(static_cast<float>(value) / _factor));
    }
    return wxString::Format((_enforcePlus && value > 0) ? "+%d" : "%d", value);
}

// The old place has to be repainted too, or the previous triangle would stay on screen beside the
// new one.
void Slider::RefreshThumbChange(const wxRect& oldThumb, bool valueField) {
    Refresh(true, &oldThumb);
    Refresh(true, &_thumbRect);
    if (valueField) {
        Refresh(true, &_valueRect);
    }
}

void Slider::SetValue(int value, bool sendEvent, bool valid) {
    const int c = BoundedValue(value);
    // Compared after clamping, so pushing further against a limit neither repaints nor sends an
    // event.
    if (c == _value && valid == _valid) {
        return;
    }
    _value = c;
    SetValid(valid);
    // An invalid slider keeps its dash even though the new number is stored.
    if (_valid) {
        _editor->SetValue(FormatValue(_value));
    }
    const wxRect old = _thumbRect;
    UpdateThumbPos();
    RefreshThumbChange(old, true);
    if (sendEvent) {
        GenerateUpdateEvent(true, false, false);
    }
}

void Slider::SetRange(int a, int b) {
    _min = std::min(a, b);
    _max = std::max(a, b);
    _editor->SetValue(FormatValue(_value));
    const wxRect old = _thumbRect;
    UpdateThumbPos();
    RefreshThumbChange(old, true);
}

// Going invalid replaces the text by a dash but keeps _value. Going valid again leaves writing the
// text to the caller, as SetValue and UpdateValue do.
void Slider::SetValid(bool valid) {
    if (valid == _valid) {
        return;
    }
    _valid = valid;
    if (!_valid) {
        _editor->SetValue("-");
    }
    UpdateThumbPos();
}

// Text that is empty, no whole number or outside the current limits is refused, and the earlier
// default then stays in force.
bool Slider::SetDefaultValue(const wxString& text) {
    long long v = 0;
    if (!ParseDecimal(text, &v) || v < _min || v > _max) {
        return false;
    }
    _defaultValue = text;
    return true;
}

void Slider::SetEnforcePlus(bool on) {
    _enforcePlus = on;
    SetValue(_value, true, true);
    if (!_characterKeys) {
        // A plus sign can widen the text of the upper limit, from which ValueTextSize works out
        // the field.
        CalcGeometry();
    }
}

void Slider::SetUnit(const wxString& unit) {
    _unit = unit;
    _editor->SetSuffix(unit);
}

void Slider::SetMinMaxDescription(bool show, const wxString& minText, const wxString& maxText) {
    _minMaxDescShown = show;
    _minDesc = minText;
    _maxDesc = maxText;
}

void Slider::SetProposedInterval(bool show, int from, int to) {
    _proposedShown = show;
    _proposedFrom = from;
    _proposedTo = to;
}

void Slider::SetRadioButtonLabels(wxString& first, wxString& second) {
    _radioLabel[0] = first;
    _radioLabel[1] = second;
    // The second button of a row starts after the first label, so new texts move the rectangles.
    CalcGeometry();
}

void Slider::SetRadioButton(int n) {
    _radioSelection = n;
    Refresh();
}

bool Slider::Enable(bool enable) {
    const bool changed = wxControl::Enable(enable);
    if (changed) {
        Refresh();
    }
    return changed;
}

// The extra long holds two bits: 2 for the right button and 1 while dragging, so a drag with the
// right button sends 3 and a finished left click 0. The client data points at a local variable. It
// works because ProcessEvent returns only after the handlers have run, so a handler must not keep
// the pointer or queue the event for later.
void Slider::GenerateUpdateEvent(bool left, bool tracking, bool command) {
    bool flag = command;
    wxCommandEvent event(wxEVT_COMMAND_SLIDER_UPDATED, GetId());
    event.SetInt(_value);
    event.SetExtraLong((left ? 0 : 2) + (tracking ? 1 : 0));
    event.SetClientData(&flag);
    if (GetParent() != nullptr) {
        GetParent()->GetEventHandler()->ProcessEvent(event);
    }
}

void Slider::SendNavigationEvent(bool forward) {
    if (GetParent() == nullptr) {
        return;
    }
    wxNavigationKeyEvent event;
    event.SetDirection(forward);
    event.SetFromTab(true);
    event.SetCurrentFocus(this);
    event.SetEventObject(this);
    event.SetId(0);
    GetParent()->GetEventHandler()->ProcessEvent(event);
}

void Slider::StartEditing() {
    _editing = true;
    _editor->SetFocus(true);
    Refresh(true, &_valueRect);
}

// Writes the stored value back, so half-typed text that OnEditChange did not accept, such as a
// lone minus sign, disappears when editing ends.
void Slider::EndEditing() {
    _editor->FocusLost();
    _editing = false;
    _editor->SetValue(FormatValue(_value));
    Refresh(true, &_valueRect);
}

// Reaching the slider with the tab key opens the number for typing at once, unlike a plain
// SetFocus.
void Slider::SetFocusFromKbd() {
    SetFocus();
    if (IsActive() && _editor != nullptr) {
        StartEditing();
    }
}

wxColour Slider::GetBGCol() const {
    return ExplicitBackground(this, this);
}

void Slider::OnKey(wxCommandEvent& event) {
    const int id = event.GetId();
    // Handled before ApplyKey, which refuses keys on an inactive slider; tabbing away has to work
    // there too.
    if (id == 1243 || id == 1244) {
        SendNavigationEvent(id == 1243);
        return;
    }
    ApplyKey(id);
}

void Slider::OnChar(wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    // In the other mode the accelerator table already delivers these keys to OnKey.
    if (!_characterKeys) {
        event.Skip();
        return;
    }
    if (code == WXK_TAB) {
        SendNavigationEvent(!event.ShiftDown());
        return;
    }
    const bool shift = event.ShiftDown();
    int id = 0;
    switch (code) {
        case WXK_UP:
            id = shift ? 1239 : 1235;
            break;
        case WXK_DOWN:
            id = shift ? 1240 : 1236;
            break;
        case WXK_RIGHT:
            id = shift ? 1241 : 1237;
            break;
        case WXK_LEFT:
            id = shift ? 1242 : 1238;
            break;
        case WXK_PAGEDOWN:
            id = 1245;
            break;
        case WXK_PAGEUP:
            id = 1246;
            break;
        case WXK_END:
            id = 1247;
            break;
        case WXK_HOME:
            id = 1248;
            break;
        case '0':
            id = kKeyReset;
            break;
        default:
            break;
    }
    // A key that had no use here, or that met an inactive slider, is passed on for others to
    // handle.
    if (id == 0 || !ApplyKey(id)) {
        event.Skip();
    }
}

// Returns whether the key was used, not whether the value changed: a step up at the upper limit
// still counts as used.
bool Slider::ApplyKey(int id) {
    if (!IsActive()) {
        return false;
    }
    // Steps in 64 bits, so that no step over a wide range wraps before it is clamped.
    const long long range = static_cast<long long>(_max) - _min;
    long long target = _value;
    switch (id) {
        case 1235:
        case 1237:
            target += 1;
            break;
        case 1236:
        case 1238:
            target -= 1;
            break;
        case 1239:
        case 1241:
            target += 10;
            break;
        case 1240:
        case 1242:
            target -= 10;
            break;
        // Page keys move by a tenth of the range, cut to a whole number: 25 for 0 to 255, but 0
        // for a range below 10, where they leave the value where it is.
        case 1245:
            target -= range / 10;
            break;
        case 1246:
            target += range / 10;
            break;
        case 1247:
            target = _max;
            break;
        case 1248:
            target = _min;
            break;
        case kKeyReset:
            // The centre of -100 to 101 is 1 / 2, cut to 0. ZeroAtZero works just when the range
            // contains 0; otherwise the key is reported as unused.
            if (_zeroMode == ZeroAtCentre) {
                target = (static_cast<long long>(_min) + _max) / 2;
            } else if (_zeroMode == ZeroAtZero && _min <= 0 && _max >= 0) {
                target = 0;
            } else {
                return false;
            }
            break;
        default:
            return false;
    }
    SetValue(static_cast<int>(std::clamp<long long>(target, _min, _max)), true, true);
    return true;
}

// A click into the value field reaches the editor first, which takes it and
// starts editing itself; leaving the slider ends that editing as well.
void Slider::OnKillFocus(wxFocusEvent& event) {
    if (_editing || _editor->IsActive()) {
        EndEditing();
        return;
    }
    event.Skip();
}

void Slider::OnEditChange(wxCommandEvent&) {
    const wxString text = _editor->GetText();
    long long n = 0;
    // Empty text counts as 0, while text that is not a whole number yet leaves value and thumb
    // alone until more is typed.
    if (!text.empty() && !text.ToLongLong(&n, 10)) {
        return;
    }
    // Parsed and scaled in 64 bits, then clamped: typing never wraps.
    long long scaled = n;
    // Dividing the limit by the factor tests for overflow without causing one. The factor must not
    // be 0 here; the constructor stores just powers of ten.
    if (n > LLONG_MAX / _factor || n < LLONG_MIN / _factor) {
        scaled = n > 0 ? LLONG_MAX : LLONG_MIN;
    } else {
        scaled = n * _factor;
    }
    _value = static_cast<int>(std::clamp<long long>(scaled, _min, _max));
    SetValid(true);
    const wxRect old = _thumbRect;
    UpdateThumbPos();
    RefreshThumbChange(old, false);
    // Shows what was really taken. With a factor of 10 and a range of 0 to 50, typing 7 gives 70,
    // which is clamped to 50, and the field then reads 5.
    _editor->SetValue(wxString::Format("%d", _value / _factor));
    GenerateUpdateEvent(true, false, false);
}

// The type decides what the pointer must point to: a long for ParamTypeInt, a bool, a double for
// the radio selection, or a wxColour. A mismatch would read the wrong memory. Only the integer
// case goes through SetValue and so sends an event when something changes.
void Slider::SetDynamicValue(const wxString&, int type, const void* value) {
    switch (type) {
        case ParamTypeInt: {
            const long v = *static_cast<const long*>(value);
            // A long can be wider than an int, so it is limited before the cast, and SetValue then
            // applies the slider's own limits.
            SetValue(static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX)), true, true);
            break;
        }
        case ParamTypeBool:
            _checked = *static_cast<const bool*>(value);
            if (_hasCheckBox) {
                // Repaints without erasing, which is why DrawCheckBox clears the strips around the
                // frame itself.
                Refresh(false, &_checkMarkRect);
            }
            break;
        case ParamTypeDouble:
            if (_hasRadio) {
                _radioSelection = static_cast<int>(*static_cast<const double*>(value));
                Refresh();
            }
            break;
        case ParamTypeColor:
            _colour = *static_cast<const wxColour*>(value);
            Refresh();
            break;
        default:
            break;
    }
}

// Uses the same pointer types as SetDynamicValue. On false nothing has been written, so the caller
// must check the result before reading.
bool Slider::GetDynamicValue(const wxString&, int type, void* value) {
    switch (type) {
        case ParamTypeInt:
            *static_cast<long*>(value) = _value;
            return true;
        case ParamTypeBool:
            if (!_hasCheckBox) {
                return false;
            }
            *static_cast<bool*>(value) = _checked;
            return true;
        case ParamTypeDouble:
            if (!_hasRadio) {
                return false;
            }
            *static_cast<double*>(value) = _radioSelection;
            return true;
        default:
            return false;
    }
}

// Layout and best size.

wxSize Slider::GetShaftSize() const {
    return wxSize(1, _proposedShown ? 4 : 2);
}

wxSize Slider::LabelSize() const {
    int w = 0;
    int h = 0;
    if (!_label.empty()) {
        GetTextExtent(_label, &w, &h);
    }
    return wxSize(w, h);
}

// Measures the two limits, so that the field does not change its width as the value moves between
// them. The layout takes the wider of both, while the best size measures just the text with more
// characters. The added 4 by 2 pixels leave a margin for the frame that DrawValue puts around the
// field.
wxSize Slider::ValueTextSize(bool forBestSize) const {
    const wxString high = FormatValue(_max);
    const wxString low = FormatValue(_min);
    wxSize size;
    // Covers a layout done before Create has made the editor. The unit is added by hand here, as
    // it is otherwise given to the editor as its suffix.
    if (_editor == nullptr) {
        GetTextExtent(high + _unit, &size.x, &size.y);
    } else if (forBestSize || _characterKeys) {
        size = _editor->GetTextExtent(high.length() > low.length() ? high : low);
    } else {
        const wxSize a = _editor->GetTextExtent(high);
        const wxSize b = _editor->GetTextExtent(low);
        size = wxSize(std::max(a.x, b.x), std::max(a.y, b.y));
    }
    return size + wxSize(4, 2);
}

// Sets the rectangles for the current width and style, and must run again after a change of size,
// label width or shaft height. The inset t - 1 keeps the thumb inside the window at both ends.
// With t = 5 and a client width of 100 the plain shaft starts at 4 and is 92 wide, so the tip runs
// from 4 to 95 and the thumb covers 0 to 99.
void Slider::CalcGeometry() {
    const wxSize l = LabelSize();
    const wxSize v = ValueTextSize(false);
    const int sh = GetShaftSize().y;
    const int t = _thumbSize;
    const int cw = GetClientSize().x;
    if (_iconOnly) {
        const wxSize b = _icon.GetSize();
        _checkBoxRect = wxRect(4, 0, b.x, b.y);
        _shaftRect = wxRect(b.x + t + 4, b.y / 2, cw - 2 * b.x - 2 * t, sh);
    } else if (_hasCheckBox || _iconWithLabel) {
        const wxSize b = _hasCheckBox ? _checkBoxBmp.GetSize() : _icon.GetSize();
        // Height of the upper row. The bitmap gets one extra pixel because the check mark stands
        // one pixel higher than the frame.
        const int e = std::max({l.y, v.y, b.y + 1});
        _valueRect = wxRect(cw + 3 - v.x - t, 0, v.x, v.y);
        if (_hasCheckBox) {
            _checkFrameRect = wxRect(t - 1, (e - b.y - 1) / 2 + 1, b.x, b.y);
            const wxSize m = _checkMarkBmp.GetSize();
            // The mark also reaches one pixel past the frame's right side: with a frame at x 4, 12
            // wide, and a mark 10 wide, it covers columns 7 to 16 while the frame ends at 15. The
            // union below makes that overhang part of the click area.
            _checkMarkRect = wxRect(_checkFrameRect.x + _checkFrameRect.width + 1 - m.x,
                                    (e - b.y - 1) / 2, m.x, m.y);
            _checkBoxRect = wxRect(_checkFrameRect).Union(_checkMarkRect);
        } else {
            _checkBoxRect = wxRect(t - 1, (e - b.y - 1) / 2 + 1, b.x, b.y);
        }
        _labelRect = wxRect(_checkBoxRect.x + _checkBoxRect.width + 4, (e - l.y) / 2, l.x, l.y);
        _shaftRect = wxRect(_checkBoxRect.x, e + 1, cw + 2 - 2 * t, sh);
    } else if (_colourMode) {
        const int m = std::max(l.y, v.y);
        // The row is at least 10 pixels high, so that the colour button and the colour view stay
        // usable beside a small font.
        const int e = m > 9 ? m + 1 : 10;
        _valueRect = wxRect(cw + 3 - v.x - t, 0, v.x, v.y);
        _colourButtonRect = wxRect(0, 0, 18, e);
        _colourViewRect = wxRect(21, 0, 18, e);
        _labelRect = wxRect(42, (e - l.y) / 2, l.x, l.y);
        _shaftRect = wxRect(42, e, cw - 41 - t, sh);
    } else if (_oneRow) {
        const int m = std::max(l.y, v.y);
        _valueRect = wxRect(cw - v.x, 0, v.x, v.y);
        _labelRect = wxRect(0, (m - l.y) / 2, l.x, l.y);
        // Leaves out both texts, so that the thumb at its lowest position starts where the label
        // ends and at its highest stops just before the value.
        _shaftRect = wxRect(l.x + t - 1, m / 2, cw + 2 - 2 * t - l.x - v.x, sh);
    } else {
        const int m = std::max(l.y, v.y);
        _valueRect = wxRect(cw + 3 - v.x - t, 0, v.x, v.y);
        _labelRect = wxRect(t - 1, 1, l.x, l.y);
        _shaftRect = wxRect(t - 1, m + 1, cw + 2 - 2 * t, sh);
    }
    // The triangle hangs directly below the shaft with its tip in the middle column: for t = 5 it
    // is 9 wide and 5 high, with the tip in column 4. The x set here is the one for the lower
    // limit until UpdateThumbPos moves it.
    _thumbRect = wxRect(_shaftRect.x + 1 - t, _shaftRect.y + sh, 2 * t - 1, t);
    if (_minMaxDescShown) {
        int mw = 0;
        int mh = 0;
        GetTextExtent(_maxDesc, &mw, &mh);
        _maxDescRect = wxRect(cw - mw - (t - 1), _labelRect.y, mw, mh);
    }
    if (_hasRadio) {
        // Makes room for the buttons between the upper row and the shaft: 22 pixels for a row, 34
        // for a column.
        const int d = 12 * _radioLayout + 10;
        _shaftRect.y += d;
        _thumbRect.y += d;
        _maxDescRect.y += d;
        wxSize r1;
        wxSize r2;
        if (!_radioLabel[0].empty()) {
            GetTextExtent(_radioLabel[0], &r1.x, &r1.y);
        }
        if (!_radioLabel[1].empty()) {
            GetTextExtent(_radioLabel[1], &r2.x, &r2.y);
        }
        const wxRect& f = _checkFrameRect;
        if (_radioLayout == 2) {
            _radioRect[0] = wxRect(f.x + 12, f.y + f.height + 7, cw - f.x - 12, 12);
            _radioRect[1] = wxRect(f.x + 12, f.y + f.height + 20, cw - f.x - 12, 12);
        } else {
            _radioRect[0] = wxRect(f.x, f.y + f.height + 7, r1.x + 14, r1.y);
            _radioRect[1] = wxRect(f.x + r1.x + 24, f.y + f.height + 7, r2.x + 14, r2.y);
        }
    }
    // Puts the number level with the second radio button. Without radio buttons that rectangle
    // keeps its initial zeros, and the field stays in the top row.
    _valueRect.y = _radioRect[1].y;
    _editRect = _valueRect;
    _editRect.Deflate(1);
    if (_editor != nullptr) {
        _editor->SetRect(_editRect);
        UpdateThumbPos();
    }
}

// Repeats the style cases of CalcGeometry, so a change in one needs the same change in the other.
// For a plain slider with t = 5, a label of 60 by 13, a value of 30 by 15 and a shaft 2 high, this
// gives 105 + 8 = 113 wide and 15 + 1 + 2 + 5 + 3 = 26 high.
wxSize Slider::DoGetBestSize() const {
    const wxSize l = LabelSize();
    const wxSize v = ValueTextSize(true);
    const int sh = GetShaftSize().y;
    const int t = _thumbSize;
    wxSize best;
    if (_hasCheckBox || _iconWithLabel) {
        const wxSize b = _hasCheckBox ? _checkBoxBmp.GetSize() : _icon.GetSize();
        best = wxSize(std::max(l.x + v.x + b.x + 20, 1) + 2 * t - 2,
                      std::max({l.y, v.y, b.y + 1}) + sh + t + 1);
    } else if (_colourMode) {
        const int m = std::max(l.y, v.y);
        const int e = m > 9 ? m + 1 : 10;
        best = wxSize(std::max(l.x + v.x + 15, 1) + t + 41, e + sh + t);
    } else if (_oneRow) {
        best = wxSize(l.x + v.x + 1 + 2 * t - 2, std::max(l.y, v.y) / 2 + sh + t);
    } else {
        best = wxSize(std::max(l.x + v.x + 15, 1) + 2 * t - 2, std::max(l.y, v.y) + 1 + sh + t);
    }
    if (_hasRadio) {
        best.y += _radioLayout == 2 ? 34 : 21;
    }
    best.y += 3;
    return best;
}

// The old size is read before the base call. A negative width or height is not treated as a
// change, and a mere move keeps the layout, since the rectangles are relative to the window.
void Slider::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    const wxSize old = GetSize();
    wxControl::DoSetSize(x, y, width, height, sizeFlags);
    const bool widthChanged = width >= 0 && width != old.x;
    const bool heightChanged = height >= 0 && height != old.y;
    if (widthChanged || heightChanged) {
        CalcGeometry();
    }
}

// Lets a caller line up other controls with the contents, which start t - 1 pixels in for most
// styles but at 0 with a colour button. Either pointer may be null.
void Slider::GetSpaces(int* left, int* right) const {
    if (left != nullptr) {
        *left = _colourMode ? 0 : ((_oneRow && !_label.empty()) ? 2 : _thumbSize - 1);
    }
    if (right != nullptr) {
        *right = _oneRow ? 2 : _thumbSize - 1;
    }
}

// Painting.

void Slider::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}

void Slider::Render(wxDC& dc) {
    if (UseBgCol()) {
        const wxSize size = GetClientSize();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(GetBackgroundColour()));
        dc.DrawRectangle(0, 0, size.x, size.y);
    }
    DrawShaft(dc);
    DrawThumb(dc);
    // The descriptions of the two limits take the place of the label and the number, so just one
    // of the two pairs is drawn.
    if (_minMaxDescShown) {
        DrawMinMaxDescription(dc);
    } else if (!_iconOnly) {
        DrawLabel(dc);
        DrawValue(dc);
    }
    if (_hasCheckBox) {
        DrawCheckBox(dc);
        if (_hasRadio) {
            DrawRadioButtons(dc);
        }
    } else if (_colourMode) {
        DrawColPBtn(dc);
        DrawColView(dc);
    } else if ((_iconOnly || _iconWithLabel) && _icon.IsOk()) {
        dc.DrawBitmap(_icon, _checkBoxRect.x, _checkBoxRect.y, true);
    }
}

void Slider::DrawShaft(wxDC& dc) {
    const bool active = IsActive();
    const wxRect& s = _shaftRect;
    // A dark line above a lighter one makes the shaft look like a groove. The pens are nearer to
    // each other in tone when the slider is inactive.
    dc.SetPen(wxPen(active ? wxColour(10, 10, 10) : wxColour(29, 29, 29)));
    dc.DrawLine(s.x, s.y, s.x + s.width, s.y);
    dc.SetPen(wxPen(active ? wxColour(71, 71, 71) : wxColour(53, 53, 53)));
    dc.DrawLine(s.x, s.y + 1, s.x + s.width, s.y + 1);
    // Equal limits would divide by zero below.
    if (!_proposedShown || _max == _min) {
        return;
    }
    const long long range = static_cast<long long>(_max) - _min;
    // Scales the interval to pixels in 64 bits: with a range of 0 to 100 and a shaft 200 wide, 20
    // to 50 begins at pixel 40 and is 60 wide. If the end lies before the start, the width becomes
    // negative, is clamped to 0 and nothing is drawn.
    const long long x0 = (static_cast<long long>(_proposedFrom) - _min) * s.width / range;
    const long long w = (static_cast<long long>(_proposedTo) - _proposedFrom) * s.width / range;
    const int width = static_cast<int>(std::clamp<long long>(w, 0, s.width));
    if (width <= 0) {
        return;
    }
    wxBitmap hatch(width, s.height);
    {
        // The inner block ends this DC before the next one selects the same bitmap, because a
        // bitmap can be selected into just one memory DC at a time.
        wxMemoryDC mem(hatch);
        mem.SetPen(*wxTRANSPARENT_PEN);
        mem.SetBrush(wxBrush(wxBitmap(SliderStipple_xpm)));
        mem.DrawRectangle(0, 0, width, s.height);
    }
    wxMemoryDC source(hatch);
    // Combining with OR can only brighten pixels, so the groove stays visible through the dark
    // parts of the hatching.
    dc.Blit(s.x + static_cast<int>(std::clamp<long long>(x0, 0, s.width)), s.y, width, s.height,
            &source, 0, 0, wxOR);
}

void Slider::DrawThumb(wxDC& dc) {
    const int t = _thumbSize;
    const wxRect& r = _thumbRect;
    const wxColour c = IsActive() && _valid ? kText : wxColour(75, 75, 75);
    dc.SetPen(wxPen(c));
    dc.SetBrush(wxBrush(c));
    const int bottom = r.y + t - 1;
    // For t = 5 and a thumb at (0, 20) the corners are (0, 24), (4, 20) and (8, 24), which exactly
    // fill the thumb rectangle, so repainting that rectangle is enough.
    const wxPoint triangle[3] = {{r.x, bottom}, {r.x + t - 1, r.y}, {r.x + 2 * t - 2, bottom}};
    dc.DrawPolygon(3, triangle, 0, 0, wxODDEVEN_RULE);
    dc.SetPen(wxPen(wxColour(29, 29, 29)));
    dc.DrawLine(r.x + t - 1, r.y + 2, r.x + t - 1, r.y + t);
}

void Slider::DrawMinMaxDescription(wxDC& dc) {
    dc.SetTextForeground(IsActive() ? kText : kTextInactive);
    dc.SetFont(_font);
    dc.DrawText(_minDesc, _labelRect.x, _labelRect.y);
    dc.DrawText(_maxDesc, _maxDescRect.x, _maxDescRect.y);
}

void Slider::DrawLabel(wxDC& dc) {
    // With radio buttons the label keeps its bright colour even when the slider is inactive;
    // DrawRadioButtons dims its own texts.
    dc.SetTextForeground(_hasRadio || IsActive() ? kText : kTextInactive);
    dc.SetFont(_font);
    dc.DrawText(_label, _labelRect.x, _labelRect.y);
}

void Slider::DrawValue(wxDC& dc) {
    const bool active = IsActive();
    dc.SetFont(_font);
    const wxRect& v = _valueRect;
    if (active && ((HasFocus() && _editing) || _valueHover)) {
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawLine(v.x, v.y, v.x + v.width - 1, v.y);
        dc.DrawLine(v.x, v.y, v.x, v.y + v.height - 1);
        dc.SetPen(wxPen(wxColour(80, 80, 80)));
        dc.DrawLine(v.x, v.GetBottom(), v.x + v.width, v.GetBottom());
        dc.DrawLine(v.GetRight(), v.y, v.GetRight(), v.y + v.height);
    }
    // Keeps text wider than the field from painting over the frame drawn above.
    dc.SetClippingRegion(_editRect);
    _editor->SetBGCol(GetBGCol());
    _editor->SetTxtCol(active ? kText : kTextInactive);
    _editor->Draw(dc, active);
    dc.DestroyClippingRegion();
}

void Slider::DrawCheckBox(wxDC& dc) {
    const wxRect& box = _checkBoxRect;
    const wxRect& frame = _checkFrameRect;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBGCol()));
    // Clears the strip above the frame and the one to its right, where the check mark sticks out.
    // After a repaint without erasing, the rest of an old mark would otherwise stay there.
    dc.DrawRectangle(box.x, box.y, frame.width, frame.y - box.y);
    dc.DrawRectangle(box.x + frame.width, frame.y, box.width - frame.width, frame.height);
    dc.DrawBitmap(_checkBoxBmp, frame.x, frame.y, false);
    if (_checked) {
        dc.DrawBitmap(_checkMarkBmp, _checkMarkRect.x, _checkMarkRect.y, true);
    }
}

void Slider::DrawRadioButtons(wxDC& dc) {
    const bool active = IsActive();
    const wxBitmap& on = _radioBmp[active ? 0 : 2];
    const wxBitmap& off = _radioBmp[active ? 1 : 3];
    dc.SetTextForeground(active ? kText : kTextInactive);
    for (int i = 0; i < 2; ++i) {
        const wxRect& r = _radioRect[i];
        // A selection other than 0 or 1 shows both buttons as off.
        dc.DrawBitmap(_radioSelection == i ? on : off, r.x, r.y, false);
        dc.DrawText(_radioLabel[i], r.x + 14, r.y - 1);
    }
}

void Slider::DrawColPBtn(wxDC& dc) {
    const wxRect& b = _colourButtonRect;
    const int x = b.x;
    const int y = b.y;
    const int w = b.width;
    const int h = b.height;
    const wxPoint octagon[8] = {{x + 2, y},
                                {x + w - 3, y},
                                {x + w - 1, y + 2},
                                {x + w - 1, y + h - 3},
                                {x + w - 3, y + h - 1},
                                {x + 2, y + h - 1},
                                {x, y + h - 3},
                                {x, y + 2}};
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBGCol()));
    dc.DrawRectangle(b);
    // The clip region cuts the gradient to the octagon, so the corners keep the background just
    // painted. It is taken in device coordinates and the points are logical ones, so the two match
    // only on a DC without scaling or a moved origin.
    dc.SetDeviceClippingRegion(wxRegion(8, octagon));
    dc.GradientFillLinear(wxRect(x + 1, y + 1, w - 1, h - 1), wxColour(80, 80, 80),
                          wxColour(50, 50, 50), wxDOWN);
    dc.DestroyClippingRegion();
    dc.SetPen(wxPen(wxColour(30, 30, 30)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawPolygon(8, octagon, 0, 0, wxODDEVEN_RULE);
}

void Slider::DrawColView(wxDC& dc) {
    dc.SetPen(wxPen(wxColour(30, 30, 30)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(_colourViewRect);
    wxRect inner = _colourViewRect;
    inner.Deflate(1);
    dc.SetPen(wxPen(wxColour(130, 130, 130)));
    dc.SetBrush(wxBrush(_colour));
    dc.DrawRectangle(inner);
}

// Mouse.

int Slider::HitTest(const wxPoint& p) const {
    const bool active = IsActive();
    wxRect thumb = _thumbRect;
    thumb.Inflate(2);
    thumb.Intersect(wxRect(GetClientSize()));
    if (active && thumb.Contains(p)) {
        return 2;
    }
    if (active && _shaftRect.Contains(p)) {
        return 1;
    }
    if (active && _valueRect.Contains(p)) {
        return 3;
    }
    const wxSize size = GetSize();
    if (_hasRadio && active) {
        if (_radioRect[0].Contains(p)) {
            return 7;
        }
        if (_radioRect[1].Contains(p)) {
            return 8;
        }
        // Gives the gaps beside the buttons a code of their own; as 0 they would make the thumb
        // jump.
        if (wxRect(0, _radioRect[0].y - 7, size.x, _radioRect[1].y + _radioRect[1].height + 1)
                .Contains(p)) {
            return 9;
        }
    }
    // These tests do not ask IsActive, so the check box and the colour fields can still be clicked
    // when it is false.
    if (_hasCheckBox && (_checkBoxRect.Contains(p) || _labelRect.Contains(p))) {
        return 4;
    }
    if (_colourMode) {
        if (_colourButtonRect.Contains(p)) {
            return 5;
        }
        if (_colourViewRect.Contains(p)) {
            return 6;
        }
    }
    if (active && wxRect(0, 7, size.x, size.y - 7).Contains(p)) {
        return 0;
    }
    return -1;
}

// Keeps the tip between the first and the last column of the shaft, so that UpdateValue gets a
// fraction from 0 to 1.
void Slider::BoundThumb() {
    const int t = _thumbSize;
    if (_thumbRect.x + t - 1 < _shaftRect.x) {
        _thumbRect.x = _shaftRect.x - t + 1;
    }
    if (_thumbRect.x + t - 1 > _shaftRect.x + _shaftRect.width - 1) {
        _thumbRect.x = _shaftRect.x + _shaftRect.width - t;
    }
}

void Slider::SendCommand(wxEventType type, int integer) {
    wxCommandEvent event(type, GetId());
    event.SetInt(integer);
    if (GetParent() != nullptr) {
        GetParent()->GetEventHandler()->ProcessEvent(event);
    }
}

void Slider::OnMouse(wxMouseEvent& event) {
    // wxWidgets gives a window the focus on a left click in its default handling, which runs only
    // if the event is skipped.
    event.Skip();
    const wxPoint p = event.GetPosition();
    const bool cmd = event.CmdDown();
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN) {
        // While one button is tracking, a press of the other is ignored and cannot start a second
        // drag.
        if (_trackPart != -1) {
            return;
        }
        _trackLeft = type == wxEVT_LEFT_DOWN;
        _trackPart = HitTest(p);
        // The flag stays set just for presses on the thumb itself. A click on the shaft also
        // brings the thumb under the pointer, but a double click there must not reset the value.
        if (_trackPart != 2) {
            _thumbClickArmed = false;
        }
        if (_trackPart == -1) {
            return;
        }
        if (_trackPart == 3 && HasCapture()) {
            if (!_editing) {
                _editing = true;
                _editor->SetFocus(true);
            }
            Refresh(true, &_valueRect);
            _trackPart = -1;
            return;
        }
        _editing = false;
        _editor->FocusLost();
        _editor->SetValue(FormatValue(_value));
        Refresh(true, &_valueRect);
        // With the mouse captured, moves and the release still arrive when the pointer leaves the
        // window.
        if (!HasCapture()) {
            CaptureMouse();
        }
        switch (_trackPart) {
            case 0:
            case 1: {
                const wxRect old = _thumbRect;
                // Puts the tip under the pointer. UpdateValue then rounds, and UpdateThumbPos
                // moves the thumb onto the rounded value: in a range of 0 to 10 on a shaft 101
                // wide, a click at offset 47 ends at offset 50.
                _thumbRect.x = p.x - _thumbSize + 1;
                BoundThumb();
                UpdateValue();
                UpdateThumbPos();
                RefreshThumbChange(old, true);
                GenerateUpdateEvent(_trackLeft, false, cmd);
                _pressReported = true;
                // The press goes on as a thumb drag, measured from the position just reached.
                _trackPart = 2;
                _dragStart = p;
                _dragThumbX = _thumbRect.x;
                break;
            }
            case 2:
                // Nothing has changed yet, so a release without a move sends no event.
                _pressReported = false;
                _dragStart = p;
                _dragThumbX = _thumbRect.x;
                _thumbClickArmed = true;
                break;
            case 4:
                _checked = !_checked;
                if (!_checked) {
                    _editor->FocusLost();
                }
                Refresh();
                SendCommand(wxEVT_COMMAND_CHECKBOX_CLICKED, _checked ? 1 : 0);
                break;
            case 5:
                // Both colour fields send the same event type; the integer tells the button (0)
                // from the colour view (1).
                SendCommand(wxEVT_COMMAND_BUTTON_CLICKED, 0);
                break;
            case 6:
                SendCommand(wxEVT_COMMAND_BUTTON_CLICKED, 1);
                break;
            case 7:
            case 8:
                _radioSelection = _trackPart - 7;
                Refresh();
                break;
            default:
                break;
        }
        return;
    }
    if ((type == wxEVT_LEFT_UP || type == wxEVT_RIGHT_UP) && _trackPart != -1) {
        const bool left = type == wxEVT_LEFT_UP;
        // Only the button that began the tracking ends it.
        if (left == _trackLeft) {
            // Released before the parent is told, so that a handler which opens a dialog does not
            // run with the mouse still captured.
            if (HasCapture()) {
                ReleaseMouse();
            }
            if (_trackPart == 2 && _pressReported) {
                GenerateUpdateEvent(_trackLeft, false, cmd);
            }
            _trackPart = -1;
        }
        _thumbClickArmed = _thumbClickArmed && left && HitTest(p) == 2;
        return;
    }
    // The second press of a double click comes as this event and not as a button press, so it
    // starts no tracking. It restores the default only if the first click was pressed and released
    // on the thumb.
    if (type == wxEVT_LEFT_DCLICK) {
        long v = 0;
        if (HitTest(p) == 2 && _thumbClickArmed && DefaultValue(&v)) {
            SetValue(static_cast<int>(v), true, true);
        }
        return;
    }
    if (type == wxEVT_MOTION) {
        SetToolTip(wxString());
        if (_trackPart == 2) {
            const wxRect old = _thumbRect;
            // Measured from the start of the drag and not from the last position, which was moved
            // by rounding. With the thumb at 50 and the press at 53, a pointer at 60 asks for 57.
            _thumbRect.x = _dragThumbX + p.x - _dragStart.x;
            BoundThumb();
            UpdateValue();
            UpdateThumbPos();
            RefreshThumbChange(old, true);
            GenerateUpdateEvent(_trackLeft, true, cmd);
            _pressReported = true;
        } else if (_trackPart == -1) {
            const bool over = HitTest(p) == 3;
            if (over != _valueHover) {
                _valueHover = over;
                Refresh(true, &_valueRect);
            }
        }
        return;
    }
    // No more moves arrive once the pointer is outside, so the hover frame has to be removed here.
    if (type == wxEVT_LEAVE_WINDOW && _valueHover) {
        _valueHover = false;
        Refresh(true, &_valueRect);
    }
}

// No button release follows when the system takes the capture away, and a part left in _trackPart
// would make OnMouse ignore later presses. wxWidgets also expects a window that captures the mouse
// to handle this event.
void Slider::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {
    _trackPart = -1;
}
