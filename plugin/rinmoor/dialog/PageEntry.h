#pragma once

#include <wx/string.h>

class wxWindow;

// What a page builder of the noise dialog hands back: the page window, its
// translated title and, for the method pages, the width of its content.
struct PageEntry {
    wxWindow* page = nullptr;
    wxString title;
    int width = 0;
};
