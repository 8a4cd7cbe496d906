#pragma once

#include <memory>
#include <vector>

#include "classic/controls/PageInfo.h"
#include "classic/controls/TabSelector.h"

// A row of rounded light-grey tabs above a notebook, 21 pixels high with a
// 10-pixel margin at either end; the selected tab stands 2 pixels higher and
// its feet join it to the page below. The row has no spaces: a label "@" is
// ordinary tab text here. Variants replace the look: the label pictures, the geometry, the
// painting and the best size.
class HorizontalRoundEdgeControl : public TabSelector {
public:
    HorizontalRoundEdgeControl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                               long style);

    void AddPage(const wxString& label, bool select);
    void NBCtrlIAddPage(const wxString& label) override { AddPage(label, false); }
    virtual void CalcGeometry();
    wxColour GetBGCol() const;
    virtual void Render(wxDC& dc);

    int GetCount() const override { return int(_pages.size()); }
    wxRect GetTabRect(int index) const override { return _pages[index]->GetTabRect(); }

protected:
    wxSize DoGetBestSize() const override { return _tabArea.GetSize(); }
    void DoSetSize(int x, int y, int width, int height, int flags) override;
    bool IsTab(int) const override { return true; }
    void SelectionMoved(int old) override;
    bool ShowsHover() const override { return true; }

    virtual void SetupPage(PageInfo* page);
    // The rows under the tabs: the background, the two border rows and the page colour.
    void PaintGround(wxDC& dc);

    std::vector<std::unique_ptr<PageInfo>> _pages;
    int _tabHeight = 0;

private:
    void OnPaint(wxPaintEvent&);

    wxDECLARE_EVENT_TABLE();
};
