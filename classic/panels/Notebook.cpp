/*
 * Keeps child windows stacked in one vertical sizer and shows the one whose index is in
 * _selection. AddPage appends a page, and SelectPage runs NBISelectPage and then reports the
 * resulting index to the control. NBISelectPage does the actual switch and can be stopped by a
 * veto, which leaves the old page in place.
 */
#include "classic/panels/Notebook.h"

#include <wx/bookctrl.h>
#include <wx/notebook.h>

Notebook::Notebook(wxWindow* parent, NotebookControlInterface* control, int id) {
    Init();
    Create(parent, control, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
           "notebook");
}

Notebook::~Notebook() {
    // Drops the pointers only; the pages are child windows, which wxWidgets destroys with their
    // parent.
    _pages.Clear();
}

bool Notebook::Create(wxWindow* parent, NotebookControlInterface* control, int id,
                      const wxPoint& pos, const wxSize& size, long style, const wxString& name) {
    if (!wxPanel::Create(parent, id, pos, size, style, name)) {
        return false;
    }
    _control = control;
    _sizer = new wxBoxSizer(wxVERTICAL);
    if (_control) {
        _control->NBCtrlISetNotebook(this);
    }
    SetSizer(_sizer);
    return true;
}

void Notebook::Init() {
    _pages.Clear();
    _control = nullptr;
    _sizer = nullptr;
    _selection = -1;
}

wxWindow* Notebook::SetupPage(wxWindow* page) {
    if (page->GetParent() != this) {
        page->Reparent(this);
    }
    return page;
}

void Notebook::AddPage(wxWindow* page, const wxString& label, bool select) {
    // Read before the page is added, so the count equals the new page's index.
    const int index = GetPageCount();
    wxWindow* window = SetupPage(page);
    _pages.Add(window);
    if (_control) {
        _control->NBCtrlIAddPage(label);
    }
    if (!select) {
        window->Show(false);
    }
    _sizer->Add(window, 0, wxEXPAND, 0);
    if (select) {
        SelectPage(index);
    }
}

void Notebook::SelectPage(int index) {
    NBISelectPage(index);
    if (_control) {
        _control->NBCtrlISelectPage(_selection);
    }
}

void Notebook::NBISelectPage(int index) {
    const int count = GetPageCount();
    // A repeated or out-of-range index changes nothing; SelectPage still sends the unchanged
    // _selection to the control.
    if (index == _selection || index < 0 || index >= count) {
        return;
    }
    const int old = _selection;
    const bool hadPage = old >= 0 && old < count;
    if (hadPage) {
        if (!SendBookEvent(wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGING, index, old)) {
            if (_control) {
                // The control may already show the refused choice, so it is set back to the old
                // index.
                _control->NBCtrlISelectPage(_selection);
            }
            return;
        }
        static_cast<wxWindow*>(_pages[old])->Show(false);
    }
    _selection = index;
    static_cast<wxWindow*>(_pages[index])->Show(true);
    // Sizers give hidden windows no room, so the layout has to follow the Show calls.
    Layout();
    if (_layoutShownPage) {
        static_cast<wxWindow*>(_pages[index])->Layout();
    }
    if (hadPage) {
        SendBookEvent(wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGED, index, old);
    }
}

// Answers false when a handler vetoed the event.
bool Notebook::SendBookEvent(wxEventType type, int selection, int oldSelection) {
    wxBookCtrlEvent event(type, GetId(), selection, oldSelection);
    ProcessEvent(event);
    return event.IsAllowed();
}
