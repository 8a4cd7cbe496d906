/*
 * Lays out and paints a horizontal row of tabs whose labels are pictures rendered in advance.
 * AddPage renders the label, CalcGeometry turns the picture widths into tab rectangles, and Render
 * draws from those stored rectangles. A change of selection does not run the layout again:
 * SelectionMoved shifts the two affected rectangles by the same 2 pixels that CalcGeometry uses,
 * so the two methods must change together.
 */
#include "classic/controls/HorizontalRoundEdgeControl.h"

#include <wx/dcclient.h>

#include "classic/controls/Background.h"
#include "classic/controls/TextLayout.h"
#include "classic/controls/art/TabEnds.xpm"

wxBEGIN_EVENT_TABLE(HorizontalRoundEdgeControl, TabSelector)
    EVT_PAINT(HorizontalRoundEdgeControl::OnPaint) wxEND_EVENT_TABLE()

        HorizontalRoundEdgeControl::HorizontalRoundEdgeControl(wxWindow* parent, int id,
                                                               const wxPoint& pos,
                                                               const wxSize& size, long style) {
    wxControl::Create(parent, id, pos, size, style | wxBORDER_NONE, wxDefaultValidator, "control");
    // One cap above one foot, plus 2 rows for the border lines that PaintGround draws under the
    // tabs.
    _tabHeight = wxBitmap(TabLeft_xpm).GetHeight() + wxBitmap(TabLeftSelBottom_xpm).GetHeight() + 2;
}

void HorizontalRoundEdgeControl::AddPage(const wxString& label, bool select) {
    const int index = GetCount();
    _pages.push_back(std::make_unique<PageInfo>(label));
    // The picture has to exist before CalcGeometry reads its width, and CalcGeometry has to run
    // before the refresh and the selection, which use the area and the rectangle it stores.
    SetupPage(_pages.back().get());
    CalcGeometry();
    Refresh(true, &_tabArea);
    if (select) {
        SelectPage(index);
    }
}

void HorizontalRoundEdgeControl::SetupPage(PageInfo* page) {
    TextLayout layout(page->GetLabel(), wxColour(105, 105, 105), GetFont(), false, 10.5, 4, 5, 6,
                      false);
    layout.CreateBmp();
    page->SetBmpLabel(layout.GetBmp());
}

// Tabs follow each other 5 pixels apart; the selected one is 2 pixels taller.
void HorizontalRoundEdgeControl::CalcGeometry() {
    _tabArea = wxRect(10, 0, GetSize().x - 20, _tabHeight);
    int x = 10;
    for (int i = 0; i < GetCount(); ++i) {
        const int bw = _pages[i]->GetBmpLabel().GetWidth();
        // A lower top is matched by less height, so selected and unselected tabs end at the same
        // row. With _tabHeight 21 and a label 40 pixels wide, the first tab is 54 wide at x 10,
        // with y 0 and height 19 if selected, else y 2 and height 17; the next tab starts at x 69.
        const int d = i == _selection ? 0 : 2;
        _pages[i]->SetTabRect(wxRect(x, d, bw + 14, _tabHeight - 2 - d));
        x += bw + 19;
    }
    // DoGetBestSize returns the size of _tabArea, and wxWidgets caches the best size until told
    // otherwise.
    InvalidateBestSize();
}

void HorizontalRoundEdgeControl::DoSetSize(int x, int y, int width, int height, int flags) {
    const wxSize old = GetSize();
    wxControl::DoSetSize(x, y, width, height, flags);
    // A negative width or height is no request for a new size, so it does not count as a change.
    if ((width >= 0 && width != old.x) || (height >= 0 && height != old.y)) {
        CalcGeometry();
        Refresh(true);
    }
}

// Lowers the old tab, raises the new one and repaints both, widened by the feet.
void HorizontalRoundEdgeControl::SelectionMoved(int old) {
    if (old >= 0) {
        // Kept at its raised size for the repaint, so that the 2 rows the tab gives up are redrawn
        // too.
        const wxRect raised = GetTabRect(old);
        _pages[old]->SetTabRect(wxRect(raised.x, raised.y + 2, raised.width, raised.height - 2));
        const wxRect dirty = wxRect(raised).Inflate(2, 0);
        Refresh(false, &dirty);
    }
    // _selection must already hold the new, valid index here.
    const wxRect low = GetTabRect(_selection);
    const wxRect raised(low.x, low.y - 2, low.width, low.height + 2);
    _pages[_selection]->SetTabRect(raised);
    const wxRect dirty = wxRect(raised).Inflate(2, 0);
    Refresh(false, &dirty);
}

wxColour HorizontalRoundEdgeControl::GetBGCol() const {
    return ExplicitBackground(this, this);
}

void HorizontalRoundEdgeControl::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}

void HorizontalRoundEdgeControl::PaintGround(wxDC& dc) {
    const wxSize size = GetSize();
    const int t = _tabHeight;
    dc.SetPen(*wxTRANSPARENT_PEN);
    auto fill = [&dc](const wxColour& colour, int x, int y, int w, int h) {
        dc.SetBrush(wxBrush(colour));
        dc.DrawRectangle(x, y, w, h);
    };
    // With _tabHeight 21 the background covers rows 0 to 18, the border lines are rows 19 and 20,
    // and the page colour starts at row 21.
    fill(GetBGCol(), 0, 0, size.x, t - 2);
    fill(wxColour(227, 227, 227), 0, t - 2, size.x, 1);
    fill(wxColour(201, 201, 201), 0, t - 1, size.x, 1);
    fill(wxColour(233, 233, 233), 0, t, size.x, size.y - t);
}

void HorizontalRoundEdgeControl::Render(wxDC& dc) {
    const wxBitmap left(TabLeft_xpm);
    const wxBitmap right(TabRight_xpm);
    const wxBitmap leftFoot(TabLeftSelBottom_xpm);
    const wxBitmap rightFoot(TabRightSelBottom_xpm);
    // Comes first because the tabs are drawn over it, and because it leaves the transparent pen
    // that keeps the fills below free of outlines.
    PaintGround(dc);
    auto fill = [&dc](const wxColour& colour, int x, int y, int w, int h) {
        dc.SetBrush(wxBrush(colour));
        dc.DrawRectangle(x, y, w, h);
    };
    const int lw = left.GetWidth();
    const int rw = right.GetWidth();
    for (int i = 0; i < GetCount(); ++i) {
        const wxRect r = GetTabRect(i);
        fill(wxColour(246, 246, 246), r.x + lw, r.y, r.width - lw - rw, 1);
        fill(wxColour(233, 233, 233), r.x + lw, r.y + 1, r.width - lw - rw, r.height - 1);
        dc.DrawBitmap(left, r.x, r.y, true);
        dc.DrawBitmap(right, r.x + r.width - rw, r.y, true);
        if (i == _selection) {
            // Each foot is aligned with the inner edge of its cap, so a foot wider than the cap
            // sticks out sideways. With the tab at y 0 it ends just above the border lines.
            dc.DrawBitmap(leftFoot, r.x + lw - leftFoot.GetWidth(), r.y + left.GetHeight(), true);
            dc.DrawBitmap(rightFoot, r.x + r.width - rw, r.y + right.GetHeight(), true);
        }
        // The tab is 14 pixels wider than the picture: 4 are left of it and 10 right. Measured
        // from r.y, the label rises with the selected tab.
        dc.DrawBitmap(_pages[i]->GetBmpLabel(), r.x + 4, r.y + 6, true);
    }
}
