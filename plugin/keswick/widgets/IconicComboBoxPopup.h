#pragma once

#include "classic/controls/ComboBoxPopup.h"

// The iconic combo box's list. A row is committed when the left button is
// released over it; group headers ("@" in the text), empty and disabled rows
// close the list without a choice and are never announced.
class IconicComboBoxPopup : public ComboBoxPopup {
public:
    IconicComboBoxPopup();
    ~IconicComboBoxPopup() override;

    void DismissWithEvent();
    void SendHighlightEvent(int row) override;
    void PaintComboControl(wxDC& dc, const wxRect& rect) override;
    void SetScrollbar(int orient, int pos, int thumb, int range, bool refresh = true) override;

    // Gives every row a client-data slot (null), which the list makes only
    // for items inserted with data.
    void PrepareItemData();
    // Whether `row` may be chosen or announced.
    bool IsChoosable(int row) const;

private:
    void OnLeftClick(wxMouseEvent& event);

    wxDECLARE_EVENT_TABLE();
};
