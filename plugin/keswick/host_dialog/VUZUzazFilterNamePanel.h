#pragma once

#include <wx/arrstr.h>

#include "classic/panels/TopPanel.h"

// The strip with the product's filter-name picture above the controls of the sharpening
// applications' window; a press on the picture asks the window for its about screen. It
// keeps the window's filter ids with their display names and which of them is selected.
class VUZUzazFilterNamePanel : public FilterNamePanel {
public:
    VUZUzazFilterNamePanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                           long style, const wxString& name);

    // Entry i of `names` is the display name of entry i of `ids`.
    void SetFilterData(const wxArrayString& ids, const wxArrayString& names);
    // Selects the entry of that display name, when there is one.
    void SetFilterName(const wxString& name);
    // Selects the output-sharpening entry, whichever id is given.
    void SetFilterID(const wxString& id);

    int GetSelected() const { return selected; }

private:
    void Select(const wxString& name);

    wxArrayString filterIds;
    wxArrayString filterNames;
    int selected = -1;
};
