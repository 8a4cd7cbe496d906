#pragma once

#include <wx/string.h>

class DialogButtonPanel;
class wxWindow;

// The button row of the settings and agreement dialogs: an OK button (5100)
// and a Cancel button (5101) with the texts of the two keys.
DialogButtonPanel* NewOkCancelPanel(wxWindow* parent, const char* okKey, const char* cancelKey);
