#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>

#include <memory>

// A linear colour ramp, drawn once into a bitmap it owns, and the ramp's
// drawing on any device context. An empty rectangle leaves the bitmap unset.
class Gradient {
public:
    Gradient(wxColour from, wxColour to, const wxRect& rect);

    // One line per pixel along the ramp, the first in `from` and the last in
    // `to`; a ramp one pixel long is drawn in `from`.
    static void DrawGradient(wxDC& dc, const wxRect& rect, wxColour from, wxColour to,
                             bool vertical);
    wxBitmap* GetBitmap() const { return _bitmap.get(); }

private:
    std::unique_ptr<wxBitmap> _bitmap;
};
