/*
 * Two controls that pick one of n items, one a bar of picture buttons and the other a row of discs
 * with labels, run on one shared base. A left press records the item under the pointer, and the
 * release compares it with the item found then; if they agree, Select stores the choice, marks the
 * old and new items for repainting and sends the event. Values set from outside through
 * SetDynamicValue also go through Select, so they send the event as a click does. Each class
 * supplies its own ItemRect, which the base uses to repaint single items, and its own hit test,
 * and these must agree with what Render draws.
 */
#include "classic/panels/RadioButtonBar.h"

#include <wx/dcclient.h>

#include <algorithm>

#include "classic/controls/ArialFont.h"
#include "classic/controls/Background.h"
#include "classic/controls/BitmapHelper.h"
#include "classic/controls/ParamType.h"
#include "classic/panels/art/Radio.xpm"

// Both derived tables name RadioSelector as their base, so erase, lost capture and child focus are
// handled there for the bar and the group alike.
wxBEGIN_EVENT_TABLE(RadioSelector, wxControl) EVT_ERASE_BACKGROUND(RadioSelector::OnErase)
    EVT_MOUSE_CAPTURE_LOST(RadioSelector::OnMouseCaptureLost) EVT_CHILD_FOCUS(
        RadioSelector::OnChildFocus) wxEND_EVENT_TABLE()

        wxBEGIN_EVENT_TABLE(RadioButtonBar, RadioSelector) EVT_PAINT(RadioButtonBar::OnPaint)
            EVT_MOUSE_EVENTS(RadioButtonBar::OnMouse) EVT_MOUSE_AUX1_DOWN(RadioButtonBar::OnMouse)
                EVT_MOUSE_AUX1_UP(RadioButtonBar::OnMouse) EVT_MOUSE_AUX1_DCLICK(
                    RadioButtonBar::OnMouse) EVT_MOUSE_AUX2_DOWN(RadioButtonBar::OnMouse)
                    EVT_MOUSE_AUX2_UP(RadioButtonBar::OnMouse)
                        EVT_MOUSE_AUX2_DCLICK(RadioButtonBar::OnMouse) wxEND_EVENT_TABLE()

                            wxBEGIN_EVENT_TABLE(RadioButtonGroup, RadioSelector)
                                EVT_PAINT(RadioButtonGroup::OnPaint)
                                    EVT_MOUSE_EVENTS(RadioButtonGroup::OnMouse)
                                        EVT_MOUSE_AUX1_DOWN(RadioButtonGroup::OnMouse)
                                            EVT_MOUSE_AUX1_UP(RadioButtonGroup::OnMouse)
                                                EVT_MOUSE_AUX1_DCLICK(RadioButtonGroup::OnMouse)
                                                    EVT_MOUSE_AUX2_DOWN(RadioButtonGroup::OnMouse)
                                                        EVT_MOUSE_AUX2_UP(RadioButtonGroup::OnMouse)
                                                            EVT_MOUSE_AUX2_DCLICK(
                                                                RadioButtonGroup::OnMouse)
                                                                wxEND_EVENT_TABLE()

                                                                    namespace {
    struct BarArt {
        wxBitmap left[4], middle[4], right[4];
    };

    // The pictures are built on the first call, when a bar is already being made, and then shared
    // by every bar. The array index is the number ButtonState returns, 0 to 3.
    const BarArt& Art() {
        static const BarArt art = [] {
            BarArt a;
            const char* const* const left[4] = {RadioBarLeft0_xpm, RadioBarLeft1_xpm,
                                                RadioBarLeft2_xpm, RadioBarLeft3_xpm};
            const char* const* const middle[4] = {RadioBarMid0_xpm, RadioBarMid1_xpm,
                                                  RadioBarMid2_xpm, RadioBarMid3_xpm};
            const char* const* const right[4] = {RadioBarRight0_xpm, RadioBarRight1_xpm,
                                                 RadioBarRight2_xpm, RadioBarRight3_xpm};
            for (int s = 0; s < 4; ++s) {
                a.left[s] = wxBitmap(left[s]);
                a.middle[s] = wxBitmap(middle[s]);
                a.right[s] = wxBitmap(right[s]);
            }
            return a;
        }();
        return art;
    }

    // The sizes come from the state 0 pictures alone, so the four pictures of a piece must be
    // equally large. Otherwise items would overlap or leave gaps when their state changes.
    int WL() {
        return Art().left[0].GetWidth();
    }
    int WM() {
        return Art().middle[0].GetWidth();
    }
    int WR() {
        return Art().right[0].GetWidth();
    }
    int BarHeight() {
        return Art().left[0].GetHeight();
    }

}  // namespace

