/*
 * Lays out and paints a vertical strip of tabs and flexible spaces, built from cap pictures and
 * one-row colour profiles stretched to length. AddPage and UpdatePage render a label and rerun
 * CalcGeometry, which stores a rectangle for every entry; Render and DrawTabControl work from
 * those rectangles. Spaces sit in the same list as tabs and take up indices, so code that walks
 * the entries has to tell them apart. The selection does not affect the layout, only which
 * pictures are drawn.
 */
#include "classic/controls/RoundEdgeControl.h"

#include <wx/dcclient.h>

#include "classic/controls/BitmapHelper.h"
#include "classic/controls/TextLayout.h"
#include "classic/controls/art/RoundEdge.xpm"

wxBEGIN_EVENT_TABLE(RoundEdgeControl, TabSelector) EVT_PAINT(RoundEdgeControl::OnPaint)
    wxEND_EVENT_TABLE()

        RoundEdgeControl::RoundEdgeControl(wxWindow* parent, int id, const wxPoint&,
                                           const wxSize& size, long style) {
    // Has to run before the style is read, since it resets the orientation to horizontal. It also
    // sets the strip width on which the layout and the best size depend.
    Init();
    wxControl::Create(parent, id, wxDefaultPosition, size, wxBORDER_NONE, wxDefaultValidator,
                      "control");
    if (style & wxVERTICAL) {
        _orientation = wxVERTICAL;
    }
}

RoundEdgeControl::~RoundEdgeControl() = default;

void RoundEdgeControl::Init() {
    _orientation = wxHORIZONTAL;
    // Pictures whose pixels are read while painting are kept as wxImage; the caps, which are drawn
    // whole, are kept as wxBitmap.
    _bmpBg = wxImage(FBCtrlBg_xpm);
    _stripWidth = _bmpBg.GetWidth();
    _bmpTabMid = wxImage(FBTabMid_xpm);
    _bmpTabMidSel = wxImage(FBTabMidSel_xpm);
    _bmpSpecialTabMid = wxImage(FBSpecialTabMidRGB_xpm);
    _bmpSpecialTabMidSel = wxImage(FBSpecialTabMidSelRGB_xpm);
    BitmapHelper::InitAlphaBmpGrey(&_bmpTabTop, FBTabTop_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&_bmpTabBottom, FBTabBottom_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&_bmpTabTopSel, FBTabTopSel_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&_bmpTabBottomSel, FBTabBottomSel_xpm, 1.0);
    BitmapHelper::InitAlphaBmpCol(&_bmpSpecialTabBottom, FBSpecialTabBottomRGB_xpm,
                                  FBSpecialTabBottomAlpha_xpm);
    BitmapHelper::InitAlphaBmpCol(&_bmpSpecialTabTop, FBSpecialTabTopRGB_xpm,
                                  FBSpecialTabTopAlpha_xpm);
    BitmapHelper::InitAlphaBmpCol(&_bmpSpecialTabBottomSel, FBSpecialTabBottomSelRGB_xpm,
                                  FBSpecialTabBottomSelAlpha_xpm);
    BitmapHelper::InitAlphaBmpCol(&_bmpSpecialTabTopSel, FBSpecialTabTopSelRGB_xpm,
                                  FBSpecialTabTopSelAlpha_xpm);
}

// False for every entry of a strip that is not vertical, so Render draws no tabs there.
bool RoundEdgeControl::IsTab(int index) const {
    return !_pages[index].space && _pages[index].page->IsVisible() && _orientation == wxVERTICAL;
}

void RoundEdgeControl::AddPage(const wxString& label, bool select) {
    const bool space = label == "@";
    const int index = GetCount();
    _pages.push_back(Entry{std::make_unique<PageInfo>(label), space});
    // A space gets no label picture, so its picture must not be measured; CalcGeometry takes
    // lengths from tabs only.
    if (space) {
        _pages.back().page->Hide();
    } else {
        SetupPage(_pages.back().page.get());
    }
    CalcGeometry();
    Refresh(true, &_tabArea);
    // A space is never selected, even though AddSpace passes true.
    if (select && !space) {
        SelectPage(index);
    }
}

