#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

#include <memory>
#include <vector>

#include "classic/controls/PageInfo.h"
#include "classic/controls/TabSelector.h"

// A page selector drawn as one dark segmented pill of equal-width tabs, 19
// pixels high, with a 24-pixel margin on the left and 22 on the right in which
// a groove runs out to the edges. Tabs show hover, selection and press.
//
// The strip has no spacers: a label "@" is an ordinary tab text here.
class CenteredTabControl : public TabSelector {
public:
    CenteredTabControl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                       long style);

    void AddPage(const wxString& label, bool select);
    void NBCtrlIAddPage(const wxString& label) override { AddPage(label, false); }
    void CalcGeometry();

    int GetCount() const override { return int(_entries.size()); }
    wxRect GetTabRect(int index) const override { return _entries[index]->GetTabRect(); }
    // 0 normal, 1 hover, 2 down (selected or being pressed), 3 down and hover.
    int TabState(int t) const;
    wxColour GetBGCol() const;
    void Render(wxDC& dc);
    bool AcceptsFocusFromKeyboard() const override { return false; }

protected:
    wxSize DoGetBestSize() const override { return _tabArea.GetSize(); }
    void DoSetSize(int x, int y, int width, int height, int flags) override;
    bool IsTab(int) const override { return true; }
    void SelectionMoved(int old) override;
    bool ShowsHover() const override { return true; }

private:
    void OnPaint(wxPaintEvent&);

    std::vector<std::unique_ptr<PageInfo>> _entries;
    int _bgHeight = 0;

    wxDECLARE_EVENT_TABLE();
};
