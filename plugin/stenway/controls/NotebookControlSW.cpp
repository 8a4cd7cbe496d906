#include "plugin/stenway/controls/NotebookControlSW.h"

#include <wx/dc.h>

#include "classic/controls/TextLayout.h"

namespace {
constexpr int kTextPadding = 8;  // tab width beyond its text
constexpr int kRaise = 2;        // how much taller the selected tab stands
}  // namespace

NotebookControlSW::NotebookControlSW(wxWindow* parent, int id, const wxPoint& pos,
                                     const wxSize& size, long style)
    : HorizontalRoundEdgeControl(parent, id, pos, size, style) {
    _tabHeight = kTabHeight;
    _tabArea = wxRect(0, 0, 0, 0);
}

// The picture of the label is kept for those who show the tab elsewhere; the strip itself
// measures and draws the text.
void NotebookControlSW::SetupPage(PageInfo* page) {
    TextLayout layout(page->GetLabel(), wxColour(0, 0, 0, 255), GetFont(), false, 9.0, 4, 5, 6,
                      false);
    layout.CreateBmp();
    page->SetBmpLabel(layout.GetBmp());
}

int NotebookControlSW::LabelWidth(int index) const {
    return GetTextExtent(_pages[index]->GetLabel()).x;
}

// From the last tab to the first, each standing against the left end of the one after it.
void NotebookControlSW::CalcGeometry() {
    const int width = GetSize().x;
    _tabArea = wxRect(0, 0, width - 1, kTabHeight);
    int right = width - 2;
    for (int i = GetCount() - 1; i >= 0; --i) {
        const int w = LabelWidth(i) + kTextPadding;
        const int x = right - w;
        const int y = i == _selection ? 0 : kRaise;
        _pages[i]->SetTabRect(wxRect(x, y, w, kTabHeight - y));
        right = x;
    }
    InvalidateBestSize();
}

wxSize NotebookControlSW::DoGetBestSize() const {
    int width = 0;
    for (int i = 0; i < GetCount(); ++i) {
        width += LabelWidth(i) + kTextPadding;
    }
    return wxSize(width, _tabArea.height);
}

// The rows under the tabs, then each tab's outline (top edge and sides, no fill) and its text.
void NotebookControlSW::Render(wxDC& dc) {
    PaintGround(dc);
    dc.SetFont(GetFont());
    for (int i = 0; i < GetCount(); ++i) {
        const wxRect r = GetTabRect(i);
        dc.SetPen(wxPen(wxColour(190, 190, 190), 1, wxPENSTYLE_SOLID));
        dc.SetBrush(wxBrush(wxColour(246, 246, 246)));
        dc.DrawRectangle(r.x + 1, r.y, r.width - 1, 1);
        dc.DrawLine(r.x, r.y + 1, r.x, r.height);
        dc.DrawLine(r.x + r.width, r.y + 1, r.x + r.width, r.height);
        dc.DrawText(_pages[i]->GetLabel(), r.x + 4, r.y + 3);
    }
}
