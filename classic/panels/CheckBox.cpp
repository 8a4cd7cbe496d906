/*
 * Draws a check box and reports its changes. CalcGeometry places box, tick and label from the
 * control's size and the measured label, and Render and the partial repaints use those rectangles.
 * A click runs from OnMouse to Toggle, which sends the event through the control's own handler. A
 * value from the parameter store runs through SetDynamicValue to SetValue, which is silent, and
 * then to SendToParent, which addresses the parent directly. The bitmaps depend on the enabled
 * state and are loaded before anything is measured.
 */
#include "classic/panels/CheckBox.h"

#include <wx/arrstr.h>
#include <wx/dcclient.h>

#include <algorithm>

#include "classic/controls/Background.h"
#include "classic/controls/BitmapHelper.h"
#include "classic/controls/ParamType.h"
#include "classic/panels/art/CheckBox.xpm"

// The erase handler is empty because Render fills the whole control itself; clearing it first
// would only cause flicker.
wxBEGIN_EVENT_TABLE(CheckBox, wxControl) EVT_MOUSE_EVENTS(CheckBox::OnMouse)
    EVT_MOUSE_AUX1_DOWN(CheckBox::OnMouse) EVT_MOUSE_AUX1_UP(CheckBox::OnMouse)
        EVT_MOUSE_AUX1_DCLICK(CheckBox::OnMouse) EVT_MOUSE_AUX2_DOWN(CheckBox::OnMouse)
            EVT_MOUSE_AUX2_UP(CheckBox::OnMouse) EVT_MOUSE_AUX2_DCLICK(CheckBox::OnMouse)
                EVT_MOUSE_CAPTURE_LOST(CheckBox::OnMouseCaptureLost) EVT_PAINT(CheckBox::OnPaint)
                    EVT_ERASE_BACKGROUND(CheckBox::OnEraseBg) wxEND_EVENT_TABLE()

                        CheckBox::CheckBox(wxWindow* parent, int id, const wxString& label,
                                           bool labelLeft, const wxPoint& pos, const wxSize& size,
                                           long style, const wxValidator& validator,
                                           const wxString& name)
    : _label(label),
      _labelColour(154, 154, 154),
      _labelLeft(labelLeft),
      _multiLine((style & MultiLine) != 0) {
    wxControl::Create(parent, id, pos, size, style | wxBORDER_NONE, validator, name);
    _boxBmp = wxBitmap(IsEnabled() ? CheckBoxBox_xpm : CheckBoxBoxDisabled_xpm);
    CalcMarkBmp();
    if (size != wxDefaultSize) {
        SetInitialSize(size);
    }
    // Called outright, since DoSetSize recalculates only when the size really changes.
    CalcGeometry();
}

CheckBox::~CheckBox() {
    // A window must not be destroyed while it holds the mouse capture, which it does if it goes
    // away between press and release.
    if (HasCapture()) {
        ReleaseMouse();
    }
}

void CheckBox::CalcMarkBmp() {
    BitmapHelper::InitAlphaBmpInverseRed(&_markBmp,
                                         IsEnabled() ? CheckBoxTick_xpm : CheckBoxTickDisabled_xpm);
}

namespace {

// The lines of a multi-line label: "%n" and line feeds both end a line.
wxArrayString LabelLines(const wxString& label) {
    wxString text = label;
    text.Replace("%n", "\n");
    // The null escape character turns off wxSplit's default backslash escaping, so backslashes in
    // a label survive. "A%nB" gives the lines "A" and "B".
    return wxSplit(text, '\n', '\0');
}

}  // namespace

// A label of three lines adds two steps, 26 pixels, to the height of one line. The lower bound of
// zero keeps an empty list of lines from reducing the height.
void CheckBox::MeasureLabel(int* width, int* height, int* descent) const {
    if (!_multiLine) {
        GetTextExtent(_label, width, height, descent);
        return;
    }
    wxString oneLine = _label;
    oneLine.Replace("\n", " ");
    GetTextExtent(oneLine, width, height, descent);
    *height += kLineStep * std::max(0, int(LabelLines(_label).size()) - 1);
}

void CheckBox::CalcGeometry() {
    int tw = 0;
    int th = 0;
    int d = 0;
    MeasureLabel(&tw, &th, &d);
    // At most 3 pixels of descent are added to the text height; DoGetBestSize applies the same
    // cap, and the two must agree.
    d = std::min(d, 3);
    th += d;
    const wxSize size = GetSize();
    const wxSize b = _boxBmp.GetSize();
    const wxSize m = _markBmp.GetSize();
    const int bx = _labelLeft ? tw + 7 : 0;
    _boxRect = wxRect(bx, (size.y - b.y) / 2, b.x, b.y);
    // The tick reaches one pixel past the box's right edge and one above its top, whatever its own
    // size.
    _markRect = wxRect(_boxRect.x + b.x + 1 - m.x, _boxRect.y - 1, m.x, m.y);
    // Union changes the rectangle it is called on, so it works on a copy and leaves _boxRect as it
    // is.
    _boxArea = wxRect(_boxRect).Union(_markRect);
    const int lx = _labelLeft ? 0 : _boxRect.x + b.x + 7;
    // The label is centred on the box, not on the control; text taller than the box starts above
    // it.
    _labelRect = wxRect(lx, _boxRect.y + (b.y - th) / 2, tw, th);
}

