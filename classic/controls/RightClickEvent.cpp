/*
 * Defines the event type once, so all users share its number.
 */
#include "classic/controls/RightClickEvent.h"

wxDEFINE_EVENT(wxEVT_COMMAND_BUTTON_CLICKED_RIGHT, wxCommandEvent);
