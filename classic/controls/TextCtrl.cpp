/*
 * Draws a one-pixel frame and a band around an EditText, which holds and draws the text. The
 * editor is pushed as an event handler onto this control, so it sees the events first, while text,
 * colours, font, focus and rectangle are handed to it by the methods here. It exists only once
 * Create() has succeeded, which is why they test _editor. The border widths enter both _editorBox
 * and Render(), and the two must agree.
 */
#include "classic/controls/TextCtrl.h"

#include <wx/dcclient.h>

#include "classic/controls/EditText.h"

wxIMPLEMENT_DYNAMIC_CLASS(TextCtrl, wxControl);

wxBEGIN_EVENT_TABLE(TextCtrl, wxControl) EVT_PAINT(TextCtrl::OnPaint)
    EVT_KILL_FOCUS(TextCtrl::OnFocus) EVT_LEFT_DOWN(TextCtrl::OnMouseClick)
        EVT_RIGHT_DOWN(TextCtrl::OnMouseClick) wxEND_EVENT_TABLE()

            TextCtrl::TextCtrl() {
    Init();
}

TextCtrl::TextCtrl(wxWindow* parent, int id, const wxString& value, int maxLength,
                   const wxPoint& pos, const wxSize& size, unsigned int style) {
    Init();
    Create(parent, id, value, maxLength, pos, size, style);
}

// Runs before Create(), which already needs the border widths to work out the editor's rectangle.
void TextCtrl::Init() {
    _editor = nullptr;
    _borderX = _borderY = 1;
    _maxSize = wxSize(-1, -1);
}

bool TextCtrl::Create(wxWindow* parent, int id, const wxString& value, int maxLength,
                      const wxPoint& pos, const wxSize& size, unsigned int style) {
    if (!wxControl::Create(parent, id, pos, size, wxWANTS_CHARS | wxBORDER_NONE, wxDefaultValidator,
                           "control")) {
        return false;
    }
    // Each side loses the frame line and the band, 2 pixels with a border of 1: a size of 100 x 20
    // gives an editor of 96 x 16 at (2, 2). Without a size, 12 x 12 shrinks to 8 x 8 until
    // DoSetSize() supplies the real one.
    _editorBox = wxRect(0, 0, 12, 12);
    if (size != wxDefaultSize) {
        SetInitialSize(size);
        _editorBox = wxRect(0, 0, size.x, size.y);
    }
    _editorBox.Inflate(-(_borderX + 1), -(_borderY + 1));
    _editor = new EditText(this, id, value, maxLength, _editorBox, GetFont(),
                           style | EditText::ET_NAVIGATION, "", "", false);
    // Needs the editor to exist, since the colours are passed on to it as well as kept for the
    // frame.
    SetColours(Dark);
    PushEventHandler(_editor);
    return true;
}

TextCtrl::~TextCtrl() {
    if (_editor != nullptr) {
        // The handler must be popped before the window's base class is destroyed. False keeps
        // wxWidgets from deleting it, so the delete below is the only one.
        PopEventHandler(false);
        delete _editor;
    }
}

wxString TextCtrl::GetValue() const {
    return _editor != nullptr ? _editor->GetText() : "";
}

void TextCtrl::SetValue(const wxString& text) {
    if (_editor == nullptr) {
        return;
    }
    _editor->SetValue(text);
    Refresh(true, &_editorBox);
}

void TextCtrl::Clear() {
    SetValue(wxString());
}

int TextCtrl::Input(const wxString& text) {
    if (_editor == nullptr) {
        return 0;
    }
    const int inserted = _editor->Input(text);
    Refresh(true, &_editorBox);
    return inserted;
}

void TextCtrl::SetInsertionPos(long pos) {
    if (_editor != nullptr) {
        _editor->SetInsertionPos(pos);
    }
}

// Without an editor neither output is written, so callers should initialise both.
void TextCtrl::GetSelection(long* from, long* to) const {
    if (_editor != nullptr) {
        _editor->GetSelection(from, to);
    }
}

wxString TextCtrl::GetSelectedText() const {
    return _editor != nullptr ? _editor->GetSelectedText() : "";
}

// In both schemes the top and left lines are darker than the bottom and right ones, which makes
// the field look sunken.
void TextCtrl::SetColours(ColourScheme scheme) {
    if (scheme == Dark) {
        SetColours(wxColour(150, 150, 150), wxColour(48, 48, 48), *wxBLACK, wxColour(81, 81, 81),
                   wxColour(70, 70, 70), *wxWHITE);
    } else if (scheme == Light) {
        SetColours(*wxBLACK, wxColour(219, 219, 219), wxColour(200, 200, 200),
                   wxColour(233, 233, 233), wxColour(179, 179, 179), *wxBLACK);
    }
}

