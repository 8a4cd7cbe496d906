#pragma once

#include <wx/string.h>

class wxWindow;

// The two roads of a Start call before the render: the dialog and the run
// without dialog. Both work on the globals of the selector call.

// The dialog's result; 5100 at once when a played action is not to show it.
int doFilterDialog(wxWindow* parent);
// Finds the run's noise profile by the profile mode (2 the last profile, 3 the
// camera's, any other non-zero automatic) and returns 5100.
int initBatch(wxWindow* parent, const wxString& installDir);
// Moves the stored control points to the current image size and samples their
// colours again.
void updateCPParams();
// Shows a warning unless its preference key says not to. This build has no
// window to show it in, so the warning goes to the log and the error output.
void showWarningDialog(wxWindow* parent, const wxString& message, const wxString& key);
