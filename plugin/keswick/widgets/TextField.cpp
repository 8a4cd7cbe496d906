/*
 * Draws and edits a short whole number beside a label. The in-place editor is pushed onto the
 * window's handler chain, so it sees input before the field's own handlers; its text events reach
 * OnEditChange, which reports finished numbers to the parent, while OnChar steps the number
 * itself. Losing the focus, or a press made while the window holds no mouse capture, ends editing
 * and puts the text in form. Sizing sets the one rectangle that the editor, the repaints and the
 * hover frame share.
 */
#include "plugin/keswick/widgets/TextField.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "classic/controls/ArialFont.h"
#include "classic/controls/EditText.h"

namespace {

const wxString kNoValue = " - ";
const wxColour kGround(27, 27, 27);
const wxColour kText(154, 154, 154);
const wxColour kFrameLight(80, 80, 80);

// The text, stripped at both ends, as a whole base-10 number.
bool ParseWhole(const wxString& text, long* value) {
    return wxString(text).Strip(wxString::both).ToLong(value, 10);
}

}  // namespace

wxBEGIN_EVENT_TABLE(TextField, wxControl) EVT_MOUSE_EVENTS(TextField::OnMouse)
    EVT_MOUSE_CAPTURE_LOST(TextField::OnMouseCaptureLost) EVT_PAINT(TextField::OnPaint)
        EVT_ERASE_BACKGROUND(TextField::OnEraseBg) EVT_TEXT(TextField::kEditorId,
                                                            TextField::OnEditChange)
            EVT_KILL_FOCUS(TextField::OnKillFocus) EVT_CHAR(TextField::OnChar) wxEND_EVENT_TABLE()

                TextField::TextField(wxWindow* parent, int id, const wxString& label,
                                     const wxString& suffix, const wxPoint& pos, const wxSize& size)
    : wxControl(parent, id, pos, size, wxBORDER_NONE, wxDefaultValidator, "control") {
    SetupFont();
    _label = label;
    // Sizes set while the wxControl base is being built do not reach this class's DoSetSize, which
    // needs _editor; the editor's rectangle therefore starts empty and is filled by a later
    // sizing.
    _editor = new EditText(this, kEditorId, kNoValue, 3, wxRect(), _font,
                           EditText::ET_ALIGN_RIGHT | EditText::ET_DIGIT_HEIGHT, "", suffix, true);
    _editor->SetColours(kText, *wxWHITE, kGround, wxColour(110, 110, 110), *wxWHITE);
    PushEventHandler(_editor);
    SetSizer(new wxBoxSizer(wxHORIZONTAL));
}

TextField::~TextField() {
    // Popped before it is deleted, so that the window's chain does not point at a dead handler;
    // false leaves the deletion to the next line.
    PopEventHandler(false);
    delete _editor;
}

void TextField::SetupFont() {
    wxFont font = ArialFont(GetFont(), 13);
    font.SetWeight(wxFONTWEIGHT_NORMAL);
    _font = font;
    SetFont(_font);
}

wxString TextField::GetValue() const {
    // Stripping turns the no-value text " - " into "-", which FormatValue would make "0";
    // EndEditing therefore formats the editor's raw text.
    return wxString(_editor->GetText()).Strip(wxString::both);
}

void TextField::SetValue(const wxString& text) {
    _editor->SetValue(text);
}

// "007" becomes "7" and "12a" becomes "0"; the no-value text is recognised only with its blanks.
wxString TextField::FormatValue(const wxString& text) {
    if (text == kNoValue) {
        return text;
    }
    long value = 0;
    if (!ParseWhole(text, &value)) {
        return "0";
    }
    return wxString::Format("%ld", value);
}

void TextField::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    wxControl::DoSetSize(x, y, width, height, sizeFlags);
    _fieldRect = wxRect(width - 35, 0, 35, 15);
    _editor->SetRect(_fieldRect);
}

wxSize TextField::DoGetBestSize() const {
    int w = 0;
    int h = 0;
    int descent = 0;
    GetTextExtent("Text!", &w, &h, &descent);
    // With a 15-pixel field and text of 13 plus a descent of 3, the height is 16 + 5 = 21; before
    // the first sizing the text alone decides.
    const wxSize best(100, std::max(_fieldRect.height, h + descent) + 5);
    CacheBestSize(best);
    return best;
}

void TextField::SetFocusFromKbd() {
    SetFocus();
    _focused = true;
    _editor->SetFocus(true);
    RefreshRect(_fieldRect);
}

