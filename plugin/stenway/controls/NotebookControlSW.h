#pragma once

#include "classic/controls/HorizontalRoundEdgeControl.h"

// The palette's flat tab strip: the rounded strip's pages, clicks and selection in a look of
// its own. 20 pixels high, drawn in greys without pictures; each tab is as wide as its text
// plus 8, the tabs stand edge to edge against the right end (the last one ends 2 pixels
// before it) and every tab looks alike except the selected one, which is 2 pixels taller.
// Hover and press only steer the selection. A label "@" is ordinary text here.
class NotebookControlSW : public HorizontalRoundEdgeControl {
public:
    static constexpr int kTabHeight = 20;

    NotebookControlSW(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0);

    void CalcGeometry() override;
    void Render(wxDC& dc) override;
    const wxBitmap& GetBmpLabel(int index) const { return _pages[index]->GetBmpLabel(); }

protected:
    wxSize DoGetBestSize() const override;
    void SetupPage(PageInfo* page) override;

private:
    int LabelWidth(int index) const;
};
