#pragma once

#include <memory>
#include <vector>

#include "classic/controls/PageInfo.h"
#include "classic/controls/TabSelector.h"

// The palette's flat tab strip: 20 pixels high, drawn in greys without pictures. Each tab is
// as wide as its text plus 8, the tabs stand edge to edge against the right end (the last one
// ends 2 pixels before it) and every tab looks alike except the selected one, which is 2
// pixels taller. Hover and press only steer the selection. A label "@" is ordinary text here.
class NotebookControlSW : public TabSelector {
public:
    static constexpr int kTabHeight = 20;

    NotebookControlSW(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0);

    void AddPage(const wxString& label, bool select);
    void NBCtrlIAddPage(const wxString& label) override { AddPage(label, false); }
    void CalcGeometry();
    wxColour GetBGCol() const;
    void Render(wxDC& dc);

    int GetCount() const override { return int(_pages.size()); }
    wxRect GetTabRect(int index) const override { return _pages[index]->GetTabRect(); }
    const wxBitmap& GetBmpLabel(int index) const { return _pages[index]->GetBmpLabel(); }

protected:
    wxSize DoGetBestSize() const override;
    void DoSetSize(int x, int y, int width, int height, int flags) override;
    bool IsTab(int) const override { return true; }
    void SelectionMoved(int old) override;
    bool ShowsHover() const override { return true; }

private:
    void SetupPage(PageInfo* page);
    int LabelWidth(int index) const;
    void OnPaint(wxPaintEvent&);

    std::vector<std::unique_ptr<PageInfo>> _pages;

    wxDECLARE_EVENT_TABLE();
};
