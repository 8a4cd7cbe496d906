#pragma once

#include "classic/controls/ScrollBar.h"

// The light, flat palette scroll bar with up and down arrow buttons. Its
// scroll events are processed by the parent at once.
class ScrollBarSW : public ScrollBar {
public:
    ScrollBarSW(wxWindow* parent, int id, int range, int thumb, const wxPoint& pos,
                const wxSize& size);

    void SendScrollEvent(wxScrollWinEvent& event) override;

    static int GetWidth();
    static int GetMinHeight();
};
