/*
 * Runs the drop-down list of a ComboBox, keeping the highlighted row apart from the committed
 * item. Mouse moves and keys go through Highlight, which may announce the row but commits nothing;
 * a click or Enter goes to DismissWithEvent, which closes the list, commits the row, sends the
 * event and then tells the notebook. Closing in any other way leaves the committed item alone, and
 * OnDismiss may announce it again. _choosing, set while DismissWithEvent closes the list, lets
 * OnDismiss tell the two apart.
 */
#include "classic/controls/ComboBoxPopup.h"

#include <wx/utils.h>

#include <algorithm>

#include "classic/controls/ComboBox.h"

wxBEGIN_EVENT_TABLE(ComboBoxPopup, wxVListBoxComboPopup) EVT_MOTION(ComboBoxPopup::OnMouseMove)
    EVT_LEAVE_WINDOW(ComboBoxPopup::OnMouseLeave) EVT_LEFT_UP(ComboBoxPopup::OnLeftClick)
        EVT_KEY_DOWN(ComboBoxPopup::OnKey) wxEND_EVENT_TABLE()

            ComboBoxPopup::ComboBoxPopup(bool sendHighlightEvents)
    : _sendHighlightEvents(sendHighlightEvents) {}

// Null for another owner, and while the owner is being destroyed.
ComboBox* ComboBoxPopup::Owner() const {
    return dynamic_cast<ComboBox*>(m_combo);
}

bool ComboBoxPopup::IsEmptyItem(int item) const {
    // An index out of range counts as a separator, so callers use this as their range check too,
    // including for -1.
    return item < 0 || item >= int(GetCount()) || GetString(item).empty();
}

bool ComboBoxPopup::GetState(int item) const {
    const ComboBox* owner = Owner();
    return owner == nullptr || owner->GetState(item);
}

wxString ComboBoxPopup::GetAltString(int item) const {
    // An owner without alternative strings gives an empty text; the item's own text is used only
    // under another kind of owner.
    if (const ComboBox* owner = Owner()) {
        return owner->GetAltString(item);
    }
    return item >= 0 && item < int(GetCount()) ? GetString(item) : wxString();
}

bool ComboBoxPopup::ShowToolTip() const {
    const ComboBox* owner = Owner();
    return owner != nullptr && owner->HasFixedWidth();
}

// Moves the highlight; a row that was not highlighted before is announced, or
// with every step announced, any row asked for.
void ComboBoxPopup::Highlight(int item, bool announce) {
    const int old = GetHighlight();
    // Names the base on purpose: the popup's own SetSelection would also change the committed
    // item.
    wxVListBox::SetSelection(item);
    if (announce && (_announcesSteps || _everyHighlight || (item != old && _sendHighlightEvents))) {
        SendHighlightEvent(item);
    }
}

// Subtracts row heights from y until it turns negative. With rows of 27, 18 and 18 and y = 30, row
// 0 leaves 3 and row 1 leaves -15, so the pointer is in row 1 with 15 pixels of that row still
// under it.
void ComboBoxPopup::OnMouseMove(wxMouseEvent& event) {
    int y = event.GetPosition().y;
    const int below = GetClientSize().y - y;
    const int count = int(GetCount());
    for (int r = int(GetVisibleRowsBegin()); r < count; ++r) {
        y -= OnGetRowHeight(r);
        if (y >= 0) {
            continue;
        }
        // Set only when the row changes, not on every motion.
        if (ShowToolTip() && r != _toolTipRow) {
            _toolTipRow = r;
            SetToolTip(GetAltString(r));
        }
        // A row shown only in part at the bottom is not highlighted.
        if (y + below >= 0) {
            Highlight(
                r, _everyHighlight ? _sendHighlightEvents : (_motionAnnounces && !_announcesSteps));
        }
        return;
    }
}

void ComboBoxPopup::OnMouseLeave(wxMouseEvent&) {
    // Forgetting the row makes the tip appear again when the pointer returns to it.
    _toolTipRow = -1;
    SetToolTip(wxString());
}

void ComboBoxPopup::OnLeftClick(wxMouseEvent&) {
    DismissWithEvent();
}

void ComboBoxPopup::OnKey(wxKeyEvent& event) {
    // Tested before Alt, so a toggle key combined with Alt still closes the list; other Alt keys
    // are swallowed. This way of closing chooses nothing.
    if (m_combo->IsKeyPopupToggle(event)) {
        Dismiss();
    } else if (event.AltDown()) {
        return;
    } else if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
        DismissWithEvent();
    } else {
        OnComboKeyEvent(event);
    }
}

void ComboBoxPopup::OnComboKeyEvent(wxKeyEvent& event) {
    if (!HandleKey(event.GetKeyCode(), true, event.GetUnicodeKey())) {
        event.Skip();
    }
}

void ComboBoxPopup::OnComboDoubleClick() {
    const wxMouseState mouse = wxGetMouseState();
    // A double click steps on without opening the list and wraps at the ends, whereas keys stop
    // there.
    HandleKey(mouse.ShiftDown() ? WXK_UP : WXK_DOWN, false);
}

