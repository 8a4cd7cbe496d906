/*
 * Draws and runs a read-only drop-down box whose look is one row of built-in pictures and colours,
 * loaded by Init. The constructors that make a window call Build before CreateWindow, because the
 * window's height is read from the loaded pictures. Painting goes from OnPaint through Render to
 * the popup's PaintComboControl, which calls back into OnDrawBackground and OnDrawItem; the same
 * two methods draw the list rows, told apart by wxODCB_PAINTING_CONTROL. _altStrings and _states
 * are indexed by row, like the items. The pixel counts in OnMeasureItem, RowGeometry and the
 * drawing methods depend on each other and have to change together.
 */
#include "classic/controls/ComboBox.h"

#include <wx/dcclient.h>
#include <wx/tooltip.h>

#include <algorithm>

#include "classic/controls/Background.h"
#include "classic/controls/ComboBoxPopup.h"
#include "classic/controls/art/ComboBox.xpm"

namespace {

using XpmData = const char* const*;

// Left cap, drop button and middle strip of one look.
struct FaceArt {
    XpmData left, button, middle;
};

// Pastes the stem into three picture names: ComboBoxD gives ComboBoxDLeft_xpm, ComboBoxDBtn_xpm
// and ComboBoxDMid_xpm.
#define COMBO_FACE(stem) \
    FaceArt { stem##Left_xpm, stem##Btn_xpm, stem##Mid_xpm }

// Per scheme: normal, hover, open, open and hover, disabled.
const FaceArt kFaceArt[4][5] = {
    {COMBO_FACE(ComboBoxD), COMBO_FACE(ComboBoxDHover), COMBO_FACE(ComboBoxDOpen),
     COMBO_FACE(ComboBoxDOpen), COMBO_FACE(ComboBoxD)},
    {COMBO_FACE(ComboBoxL), COMBO_FACE(ComboBoxLHover), COMBO_FACE(ComboBoxLOpen),
     COMBO_FACE(ComboBoxLOpen), COMBO_FACE(ComboBoxL)},
    {COMBO_FACE(ComboBoxB), COMBO_FACE(ComboBoxBHover), COMBO_FACE(ComboBoxBOpen),
     COMBO_FACE(ComboBoxBOpenHover), COMBO_FACE(ComboBoxBDis)},
    {COMBO_FACE(ComboboxDis), COMBO_FACE(ComboboxHover), COMBO_FACE(ComboboxActive),
     COMBO_FACE(ComboboxActive), COMBO_FACE(ComboboxDis)},
};

#undef COMBO_FACE

struct Rgb {
    int r, g, b;
};
// Negative markers cannot collide with real components of 0 to 255, so Init tells them apart by r
// alone. This one leaves the role without a valid colour, which DrawControlItem takes as "draw no
// shadow".
constexpr Rgb kNone{-1, -1, -1};
// Makes the role take the colour already loaded for DisabledItemText.
constexpr Rgb kDisabledCopy{-2, -2, -2};

// The colour table per scheme, in the order of ComboBox::ColourRole.
const Rgb kColours[4][ComboBox::RoleCount] = {
    {{206, 206, 206},
     {112, 112, 112},
     {69, 69, 69},
     {226, 226, 226},
     {169, 169, 169},
     {152, 152, 152},
     {223, 223, 223},
     {125, 125, 125},
     {137, 137, 137},
     {233, 233, 233},
     {255, 255, 255},
     kNone,
     kNone},
    {{233, 233, 233},
     {92, 92, 92},
     {124, 124, 124},
     {214, 214, 214},
     {169, 169, 169},
     {67, 67, 67},
     {0, 0, 0},
     kDisabledCopy,
     {204, 204, 204},
     {255, 255, 255},
     {255, 255, 255},
     kNone,
     kNone},
    {{206, 206, 206},
     {112, 112, 112},
     {69, 69, 69},
     {226, 226, 226},
     {169, 169, 169},
     {152, 152, 152},
     {223, 223, 223},
     kDisabledCopy,
     {137, 137, 137},
     {233, 233, 233},
     {255, 255, 255},
     kNone,
     kNone},
    {{47, 47, 47},
     {0, 0, 205},
     {154, 154, 154},
     {30, 30, 30},
     {169, 169, 169},
     {154, 154, 154},
     {223, 223, 223},
     kDisabledCopy,
     {250, 0, 0},
     {0, 250, 0},
     {47, 47, 47},
     {23, 23, 23},
     {23, 23, 23}},
};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ComboBox, wxOwnerDrawnComboBox);

wxBEGIN_EVENT_TABLE(ComboBox, wxOwnerDrawnComboBox) EVT_PAINT(ComboBox::OnPaint)
    EVT_CHILD_FOCUS(ComboBox::OnChildFocus) EVT_ENTER_WINDOW(ComboBox::OnMouseEnter)
        EVT_LEAVE_WINDOW(ComboBox::OnMouseLeave) wxEND_EVENT_TABLE()

