#include "plugin/stenway/controls/NotebookPanelSW.h"

#include <wx/sizer.h>

#include "classic/panels/Notebook.h"
#include "plugin/stenway/controls/NotebookControlSW.h"

NotebookPanelSW::NotebookPanelSW(wxWindow* parent, int id)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
              "panel") {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    _strip = new NotebookControlSW(this, id);
    wxFont font = GetFont();
    font.SetPixelSize(wxSize(0, 13));
    _strip->SetFont(font);
    _notebook = new Notebook(this, _strip, id);
    sizer->Add(_strip, 0, wxEXPAND, 0);
    sizer->Add(_notebook, 1, wxEXPAND, 0);
    Fit();
    SetSizer(sizer);
}

void NotebookPanelSW::AddPage(wxWindow* page, const wxString& label, bool select) {
    _notebook->AddPage(page, label, select);
}

void NotebookPanelSW::SelectPage(int index) {
    _notebook->SelectPage(index);
}

int NotebookPanelSW::GetSelectedPage() const {
    return _notebook->GetSelectedPage();
}