// Takes its width from the _boxArea left by the last CalcGeometry.
wxSize CheckBox::DoGetBestSize() const {
    if (_label.empty()) {
        return wxSize(_boxArea.width, 2 + _boxRect.height);
    }
    int tw = 0;
    int th = 0;
    int d = 0;
    MeasureLabel(&tw, &th, &d);
    d = std::min(d, 3);
    // `e` is the room needed above and below the box. Text 16 high with a descent of 3 beside a
    // box of 13 gives 0 + 3, so the height is 6 + 13 = 19. When the text needs no extra room, one
    // pixel is left on each side.
    const int e = (th - _boxBmp.GetHeight() - 2) / 2 + d;
    return wxSize(_boxArea.width + tw + 7, (e > 0 ? 2 * e : 2) + _boxRect.height);
}

void CheckBox::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    const wxSize old = GetSize();
    wxControl::DoSetSize(x, y, width, height, sizeFlags);
    const wxSize now = GetSize();
    // Compares the size before and after the base call, so a move or a resize without effect costs
    // no layout or repaint.
    if ((width > 0 && now.x != old.x) || (height > 0 && now.y != old.y)) {
        CalcGeometry();
        Refresh(true);
    }
}

// Sends no event, so a handler may call it without starting a loop. Only the tick's rectangle
// needs repainting.
void CheckBox::SetValue(bool checked) {
    if (checked != _checked) {
        _checked = checked;
        Refresh(false, &_markRect);
    }
}

void CheckBox::Toggle() {
    // The state changes before the event goes out, so the handler already sees the new value from
    // IsChecked. The repaint comes last and shows whatever the handler left, which also means that
    // the handler must not delete the control on the spot.
    _checked = !_checked;
    wxCommandEvent event(wxEVT_COMMAND_CHECKBOX_CLICKED, GetId());
    event.SetInt(_checked ? 1 : 0);
    GetEventHandler()->ProcessEvent(event);
    Refresh(false, &_markRect);
}

wxColour CheckBox::GetBGCol() const {
    return ExplicitBackground(this, this);
}

bool CheckBox::Enable(bool enable) {
    const bool changed = wxWindowBase::Enable(enable);
    // False means the state was already as asked, and the loaded bitmaps still fit.
    if (changed) {
        _boxBmp = wxBitmap(IsEnabled() ? CheckBoxBox_xpm : CheckBoxBoxDisabled_xpm);
        CalcMarkBmp();
        Refresh(true);
    }
    return changed;
}

void CheckBox::SendToParent(int value) {
    if (GetParent() == nullptr) {
        return;
    }
    wxCommandEvent event(wxEVT_COMMAND_CHECKBOX_CLICKED, GetId());
    event.SetInt(value);
    GetParent()->GetEventHandler()->ProcessEvent(event);
}

// `value` must point to a bool for Bool and to a long for Int; other types are ignored. The parent
// is told even when the state stays the same, and for Int it gets the number itself: 5 checks the
// box and sends 5, while GetDynamicValue then reads back 1.
void CheckBox::SetDynamicValue(const wxString&, int type, const void* value) {
    if (type == ParamTypeBool) {
        const bool v = *static_cast<const bool*>(value);
        SetValue(v);
        SendToParent(v ? 1 : 0);
    } else if (type == ParamTypeInt) {
        const long v = *static_cast<const long*>(value);
        SetValue(v != 0);
        SendToParent(static_cast<int>(static_cast<uint32_t>(v)));
    }
}

bool CheckBox::GetDynamicValue(const wxString&, int type, void* value) {
    if (type == ParamTypeBool) {
        *static_cast<bool*>(value) = _checked;
        return true;
    }
    if (type == ParamTypeInt) {
        *static_cast<long*>(value) = _checked ? 1 : 0;
        return true;
    }
    // For other types `value` is left untouched.
    return false;
}

// The order matters: the ground covers the old picture, and the tick goes over the box, drawn with
// its transparency.
void CheckBox::Render(wxDC& dc) {
    const wxSize size = GetSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBGCol()));
    dc.DrawRectangle(0, 0, size.x, size.y);
    dc.DrawBitmap(_boxBmp, _boxRect.x, _boxRect.y, false);
    if (_checked) {
        dc.DrawBitmap(_markBmp, _markRect.x, _markRect.y, true);
    }
    dc.SetTextForeground(IsEnabled() ? _labelColour : wxColour(93, 93, 93));
    if (_multiLine) {
        dc.SetFont(GetFont());
        int y = _labelRect.y;
        for (const wxString& line : LabelLines(_label)) {
            dc.DrawText(line, _labelRect.x, y);
            y += kLineStep;
        }
        return;
    }
    wxFont font = GetFont();
    if (!_labelInOwnFont) {
        font.SetPixelSize(wxSize(0, 13));
    }
    dc.SetFont(font);
    dc.DrawText(_label, _labelRect.x, _labelRect.y);
}

void CheckBox::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}

void CheckBox::OnMouse(wxMouseEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN && !_mouseDown) {
        // With the mouse captured, the release arrives here even if the pointer has left the
        // control.
        CaptureMouse();
        _mouseDown = true;
        event.Skip();
        return;
    }
    if (type == wxEVT_LEFT_UP && _mouseDown) {
        // The capture may already be gone, and releasing one not held is an error in wxWidgets. It
        // is given up before Toggle, so that handlers run with the mouse free.
        if (HasCapture()) {
            ReleaseMouse();
        }
        _mouseDown = false;
        // Letting go outside the control cancels the click.
        if (wxRect(GetSize()).Contains(event.GetPosition()) && IsEnabled()) {
            Toggle();
        }
        return;
    }
    event.Skip();
}