            ComboBox::ComboBox() {
    // Makes no window; wxIMPLEMENT_DYNAMIC_CLASS needs this constructor to create a box by class
    // name.
    Build(SchemeDark, true, _standAloneForm);
    if (!_standAloneForm) {
        SetupFont();
    }
}

ComboBox::ComboBox(wxWindow* parent, int id, const wxString& value, int n, const wxString choices[],
                   Scheme scheme, bool fixedWidth, const wxPoint& pos, const wxSize& size,
                   wxString name, bool sendHighlightEvents) {
    // In the stand-alone form this overload announces highlights even when the argument is left at
    // its default of false; the wxArrayString overloads pass their argument on as given.
    Build(scheme, fixedWidth, sendHighlightEvents || _standAloneForm);
    wxArrayString items;
    for (int i = 0; i < n; ++i) {
        items.Add(choices[i]);
    }
    CreateWindow(parent, id, value, items, pos, size, name);
}

ComboBox::ComboBox(wxWindow* parent, int id, const wxString& value, const wxArrayString& choices,
                   Scheme scheme, bool fixedWidth, const wxPoint& pos, const wxSize& size,
                   wxString name, bool sendHighlightEvents) {
    Build(scheme, fixedWidth, sendHighlightEvents);
    CreateWindow(parent, id, value, choices, pos, size, name);
}

ComboBox::ComboBox(wxWindow* parent, int id, const wxString& value, const wxArrayString& choices,
                   const wxArrayString& altStrings, Scheme scheme, bool fixedWidth,
                   const wxPoint& pos, const wxSize& size, wxString name,
                   bool sendHighlightEvents) {
    Build(scheme, fixedWidth, sendHighlightEvents);
    // Set after Build, which resets the flag to false.
    _hasAltStrings = true;
    _altStrings = altStrings;
    CreateWindow(parent, id, value, choices, pos, size, name);
}

ComboBox::~ComboBox() = default;

// Must run before the popup exists: DoSetPopupControl hands _sendHighlightEvents to the popup's
// constructor, so setting it later would not reach a list already made.
void ComboBox::Build(Scheme scheme, bool fixedWidth, bool sendHighlightEvents) {
    Init(scheme);
    _fixedWidth = fixedWidth;
    _sendHighlightEvents = sendHighlightEvents;
    _hasAltStrings = false;
}

bool ComboBox::CreateWindow(wxWindow* parent, int id, const wxString& value,
                            const wxArrayString& choices, const wxPoint& pos, const wxSize& size,
                            const wxString& name) {
    // Every initial item starts enabled.
    _states.assign(choices.GetCount(), 1);
    const bool created =
        wxOwnerDrawnComboBox::Create(parent, id, value, pos, size, choices,
                                     wxCB_READONLY | wxBORDER_NONE, wxDefaultValidator, name);
    if (!_standAloneForm) {
        SetupFont();
    }
    // Creating the window replaces the minimum size: the height stays fixed.
    const int h = _faces[FaceNormal].middle.GetHeight();
    SetSizeHints(-1, h, -1, h);
    return created;
}

void ComboBox::Init(Scheme scheme) {
    // A value outside the four schemes falls back to SchemeDark, so it cannot index past the
    // tables.
    const int s = scheme >= SchemeDark && scheme <= SchemeShadowed ? scheme : SchemeDark;
    _hover = false;
    for (int i = 0; i < FaceCount; ++i) {
        const FaceArt& art = kFaceArt[s][i];
        _faces[i] = Face{wxBitmap(art.left), wxBitmap(art.button), wxImage(art.middle)};
    }
    // The order of the roles matters: DisabledItemText has to be loaded before any role marked
    // kDisabledCopy, here ControlTextDisabled, or the copy would take a stale colour.
    for (int role = 0; role < RoleCount; ++role) {
        const Rgb rgb = kColours[s][role];
        if (rgb.r == kNone.r) {
            _colours[role] = wxNullColour;
        } else if (rgb.r == kDisabledCopy.r) {
            _colours[role] = _colours[DisabledItemText];
        } else {
            _colours[role] = wxColour(rgb.r, rgb.g, rgb.b);
        }
    }
    const int h = _faces[FaceNormal].middle.GetHeight();
    // Equal minimum and maximum fix the height to that of the middle strip, while -1 leaves the
    // width free.
    SetSizeHints(-1, h, -1, h);
    _label = s == SchemeMenuButton;
    _bestWidth = 0;
    _notebook = nullptr;
}

void ComboBox::SetupFont() {
    wxFont font = GetFont();
    // Width 0 lets the toolkit pick the character width that suits a height of 13 pixels.
    font.SetPixelSize(wxSize(0, 13));
    SetFont(font);
}

// Shows the choice first and then tells the notebook, so that a notebook that
// refuses the page can put the box back to the page it keeps.
void ComboBox::Select(int n) {
    // Goes through the method that does not call the notebook, so a notebook answering with
    // NBCtrlISelectPage cannot start a loop.
    NBCtrlISelectPage(n);
    if (_notebook) {
        _notebook->NBISelectPage(n);
    }
}

void ComboBox::Delete(unsigned int n) {
    if (n >= GetCount()) {
        return;
    }
    // The base deletes through its list, which it does not make itself.
    EnsurePopupControl();
    wxOwnerDrawnComboBox::Delete(n);
    // The parallel arrays drop the same row, so later items keep their own alternative string and
    // state. Either may be shorter than the item list, hence the separate range checks.
    if (n < _altStrings.GetCount()) {
        _altStrings.RemoveAt(n);
    }
    if (n < _states.size()) {
        _states.erase(_states.begin() + n);
    }
    InvalidateBestSize();
}

int ComboBox::DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                            wxClientDataType type) {
    const int result = wxOwnerDrawnComboBox::DoInsertItems(items, pos, clientData, type);
    // A fixed-width box is as wide as its widest item, so the cached size is out of date after an
    // insertion.
    InvalidateBestSize();
    return result;
}

