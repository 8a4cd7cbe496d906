#pragma once

#include <wx/panel.h>

class Notebook;
class NotebookControlSW;

// The palette's filter tabs: its flat tab strip above a page area that shows one page at a
// time. The id goes to the strip and to the page area, whose page-changing (vetoable) and
// page-changed events travel up from it.
class NotebookPanelSW : public wxPanel {
public:
    NotebookPanelSW(wxWindow* parent, int id);

    void AddPage(wxWindow* page, const wxString& label, bool select);
    void SelectPage(int index);
    // The shown page, -1 for none.
    int GetSelectedPage() const;

    NotebookControlSW* GetStrip() const { return _strip; }
    Notebook* GetNotebook() const { return _notebook; }

private:
    NotebookControlSW* _strip;
    Notebook* _notebook;
};
