/*
 * Fills a native choice control and selects its entries by index or by text.
 */
#include "classic/controls/LumoWXCocoaComboBox.h"

bool LumoWXCocoaComboBox::Create(wxWindow* parent, int id, const wxArrayString& choices,
                                 int selection, int /*scheme*/, const wxPoint& pos,
                                 const wxSize& size, long style, const wxValidator& validator,
                                 const wxString& name) {
    if (!wxChoice::Create(parent, id, pos, size, choices, style, validator, name)) {
        return false;
    }
    // An index outside the list, such as -1, or 3 with three choices, is skipped and leaves the
    // selection as wxChoice::Create set it.
    if (selection >= 0 && selection < static_cast<int>(choices.size())) {
        SetSelection(selection);
    }
    return true;
}

bool LumoWXCocoaComboBox::SetValue(const wxString& text) {
    const int index = FindString(text, true);
    if (index == wxNOT_FOUND) {
        return false;
    }
    SetSelection(index);
    return true;
}
