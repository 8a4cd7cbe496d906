/*
 * Small helpers for a point's redraw area, its limits and its cursor.
 */
#include "classic/preview/controlpoint/ControlPointRules.h"

#include <wx/cursor.h>
#include <wx/window.h>

#include <algorithm>

#include "classic/preview/OverlayCursors.h"
#include "classic/preview/PreviewChildObject.h"

wxRect ControlPointRect(const wxPoint& position) {
    return wxRect(position.x - 1, position.y - 1, 3, 3);
}

wxPoint ClampIntoRect(const wxPoint& p, const wxRect& area) {
    // An empty area has GetRight() = x - 1; std::max keeps the upper bound from falling below the
    // lower one, which std::clamp requires, and the result is then the area's corner.
    return wxPoint(std::clamp(p.x, area.x, std::max(area.x, area.GetRight())),
                   std::clamp(p.y, area.y, std::max(area.y, area.GetBottom())));
}

void SetControlPointCursor(wxWindow* window, int kind) {
    if (window == nullptr) {
        return;
    }
    if (kind == 1 || kind == 2) {
        window->SetCursor(wxCursor(wxCURSOR_HAND));
    } else if (kind == 3) {
        window->SetCursor(PreviewChildObject::XPMCursor(CursorMoveCP_xpm, 1, 2));
    } else if (kind == 4) {
        window->SetCursor(PreviewChildObject::XPMCursor(CursorDupCP_xpm, 1, 2));
    } else if (kind == 5) {
        window->SetCursor(wxCursor(wxCURSOR_ARROW));
    }
}
