/*
 * Lays out, paints and refreshes a strip of near-equal tabs. CalcGeometry derives the tab area and
 * the tab rectangles from the control's size and has to run after a change of size or tab count,
 * which DoSetSize and AddPage see to. Painting and refreshing work from those stored rectangles.
 * Render picks each tab's pictures by TabState, which combines the hover, selection and press
 * state inherited from TabSelector.
 */
#include "classic/panels/CenteredTabControl.h"

#include <wx/dcclient.h>

#include <algorithm>

#include "classic/controls/Background.h"
#include "classic/panels/art/NotebookCentered.xpm"

namespace {

constexpr int kLeftMargin = 24;
constexpr int kRightMargin = 22;
constexpr int kGrooveLength = 19;

// The strip's pictures, indexed by tab state; built on first use.
struct CenteredArt {
    // Kept as images because Render reads their pixel colours; the end pieces are drawn whole and
    // so are bitmaps.
    wxImage bg[4];
    wxBitmap outerLeft[4], innerLeft[4], outerRight[4], innerRight[4];
};

const CenteredArt& Art() {
    // A local static, since a wxBitmap cannot be made before wxWidgets is initialised. Each row
    // runs normal, hover, down, down with hover, the order in which TabState numbers them.
    static const CenteredArt art = {
        {wxImage(NotebookCenteredBg_xpm), wxImage(NotebookCenteredBgHover_xpm),
         wxImage(NotebookCenteredBgDown_xpm), wxImage(NotebookCenteredBgDownHover_xpm)},
        {wxBitmap(NotebookCenteredOuterLeft_xpm), wxBitmap(NotebookCenteredOuterLeftHover_xpm),
         wxBitmap(NotebookCenteredOuterLeftDown_xpm),
         wxBitmap(NotebookCenteredOuterLeftDownHover_xpm)},
        {wxBitmap(NotebookCenteredInnerLeft_xpm), wxBitmap(NotebookCenteredInnerLeftHover_xpm),
         wxBitmap(NotebookCenteredInnerLeftDown_xpm),
         wxBitmap(NotebookCenteredInnerLeftDownHover_xpm)},
        {wxBitmap(NotebookCenteredOuterRight_xpm), wxBitmap(NotebookCenteredOuterRightHover_xpm),
         wxBitmap(NotebookCenteredOuterRightDown_xpm),
         wxBitmap(NotebookCenteredOuterRightDownHover_xpm)},
        {wxBitmap(NotebookCenteredInnerRight_xpm), wxBitmap(NotebookCenteredInnerRightHover_xpm),
         wxBitmap(NotebookCenteredInnerRightDown_xpm),
         wxBitmap(NotebookCenteredInnerRightDownHover_xpm)},
    };
    return art;
}

}  // namespace

// Only painting is handled here; other events go on to TabSelector's table.
wxBEGIN_EVENT_TABLE(CenteredTabControl, TabSelector) EVT_PAINT(CenteredTabControl::OnPaint)
    wxEND_EVENT_TABLE()

        CenteredTabControl::CenteredTabControl(wxWindow* parent, int id, const wxPoint& pos,
                                               const wxSize& size, long style) {
    wxControl::Create(parent, id, pos, size, style | wxBORDER_NONE, wxDefaultValidator, "control");
    // The tab area takes on this height at the next CalcGeometry, which comes with the first page
    // or a resize.
    _bgHeight = Art().bg[0].GetHeight();
}

// The tabs share the area between the margins exactly; the rounding remainder
// is spread over them. A control narrower than its margins has an empty area.
void CenteredTabControl::CalcGeometry() {
    const int usable = std::max(0, GetSize().x - kLeftMargin - kRightMargin);
    _tabArea = wxRect(kLeftMargin, 0, usable, _bgHeight);
    const int n = GetCount();
    for (int i = 0; i < n; ++i) {
        // Multiplying before dividing makes each tab end where the next begins. A control 146 wide
        // has 100 usable pixels, so three tabs start at 24, 57 and 90 and are 33, 33 and 34 wide.
        // With no tabs the loop is skipped and nothing is divided by zero.
        const int left = kLeftMargin + usable * i / n;
        const int right = kLeftMargin + usable * (i + 1) / n;
        _entries[i]->SetTabRect(wxRect(left, 0, right - left, _bgHeight));
    }
    // The best size is the size of the tab area, so the cached one is now out of date.
    InvalidateBestSize();
}

void CenteredTabControl::AddPage(const wxString& label, bool select) {
    // The count before the insertion is the new tab's index. The geometry is redone before
    // selecting, because SelectionMoved needs the new tab's rectangle, and the whole tab area is
    // repainted, because the earlier tabs have shrunk.
    const int index = GetCount();
    _entries.push_back(std::make_unique<PageInfo>(label));
    CalcGeometry();
    Refresh(true, &_tabArea);
    if (select) {
        SelectPage(index);
    }
}

