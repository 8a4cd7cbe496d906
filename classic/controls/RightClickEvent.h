#pragma once

#include <wx/event.h>

// A right click on a button that tracks right clicks, and a drop of an overlay
// object on the preview; one type for every sender and receiver.
wxDECLARE_EVENT(wxEVT_COMMAND_BUTTON_CLICKED_RIGHT, wxCommandEvent);
