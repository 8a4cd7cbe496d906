#pragma once

// Built with wxWidgets' GUI: include only from files compiled with it.
#include <wx/choice.h>

// The toolkit's native pop-up button: one of a list of texts, chosen from a menu that opens
// over it. The colour scheme is accepted: the native control has the one look of the desktop.
class LumoWXCocoaComboBox : public wxChoice {
public:
    LumoWXCocoaComboBox() = default;

    bool Create(wxWindow* parent, int id, const wxArrayString& choices, int selection, int scheme,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0, const wxValidator& validator = wxDefaultValidator,
                const wxString& name = "lumowxcocoacombobox");
};