void TextField::SendUpdate() {
    wxCommandEvent updated(wxEVT_COMMAND_TEXT_UPDATED, GetId());
    updated.SetEventObject(this);
    updated.SetString(GetName());
    if (wxWindow* parent = GetParent()) {
        parent->GetEventHandler()->ProcessEvent(updated);
    }
}

void TextField::OnEditChange(wxCommandEvent&) {
    const wxString text = _editor->GetText();
    // Half-typed numbers are held back: "05", "-" and "-0" are not reported, whereas "0" alone is.
    const bool leadingZero = text.StartsWith("0") && text.length() > 1;
    const bool loneSign = text == "-" || text == "+";
    const bool signedZero = (text.StartsWith("-0") || text.StartsWith("+0"));
    long value = 0;
    if (leadingZero || loneSign || signedZero || !ParseWhole(text, &value)) {
        return;
    }
    SendUpdate();
}

void TextField::OnChar(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key != WXK_UP && key != WXK_DOWN) {
        return;
    }
    long value = 0;
    if (!ParseWhole(GetValue(), &value)) {
        // Stepping from no value counts from 0: Up gives 1, Shift with Down gives -10.
        value = 0;
    }
    const long step = event.ShiftDown() ? 10 : 1;
    value += key == WXK_UP ? step : -step;
    _editor->SetValue(wxString::Format("%ld", value));
    RefreshRect(_fieldRect);
    SendUpdate();
}

// Ends editing: the editor loses its focus and its text is put in form.
void TextField::EndEditing() {
    // Cleared first, so that a focus loss arriving during the calls below does not end editing
    // twice.
    _focused = false;
    _editor->FocusLost();
    _editor->SetValue(FormatValue(_editor->GetText()));
    RefreshRect(_fieldRect);
}

void TextField::OnKillFocus(wxFocusEvent& event) {
    if (_focused) {
        EndEditing();
    }
    event.Skip();
}

void TextField::OnMouse(wxMouseEvent& event) {
    const bool left = event.LeftDown();
    const bool right = event.RightDown();
    if ((left || right) && _pressState == -1) {
        _pressedWithLeft = left;
        _pressState = 0;
        // Capture already held at the press is taken as the editor's claim to it: editing starts,
        // and the press state returns to -1 so that the release branch leaves that capture alone.
        if (HasCapture()) {
            if (!_focused) {
                _focused = true;
                _editor->SetFocus(true);
            }
            RefreshRect(_fieldRect);
            _pressState = -1;
        } else {
            EndEditing();
            CaptureMouse();
        }
    } else if (_pressState == 0 &&
               ((event.LeftUp() && _pressedWithLeft) || (event.RightUp() && !_pressedWithLeft))) {
        if (HasCapture()) {
            ReleaseMouse();
        }
        _pressState = -1;
    } else if (event.Moving() && _pressState == -1 && !_hovered) {
        _hovered = true;
        RefreshRect(_fieldRect);
    } else if (event.Leaving() && _hovered) {
        _hovered = false;
        RefreshRect(_fieldRect);
    }
    event.Skip();
}

void TextField::Render(wxDC& dc) {
    const wxSize size = GetSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetFont(_font);
    dc.SetBrush(wxBrush(kGround));
    dc.DrawRectangle(0, 0, size.x, size.y);
    dc.SetTextForeground(kText);
    dc.DrawText(_label, 0, _fieldRect.y);
    dc.SetClippingRegion(_fieldRect);
    _editor->SetTxtCol(kText);
    _editor->Draw(dc, true);
    dc.DestroyClippingRegion();
    if ((HasFocus() && _focused) || _hovered) {
        const int x = _fieldRect.x;
        const int y = _fieldRect.y;
        const int w = _fieldRect.width;
        const int h = _fieldRect.height;
        // DrawLine leaves out its end point, so the dark lines stop short of the corners that the
        // light lines fill: in a field 35 wide the top covers offsets 0 to 33 and the right edge
        // takes 34.
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawLine(x, y, x + w - 1, y);
        dc.DrawLine(x, y, x, y + h - 1);
        dc.SetPen(wxPen(kFrameLight));
        dc.DrawLine(x, y + h - 1, x + w, y + h - 1);
        dc.DrawLine(x + w - 1, y, x + w - 1, y + h);
    }
}

void TextField::OnPaint(wxPaintEvent&) {
    wxBufferedPaintDC dc(this);
    Render(dc);
}