// An invalid index or a space is ignored. A hidden tab keeps its place in the column, because
// CalcGeometry leaves out only spaces, so the tabs below it do not move up. The new label never
// turns a tab into a space, not even "@".
void RoundEdgeControl::UpdatePage(int index, const wxString& label, bool visible) {
    if (index < 0 || index >= GetCount() || _pages[index].space) {
        return;
    }
    PageInfo* page = _pages[index].page.get();
    page->SetLabel(label);
    SetupPage(page);
    if (visible) {
        page->Show();
    } else {
        page->Hide();
    }
    CalcGeometry();
}

// The label as a bold light-grey picture turned to read upward.
void RoundEdgeControl::SetupPage(PageInfo* page) {
    TextLayout layout(page->GetLabel(), wxColour(193, 193, 193), GetFont(), true, 8.5, 0, 5, 5,
                      true);
    layout.CreateBmp();
    wxBitmap bitmap = layout.GetBmp();
    // After the turn the picture's height is the length of the text, which is what CalcGeometry
    // measures.
    TextLayout::Rotate90Left(bitmap);
    page->SetBmpLabel(bitmap);
}

void RoundEdgeControl::CalcGeometry() {
    if (_orientation != wxVERTICAL) {
        return;
    }
    const wxSize size = GetSize();
    _tabArea = wxRect(0, 0, size.x, size.y);
    auto length = [](const Entry& e) { return e.page->GetBmpLabel().GetHeight() + 32; };
    int y = 10;
    int minHeight = 0;
    for (size_t i = 0; i < _pages.size(); ++i) {
        if (!_pages[i].space) {
            const int l = length(_pages[i]);
            _pages[i].page->SetTabRect(wxRect(size.x - _stripWidth, y, _stripWidth, l));
            minHeight += l;
            y += l;
            continue;
        }
        // Each space takes an equal share of what is left after the remaining tabs, counting
        // itself, so the divisor is at least 1. Height 401 with three tabs of 80 and a space
        // between each pair: the first gap is (401 - 20 - 90 - 160) / 2 = 65, the second (401 - 20
        // - 235 - 80) / 1 = 66, and the last tab ends at 381. The last space thus takes up the
        // rounding.
        int spaces = 0;
        int after = 0;
        for (size_t j = i; j < _pages.size(); ++j) {
            if (_pages[j].space) {
                ++spaces;
            } else {
                after += length(_pages[j]);
            }
        }
        // In a column that is too short the gaps shrink to 0 and the tabs run on downward.
        const int gap = std::max(0, (size.y - 20 - y - after) / spaces);
        _pages[i].page->SetTabRect(wxRect(size.x - _stripWidth, y, _stripWidth, gap));
        y += gap;
    }
    // The minimum height is the sum of the tab lengths; spaces and the margins at the ends are not
    // counted.
    SetSizeHints(_stripWidth + 5, minHeight, -1, -1, -1, -1);
}

wxSize RoundEdgeControl::DoGetBestSize() const {
    // The height is the one from the last layout, so the strip asks to stay as tall as it is.
    return wxSize(_stripWidth + 5, _tabArea.height);
}

void RoundEdgeControl::DoSetSize(int x, int y, int width, int height, int flags) {
    const wxSize old = GetSize();
    // The window is resized first because CalcGeometry reads the new size back with GetSize.
    wxControl::DoSetSize(x, y, width, height, flags);
    if ((width >= 0 && width != old.x) || (height >= 0 && height != old.y)) {
        CalcGeometry();
        Refresh(true);
    }
}

