/*
 * Builds a panel holding a tab strip and a notebook whose pages are wrapped in a frame. The strip
 * is made first because the notebook's constructor takes it, and the sizer then gives the notebook
 * all the space the strip leaves.
 */
#include "classic/panels/RoundEdgeNotebook.h"

#include <wx/bookctrl.h>
#include <wx/sizer.h>

#include "classic/controls/HorizontalRoundEdgeControl.h"
#include "classic/controls/RoundEdgeControl.h"
#include "classic/panels/NotebookArea.h"

wxWindow* RoundEdgeNotebook::SetupPage(wxWindow* page) {
    return new NotebookArea(this, page, 8, 8, 8, 8);
}

RoundEdgeNotebookPanel::RoundEdgeNotebookPanel(wxWindow* parent, int id, long style) {
    Create(parent, id, style);
}

bool RoundEdgeNotebookPanel::Create(wxWindow* parent, int id, long style) {
    if (!wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                         wxTAB_TRAVERSAL | wxBORDER_NONE, "panel")) {
        // On failure _notebook stays null, and AddPage and SelectPage, which use it unchecked,
        // must not be called.
        return false;
    }
    wxBoxSizer* sizer = nullptr;
    TabSelector* selector = nullptr;
    // Any style without wxBK_LEFT puts the strip on top.
    if (style & wxBK_LEFT) {
        sizer = new wxBoxSizer(wxHORIZONTAL);
        selector =
            new RoundEdgeControl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVERTICAL);
    } else {
        sizer = new wxBoxSizer(wxVERTICAL);
        selector =
            new HorizontalRoundEdgeControl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    }
    _notebook = new RoundEdgeNotebook(this, selector, id);
    sizer->Add(selector, 0, wxEXPAND, 0);
    sizer->Add(_notebook, 1, wxEXPAND, 0);
    SetSizer(sizer);
    return true;
}