bool ComboBoxPopup::HandleKey(int keyCode, bool saturate, wchar_t) {
    const int n = int(GetCount());
    const bool down = keyCode == WXK_DOWN || keyCode == WXK_RIGHT;
    const bool up = keyCode == WXK_UP || keyCode == WXK_LEFT;
    const bool pageDown = keyCode == WXK_PAGEDOWN;
    const bool pageUp = keyCode == WXK_PAGEUP;
    if (!down && !up && !pageDown && !pageUp) {
        return false;
    }
    if (n == 0) {
        // The key counts as handled although there is nowhere to move.
        return true;
    }
    const int c = GetSelection();
    int v = GetHighlight();
    bool ended = false;
    // One step; at an end the search stops there (saturate) or wraps around.
    const auto stepDown = [&](bool clampAtEnd) {
        if (++v >= n) {
            if (clampAtEnd) {
                v = n - 1;
                ended = true;
            } else {
                v = 0;
            }
        }
    };
    const auto stepUp = [&](bool clampAtEnd) {
        if (v <= 0) {
            if (clampAtEnd) {
                v = 0;
                ended = true;
            } else {
                v = n - 1;
            }
        } else {
            --v;
        }
    };
    // A group move's phase goes until an item is (or is not) a separator, or an end.
    const auto phase = [&](const auto& step, bool wantEmpty) {
        ended = false;
        for (int i = 0; i <= n; ++i) {
            step(true);
            if (IsEmptyItem(v) == wantEmpty || ended) {
                return;
            }
        }
    };
    // Every search visits each item at most once, so a list of separators ends.
    if (down || up) {
        ended = false;
        // Steps over separators: in "A", "", "B", down from row 0 passes 1 and stops at 2. If the
        // search ends on a separator, the final check leaves the highlight where it was.
        for (int i = 0; i <= n; ++i) {
            if (down) {
                stepDown(saturate);
            } else {
                stepUp(saturate);
            }
            if (!IsEmptyItem(v) || ended || v == c) {
                break;
            }
        }
    } else if (pageDown) {
        // Goes to the next separator and then to the item after it. In A, B, "", C, D this leads
        // from A to C, and within the last group to D.
        phase(stepDown, true);
        phase(stepDown, false);
    } else {
        // Goes to the nearest item above, on to the separator before its group, then one item
        // down. In A, B, "", C, D this leads from D to C and from C to A, where the top ends the
        // search.
        phase(stepUp, false);
        phase(stepUp, true);
        if (IsEmptyItem(v)) {
            phase(stepDown, false);
        }
    }
    if (saturate) {
        v = std::clamp(v, 0, n - 1);
    } else if (v >= n) {
        v -= n;
    } else if (v < 0) {
        v += n;
    }
    if (!IsEmptyItem(v)) {
        Highlight(v);
    }
    return true;
}

void ComboBoxPopup::DismissWithEvent() {
    const int s = GetHighlight();
    // Keeps OnDismiss from announcing the old choice just before the new one, except in the two
    // modes that announce it regardless.
    _choosing = true;
    Dismiss();
    _choosing = false;
    // The list has closed by now, but a separator or disabled row changes nothing.
    if (IsEmptyItem(s) || !GetState(s)) {
        return;
    }
    const wxString text = GetString(s);
    const int old = GetSelection();
    if (text != m_combo->GetValue() || (s != old && !_everyHighlight)) {
        m_combo->SetValueByUser(text);
    }
    // Also for a repeated text, the committed item is the chosen row.
    SetSelection(s);
    if (ComboBox* owner = Owner()) {
        owner->InvalidateBestSize();
    }
    // Sent after the commit, so a handler that reads the selection finds the new row.
    SendComboBoxEvent(s);
    if (_notebook) {
        _notebook->NBISelectPage(s);
    }
}

void ComboBoxPopup::SendHighlightEvent(int item) {
    if (IsEmptyItem(item) || !GetState(item)) {
        return;
    }
    SendComboBoxEvent(item);
}

void ComboBoxPopup::OnDismiss() {
    // The owner hides its list also while it is destroyed: nothing is announced then.
    const bool ownerAlive =
        dynamic_cast<wxOwnerDrawnComboBox*>(m_combo) != nullptr && !m_combo->IsBeingDeleted();
    if (ownerAlive &&
        (_announcesSteps || _everyHighlight || (!_choosing && _sendHighlightEvents))) {
        // Reports the committed item, not the highlighted one, so that listeners who followed the
        // highlight can return to it.
        SendHighlightEvent(GetSelection());
    }
    wxVListBoxComboPopup::OnDismiss();
    _choosing = false;
}

void ComboBoxPopup::OnPopup() {
    // The base moves the highlight to the committed item on opening; with steps announced it stays
    // where it is.
    if (!_announcesSteps) {
        wxVListBoxComboPopup::OnPopup();
    }
}

// The height arguments are ignored: the list is made as tall as all its rows. Widths are marked as
// changed first, so that rows are measured afresh.
wxSize ComboBoxPopup::GetAdjustedSize(int minWidth, int, int) {
    for (unsigned int i = 0; i < GetCount(); ++i) {
        ItemWidthChanged(i);
    }
    // The list's own frame comes on top of its rows, so that every row shows in full.
    const int width = std::max(GetWidestItemWidth(), minWidth) + 2;
    return wxSize(width, GetTotalHeight() + GetWindowBorderSize().y);
}

void ComboBoxPopup::PaintComboControl(wxDC& dc, const wxRect& rect) {
    ComboBox* owner = Owner();
    if (owner == nullptr || owner->HasFlag(wxODCB_STD_CONTROL_PAINT)) {
        wxVListBoxComboPopup::PaintComboControl(dc, rect);
        return;
    }
    int flags = wxODCB_PAINTING_CONTROL;
    // ComboBox itself tests only wxODCB_PAINTING_CONTROL; the selected flag is there for overrides
    // in derived boxes.
    if (!owner->IsPopupShown() && owner->HasFocus()) {
        flags |= wxODCB_PAINTING_SELECTED;
    }
    const int c = GetSelection();
    // The background covers the whole control, so it has to come before the text. c may be -1, in
    // which case only a label is drawn.
    owner->OnDrawBackground(dc, rect, c, flags);
    owner->OnDrawItem(dc, rect, c, flags);
}
