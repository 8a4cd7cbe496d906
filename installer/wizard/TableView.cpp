#include "installer/wizard/TableView.h"

#include <wx/button.h>
#include <wx/dc.h>

#include <cmath>

#include "installer/wizard/Widgets.h"

namespace orvane::installer {

TableView::TableView(wxWindow* parent, const wxRect& frame, int iconColumn)
    : wxVListBox(parent, wxID_ANY, frame.GetPosition(), frame.GetSize(), wxBORDER_THEME),
      iconColumn(iconColumn) {
    Bind(wxEVT_KEY_DOWN, &TableView::onKey, this);
    Bind(wxEVT_LEFT_DOWN, &TableView::onMouse, this);
    Bind(wxEVT_MOTION, &TableView::onMotion, this);
}

void TableView::initArray(const std::vector<DataObject>* list) {
    rows = list;
    reloadData();
}

void TableView::reloadData() {
    SetItemCount(rows ? rows->size() : 0);
    Refresh();
}

std::string TableView::getHostName(int row) const {
    return rows && row >= 0 && row < int(rows->size()) ? (*rows)[row].nsStrHostname : "";
}

void TableView::deselectAllRows() {
    SetSelection(wxNOT_FOUND);
}

void TableView::setRemoveButtonStatus(int row) {
    if (row < 0) {
        return;
    }
    deselectAllRows();
    const bool custom = getHostName(row).find("Custom") != std::string::npos;
    if (removeButton) {
        removeButton->Enable(custom);
    }
    if (custom) {
        SetSelection(row);
    }
}

int TableView::moveSelectedRowTo(int row) const {
    const int count = static_cast<int>(GetItemCount());
    return row < 0 ? 0 : row >= count ? count - 1 : row;
}

void TableView::moveBy(int step) {
    if (GetItemCount() == 0) {
        return;
    }
    const int target = moveSelectedRowTo(GetSelection() + step);
    SetSelection(target);
    setRemoveButtonStatus(target);
}

void TableView::onKey(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_DOWN) {
        moveBy(1);
    } else if (event.GetKeyCode() == WXK_UP) {
        moveBy(-1);
    } else {
        event.Skip();
    }
}

void TableView::onMouse(wxMouseEvent& event) {
    const int row = VirtualHitTest(event.GetPosition().y);
    setRemoveButtonStatus(row);
    SetFocus();
}

void TableView::onMotion(wxMouseEvent& event) {
    const int row = VirtualHitTest(event.GetPosition().y);
    if (toolTips && row >= 0 && row < int(toolTips->size())) {
        SetToolTip(text((*toolTips)[row]));
    } else {
        UnsetToolTip();
    }
    event.Skip();
}

void TableView::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
    if (!rows || n >= rows->size()) {
        return;
    }
    const DataObject& row = (*rows)[n];
    if (IsSelected(n)) {
        dc.SetBrush(wxBrush(wxColour(200, 215, 240)));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(rect);
    }
    if (row.nsImageIcon.IsOk()) {
        dc.DrawBitmap(row.nsImageIcon, rect.x + (iconColumn - row.nsImageIcon.GetWidth()) / 2,
                      rect.y + (rect.height - row.nsImageIcon.GetHeight()) / 2, true);
    }
    dc.SetFont(fontOf({false, 12}));
    const wxString name = text(row.nsStrHostname);
    const int h = dc.GetTextExtent(name).y;
    // Centred in the row, half a point high.
    dc.DrawText(name, rect.x + iconColumn,
                static_cast<int>(rect.y + (rect.height - h) / 2.0 - 0.5));
}

namespace {

double roundHalfAway(double value) {
    return std::round(value);
}

}  // namespace

wxRealPoint ClipView::constrainScrollPoint(wxRealPoint proposed, wxRealPoint visible,
                                           wxRealPoint document) const {
    wxRealPoint result;
    if (visible.x > document.x) {
        result.x = (document.x - visible.x) / 2;
    } else {
        result.x = std::min(std::max(proposed.x, 0.0), document.x - visible.x);
    }
    result.x = roundHalfAway(result.x);
    const double raised = std::max(proposed.y, y);
    result.y = visible.y > document.y ? document.y / 2
                                      : roundHalfAway(std::min(std::max(raised, 0.0), document.y));
    result.y = std::max(result.y, y);
    return result;
}

wxRealPoint ClipView::centerView(double currentY, wxRealPoint visible, wxRealPoint document) const {
    return constrainScrollPoint({roundHalfAway((document.x - visible.x) / 2), currentY}, visible,
                                document);
}

}  // namespace orvane::installer
