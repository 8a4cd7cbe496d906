#pragma once

#include <wx/gdicmn.h>

// What the preview tells an overlay object with every call: the filter and
// visible rectangles (image coordinates), the display offset of the first shown
// pixel, the scale, the continuous zoom factor and the modifier-key mask of the
// event being handled (0 when painting).
struct td_PreviewInfo {
    wxRect filterRect;
    wxRect visibleRect;
    wxPoint offset;
    int scaleNum = 1;
    int scaleDen = 1;
    double zoomFactor = 1.0;
    long modifierKeys = 0;
};

// The modifier-key mask of the preview and its overlay objects.
enum PreviewModifierKey : long {
    PreviewKeyAlt = 1,
    PreviewKeyShift = 2,
    PreviewKeyCommand = 4,
    PreviewKeySpace = 8,
};
