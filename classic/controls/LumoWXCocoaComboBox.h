#pragma once

// Built with wxWidgets' GUI: include only from files compiled with it.
#include <wx/choice.h>

// The toolkit's native pop-up button: one of a list of texts, chosen from a menu that opens
// over it, as the palette's settings and Pellow's channel selector use it. The colour scheme
// is accepted: the native control has the one look of the desktop.
class LumoWXCocoaComboBox : public wxChoice {
public:
    LumoWXCocoaComboBox() = default;

    bool Create(wxWindow* parent, int id, const wxArrayString& choices, int selection, int scheme,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0, const wxValidator& validator = wxDefaultValidator,
                const wxString& name = "lumowxcocoacombobox");
    // Selects the entry of exactly this text (case counts), sending no selection event; false
    // when there is none, which leaves the selection as it was.
    bool SetValue(const wxString& text);
};