void ComboBox::SetState(int n, bool enabled) {
    if (n >= 0 && n < int(_states.size())) {
        _states[n] = enabled ? 1 : 0;
    }
}

bool ComboBox::GetState(int n) const {
    // A row without an entry in _states counts as enabled, which covers items appended after
    // creation.
    return !(n >= 0 && n < int(_states.size()) && _states[n] == 0);
}

void ComboBox::SetAltString(int n, const wxString& s) {
    if (!_hasAltStrings || n < 0) {
        return;
    }
    // An index at or past the end appends one string, whatever its distance: with 3 strings, n = 7
    // fills row 3.
    if (n < int(_altStrings.GetCount())) {
        _altStrings[n] = s;
    } else {
        _altStrings.Add(s);
        _states.push_back(1);
    }
}

wxString ComboBox::GetAltString(int n) const {
    if (_hasAltStrings && n >= 0 && n < int(_altStrings.GetCount())) {
        return _altStrings[n];
    }
    return wxString();
}

void ComboBox::SetBestWidth(int w) {
    _bestWidth = w;
    InvalidateBestSize();
}

int ComboBox::TextWidth(const wxString& text) const {
    int w = 0;
    int h = 0;
    GetTextExtent(text, &w, &h);
    return w;
}

int ComboBox::GetMaxWidth() {
    int widest = 0;
    for (unsigned int i = 0; i < GetCount(); ++i) {
        widest = std::max(widest, TextWidth(GetString(i)));
    }
    // The same sum as the fixed-width case of DoGetBestSize, but it ignores _bestWidth and label
    // mode.
    return widest + 18 + _faces[FaceNormal].button.GetWidth();
}

wxColour ComboBox::GetBGCol() const {
    return ExplicitBackground(GetParent(), this);
}

