/*
 * Builds the label's bitmap once, in the constructor, and from then on only copies it: the
 * bitmap's size is the best size, and painting fills the window with the background colour before
 * drawing the bitmap at the top left corner.
 */
#include "classic/controls/StaticLayoutText.h"

#include <wx/dcclient.h>

#include "classic/controls/Background.h"

wxBEGIN_EVENT_TABLE(StaticLayoutText, wxControl) EVT_PAINT(StaticLayoutText::OnPaint)
    wxEND_EVENT_TABLE()

        StaticLayoutText::StaticLayoutText(wxWindow* parent, int id, const wxString& label,
                                           const wxColour& colour, const wxPoint& pos,
                                           const wxSize& size, bool keepDescent) {
    wxControl::Create(parent, id, pos, size, wxBORDER_NONE, wxDefaultValidator, "control");
    _layout =
        std::make_unique<TextLayout>(label, colour, GetFont(), false, 10.5, 4, 5, 6, keepDescent);
    // Has to follow the creation of the layout: a size given in one direction only takes the other
    // from DoGetBestSize(), which reads the layout's bitmap.
    if (size != wxDefaultSize) {
        SetInitialSize(size);
    }
}

wxColour StaticLayoutText::GetBGCol() const {
    return ExplicitBackground(this, this);
}

wxSize StaticLayoutText::DoGetBestSize() const {
    const wxSize best = _layout->GetBmp().GetSize();
    CacheBestSize(best);
    return best;
}

void StaticLayoutText::Render(wxDC& dc) {
    const wxSize size = GetSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBGCol()));
    dc.DrawRectangle(0, 0, size.x, size.y);
    dc.DrawBitmap(_layout->GetBmp(), 0, 0, true);
}

void StaticLayoutText::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}