void TextCtrl::SetColours(const wxColour& text, const wxColour& background, const wxColour& topLeft,
                          const wxColour& bottomRight, const wxColour& selection,
                          const wxColour& caret) {
    _band = background;
    _topLeft = topLeft;
    _bottomRight = bottomRight;
    if (_editor != nullptr) {
        _editor->SetColours(text, text, background, selection, caret);
    }
}

bool TextCtrl::SetFont(const wxFont& font) {
    const bool result = wxControl::SetFont(font);
    if (_editor != nullptr) {
        _editor->SetFont(font);
    }
    return result;
}

bool TextCtrl::Enable(bool enable) {
    // Without _focusOnPress the argument is replaced by true, so Enable(false) leaves the control
    // enabled.
    return wxWindowBase::Enable(_focusOnPress ? enable : true);
}

void TextCtrl::OnMouseClick(wxMouseEvent& event) {
    if (!_focusOnPress) {
        event.Skip();
        return;
    }
    SetFocus();
}

void TextCtrl::SetFocus() {
    // Without _focusOnPress a repeated call on the focused control stops here; with it, the editor
    // is told again at every press.
    if (FindFocus() == this && !_focusOnPress) {
        return;
    }
    wxControl::SetFocus();
    if (_editor != nullptr) {
        _editor->SetFocus(false);
    }
}

void TextCtrl::SetFocusFromKbd() {
    SetFocus();
    // Has to come after SetFocus(), which passes false to the editor; in the reverse order the
    // editor would be left with false.
    if (_editor != nullptr) {
        _editor->SetFocus(true);
    }
}

// The strips meet without overlapping. At 100 x 20 with borders of 1, the frame lies on columns 0
// and 99, the band on 1 and 98, and the editor fills 2 to 97. The top right and bottom left corner
// pixels take the bottom right colour.
void TextCtrl::Render(wxDC& dc) {
    const wxSize size = GetSize();
    const int w = size.x;
    const int h = size.y;
    const int bx = _borderX;
    const int by = _borderY;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(_band));
    dc.DrawRectangle(1, 1, w - 2, by);
    dc.DrawRectangle(1, h - by - 1, w - 2, by);
    dc.DrawRectangle(1, by + 1, bx, h - 2 * by - 2);
    dc.DrawRectangle(w - 1 - bx, by + 1, bx, h - 2 * by - 2);
    dc.SetBrush(wxBrush(_topLeft));
    dc.DrawRectangle(0, 0, w - 1, 1);
    dc.DrawRectangle(0, 1, 1, h - 2);
    dc.SetBrush(wxBrush(_bottomRight));
    dc.DrawRectangle(w - 1, 0, 1, h);
    dc.DrawRectangle(0, h - 1, w - 1, 1);
    if (_editor != nullptr) {
        // Clipping keeps whatever the editor draws beyond its box off the band and frame.
        dc.SetClippingRegion(_editorBox);
        _editor->Draw(dc, true);
        dc.DestroyClippingRegion();
    }
}

void TextCtrl::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}

void TextCtrl::OnFocus(wxFocusEvent& event) {
    if (_editor != nullptr) {
        _editor->FocusLost();
    }
    // Skipped so that the default focus handling still runs.
    event.Skip();
}

void TextCtrl::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    wxControl::DoSetSize(x, y, width, height, sizeFlags);
    // The editor is still null when Create() sets the initial size, so Create() works out the box
    // itself. Later the size is read back with GetSize(), because width and height may be -1 for
    // "unchanged".
    if (_editor != nullptr) {
        const wxSize size = GetSize();
        _editorBox = wxRect(0, 0, size.x, size.y);
        _editorBox.Inflate(-(_borderX + 1), -(_borderY + 1));
        _editor->SetRect(_editorBox);
    }
}

// In the second case the limit is not passed to wxControl; it is only returned by GetMaxSize() and
// caps DoGetBestSize().
void TextCtrl::SetMaxSize(const wxSize& size) {
    if (_keepsNoMaxSize) {
        wxControl::SetMaxSize(size);
    } else {
        _maxSize = size;
    }
}

wxSize TextCtrl::GetMaxSize() const {
    return _keepsNoMaxSize ? wxControl::GetMaxSize() : _maxSize;
}

// The current text plays no part, so typing does not alter the best size. The frame and band add 4
// pixels each way with borders of 1: the fallback of 10 x 10 becomes 14 x 14.
wxSize TextCtrl::DoGetBestSize() const {
    wxSize best(10, 10);
    if (_editor != nullptr) {
        best = _editor->GetTextExtent(wxString());
    }
    best.x += 2 * _borderX + 2;
    best.y += 2 * _borderY + 2;
    if (_keepsNoMaxSize) {
        return best;
    }
    // The cap covers the borders too, and each direction is separate: a limit of zero or less,
    // such as the initial -1, leaves it uncapped.
    if (_maxSize.x > 0 && _maxSize.x < best.x) {
        best.x = _maxSize.x;
    }
    if (_maxSize.y > 0 && _maxSize.y < best.y) {
        best.y = _maxSize.y;
    }
    return best;
}
