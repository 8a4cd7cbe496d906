/*
 * Draws a ramp line by line, mixing each colour channel on its own; the constructor uses the same
 * drawing to fill its bitmap from left to right.
 */
#include "plugin/keswick/widgets/Gradient.h"

#include <wx/dcmemory.h>

namespace {

unsigned char Mix(unsigned char from, unsigned char to, double t) {
    return static_cast<unsigned char>(static_cast<int>(from + (to - from) * t) & 0xff);
}

}  // namespace

Gradient::Gradient(wxColour from, wxColour to, const wxRect& rect)
    : _bitmap(std::make_unique<wxBitmap>()) {
    if (rect.width < 1 || rect.height < 1) {
        return;
    }
    _bitmap->Create(rect.width, rect.height);
    wxMemoryDC dc(*_bitmap);
    // The ramp fills the bitmap wherever the rectangle lies.
    DrawGradient(dc, wxRect(rect.GetSize()), from, to, false);
}

void Gradient::DrawGradient(wxDC& dc, const wxRect& rect, wxColour from, wxColour to,
                            bool vertical) {
    const int n = vertical ? rect.height : rect.width;
    for (int k = 0; k < n; ++k) {
        // Dividing by n - 1 makes the last line reach 1; the test avoids 0 / 0 for a single line.
        const double t = n > 1 ? static_cast<double>(k) / (n - 1) : 0.0;
        const wxColour c(Mix(from.Red(), to.Red(), t), Mix(from.Green(), to.Green(), t),
                         Mix(from.Blue(), to.Blue(), t), 255);
        dc.SetPen(wxPen(c, 1, wxPENSTYLE_SOLID));
        if (vertical) {
            // DrawLine leaves out its end point, so the line stops inside the rectangle.
            dc.DrawLine(rect.x, rect.y + k, rect.x + rect.width, rect.y + k);
        } else {
            dc.DrawLine(rect.x + k, rect.y, rect.x + k, rect.y + rect.height);
        }
    }
}
