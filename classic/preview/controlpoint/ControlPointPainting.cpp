/*
 * Draws a text plate from three pictures and a two-tone radius ring on a dc, and works out the
 * size and position of a tooltip box from its text, anchor and alignment flags.
 */
#include "classic/preview/controlpoint/ControlPointPainting.h"

#include <algorithm>

void DrawTextBacking(wxDC& dc, const wxBitmap& left, const wxBitmap& middle, const wxBitmap& right,
                     const wxPoint& at, int width) {
    if (left.IsOk()) {
        dc.DrawBitmap(left, at.x + 1 - left.GetWidth(), at.y, false);
    }
    // With at.x = 10 and width = 20 the middle fills 11 .. 28 between the ends; a width of 2 or
    // less draws none.
    for (int x = at.x + 1; middle.IsOk() && x <= at.x + width - 2; ++x) {
        dc.DrawBitmap(middle, x, at.y, false);
    }
    if (right.IsOk()) {
        dc.DrawBitmap(right, at.x + width - 1, at.y, false);
    }
}

wxSize ToolTipExtent(wxDC& dc, const wxString& text) {
    wxCoord tw = 0, th = 0;
    dc.GetTextExtent(text, &tw, &th);
    return wxSize(tw, std::max<wxCoord>(th, dc.GetCharHeight()));
}

wxPoint ToolTipOrigin(const wxPoint& anchor, int alignment, const wxSize& extent, int leftWidth,
                      int rightWidth) {
    // Left and top alignment are zero in wxWidgets and cannot be tested as flags, so they are the
    // defaults.
    int x = anchor.x + leftWidth;
    if ((alignment & wxALIGN_RIGHT) != 0) {
        x = anchor.x - rightWidth - extent.x;
    } else if ((alignment & wxALIGN_CENTER_HORIZONTAL) != 0) {
        x = anchor.x - extent.x / 2;
    }
    int y = anchor.y;
    if ((alignment & wxALIGN_BOTTOM) != 0) {
        y = anchor.y - extent.y;
    } else if ((alignment & wxALIGN_CENTER_VERTICAL) != 0) {
        y = anchor.y - extent.y / 2;
    }
    return wxPoint(x, y);
}

void DrawRadiusCircle(wxDC& dc, const wxPoint& centre, int R) {
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(wxColour(40, 40, 40), 1, wxPENSTYLE_SOLID));
    // The dark ring is drawn first, so it shows through the gaps of the dotted one.
    dc.DrawEllipse(centre.x - R, centre.y - R, 2 * R, 2 * R);
    dc.SetPen(wxPen(wxColour(204, 204, 204), 1, wxPENSTYLE_DOT));
    dc.DrawEllipse(centre.x - R, centre.y - R, 2 * R, 2 * R);
}