// Expects _selection to hold the new index already. A negative `old` means that no tab was
// selected before, so only the new one is repainted.
void CenteredTabControl::SelectionMoved(int old) {
    if (old >= 0) {
        const wxRect r = GetTabRect(old);
        Refresh(false, &r);
    }
    const wxRect r = GetTabRect(_selection);
    Refresh(false, &r);
}

int CenteredTabControl::TabState(int t) const {
    // Hover adds 1 and down adds 2, so a selected tab under the pointer gives 3. Render uses the
    // sum as an index into the art.
    return (t == _hover ? 1 : 0) + ((t == _selection || IsPressed(t)) ? 2 : 0);
}

wxColour CenteredTabControl::GetBGCol() const {
    return ExplicitBackground(this, this);
}

void CenteredTabControl::DoSetSize(int x, int y, int width, int height, int flags) {
    const wxSize old = GetSize();
    wxControl::DoSetSize(x, y, width, height, flags);
    // A negative width or height leaves that dimension alone, and a mere move needs no new layout.
    // The base call comes first because CalcGeometry reads the size now in force.
    if ((width >= 0 && width != old.x) || (height >= 0 && height != old.y)) {
        CalcGeometry();
        Refresh(true);
    }
}

void CenteredTabControl::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}

void CenteredTabControl::Render(wxDC& dc) {
    const CenteredArt& art = Art();
    const wxSize size = GetSize();
    const wxColour ground = GetBGCol();
    // Without a pen the rectangles are pure fills; an outline would cover the one-pixel lines and
    // dots drawn below.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ground));
    const int areaRight = _tabArea.x + _tabArea.width;
    dc.DrawRectangle(0, 0, _tabArea.x, size.y);
    dc.DrawRectangle(areaRight, 0, size.x - areaRight, size.y);

    // A dark line with a lighter one under it looks engraved. For a strip 19 pixels high they lie
    // at y 9 and 10. The groove is shorter than the margins, which leaves a gap of 5 pixels before
    // the tabs on the left and 3 on the right.
    const int yc = _tabArea.y + _tabArea.height / 2;
    dc.SetBrush(wxBrush(wxColour(10, 10, 10)));
    dc.DrawRectangle(0, yc, kGrooveLength, 1);
    dc.DrawRectangle(size.x - kGrooveLength, yc, kGrooveLength, 1);
    dc.SetBrush(wxBrush(wxColour(71, 71, 71)));
    dc.DrawRectangle(0, yc + 1, kGrooveLength, 1);
    dc.DrawRectangle(size.x - kGrooveLength, yc + 1, kGrooveLength, 1);

    wxFont font = GetFont();
    font.SetPixelSize(wxSize(0, 13));
    dc.SetFont(font);
    const int n = GetCount();
    const int ch = GetCharHeight();
    for (int t = 0; t < n; ++t) {
        const wxRect r = GetTabRect(t);
        const int s = TabState(t);
        const wxBrush groundBrush(ground);
        int lw = 0;
        if (t == 0) {
            // The outer end is drawn without its mask, then its two corner pixels are painted over
            // in the ground colour to round the pill. The brush is set anew because it still holds
            // the groove's colour.
            dc.DrawBitmap(art.outerLeft[s], r.x, r.y, false);
            dc.SetBrush(groundBrush);
            dc.DrawRectangle(r.x, r.y, 1, 1);
            dc.DrawRectangle(r.x, r.y + r.height - 1, 1, 1);
            lw = art.outerLeft[s].GetWidth();
        } else {
            dc.DrawBitmap(art.innerLeft[s], r.x, r.y, true);
            lw = art.innerLeft[s].GetWidth();
        }
        int rw = 0;
        // A single tab is both first and last and so gets both outer ends.
        if (t == n - 1) {
            rw = art.outerRight[s].GetWidth();
            dc.DrawBitmap(art.outerRight[s], r.x + r.width - rw, r.y, false);
            dc.SetBrush(groundBrush);
            dc.DrawRectangle(r.x + r.width - 1, r.y, 1, 1);
            dc.DrawRectangle(r.x + r.width - 1, r.y + r.height - 1, 1, 1);
        } else {
            rw = art.innerRight[s].GetWidth();
            dc.DrawBitmap(art.innerRight[s], r.x + r.width - rw, r.y, true);
        }
        const wxImage& body = art.bg[s];
        // The body is filled row by row in the colours of the picture's first column, so it fits
        // whatever width remains between the end pieces without scaling.
        for (int j = 0; j < body.GetHeight(); ++j) {
            dc.SetBrush(
                wxBrush(wxColour(body.GetRed(0, j), body.GetGreen(0, j), body.GetBlue(0, j))));
            dc.DrawRectangle(r.x + lw, r.y + j, r.width - lw - rw, 1);
        }
        // Only hover brightens the text; selection shows in the pictures alone.
        dc.SetTextForeground(t == _hover ? wxColour(223, 223, 223) : wxColour(152, 152, 152));
        dc.DrawText(_entries[t]->GetLabel(), r.x + (t == 0 ? 8 : 7), r.y + (r.height - ch) / 2);
    }
}
