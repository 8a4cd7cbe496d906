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

// The display point of an image point: integer division (toward zero) before
// the multiplication, so a point lands on the first display pixel of its image
// pixel.
inline wxPoint ImageToDisplay(const wxPoint& image, const td_PreviewInfo& info) {
    return wxPoint(
        info.scaleNum * ((image.x - info.visibleRect.x) / info.scaleDen) - info.offset.x,
        info.scaleNum * ((image.y - info.visibleRect.y) / info.scaleDen) - info.offset.y);
}

// The display pixels an image rectangle covers, its first and last included.
inline wxRect DisplayBox(const wxRect& image, const td_PreviewInfo& info) {
    const wxPoint first = ImageToDisplay(image.GetTopLeft(), info);
    const wxPoint last = ImageToDisplay(image.GetBottomRight(), info);
    return wxRect(first, last + wxPoint(info.scaleNum - 1, info.scaleNum - 1));
}

// The modifier-key mask of the preview and its overlay objects.
enum PreviewModifierKey : long {
    PreviewKeyAlt = 1,
    PreviewKeyShift = 2,
    PreviewKeyCommand = 4,
    PreviewKeySpace = 8,
};
