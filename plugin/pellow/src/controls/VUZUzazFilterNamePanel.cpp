/*
 * Shows one clickable image across the panel and keeps two parallel lists, identifiers and names,
 * with an index for the current entry. SetFilterData fills the lists, the two setters move the
 * index, and a lookup that fails leaves it where it was; GetNextFilterInfo reads a neighbour
 * without moving it. Clicks leave as button-clicked command events, which travel up through the
 * parent windows, so the panel needs no pointer to whoever answers them.
 */
#include "plugin/pellow/src/controls/VUZUzazFilterNamePanel.h"

#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "plugin/pellow/src/controls/art/FilterNamePanel.xpm"

wxBEGIN_EVENT_TABLE(VUZUzazFilterNamePanel, wxPanel) wxEND_EVENT_TABLE()

    namespace {
    const wxString kProductName = "Pellow 2";

}  // namespace

VUZUzazFilterNamePanel::VUZUzazFilterNamePanel(wxWindow* parent, int id, const wxPoint& pos,
                                               const wxSize& size, long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name) {
    SetForegroundColour(wxColour(158, 158, 158));
    SetBackgroundColour(*wxBLACK);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* image = new wxStaticBitmap(this, wxNewId(), wxBitmap(FilterNamePanel_xpm),
                                     wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    // Mouse events do not travel up to parent windows, so the image itself has to be hooked; the
    // last argument makes the panel the object that OnMouse runs on.
    image->Connect(image->GetId(), wxEVT_LEFT_DOWN,
                   wxMouseEventHandler(VUZUzazFilterNamePanel::OnMouse), nullptr, this);
    row->Add(image, 1, wxEXPAND | wxALL, 0);
    column->Add(row, 0, wxEXPAND, 0);
    SetSizer(column);
    Layout();
}

void VUZUzazFilterNamePanel::SetFilterData(const wxArrayString& newIdentifiers,
                                           const wxArrayString& newNames) {
    // Both lists must be in place before SetFilterID, which searches the two of them.
    identifiers = newIdentifiers;
    names = newNames;
    if (!identifiers.empty()) {
        SetFilterID(identifiers[0]);
    }
}

void VUZUzazFilterNamePanel::SetFilterID(const wxString& identifier) {
    if (identifiers.Index(identifier, true) == wxNOT_FOUND) {
        return;
    }
    const int entry = names.Index(kProductName, true);
    if (entry != wxNOT_FOUND) {
        current = entry;
    }
    Update();
}

void VUZUzazFilterNamePanel::SetFilterName(const wxString& name) {
    const int entry = names.Index(name, true);
    if (entry != wxNOT_FOUND) {
        current = entry;
    }
    Update();
}

void VUZUzazFilterNamePanel::GetNextFilterInfo(wxString* name, wxString* identifier,
                                               bool backwards) const {
    const int count = static_cast<int>(identifiers.size());
    if (count == 0) {
        return;
    }
    int next = 0;
    if (current < 0 || current >= count) {
        next = backwards ? count - 1 : 0;
    } else {
        // Going back adds count - 1 instead of subtracting 1, so the sum is never negative: of 3
        // entries, 0 back gives (0 + 2) % 3 = 2 and 2 forward gives 3 % 3 = 0.
        next = (current + (backwards ? count - 1 : 1)) % count;
    }
    // The position is bounded by the identifiers; where the names are fewer, the name comes back
    // empty.
    if (name) {
        *name = next < static_cast<int>(names.size()) ? names[next] : wxString();
    }
    if (identifier) {
        *identifier = identifiers[next];
    }
}

void VUZUzazFilterNamePanel::OnChangeFilterButtonClicked(wxCommandEvent& event) {
    const wxString identifier = event.GetString();
    SetFilterID(identifier);
    wxCommandEvent clicked(wxEVT_COMMAND_BUTTON_CLICKED, GetId());
    clicked.SetString(identifier);
    clicked.SetEventObject(this);
    GetEventHandler()->ProcessEvent(clicked);
}

void VUZUzazFilterNamePanel::OnMouse(wxMouseEvent&) {
    wxCommandEvent about(wxEVT_COMMAND_BUTTON_CLICKED, kAboutCommandId);
    about.SetEventObject(this);
    // Queued rather than processed here, so the answer to it starts only after this mouse handler
    // has returned.
    GetEventHandler()->AddPendingEvent(about);
}
