#pragma once

#include <wx/panel.h>

// The frame round a group of the palette's filter buttons: a borderless panel that paints a
// one-pixel sunken edge (grey top and left, white right and bottom, the two odd corners in the
// surrounding colour). Its owner gives it the sizer and the buttons. A resize repaints only
// the edge strips whose colour changed.
class FilterBtnPanel : public wxPanel {
public:
    FilterBtnPanel(wxWindow* parent, int id);

    void Render(wxDC& dc);

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    void OnPaint(wxPaintEvent&);

    wxDECLARE_EVENT_TABLE();
};