// The shared selector.

RadioSelector::~RadioSelector() {
    // A window destroyed between press and release would otherwise still be registered with the
    // toolkit as the one that holds the mouse.
    if (HasCapture()) {
        ReleaseMouse();
    }
}

// Second construction step, called from the derived constructors once the item count is set; the
// window does not exist before it, so nothing may be measured or sized earlier.
void RadioSelector::Create(wxWindow* parent, int id) {
    wxControl::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
                      wxDefaultValidator, "control");
}

// Invalidates one item without erasing it first. The area comes from the derived class's ItemRect,
// so an index is only meaningful here if ItemRect can place it.
void RadioSelector::RefreshItem(int index) {
    const wxRect r = ItemRect(index);
    Refresh(false, &r);
}

// With no items every index is refused and the selection keeps its initial 0, so a selection of 0
// does not prove that an item exists.
void RadioSelector::SetSelection(int i) {
    if (i < 0 || i >= _count || i == _selection) {
        return;
    }
    RefreshItem(_selection);
    _selection = i;
    RefreshItem(i);
}

// The event goes out even if SetSelection ignored the index, and it carries the stored selection:
// with three items and item 1 chosen, Select(7) sends 1. Choosing the current item again also
// sends it.
void RadioSelector::Select(int i) {
    SetSelection(i);
    SendSelected(GetEventHandler(), _selection);
}

// The handler is a parameter because the group also addresses its parent directly. Processing is
// synchronous, so the receivers have run when this returns.
void RadioSelector::SendSelected(wxEvtHandler* handler, int index) {
    wxCommandEvent event(wxEVT_COMMAND_RADIOBOX_SELECTED, GetId());
    event.SetInt(index);
    handler->ProcessEvent(event);
}

// Any negative index clears the pressed item. Without refresh only the index changes and the
// caller has to see to the repainting.
void RadioSelector::SetDownBtn(int i, bool refresh) {
    if (i >= _count || i == _downBtn) {
        return;
    }
    if (refresh && _downBtn >= 0) {
        RefreshItem(_downBtn);
    }
    _downBtn = i;
    if (refresh && i >= 0) {
        RefreshItem(i);
    }
}

wxColour RadioSelector::GetBGCol() const {
    return ExplicitBackground(this, this);
}

// For an Int the caller must pass the address of a long; for any other type the target stays
// untouched and false is returned.
bool RadioSelector::GetDynamicValue(const wxString&, int type, void* value) {
    if (type != ParamTypeInt) {
        return false;
    }
    *static_cast<long*>(value) = _selection;
    return true;
}

RadioButtonBar::RadioButtonBar(wxWindow* parent, int id, int count, wxBitmap* icons,
                               wxBitmap* selIcons, const wxArrayString& toolTips)
    : RadioSelector(std::max(count, 0)), _toolTips(toolTips) {
    Create(parent, id);
    // Either array may be null, which gives empty bitmaps that Render leaves out; an array that is
    // given must hold at least count entries. Both vectors end up with one entry per button, so
    // Render can index them without a check.
    for (int i = 0; i < _count; ++i) {
        _icons.push_back(icons != nullptr ? icons[i] : wxNullBitmap);
        _selIcons.push_back(selIcons != nullptr ? selIcons[i] : wxNullBitmap);
    }
    // Four buttons take the left piece, two middle pieces and the right piece. A single button is
    // just the left piece, and an empty bar still gets that width.
    const int width = _count <= 1 ? WL() : WL() + WM() * (_count - 2) + WR();
    SetInitialSize(wxSize(width, BarHeight()));
    // Equal minimum and maximum keep a sizer from stretching the bar away from its fixed pictures.
    SetSizeHints(width, BarHeight(), width, BarHeight());
}

