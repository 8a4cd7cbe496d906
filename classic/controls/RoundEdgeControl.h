#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

#include <memory>
#include <vector>

#include "classic/controls/PageInfo.h"
#include "classic/controls/TabSelector.h"

// A vertical column of rounded tabs beside a notebook, 30 pixels wide, the
// labels reading upward; the last tab is red-brown. Entries labelled "@" are
// flexible spaces that share the column's free height and push the tabs
// after them down (20 pixels stay free at the bottom). Only a strip made with
// wxVERTICAL lays out and draws tabs.
class RoundEdgeControl : public TabSelector {
public:
    RoundEdgeControl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
    ~RoundEdgeControl() override;

    void AddPage(const wxString& label, bool select);
    void AddSpace() { AddPage("@", true); }
    void UpdatePage(int index, const wxString& label, bool visible);
    void NBCtrlIAddPage(const wxString& label) override { AddPage(label, false); }
    void CalcGeometry();
    void DrawTabControl(wxDC& dc, int index);
    void Render(wxDC& dc);

    int GetCount() const override { return int(_pages.size()); }
    wxRect GetTabRect(int index) const override { return _pages[index].page->GetTabRect(); }
    bool IsSpace(int index) const { return _pages[index].space; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

protected:
    wxSize DoGetBestSize() const override;
    void DoSetSize(int x, int y, int width, int height, int flags) override;
    bool IsTab(int index) const override;
    void SelectionMoved(int old) override;
    bool ShowsHover() const override { return false; }

private:
    // A space keeps a record of its own (never shown), so that every entry has one.
    struct Entry {
        std::unique_ptr<PageInfo> page;
        bool space;
    };

    void Init();
    void SetupPage(PageInfo* page);
    void OnPaint(wxPaintEvent&);

    int _orientation = wxHORIZONTAL;
    std::vector<Entry> _pages;
    int _stripWidth = 0;
    wxImage _bmpBg;
    wxBitmap _bmpTabBottom, _bmpTabTop;
    wxImage _bmpTabMid;
    wxBitmap _bmpTabBottomSel, _bmpTabTopSel;
    wxImage _bmpTabMidSel;
    wxBitmap _bmpSpecialTabBottom, _bmpSpecialTabTop;
    wxImage _bmpSpecialTabMid;
    wxBitmap _bmpSpecialTabBottomSel, _bmpSpecialTabTopSel;
    wxImage _bmpSpecialTabMidSel;

    wxDECLARE_EVENT_TABLE();
};
