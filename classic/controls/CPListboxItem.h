#pragma once

#include <cstdint>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

// One row of the control-point list: what it shows and where its parts lie.
// The rectangles are renewed by each geometry pass of the list; one with a
// negative width contains no point.
struct CPListboxItem {
    wxColour colour;
    wxString label;
    wxString sizeText;  // shown when sizeValue is -1
    bool selected = false;
    int32_t sizeValue = 0;  // shown as "%d%%"
    bool inking = false;
    bool effect = false;
    bool isSub = false;     // in a group whose parent is another row: takes no space
    bool isParent = false;  // a group's parent: shown under the group's name
    wxRect swatchRect;
    wxRect labelPos;  // x and y only
    wxRect sizePos;   // x and y only
    wxRect inkingRect;
    wxRect effectRect;
    wxRect resetRect;  // all -1 without the reset column
};