// In a bar of four, item 2 starts at WL + WM and item 3 at WL + 2 * WM with the width WR. Testing
// for item 0 first makes the only item of a one-button bar a left piece, as the constructor's
// width assumes.
wxRect RadioButtonBar::ItemRect(int i) const {
    const int x = i == 0 ? 0 : WL() + WM() * (i - 1);
    const int w = i == 0 ? WL() : (i == _count - 1 ? WR() : WM());
    return wxRect(x, 0, w, BarHeight());
}

// Takes -1 for no button. The old button is invalidated before the index moves on, and the tooltip
// follows the pointer because the bar is one window with a single tip.
void RadioButtonBar::SetHoverBtn(int i) {
    if (i >= _count || i == _hoverBtn) {
        return;
    }
    if (_hoverBtn >= 0) {
        RefreshItem(_hoverBtn);
    }
    _hoverBtn = i;
    if (i < 0) {
        SetToolTip(wxString());
        return;
    }
    RefreshItem(i);
    // There may be fewer tips than buttons; the remaining buttons get an empty tip.
    SetToolTip(i < static_cast<int>(_toolTips.size()) ? _toolTips[i] : wxString());
}

// Returns a valid index or -1. While the mouse is captured, points outside the window arrive too,
// hence the checks on all four sides.
int RadioButtonBar::GetBtnFromPos(const wxPoint& p) const {
    if (p.x < 0 || p.y < 0 || p.y >= BarHeight() || _count <= 0) {
        return -1;
    }
    // This is the exclusive right edge of button i, moved on by one middle piece per step: the
    // pixel at x = WL already belongs to button 1. The last button is left to the test after the
    // loop because its width differs.
    int right = WL();
    for (int i = 0; i <= _count - 2; ++i) {
        if (right > p.x) {
            return i;
        }
        right += WM();
    }
    const int end = _count == 1 ? WL() : WL() + WM() * (_count - 2) + WR();
    return p.x < end ? _count - 1 : -1;
}

// 3 is chosen or pressed with the pointer on it, 2 chosen, 1 only under the pointer, 0 plain. With
// item 1 chosen and item 2 pressed and hovered they show 2 and 3; dragging off the bar drops item
// 2 to 0, although it is still the pressed one.
int RadioButtonBar::ButtonState(int i) const {
    if ((i == _selection || i == _downBtn) && i == _hoverBtn) {
        return 3;
    }
    if (i == _selection) {
        return 2;
    }
    return i == _hoverBtn ? 1 : 0;
}

void RadioButtonBar::Render(wxDC& dc) {
    const BarArt& art = Art();
    const int h = BarHeight();
    for (int i = 0; i < _count; ++i) {
        const int s = ButtonState(i);
        // The brush fills the outer corner pixels of the end pieces with the background colour
        // after the picture is drawn, which makes the bar look rounded. The transparent pen keeps
        // an outline off these one-pixel rectangles.
        dc.SetBrush(wxBrush(GetBGCol()));
        dc.SetPen(*wxTRANSPARENT_PEN);
        const wxRect r = ItemRect(i);
        if (i == 0) {
            dc.DrawBitmap(art.left[s], 0, 0, true);
            dc.DrawRectangle(0, 0, 1, 1);
            dc.DrawRectangle(0, h - 1, 1, 1);
        } else if (i == _count - 1) {
            dc.DrawBitmap(art.right[s], r.x, 0, true);
            dc.DrawRectangle(r.x + WR() - 1, 0, 1, 1);
            dc.DrawRectangle(r.x + WR() - 1, h - 1, 1, 1);
        } else {
            dc.DrawBitmap(art.middle[s], r.x, 0, false);
        }
        const wxBitmap& icon = i == _selection ? _selIcons[i] : _icons[i];
        if (icon.IsOk()) {
            dc.DrawBitmap(icon, r.x + (r.width - icon.GetWidth()) / 2, (h - icon.GetHeight()) / 2,
                          true);
        }
    }
}