void RoundEdgeControl::SelectionMoved(int old) {
    // There may be no earlier selection, in which case only the new tab is repainted.
    if (old >= 0) {
        const wxRect r = GetTabRect(old);
        Refresh(false, &r);
    }
    const wxRect r = GetTabRect(_selection);
    Refresh(false, &r);
}

void RoundEdgeControl::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}

void RoundEdgeControl::Render(wxDC& dc) {
    const wxSize size = GetSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    // Stretches the picture's first row over the full height, one column at a time.
    for (int x = 0; x < _bmpBg.GetWidth(); ++x) {
        dc.SetBrush(
            wxBrush(wxColour(_bmpBg.GetRed(x, 0), _bmpBg.GetGreen(x, 0), _bmpBg.GetBlue(x, 0))));
        dc.DrawRectangle(x, 0, 1, size.y);
    }
    dc.SetBrush(wxBrush(wxColour(49, 49, 49)));
    dc.DrawRectangle(25, 0, 5, size.y);
    dc.SetPen(wxPen(wxColour(31, 31, 31), 1));
    dc.DrawLine(size.x - 1, 0, size.x - 1, size.y);
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (_orientation != wxVERTICAL) {
        return;
    }
    for (int i = 0; i < GetCount(); ++i) {
        if (IsTab(i)) {
            DrawTabControl(dc, i);
        }
    }
    // Drawn a second time, on top: the caps reach beyond a tab's rectangle, so a neighbour drawn
    // later would cover the edge of the selected tab.
    if (_selection >= 0 && _selection < GetCount() && IsTab(_selection)) {
        DrawTabControl(dc, _selection);
    }
}

void RoundEdgeControl::DrawTabControl(wxDC& dc, int index) {
    if (index < 0 || index >= GetCount() || _pages[index].space) {
        return;
    }
    const bool last = index == GetCount() - 1;
    const bool selected = index == _selection;
    const wxBitmap& top = last ? (selected ? _bmpSpecialTabTopSel : _bmpSpecialTabTop)
                               : (selected ? _bmpTabTopSel : _bmpTabTop);
    const wxBitmap& bottom = last ? (selected ? _bmpSpecialTabBottomSel : _bmpSpecialTabBottom)
                                  : (selected ? _bmpTabBottomSel : _bmpTabBottom);
    const wxImage& middle = last ? (selected ? _bmpSpecialTabMidSel : _bmpSpecialTabMid)
                                 : (selected ? _bmpTabMidSel : _bmpTabMid);
    wxRect r = GetTabRect(index);
    const int bh = bottom.GetHeight();
    const int ht = top.GetHeight();
    // How far the caps reach past the rectangle at either end. With both caps 20 high, off is 8: a
    // tab at y 10 with height 80 has its top cap at 2 and its bottom cap from 78 to 98.
    const int off = bh / 2 - 2;
    if (selected) {
        r.x += 1;
        r.width -= 1;
    }
    dc.DrawBitmap(top, r.x, r.y - off, true);
    dc.DrawBitmap(bottom, r.x, r.y + r.height + off - ht, true);
    // The middle starts below the top cap, and its height is chosen so that it ends where the
    // bottom cap begins: in the same example it runs from 22 for 56 rows, to 78. For the last tab
    // it starts 10 rows higher, at 12, over part of the top cap, and still ends at 78.
    const int b = last ? bh - 10 : bh;
    dc.SetPen(*wxTRANSPARENT_PEN);
    for (int c = 0; c < middle.GetWidth(); ++c) {
        dc.SetBrush(
            wxBrush(wxColour(middle.GetRed(c, 0), middle.GetGreen(c, 0), middle.GetBlue(c, 0))));
        dc.DrawRectangle(r.x + c, r.y - off + b, 1, 2 * off - ht + r.height - b);
    }
    // Half of the 32 pixels that CalcGeometry adds to the picture's height, which centres the
    // label along the tab.
    dc.DrawBitmap(_pages[index].page->GetBmpLabel(), r.x + 5, r.y + 16, true);
}
