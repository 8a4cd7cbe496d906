#pragma once

#include "classic/panels/Notebook.h"

// The settings dialog's light-grey notebook: every page sits in a framed
// NotebookArea, 8 pixels from each side.
class RoundEdgeNotebook : public Notebook {
public:
    RoundEdgeNotebook(wxWindow* parent, NotebookControlInterface* control, int id)
        : Notebook(parent, control, id) {}

    wxWindow* SetupPage(wxWindow* page) override;
    bool AcceptsFocusFromKeyboard() const override { return false; }
};

// A rounded tab strip with a RoundEdgeNotebook: above the pages, or at their
// left with wxBK_LEFT. Only the notebook carries the panel's id; the strip's
// choice events come under an id of its own.
class RoundEdgeNotebookPanel : public wxPanel {
public:
    RoundEdgeNotebookPanel(wxWindow* parent, int id, long style);

    bool Create(wxWindow* parent, int id, long style);
    void AddPage(wxWindow* page, const wxString& label, bool select) {
        _notebook->AddPage(page, label, select);
    }
    void SelectPage(int index) { _notebook->SelectPage(index); }
    RoundEdgeNotebook* GetNotebook() const { return _notebook; }

private:
    RoundEdgeNotebook* _notebook = nullptr;
};