void RadioButtonBar::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}

void RadioButtonBar::OnMouse(wxMouseEvent& event) {
    const wxEventType type = event.GetEventType();
    const wxPoint p = event.GetPosition();
    if (type == wxEVT_LEFT_DOWN && !_mouseDown) {
        // With the capture the release arrives even when the button is let go outside the bar, so
        // the press can be ended there.
        CaptureMouse();
        _mouseDown = true;
        SetDownBtn(GetBtnFromPos(p), true);
        event.Skip();
    } else if (type == wxEVT_LEFT_UP && _mouseDown) {
        if (HasCapture()) {
            ReleaseMouse();
        }
        _mouseDown = false;
        const int n = GetBtnFromPos(p);
        if (n == _downBtn) {
            if (n != -1) {
                // Cleared before Select, so that handlers of the event already find no item
                // pressed.
                _downBtn = -1;
                Select(n);
            }
        } else if (_downBtn != -1) {
            // Released elsewhere: the pressed item is repainted and the choice stays as it was.
            RefreshItem(_downBtn);
            _downBtn = -1;
        }
    } else if (type == wxEVT_LEAVE_WINDOW) {
        SetHoverBtn(-1);
    } else if (type == wxEVT_MOTION) {
        SetHoverBtn(GetBtnFromPos(p));
    } else {
        event.Skip();
    }
}

void RadioButtonBar::SetDynamicValue(const wxString&, int type, const void* value) {
    if (type == ParamTypeInt) {
        // The value is read as a long and cut to its low 32 bits, so 4294967295 becomes -1, which
        // leaves the choice alone but still sends the event.
        Select(static_cast<int>(static_cast<uint32_t>(*static_cast<const long*>(value))));
    }
}

// The group.

RadioButtonGroup::RadioButtonGroup(wxWindow* parent, int id, int count, wxArrayString labels,
                                   const wxArrayString& extraStrings)
    : RadioSelector(std::max(0, std::min(count, static_cast<int>(labels.size())))),
      _labels(labels),
      _extraStrings(extraStrings) {
    // The count was limited to the number of labels and to at least 0, so _labels[i] is valid for
    // every i below _count.
    Create(parent, id);
    BitmapHelper::InitAlphaBmpGrey(&_radioOff, RadioGroupOff_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&_radioOn, RadioGroupOn_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&_radioOffDisabled, RadioGroupOff_xpm, 0.6);
    BitmapHelper::InitAlphaBmpGrey(&_radioOnDisabled, RadioGroupOn_xpm, 0.6);
    // The font has to be set before the measuring below, because GetTextExtent uses the window's
    // font.
    SetupFont();
    SetFont(_font);
    int height = _radioOff.GetHeight();
    int th = 0;
    for (int i = 0; i < _count; ++i) {
        GetTextExtent(_labels[i], nullptr, &th);
    }
    height = std::max(height, th);
    const int width = ItemX(_count);
    SetInitialSize(wxSize(width, height));
    SetSizeHints(width, height, width, height);
}

// The flag is read when this runs, so switching it later leaves the font of existing groups alone,
// whereas PassesChildFocusOn reads it at each event.
void RadioButtonGroup::SetupFont() {
    _font = ArialFont(GetFont(), _tallLabelsAndPassedFocus ? 14 : 13);
    _font.SetWeight(wxFONTWEIGHT_NORMAL);
    SetFont(_font);
}

