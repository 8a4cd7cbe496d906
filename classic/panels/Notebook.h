#pragma once

#include <wx/dynarray.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "classic/controls/NotebookInterface.h"

// A borderless page container that shows one of its pages at a time, at full
// width and minimal height at its top. It draws nothing and has no tabs: the
// page selector is a sibling window told of every change through
// NotebookControlInterface, and the user's choices come back through
// NotebookInterface.
//
// Changing from one shown page to another sends, synchronously through the
// notebook's own handler and up the parent chain, a vetoable
// wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGING and then
// wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGED (wxBookCtrlEvent with the notebook's id,
// the new and the old index). The first selection sends nothing.
class Notebook : public wxPanel, public NotebookInterface {
public:
    Notebook() { Init(); }
    Notebook(wxWindow* parent, NotebookControlInterface* control, int id);
    ~Notebook() override;

    bool Create(wxWindow* parent, NotebookControlInterface* control, int id, const wxPoint& pos,
                const wxSize& size, long style, const wxString& name);
    void Init();

    // The window that stands for `page` in the notebook; here the page itself,
    // moved into the notebook when another window holds it.
    virtual wxWindow* SetupPage(wxWindow* page);
    void AddPage(wxWindow* page, const wxString& label, bool select);
    // Selects from code and brings the selector in line with the outcome.
    void SelectPage(int index);
    void NBISelectPage(int index) override;
    int GetSelectedPage() const { return _selection; }
    int GetPageCount() const { return int(_pages.GetCount()); }
    // Whether a newly shown page is laid out after the notebook itself (off
    // unless a product's build turns it on, once, for the process).
    static void SetLayoutShownPage(bool on) { _layoutShownPage = on; }
    static bool GetLayoutShownPage() { return _layoutShownPage; }

private:
    bool SendBookEvent(wxEventType type, int selection, int oldSelection);

    static inline bool _layoutShownPage = false;

    wxArrayPtrVoid _pages;
    wxBoxSizer* _sizer;
    NotebookControlInterface* _control;
    int _selection;
};
