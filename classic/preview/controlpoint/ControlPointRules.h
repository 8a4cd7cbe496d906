#pragma once

#include <wx/gdicmn.h>

class wxWindow;

// Rules every on-image control point follows.

// The 3 x 3 image rectangle around a point that its redraws ask for.
wxRect ControlPointRect(const wxPoint& position);

// `p` kept inside `area` (first to last column and row).
wxPoint ClampIntoRect(const wxPoint& p, const wxRect& area);

// Sets the window's cursor for a point's cursor kind: 1 and 2 the hand (size
// and value handles), 3 move, 4 duplicate, 5 the arrow; 0 leaves it as it is.
void SetControlPointCursor(wxWindow* window, int kind);
