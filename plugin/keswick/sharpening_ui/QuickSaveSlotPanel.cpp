/*
 * Paints a column of slot rows and turns mouse releases over them into queued events for the
 * parent. OnMouse records the hovered slot, whether the set button is under the pointer and
 * whether the left button is down, then asks for a repaint, and PaintSlot picks colours and
 * bitmaps from that state. The button bitmaps are built during the first paint, and mouse input is
 * ignored until they exist. HitTest and PaintSlot each work out the row and button positions, so a
 * change to the layout must be made in both.
 */
#include "plugin/keswick/sharpening_ui/QuickSaveSlotPanel.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/image.h>

#include <algorithm>

#include "classic/controls/ArialFont.h"
#include "plugin/keswick/sharpening_ui/art/QuickSaveSlotPanel.xpm"

namespace {

// Top line, fill and bottom line of a row, by state: 1 hovered, +2 left button down.
struct RowColours {
    wxColour top, fill, bottom;
};
// Indexed by the two state bits added together. Entries 0 and 2 are equal, so holding the button
// changes only the hovered row, which goes from entry 1 to the darker entry 3.
const RowColours kRowColours[4] = {
    {{41, 41, 41}, {41, 41, 41}, {34, 34, 34}},
    {{49, 49, 49}, {49, 49, 49}, {42, 42, 42}},
    {{41, 41, 41}, {41, 41, 41}, {34, 34, 34}},
    {{36, 36, 36}, {34, 34, 34}, {30, 30, 30}},
};
const wxColour kShadow(25, 25, 25);
const wxColour kText(145, 145, 145);
const wxColour kButtonTextHover(225, 225, 225);
constexpr int kLabelX = 23;
// Slot numbers are right-aligned to end here, which leaves 8 pixels before the label starts at 23.
constexpr int kNumberRight = 15;
constexpr int kButtonRightGap = 12;

wxFont NormalArial(const wxFont& base, int pixels) {
    wxFont font = ArialFont(base, pixels);
    font.SetWeight(wxFONTWEIGHT_NORMAL);
    return font;
}

}  // namespace

wxBEGIN_EVENT_TABLE(QuickSaveSlotPanel, wxPanel) EVT_PAINT(QuickSaveSlotPanel::OnPaint)
    EVT_ERASE_BACKGROUND(QuickSaveSlotPanel::OnErase) EVT_MOUSE_EVENTS(QuickSaveSlotPanel::OnMouse)
        EVT_MOUSE_CAPTURE_LOST(QuickSaveSlotPanel::OnMouseCaptureLost)
            EVT_LEAVE_WINDOW(QuickSaveSlotPanel::OnMouseLeave) wxEND_EVENT_TABLE()

                QuickSaveSlotPanel::QuickSaveSlotPanel(wxWindow* parent, int id, int slotCount,
                                                       bool showSlotNumbers, const wxPoint& pos,
                                                       const wxSize& size, long style,
                                                       const wxString& name, bool showDefaultSlot,
                                                       const wxString& defaultSlotLabel,
                                                       const wxString& emptySlotText,
                                                       const wxString& setButtonLabel)
    : _showDefaultSlot(showDefaultSlot),
      _showSlotNumbers(showSlotNumbers),
      _defaultSlotLabel(defaultSlotLabel),
      _emptySlotText(emptySlotText),
      _setButtonLabel(setButtonLabel) {
    // wxAutoBufferedPaintDC in OnPaint requires this style, since the panel paints its whole
    // background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, pos, size, style, name);
    // The fonts derive from the window's own font, so they are made after Create.
    _nameFont = NormalArial(GetFont(), 9);
    _emptyFont = _nameFont;
    _emptyFont.SetStyle(wxFONTSTYLE_ITALIC);
    _buttonFont = NormalArial(GetFont(), 8);
    SetSlotCount(slotCount);
}

// Names of the remaining slots survive a resize and added slots start empty. A negative count is
// taken as 0.
void QuickSaveSlotPanel::SetSlotCount(int n) {
    _names.resize(size_t(n > 0 ? n : 0));
    InvalidateBestSize();
}

