/*
 * Keeps a list of text rows with a selected flag each, draws them and changes the flags on mouse
 * presses. The item and rectangle vectors run in parallel: CalcGeometry rebuilds one rectangle per
 * item, and both hit testing and drawing read those rectangles. A press updates the flags first,
 * then posts the selection event and asks for a repaint, so a listener already finds the new
 * selection.
 */
#include "plugin/keswick/widgets/ListBox.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>

#include <algorithm>

#include "classic/controls/ArialFont.h"
#include "classic/controls/ParamType.h"

namespace {

const wxColour kSelectedFill(110, 110, 110);
const wxColour kSelectedText(255, 255, 255);
const wxColour kText(154, 154, 154);
const wxColour kBevelDark(10, 10, 10);
const wxColour kBevelLight(63, 63, 63);

}  // namespace

wxBEGIN_EVENT_TABLE(ListBox, wxControl) EVT_MOUSE_EVENTS(ListBox::OnMouse)
    EVT_PAINT(ListBox::OnPaint) EVT_ERASE_BACKGROUND(ListBox::OnEraseBg) wxEND_EVENT_TABLE()

        ListBox::ListBox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                         int count, const wxString strings[], long style,
                         const wxValidator& validator, const wxString& name)
    : wxControl(parent, id, pos, size, style, validator, name) {
    wxArrayString items;
    for (int i = 0; i < count; ++i) {
        items.Add(strings[i]);
    }
    Build(items);
}

ListBox::ListBox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                 const wxArrayString& strings, long style, const wxValidator& validator,
                 const wxString& name)
    : wxControl(parent, id, pos, size, style, validator, name) {
    Build(strings);
}

ListBox::~ListBox() {
    Clear();
}

// The rows made here are measured in the window's own font: the list font
// comes after them, and the next Append measures again.
void ListBox::Build(const wxArrayString& strings) {
    for (const wxString& text : strings) {
        _items.push_back(Item{text, false});
    }
    CalcGeometry();
    SetupFont();
    _anchorRow = -1;
}

// Adds the descent to the text height, so a height of 15 with a descent of 3 gives lines of 18.
int ListBox::LineHeight(const wxString& sample) const {
    int w = 0;
    int h = 0;
    int descent = 0;
    GetTextExtent(sample, &w, &h, &descent);
    return h + descent;
}

void ListBox::CalcGeometry() {
    _rowRects.clear();
    const int line = LineHeight("Text!");
    const int w = GetSize().x;
    for (size_t i = 0; i < _items.size(); ++i) {
        // The one-pixel frame is left free on each side: with lines of 18, row 0 starts at y 1 and
        // row 2 at y 37.
        _rowRects.emplace_back(1, 1 + int(i) * line, w - 2, line);
    }
    Refresh();
}

void ListBox::SetupFont() {
    _background = wxColour(53, 53, 53);
    wxFont font = ArialFont(GetFont(), 13);
    font.SetWeight(wxFONTWEIGHT_NORMAL);
    _font = font;
    SetFont(_font);
}

// Both vectors are emptied together, so no rectangle outlives its item.
void ListBox::Clear() {
    _items.clear();
    _rowRects.clear();
}

int ListBox::Append(const wxString& text) {
    _items.push_back(Item{text, false});
    CalcGeometry();
    return GetCount() - 1;
}

bool ListBox::IsSelected(int n) const {
    return n >= 0 && n < GetCount() && _items[n].selected;
}

// Adds row n to the rows already selected; -1 clears them all and other numbers outside the list
// are ignored.
void ListBox::SetSelection(int n) {
    if (n == -1) {
        for (Item& item : _items) {
            item.selected = false;
        }
    } else if (n >= 0 && n < GetCount()) {
        _items[n].selected = true;
    }
}

void ListBox::Deselect(int n) {
    if (n >= 0 && n < GetCount()) {
        _items[n].selected = false;
    }
}

// Appends to the caller's array and returns its total size, so the array must come in empty for
// the result to be the number of selected rows.
int ListBox::GetSelections(wxArrayInt& selections) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (_items[i].selected) {
            selections.Add(i);
        }
    }
    return int(selections.GetCount());
}

