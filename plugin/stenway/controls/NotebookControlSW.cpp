#include "plugin/stenway/controls/NotebookControlSW.h"

#include <wx/dcclient.h>

#include "classic/controls/Background.h"
#include "classic/controls/TextLayout.h"

namespace {
constexpr int kTextPadding = 8;  // tab width beyond its text
constexpr int kRaise = 2;        // how much taller the selected tab stands
}  // namespace

wxBEGIN_EVENT_TABLE(NotebookControlSW, TabSelector) EVT_PAINT(NotebookControlSW::OnPaint)
    wxEND_EVENT_TABLE()

        NotebookControlSW::NotebookControlSW(wxWindow* parent, int id, const wxPoint& pos,
                                             const wxSize& size, long style) {
    wxControl::Create(parent, id, pos, size, style | wxBORDER_NONE, wxDefaultValidator, "control");
}

void NotebookControlSW::AddPage(const wxString& label, bool select) {
    const int index = GetCount();
    _pages.push_back(std::make_unique<PageInfo>(label));
    SetupPage(_pages.back().get());
    CalcGeometry();
    Refresh(true, &_tabArea);
    if (select) {
        SelectPage(index);
    }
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

void NotebookControlSW::DoSetSize(int x, int y, int width, int height, int flags) {
    const wxSize old = GetSize();
    wxControl::DoSetSize(x, y, width, height, flags);
    if ((width >= 0 && width != old.x) || (height >= 0 && height != old.y)) {
        CalcGeometry();
        Refresh(true);
    }
}

// Lowers the old tab, raises the new one and repaints both with a margin for their sides.
void NotebookControlSW::SelectionMoved(int old) {
    if (old >= 0) {
        const wxRect raised = GetTabRect(old);
        _pages[old]->SetTabRect(
            wxRect(raised.x, raised.y + kRaise, raised.width, raised.height - kRaise));
        const wxRect dirty = wxRect(raised).Inflate(2, 0);
        Refresh(false, &dirty);
    }
    const wxRect low = GetTabRect(_selection);
    const wxRect raised(low.x, low.y - kRaise, low.width, low.height + kRaise);
    _pages[_selection]->SetTabRect(raised);
    const wxRect dirty = wxRect(raised).Inflate(2, 0);
    Refresh(false, &dirty);
}

wxColour NotebookControlSW::GetBGCol() const {
    return ExplicitBackground(this, this);
}

void NotebookControlSW::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}

// Background, the two border rows under the tabs and the page colour below them; then each
// tab's outline (top edge and sides, no fill) and its text.
void NotebookControlSW::Render(wxDC& dc) {
    const wxSize size = GetSize();
    const int t = kTabHeight;
    dc.SetPen(*wxTRANSPARENT_PEN);
    auto fill = [&dc](const wxColour& colour, int x, int y, int w, int h) {
        dc.SetBrush(wxBrush(colour));
        dc.DrawRectangle(x, y, w, h);
    };
    fill(GetBGCol(), 0, 0, size.x, t - 2);
    fill(wxColour(227, 227, 227), 0, t - 2, size.x, 1);
    fill(wxColour(201, 201, 201), 0, t - 1, size.x, 1);
    fill(wxColour(233, 233, 233), 0, t, size.x, size.y - t);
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