void QuickSaveSlotPanel::SetSlotName(int slot, const wxString& name) {
    // An unchanged name also returns here, which saves a repaint.
    if (slot < 1 || slot > GetSlotCount() || _names[size_t(slot - 1)] == name) {
        return;
    }
    _names[size_t(slot - 1)] = name;
    Refresh();
}

wxString QuickSaveSlotPanel::GetSlotName(int slot) const {
    return slot >= 1 && slot <= GetSlotCount() ? _names[size_t(slot - 1)] : wxString();
}

// Slot 0 is the default slot and -1 means that none is pushed, which is what ReleaseSlot passes.
void QuickSaveSlotPanel::PushSlot(int slot) {
    if (slot != _pushedSlot) {
        _pushedSlot = slot;
        Refresh();
    }
}

void QuickSaveSlotPanel::DisplayDefaultSlot(bool show) {
    if (show != _showDefaultSlot) {
        _showDefaultSlot = show;
        // The default row adds 15 pixels to the height, so the cached best size is dropped. Slot
        // numbers use space inside the rows and need only a repaint.
        InvalidateBestSize();
        Refresh();
    }
}

void QuickSaveSlotPanel::DisplaySlotNumbers(bool show) {
    if (show != _showSlotNumbers) {
        _showSlotNumbers = show;
        Refresh();
    }
}

// The comparison is exact, including case. An empty name is refused while another custom slot is
// still unnamed, because unnamed slots are stored as empty strings. Passing the slot's own number
// lets it keep its present name.
bool QuickSaveSlotPanel::ValidateSlotName(const wxString& name, int slot) const {
    if (name == _defaultSlotLabel || name == _emptySlotText) {
        return false;
    }
    for (int i = 1; i <= GetSlotCount(); ++i) {
        if (i != slot && _names[size_t(i - 1)] == name) {
            return false;
        }
    }
    return true;
}

// Instead of moving the row rectangle down, this moves its own copy of the point up by one row per
// step. With the default slot shown, y = 32 becomes 17 after the default row and 2 after slot 1,
// so it hits slot 2. On HitNothing the slot argument is left untouched.
int QuickSaveSlotPanel::HitTest(wxPoint pos, int& slot) const {
    const int w = GetClientSize().x;
    if (_showDefaultSlot) {
        if (wxRect(0, 0, w, kRowHeight).Contains(pos)) {
            slot = 0;
            return HitDefaultSlot;
        }
        pos.y -= kRowHeight;
    }
    // Before the bitmaps exist the button rectangle is empty, so a custom row reports HitSlot over
    // its full width.
    const int b = _buttonNormal.IsOk() ? _buttonNormal.GetWidth() : 0;
    const int h = _buttonNormal.IsOk() ? _buttonNormal.GetHeight() : 0;
    for (int i = 1; i <= GetSlotCount(); ++i, pos.y -= kRowHeight) {
        if (wxRect(0, 0, w, kRowHeight).Contains(pos)) {
            slot = i;
            return wxRect(w - kButtonRightGap - b, 1, b, h).Contains(pos) ? HitSetButton : HitSlot;
        }
    }
    return HitNothing;
}

// GetMinSize and GetMaxSize return this too, so the height is fixed by the rows: five slots plus
// the default slot give 90 pixels.
wxSize QuickSaveSlotPanel::DoGetBestSize() const {
    return wxSize(200, kRowHeight * GetSlotCount() + (_showDefaultSlot ? kRowHeight : 0));
}

