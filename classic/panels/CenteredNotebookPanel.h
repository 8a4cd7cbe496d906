#pragma once

#include <wx/panel.h>

#include "classic/panels/Notebook.h"

// A centred tab strip stacked over a notebook. Both children carry the panel's
// id, so the panel's parent receives the strip's choice events and the
// notebook's page events under that one id.
class CenteredNotebookPanel : public wxPanel {
public:
    CenteredNotebookPanel(wxWindow* parent, int id, long style);

    bool Create(wxWindow* parent, int id, long style);
    void AddPage(wxWindow* page, const wxString& label, bool select) {
        _notebook->AddPage(page, label, select);
    }
    void SelectPage(int index) { _notebook->SelectPage(index); }
    Notebook* GetNotebook() const { return _notebook; }

private:
    Notebook* _notebook = nullptr;
};
