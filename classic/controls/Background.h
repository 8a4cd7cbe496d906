#pragma once

#include <wx/colour.h>
#include <wx/window.h>

// The background colour of the first window, from `first` up the parent chain,
// whose background colour was set explicitly; `own`'s colour when none was.
// Owner-drawn controls fill with it so that they blend into the panel they sit on.
wxColour ExplicitBackground(const wxWindow* first, const wxWindow* own);