// Joins three images into one button wide enough for the label: the ends are drawn once and the
// first pixel column of the middle piece is repeated between them. The left piece sets the height,
// and taller pieces are cropped to it.
wxBitmap QuickSaveSlotPanel::BuildButton(const char* const* left, const char* const* middle,
                                         const char* const* right) const {
    wxImage l(left);
    wxImage m(middle);
    wxImage r(right);
    // Leaves 6 pixels on both sides of the label, with a minimum of 32. A 40 pixel label gives 52,
    // while a 15 pixel label would give 27 and is raised to 32.
    const int width = std::max(_labelWidth + 12, 32);
    const int height = l.GetHeight();
    wxImage out(width, height, true);
    out.InitAlpha();
    unsigned char* alpha = out.GetAlpha();
    // InitAlpha makes the image opaque, so it is cleared here to keep pixels that no piece covers
    // transparent.
    std::fill(alpha, alpha + size_t(width) * size_t(height), 0);
    const auto place = [&](const wxImage& piece, int x0) {
        for (int y = 0; y < std::min(height, piece.GetHeight()); ++y) {
            for (int x = 0; x < piece.GetWidth(); ++x) {
                const int tx = x0 + x;
                if (tx < 0 || tx >= width) {
                    continue;
                }
                const unsigned char pr = piece.GetRed(x, y), pg = piece.GetGreen(x, y),
                                    pb = piece.GetBlue(x, y);
                // In a piece without an alpha channel, pure magenta marks the transparent pixels.
                const bool key = !piece.HasAlpha() && pr == 255 && pg == 0 && pb == 255;
                const unsigned char a = piece.HasAlpha() ? piece.GetAlpha(x, y) : 255;
                out.SetRGB(tx, y, key ? 0 : pr, key ? 0 : pg, key ? 0 : pb);
                out.SetAlpha(tx, y, key ? 0 : a);
            }
        }
    };
    for (int y = 0; y < std::min(height, m.GetHeight()); ++y) {
        for (int x = l.GetWidth(); x < width - r.GetWidth(); ++x) {
            out.SetRGB(x, y, m.GetRed(0, y), m.GetGreen(0, y), m.GetBlue(0, y));
            out.SetAlpha(x, y, m.HasAlpha() ? m.GetAlpha(0, y) : 255);
        }
    }
    place(l, 0);
    place(r, width - r.GetWidth());
    return wxBitmap(out, 32);
}

void QuickSaveSlotPanel::BuildButtonBitmaps() {
    // Must run before the BuildButton calls, which size the bitmaps from _labelWidth. The font is
    // passed explicitly because the panel's own font differs from the button font.
    GetTextExtent(_setButtonLabel, &_labelWidth, &_labelHeight, nullptr, nullptr, &_buttonFont);
    _buttonNormal = BuildButton(QSSSetButtonL_xpm, QSSSetButtonM_xpm, QSSSetButtonR_xpm);
    _buttonHover =
        BuildButton(QSSSetButtonHoverL_xpm, QSSSetButtonHoverM_xpm, QSSSetButtonHoverR_xpm);
    _buttonPressed = BuildButton(QSSSetButtonDownHoverL_xpm, QSSSetButtonDownHoverM_xpm,
                                 QSSSetButtonDownHoverR_xpm);
}

// Draws the dark copy one pixel above the text. The caller must have selected the font, and the
// text colour is left at kText.
void QuickSaveSlotPanel::DrawShadowed(wxDC& dc, const wxString& text, int x, int y) {
    dc.SetTextForeground(kShadow);
    dc.DrawText(text, x, y + 1);
    dc.SetTextForeground(kText);
    dc.DrawText(text, x, y + 2);
}

// The label cut from its end until it and "..." fit `room`, or one character is left.
wxString QuickSaveSlotPanel::Shortened(wxDC& dc, const wxString& label, int room) const {
    if (dc.GetTextExtent(label).x <= room || label.length() <= 1) {
        return label;
    }
    wxString cut = label;
    // Widths are measured in the font now selected in dc, so PaintSlot sets it first. One
    // character plus the dots may still exceed the room; the caller's clipping region cuts off the
    // rest.
    while (cut.length() > 1 && dc.GetTextExtent(cut + "...").x > room) {
        cut.RemoveLast();
    }
    return cut + "...";
}