// Left edge of an item, and for index _count the total width. The 15 pixels are the gaps used in
// Render: 5 before the disc, 5 between disc and label, 5 after the label. Measuring uses the
// window's font and drawing uses _font, so the two must stay the same.
int RadioButtonGroup::ItemX(int index) const {
    int x = 0;
    for (int i = 0; i < index && i < _count; ++i) {
        int tw = 0;
        GetTextExtent(_labels[i], &tw, nullptr);
        x += _radioOff.GetWidth() + tw + 15;
    }
    return x;
}

wxRect RadioButtonGroup::ItemRect(int i) const {
    return wxRect(ItemX(i), 0, ItemX(i + 1) - ItemX(i), GetSize().y);
}

int RadioButtonGroup::GetBtnFromPos(const wxPoint& p) const {
    if (p.x < 0 || p.y < 0 || p.y >= GetSize().y || _count < 1) {
        return -1;
    }
    // Items touch each other, so the first one whose right edge lies beyond the point contains it.
    for (int i = 0; i < _count; ++i) {
        if (ItemX(i + 1) > p.x) {
            return i;
        }
    }
    return -1;
}

void RadioButtonGroup::Render(wxDC& dc) {
    const wxSize size = GetSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBGCol()));
    // The erase handler does nothing, so the whole area has to be filled here before discs and
    // labels are drawn.
    dc.DrawRectangle(0, 0, size.x, size.y);
    dc.SetFont(_font);
    const bool enabled = IsEnabled();
    dc.SetTextForeground(enabled ? wxColour(154, 154, 154) : wxColour(125, 125, 125));
    for (int i = 0; i < _count; ++i) {
        const bool on = i == _selection;
        const wxBitmap& disc =
            enabled ? (on ? _radioOn : _radioOff) : (on ? _radioOnDisabled : _radioOffDisabled);
        const int x = ItemX(i);
        dc.DrawBitmap(disc, x + 5, 0, false);
        dc.DrawText(_labels[i], x + _radioOff.GetWidth() + 10, 0);
    }
}

void RadioButtonGroup::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}

void RadioButtonGroup::OnMouse(wxMouseEvent& event) {
    const wxEventType type = event.GetEventType();
    const wxPoint p = event.GetPosition();
    // Applies to press and release alike; other mouse events are just passed on.
    const bool answers = _clicksWhileDisabled || IsEnabled();
    if (type == wxEVT_LEFT_DOWN && !_mouseDown && answers) {
        // The toolkit grants no capture to a disabled window.
        if (IsEnabled()) {
            CaptureMouse();
        }
        _mouseDown = true;
        // The pressed index only decides whether the release counts; Render does not show it.
        SetDownBtn(GetBtnFromPos(p), true);
        event.Skip();
    } else if (type == wxEVT_LEFT_UP && _mouseDown && answers) {
        if (HasCapture()) {
            ReleaseMouse();
        }
        _mouseDown = false;
        const int n = GetBtnFromPos(p);
        if (n == _downBtn) {
            if (n != -1) {
                _downBtn = -1;
            }
            Select(n);
        } else {
            SetDownBtn(-1, true);
        }
    } else {
        event.Skip();
    }
}

void RadioButtonGroup::SetDynamicValue(const wxString&, int type, const void* value) {
    if (type != ParamTypeInt) {
        return;
    }
    const int v = static_cast<int>(static_cast<uint32_t>(*static_cast<const long*>(value)));
    // Two events follow from one value: Select sends the resulting selection to this control's
    // handler, then the parent's handler gets the raw value. With three items and item 1 chosen, a
    // 7 sends 1 and then 7.
    Select(v);
    if (GetParent() != nullptr) {
        SendSelected(GetParent()->GetEventHandler(), v);
    }
}

void RadioButtonGroup::DynamicControlEnable(bool enable) {
    const bool was = IsEnabled();
    Enable(enable);
    // Render takes colours and discs from IsEnabled, which also depends on the parents; under a
    // disabled parent the effective state does not change and no repaint is needed.
    if (IsEnabled() != was) {
        Refresh(false);
    }
}
