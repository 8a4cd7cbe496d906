/*
 * Turns clicks on the open list into a committed choice for the combo box and paints the closed
 * control through the box's own drawing methods. A left release ends in DismissWithEvent, which
 * closes the list, checks the highlighted row with IsChoosable, then updates text, selection,
 * event and any controlled notebook in that order.
 */
#include "plugin/keswick/widgets/IconicComboBoxPopup.h"

#include "classic/controls/ComboBox.h"

wxBEGIN_EVENT_TABLE(IconicComboBoxPopup, ComboBoxPopup)
    EVT_LEFT_UP(IconicComboBoxPopup::OnLeftClick) wxEND_EVENT_TABLE()

        IconicComboBoxPopup::IconicComboBoxPopup()
    : ComboBoxPopup(true) {}

IconicComboBoxPopup::~IconicComboBoxPopup() = default;

bool IconicComboBoxPopup::IsChoosable(int row) const {
    if (row < 0 || row >= int(GetCount())) {
        return false;
    }
    const wxString text = GetString(row);
    return !text.empty() && GetState(row) && !text.Contains("@");
}

// Slots that exist keep their contents: with 5 rows and 2 slots, three nulls are added at the end.
void IconicComboBoxPopup::PrepareItemData() {
    while (m_clientDatas.size() < GetCount()) {
        m_clientDatas.push_back(nullptr);
    }
}

void IconicComboBoxPopup::OnLeftClick(wxMouseEvent&) {
    DismissWithEvent();
}

void IconicComboBoxPopup::DismissWithEvent() {
    // Read before the list closes, so closing cannot alter which row is committed.
    const int row = GetHighlight();
    Dismiss();
    if (!IsChoosable(row)) {
        return;
    }
    const wxString text = GetString(row);
    const int previous = GetSelection();
    // Two rows may share a text, so a different row counts as a change even when the text matches.
    if (text != m_combo->GetValue() || row != previous) {
        m_combo->SetValueByUser(text);
    }
    // Also for a repeated text, the committed item is the chosen row.
    SetSelection(row);
    SendComboBoxEvent(row);
    if (auto* box = dynamic_cast<ComboBox*>(m_combo)) {
        box->InvalidateBestSize();
    }
    if (NotebookInterface* notebook = ControlledNotebook()) {
        notebook->NBISelectPage(row);
    }
}

void IconicComboBoxPopup::SendHighlightEvent(int row) {
    if (IsChoosable(row)) {
        SendComboBoxEvent(row);
    }
}

void IconicComboBoxPopup::PaintComboControl(wxDC& dc, const wxRect& rect) {
    auto* box = dynamic_cast<ComboBox*>(m_combo);
    if (box == nullptr || box->HasFlag(wxODCB_STD_CONTROL_PAINT)) {
        return;
    }
    int flags = wxODCB_PAINTING_CONTROL;
    // The closed control uses the selected look to show focus.
    if (m_combo->ShouldDrawFocus()) {
        flags |= wxODCB_PAINTING_SELECTED;
    }
    const int value = GetSelection();
    box->OnDrawBackground(dc, rect, value, flags);
    box->OnDrawItem(dc, rect, value, flags);
}

void IconicComboBoxPopup::SetScrollbar(int orient, int pos, int thumb, int range, bool refresh) {
    wxWindow::SetScrollbar(orient, pos, thumb, range, refresh);
}
