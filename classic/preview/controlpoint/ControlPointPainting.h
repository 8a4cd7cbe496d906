#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>

// Drawing steps every on-image control point shares.

// The translucent plate behind a text `width` wide whose left edge is at.x:
// the left end ending at at.x, the middle column repeated from at.x + 1 to
// at.x + width - 2, the right end from at.x + width - 1. Unset pictures are
// left out.
void DrawTextBacking(wxDC& dc, const wxBitmap& left, const wxBitmap& middle, const wxBitmap& right,
                     const wxPoint& at, int width);

// The extent of a tooltip's text, at least one character high.
wxSize ToolTipExtent(wxDC& dc, const wxString& text);

// The top left of a tooltip box of `extent` at `anchor`: wxALIGN_RIGHT puts it
// left of the anchor past the plate's right end, wxALIGN_CENTER_HORIZONTAL
// centres it, otherwise it starts past the plate's left end; wxALIGN_BOTTOM
// puts it above, wxALIGN_CENTER_VERTICAL centres it, otherwise below.
wxPoint ToolTipOrigin(const wxPoint& anchor, int alignment, const wxSize& extent, int leftWidth,
                      int rightWidth);

// The radius ring of a point being edited: a dark solid circle under a light
// dotted one, radius R around `centre`.
void DrawRadiusCircle(wxDC& dc, const wxPoint& centre, int R);