wxSize ListBox::DoGetBestSize() const {
    const int rows = LineHeight("Text!") * GetCount();
    // Two pixels are added for the frame, with 57 as the least height: lines of 18 give 57 for
    // three rows (54) and 74 for four (72).
    const wxSize best(22, rows < 55 ? 57 : rows + 2);
    CacheBestSize(best);
    return best;
}

void ListBox::SetDynamicValue(const wxString& name, int type, const void* value) {
    if (type != ParamTypeInt || name != "selectedIndex" || value == nullptr) {
        return;
    }
    // The integer parameter arrives as a long, and its range is checked before it is narrowed to
    // int.
    const long n = *static_cast<const long*>(value);
    if (n >= -1 && n < GetCount()) {
        SetSelection(int(n));
    }
}

bool ListBox::GetDynamicValue(const wxString&, int, void*) {
    return false;
}

void ListBox::DynamicControlEnable(bool enable) {
    Enable(enable);
}

void ListBox::OnMouse(wxMouseEvent& event) {
    if (event.GetEventType() == wxEVT_MOUSEWHEEL) {
        // Wheel events are passed on, so that they can still scroll something else.
        event.Skip();
        return;
    }
    if (!event.LeftDown() || _items.empty()) {
        return;
    }
    const bool command = event.CmdDown();
    const bool shift = event.ShiftDown();
    const wxPoint p = event.GetPosition();
    // Without Control, rows outside the press lose their selection as the loop passes them, so a
    // press below the last row clears the list.
    for (int i = 0; i < GetCount() && i < int(_rowRects.size()); ++i) {
        const bool inside = _rowRects[i].Contains(p);
        if (inside && command) {
            _items[i].selected = !_items[i].selected;
            _anchorRow = i;
        }
        if (inside && shift) {
            // The anchor stays put, so a further Shift click extends from the same row. Anchor 4
            // and a click on row 1 select 1 to 4; with no anchor (-1), a click on row 3 selects 0
            // to 3. With Control held too, the anchor has just moved here, so this row alone stays
            // selected.
            const int from = std::min(std::max(_anchorRow, 0), i);
            const int to = std::max(_anchorRow, i);
            for (int j = 0; j < GetCount(); ++j) {
                _items[j].selected = j >= from && j <= to;
            }
            break;
        }
        if (inside) {
            _anchorRow = i;
            if (!command) {
                _items[i].selected = true;
            }
        } else if (!command) {
            _items[i].selected = false;
        }
    }
    wxCommandEvent selected(wxEVT_COMMAND_LISTBOX_SELECTED, GetId());
    selected.SetEventObject(this);
    // Posted rather than processed, so the handlers run after this method has finished with the
    // items.
    wxPostEvent(GetEventHandler(), selected);
    Refresh();
}

void ListBox::Render(wxDC& dc) const {
    const wxSize size = GetSize();
    const int w = size.x;
    const int h = size.y;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetFont(_font);
    dc.SetBrush(wxBrush(_background));
    dc.DrawRectangle(1, 1, w - 2, h - 2);
    dc.SetBrush(wxBrush(kBevelDark));
    dc.DrawRectangle(0, 0, w, 1);
    dc.DrawRectangle(0, 1, 1, h - 1);
    dc.SetBrush(wxBrush(kBevelLight));
    dc.DrawRectangle(w - 1, 1, 1, h - 1);
    dc.DrawRectangle(1, h - 1, w - 2, 1);
    int tw = 0;
    int th = 0;
    int descent = 0;
    // Measured again in the list font, because row heights may come from another font; the
    // difference is split to centre the text.
    dc.GetTextExtent("Text", &tw, &th, &descent);
    const int t = th + descent;
    for (int i = 0; i < GetCount() && i < int(_rowRects.size()); ++i) {
        const wxRect& row = _rowRects[i];
        if (_items[i].selected) {
            dc.SetBrush(wxBrush(kSelectedFill));
            dc.DrawRectangle(row);
            dc.SetTextForeground(kSelectedText);
        } else {
            dc.SetTextForeground(kText);
        }
        dc.DrawText(_items[i].text, 6, row.y + (row.height - t) / 2);
    }
}

void ListBox::OnPaint(wxPaintEvent&) {
    // Drawing goes to a buffer first, and the empty erase handler keeps the background from
    // flashing in between.
    wxBufferedPaintDC dc(this);
    Render(dc);
}
