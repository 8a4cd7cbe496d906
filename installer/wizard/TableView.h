#pragma once

#include <wx/bitmap.h>
#include <wx/vlbox.h>

#include <string>
#include <vector>

class wxButton;

namespace orvane::installer {

// One row of an application list: its icon (may be empty) and name.
struct DataObject {
    wxBitmap nsImageIcon;
    std::string nsStrHostname;
};

// The application list of the pre-check and host pages: 62-point rows of an icon and a name
// centred beside it, no header. It keeps the host page's "-" button in step with the
// selection: only custom hosts stay selected, and only they enable it.
class TableView : public wxVListBox {
public:
    TableView(wxWindow* parent, const wxRect& frame, int iconColumn);

    void initArray(const std::vector<DataObject>* rows);
    void setRemoveButton(wxButton* button) { removeButton = button; }
    // The path shown as a row's tool tip; none on the pre-check page.
    void setToolTips(const std::vector<std::string>* paths) { toolTips = paths; }
    std::string getHostName(int row) const;
    void deselectAllRows();
    void setRemoveButtonStatus(int row);
    int moveSelectedRowTo(int row) const;
    void reloadData();

    // The arrow keys move the selection (down +1, up -1) within the rows.
    void moveBy(int step);

private:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t) const override { return 62; }
    void OnDrawBackground(wxDC&, const wxRect&, size_t) const override {}
    void onKey(wxKeyEvent& event);
    void onMouse(wxMouseEvent& event);
    void onMotion(wxMouseEvent& event);

    const std::vector<DataObject>* rows = nullptr;
    const std::vector<std::string>* toolTips = nullptr;
    wxButton* removeButton = nullptr;
    int iconColumn;
};

// The scroll rules of a clip view that keeps its document centred horizontally and never
// scrolls above its minimum vertical offset.
struct ClipView {
    double y;  // the smallest vertical offset: the creation frame's vertical origin, cut

    explicit ClipView(double frameY) : y(static_cast<double>(static_cast<long>(frameY))) {}
    // The allowed scroll point nearest the proposed one for a visible and a document size.
    wxRealPoint constrainScrollPoint(wxRealPoint proposed, wxRealPoint visible,
                                     wxRealPoint document) const;
    // The centred position for the current vertical offset.
    wxRealPoint centerView(double currentY, wxRealPoint visible, wxRealPoint document) const;
};

}  // namespace orvane::installer
