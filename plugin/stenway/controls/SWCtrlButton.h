#pragma once

#include "classic/panels/BaseButton.h"

// The palette's flat, low command button: 13 pixels high, a grey icon at the left and a
// one-line label after it, on a light strip (white top and left edge, grey right edge;
// pressed, the edges swap). Input, states and the click are those of BaseButton. Its size is
// fixed at construction: the label's width + 15 + the icon's width.
class SWCtrlButton : public BaseButton {
public:
    SWCtrlButton(wxWindow* parent, int id, const wxString& label, const char* const* iconXpm,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = 0);

    void Render(wxDC& dc) override;
    // The colour the label is drawn in for a visual mode.
    static wxColour LabelColour(int mode);

protected:
    wxSize DoGetBestSize() const override;

private:
    wxBitmap _icon;
};