void ComboBox::NBCtrlISelectPage(int n) {
    EnsurePopupControl();
    // Separators and indexes out of range leave the choice as it was. Unlike a choice made in the
    // list, this does not look at GetState, so code can select a disabled item.
    if (n < 0 || n >= int(GetCount()) || GetString(n).empty()) {
        return;
    }
    wxOwnerDrawnComboBox::Select(n);
    // Without a fixed width the best size follows the chosen text.
    InvalidateBestSize();
}

void ComboBox::NBCtrlIAddPage(const wxString& label) {
    Append(label);
}

// Both objects need the pointer: the popup reports choices made in the list, the box those made
// through Select. The box does not delete the notebook, so it must outlive the box or be replaced
// by null first.
void ComboBox::NBCtrlISetNotebook(NotebookInterface* notebook) {
    EnsurePopupControl();
    if (auto* popup = dynamic_cast<ComboBoxPopup*>(GetPopupControl())) {
        popup->SetControlledNotebook(notebook);
    }
    _notebook = notebook;
}

bool ComboBox::IsKeyPopupToggle(const wxKeyEvent& event) const {
    const int key = event.GetKeyCode();
    // Only a closed box opens on the plain arrows. ComboBoxPopup::OnKey asks this method first, so
    // answering true while the list is open would close it instead of moving the highlight.
    if (!IsPopupShown() && (key == WXK_UP || key == WXK_DOWN)) {
        return true;
    }
    return wxOwnerDrawnComboBox::IsKeyPopupToggle(event);
}

void ComboBox::DoSetPopupControl(wxComboPopup* popup) {
    // EnsurePopupControl arrives here with null; without this replacement the base would make its
    // own plain list.
    if (popup == nullptr) {
        popup = new ComboBoxPopup(_sendHighlightEvents);
    }
    wxOwnerDrawnComboBox::DoSetPopupControl(popup);
}

bool ComboBox::IsOpen() const {
    // A drop button held down already gives the open look, before the list is shown.
    return IsPopupShown() || (m_btnState & wxCONTROL_PRESSED) != 0;
}

int ComboBox::HighlightedRow() const {
    // The list's current row, not the committed item.
    if (m_popupInterface == nullptr) {
        return -1;
    }
    // The cast matters: GetSelection is not virtual, and wxVListBoxComboPopup hides it with one
    // that returns the committed item.
    return static_cast<const wxVListBox*>(GetVListBoxComboPopup())->GetSelection();
}

// Every face should keep the same dimensions, because the height and button width used for layout
// are read from the normal face alone.
void ComboBox::ReshapeFaces(const std::function<void(wxImage&)>& middle,
                            const std::function<void(wxBitmap&)>& piece) {
    for (Face& face : _faces) {
        middle(face.middle);
        piece(face.left);
        piece(face.button);
    }
    InvalidateBestSize();
}

void ComboBox::Render(wxDC& dc) {
    // The popup does the painting, so it must exist even if the list was never opened.
    EnsurePopupControl();
    GetPopupControl()->PaintComboControl(dc, wxRect(wxPoint(0, 0), GetSize()));
}

void ComboBox::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}

bool ComboBox::IsHovered() const {
    return _standAloneForm ? (m_btnState & wxCONTROL_CURRENT) != 0 : _hover;
}

void ComboBox::OnMouseEnter(wxMouseEvent& event) {
    if (_standAloneForm) {
        // Skipping lets the base update m_btnState, which IsHovered reads in this form; otherwise
        // _hover is the source.
        event.Skip();
        return;
    }
    _hover = true;
    Refresh();
}

void ComboBox::OnMouseLeave(wxMouseEvent& event) {
    if (_standAloneForm) {
        event.Skip();
        return;
    }
    _hover = false;
    Refresh();
}

// Without Skip the event counts as handled and stops here, so a scrolling parent, for instance,
// does not move the box into view.
void ComboBox::OnChildFocus(wxChildFocusEvent& event) {
    if (_standAloneForm) {
        event.Skip();
    }
}

