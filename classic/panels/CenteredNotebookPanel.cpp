/*
 * Stacks the tab strip over the notebook in a vertical sizer, the strip at its best height and the
 * notebook filling the rest; the strip is made first because the notebook takes it as its
 * selector.
 */
#include "classic/panels/CenteredNotebookPanel.h"

#include <wx/sizer.h>

#include "classic/panels/CenteredTabControl.h"

CenteredNotebookPanel::CenteredNotebookPanel(wxWindow* parent, int id, long style) {
    Create(parent, id, style);
}

// `style` is accepted for the callers' sake; the panel is always borderless.
bool CenteredNotebookPanel::Create(wxWindow* parent, int id, long) {
    if (!wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                         wxTAB_TRAVERSAL | wxBORDER_NONE, "panel")) {
        // After a failure _notebook stays null, so no page may be added or selected.
        return false;
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* tabs = new CenteredTabControl(this, id, wxDefaultPosition, wxDefaultSize, 0);
    _notebook = new Notebook(this, tabs, id);
    sizer->Add(tabs, 0, wxEXPAND, 0);
    sizer->Add(_notebook, 1, wxEXPAND, 0);
    SetSizer(sizer);
    return true;
}
