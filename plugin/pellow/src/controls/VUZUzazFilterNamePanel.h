#pragma once

#include <wx/arrstr.h>
#include <wx/panel.h>

// The strip above the window's controls: the product's name and badge as one image, a
// click on which asks the window for its About screen (a button-clicked event of id 5014
// that travels up from the panel). Keeps the module's filters (identifiers and names) with
// a current entry.
class VUZUzazFilterNamePanel : public wxPanel {
public:
    static constexpr int kAboutCommandId = 5014;

    VUZUzazFilterNamePanel(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                           const wxString& name = "FilterNamePanel");
    ~VUZUzazFilterNamePanel() override = default;

    // Takes the identifiers, then the names, and selects through the first identifier.
    void SetFilterData(const wxArrayString& identifiers, const wxArrayString& names);
    // For a known identifier (exact match), makes the entry named "Pellow 2" current when
    // there is one, and repaints; an unknown identifier changes nothing.
    void SetFilterID(const wxString& identifier);
    void SetFilterName(const wxString& name);
    void InitNavigationButtons(const wxString& identifier) { SetFilterID(identifier); }
    // The entry after (or before) the current one, wrapping around; null pointers are
    // skipped and the current entry stays. Without a current entry forward gives the first
    // entry and backward the last.
    void GetNextFilterInfo(wxString* name, wxString* identifier, bool backwards) const;
    int GetCurrentEntry() const { return current; }

    void OnChangeFilterButtonClicked(wxCommandEvent& event);
    void OnMouse(wxMouseEvent& event);

private:
    int current = -1;
    wxArrayString names;
    wxArrayString identifiers;

    wxDECLARE_EVENT_TABLE();
};