// Disabled wins over open, and open over hover. The caps keep their own size and the middle fills
// what is left: with a left cap of 4, a button of 20 and a width of 120, it starts at x + 4 and is
// 96 wide.
void ComboBox::DrawControlBackground(wxDC& dc, const wxRect& rect) const {
    FaceIndex index = FaceNormal;
    if (!IsEnabled()) {
        index = FaceDisabled;
    } else if (IsOpen()) {
        index = IsHovered() ? FaceOpenHover : FaceOpen;
    } else if (IsHovered()) {
        index = FaceHover;
    }
    const Face& face = _faces[index];
    const int x = rect.x;
    const int y = rect.y;
    const int w = rect.width;
    const int h = rect.height;
    dc.DrawBitmap(face.left, x, y, false);
    dc.DrawBitmap(face.button, x + w - face.button.GetWidth(), y, false);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBGCol()));
    // The four corner pixels take the background colour, which makes the face look rounded. This
    // has to follow the bitmaps, which would cover them.
    for (const wxPoint& p : {wxPoint(x, y), wxPoint(x, y + h - 1), wxPoint(x + w - 1, y),
                             wxPoint(x + w - 1, y + h - 1)}) {
        dc.DrawRectangle(p.x, p.y, 1, 1);
    }
    const int middleX = x + face.left.GetWidth();
    const int middleW = w - face.left.GetWidth() - face.button.GetWidth();
    if (middleW <= 0) {
        return;
    }
    // Only column 0 of the strip is used: each of its pixels becomes a line one pixel high across
    // the middle, so any width works without scaling the image.
    for (int i = 0; i < face.middle.GetHeight(); ++i) {
        const wxImage& m = face.middle;
        dc.SetBrush(wxBrush(wxColour(m.GetRed(0, i), m.GetGreen(0, i), m.GetBlue(0, i))));
        dc.DrawRectangle(middleX, y + i, middleW, 1);
    }
}

void ComboBox::DrawControlItem(wxDC& dc, const wxRect& rect, int item) const {
    wxString text;
    if (_label) {
        text = GetName();
    } else if (item >= 0 && item < int(GetCount())) {
        text = GetString(item);
    }
    if (text.empty()) {
        return;
    }
    dc.SetFont(GetFont());
    wxCoord tw = 0;
    wxCoord th = 0;
    wxCoord descent = 0;
    dc.GetTextExtent(text, &tw, &th, &descent);
    // Shifts the centring: with a row of 22, a text height of 16 and a descent of 3, th becomes 17
    // and the text starts 2 pixels down instead of 3.
    th = th + descent - 2;
    const int tx = rect.x + 8;
    const int ty = rect.y + (rect.height - th) / 2;
    // The stand-alone form is also hot while the button is held down.
    const bool active = IsHovered() || (_standAloneForm ? IsOpen() : IsPopupShown());
    // The shadow is the same text one pixel higher, drawn first so that the real text covers it.
    // Only the last colour row defines shadows; the others skip both branches.
    if (_colours[ControlShadowActive].IsOk() && active) {
        dc.SetTextForeground(_colours[ControlShadowActive]);
        dc.DrawText(text, tx, ty - 1);
    } else if (_colours[ControlShadow].IsOk()) {
        dc.SetTextForeground(_colours[ControlShadow]);
        dc.DrawText(text, tx, ty - 1);
    }
    if (!IsEnabled()) {
        dc.SetTextForeground(_colours[ControlTextDisabled]);
    } else if (active) {
        dc.SetTextForeground(_colours[ControlTextActive]);
    } else {
        dc.SetTextForeground(_colours[ControlText]);
    }
    dc.DrawText(text, tx, ty);
}

// The first row carries 8 pixels of plain list above it, the last 2 below it.
void ComboBox::RowGeometry(const wxRect& rect, int item, int& top, int& height) const {
    const int last = int(GetCount()) - 1;
    top = rect.y;
    height = rect.height;
    if (item == 0) {
        // 9 is one border pixel plus the 8 plain ones, and the 3 below is 2 plain plus one border.
        // With a character height of 13, OnMeasureItem gives 27, 18 and 21 for first, inner and
        // last rows, and each is left with 18 usable pixels. Row 0 is tested first, so a single
        // row counts as the first.
        top = rect.y + 9;
        height = rect.height - 9;
    } else if (item == last) {
        height = rect.height - 3;
    }
}