// Paints one row and returns the y of the next. The top line, 13 rows of fill and the bottom line
// add up to kRowHeight.
int QuickSaveSlotPanel::PaintSlot(wxDC& dc, int slot, int y) {
    const int w = GetClientSize().x;
    const RowColours& colours = kRowColours[(slot == _hoveredSlot ? 1 : 0) + (_leftDown ? 2 : 0)];
    dc.SetPen(wxPen(colours.top));
    dc.DrawLine(0, y, w, y);
    dc.SetPen(wxPen(colours.fill));
    dc.SetBrush(wxBrush(colours.fill));
    dc.DrawRectangle(0, y + 1, w, 13);
    dc.SetPen(wxPen(colours.bottom));
    dc.DrawLine(0, y + 14, w, y + 14);

    // Built here on first use, since the width of the button decides where the label must end.
    if (!HasButtonBitmaps()) {
        BuildButtonBitmaps();
    }
    const int b = _buttonNormal.GetWidth();
    const int x = w - b - kButtonRightGap;
    if (slot > 0) {
        const bool onButton = slot == _hoveredSlot && _onSetButton;
        const wxBitmap& bitmap =
            onButton ? (_leftDown ? _buttonPressed : _buttonHover) : _buttonNormal;
        dc.DrawBitmap(bitmap, x, y, true);
        dc.SetFont(_buttonFont);
        dc.SetTextForeground(onButton ? kButtonTextHover : kText);
        dc.DrawText(_setButtonLabel, x + (bitmap.GetWidth() - _labelWidth) / 2, y + 2);
    }

    // Keeps the label off the set button, which starts at x.
    dc.SetClippingRegion(0, y, x, kRowHeight);
    wxString label = slot == 0 ? _defaultSlotLabel : _names[size_t(slot - 1)];
    if (label.empty()) {
        label = _emptySlotText;
        dc.SetFont(_emptyFont);
    } else {
        dc.SetFont(_nameFont);
    }
    // The room is the space from kLabelX to the button less 3 pixels. With w = 200 and b = 32 the
    // button starts at 156 and the room is 130, so a label ends by 153.
    DrawShadowed(dc, Shortened(dc, label, w - b - 38), kLabelX, y);
    // wxWidgets intersects a new clipping region with the current one, so without this the next
    // row would be clipped away.
    dc.DestroyClippingRegion();

    if (slot > 0 && _showSlotNumbers) {
        dc.SetFont(_nameFont);
        const wxString number = wxString::Format("%d", slot);
        DrawShadowed(dc, number, kNumberRight - dc.GetTextExtent(number).x, y);
    }
    return y + kRowHeight;
}

void QuickSaveSlotPanel::Render(wxDC& dc) {
    const wxColour background = kRowColours[0].fill;
    dc.SetPen(wxPen(background));
    dc.SetBrush(wxBrush(background));
    int y = 0;
    if (_showDefaultSlot) {
        y = PaintSlot(dc, 0, y);
    }
    for (int i = 1; i <= GetSlotCount(); ++i) {
        y = PaintSlot(dc, i, y);
    }
}

void QuickSaveSlotPanel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}

// The event is queued, not handled at once, so the parent sees it after OnMouse has finished and
// the pushed slot is already updated.
void QuickSaveSlotPanel::Send(const wxString& text, int value) {
    wxCommandEvent event(wxEVT_COMMAND_ENTER, GetId());
    event.SetEventObject(this);
    event.SetString(text);
    event.SetInt(value);
    if (wxWindow* parent = GetParent()) {
        parent->GetEventHandler()->AddPendingEvent(event);
    }
}

void QuickSaveSlotPanel::OnMouse(wxMouseEvent& event) {
    if (!HasButtonBitmaps()) {
        return;
    }
    // EVT_MOUSE_EVENTS also catches leave events and stands before EVT_LEAVE_WINDOW in the table,
    // so they arrive here and are passed on.
    if (event.Leaving()) {
        OnMouseLeave(event);
        return;
    }
    // Already false during a left-up event, so the repaint after a release shows the hover look,
    // not the pressed one.
    _leftDown = event.LeftIsDown();
    int slot = -1;
    const int hit = HitTest(event.GetPosition(), slot);
    if (hit != HitNothing) {
        _hoveredSlot = slot;
        _onSetButton = hit == HitSetButton;
    }
    if (event.LeftUp()) {
        if (hit == HitDefaultSlot || hit == HitSlot) {
            Send(hit == HitDefaultSlot ? "QSS_UseDefaultSlot" : "QSS_UseCustomSlot", slot);
            PushSlot(slot);
        } else if (hit == HitSetButton) {
            // A set button only reports the request; the slot's name and the pushed slot stay as
            // they are.
            Send("QSS_SetCustomSlot", slot);
        }
    }
    if (hit != HitNothing) {
        Refresh();
    }
}

void QuickSaveSlotPanel::OnMouseLeave(wxMouseEvent&) {
    _hoveredSlot = -1;
    _onSetButton = false;
    Refresh();
}

void QuickSaveSlotPanel::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {
    _hoveredSlot = -1;
    _onSetButton = false;
}