void ComboBox::OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const {
    if (flags & wxODCB_PAINTING_CONTROL) {
        DrawControlBackground(dc, rect);
        return;
    }
    const int x = rect.x;
    const int y = rect.y;
    const int w = rect.width;
    const int h = rect.height;
    int top = 0;
    int height = 0;
    RowGeometry(rect, item, top, height);
    // A separator never gets the highlight background; a disabled item can.
    const bool highlighted =
        item == HighlightedRow() && item >= 0 && item < int(GetCount()) && !GetString(item).empty();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(_colours[highlighted ? HighlightBackground : ListBackground]));
    dc.DrawRectangle(x + 1, top, w - 2, height);
    dc.SetBrush(wxBrush(_colours[ListBorder]));
    dc.DrawRectangle(x, y, 1, h);
    dc.DrawRectangle(x + w - 1, y, 1, h);
    if (item == 0) {
        dc.DrawRectangle(x, y, w, 1);
        dc.SetBrush(wxBrush(_colours[ListBackground]));
        dc.DrawRectangle(x + 1, y + 1, w - 2, 8);
    } else if (item == int(GetCount()) - 1) {
        dc.DrawRectangle(x, y + h - 1, w, 1);
        dc.SetBrush(wxBrush(_colours[ListBackground]));
        dc.DrawRectangle(x + 1, y + h - 3, w - 2, 2);
    }
}

void ComboBox::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const {
    if (flags & wxODCB_PAINTING_CONTROL) {
        DrawControlItem(dc, rect, item);
        return;
    }
    if (item < 0 || item >= int(GetCount())) {
        return;
    }
    const wxString text = GetString(item);
    const int x = rect.x;
    const int y = rect.y;
    const int w = rect.width;
    const int h = rect.height;
    // An empty item is a separator: two lines, one directly below the other, give it an engraved
    // look.
    if (text.empty()) {
        dc.SetPen(wxPen(_colours[SeparatorUpper], 1, wxPENSTYLE_SOLID));
        dc.DrawLine(x + 15, y + h / 2, x + w - 11, y + h / 2);
        dc.SetPen(wxPen(_colours[SeparatorLower], 1, wxPENSTYLE_SOLID));
        dc.DrawLine(x + 15, y + h / 2 + 1, x + w - 11, y + h / 2 + 1);
        return;
    }
    int top = 0;
    int height = 0;
    RowGeometry(rect, item, top, height);
    wxColour colour = _colours[ItemText];
    // The disabled colour wins over the highlighted one.
    if (!GetState(item)) {
        colour = _colours[DisabledItemText];
    } else if (item == HighlightedRow()) {
        colour = _colours[HighlightItemText];
    }
    dc.SetTextForeground(colour);
    dc.SetBrush(wxBrush(colour));
    // Marks the committed item, not the highlighted one, with a dot of 4 pixels. It ends at x +
    // 11, clear of the text at x + 15.
    if (item == GetSelection() && !_label) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawEllipse(x + 7, top + height / 2 - 2, 4, 4);
    }
    dc.SetFont(GetFont());
    wxCoord tw = 0;
    wxCoord th = 0;
    dc.GetTextExtent(text, &tw, &th);
    dc.DrawText(text, x + 15, top + (height - th) / 2);
}

wxCoord ComboBox::OnMeasureItem(size_t item) const {
    const int ch = GetCharHeight();
    if (item == 0) {
        return ch + 14;
    }
    if (item + 1 == GetCount()) {
        return ch + 8;
    }
    return ch + 5;
}

wxCoord ComboBox::OnMeasureItemWidth(size_t item) const {
    const int w = item < GetCount() ? TextWidth(GetString(item)) : 10;
    // 26 is the 15 pixels before the text plus 11 after it, the insets the separator lines use
    // too.
    return w + 26;
}

// An explicit width wins, then the label, then the widest item, then the chosen one. With a text
// of 60 and a button of 20 the width is 98: the text starts at 8, which leaves 10 pixels between
// it and the button.
wxSize ComboBox::DoGetBestSize() const {
    const int h = _faces[FaceNormal].middle.GetHeight();
    if (_bestWidth > 0) {
        return wxSize(_bestWidth, h);
    }
    int text = 0;
    if (_label) {
        text = TextWidth(GetName());
    } else if (_fixedWidth) {
        for (unsigned int i = 0; i < GetCount(); ++i) {
            text = std::max(text, TextWidth(GetString(i)));
        }
    } else if (GetSelection() >= 0) {
        text = TextWidth(GetString(GetSelection()));
    }
    return wxSize(text + _faces[FaceNormal].button.GetWidth() + 18, h);
}
