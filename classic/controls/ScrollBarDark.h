#pragma once

#include "classic/controls/ScrollBar.h"

// The dark scroll bar: a near-black trough with rounded ends and a grey thumb,
// no arrow buttons. Its scroll events are posted to the parent.
class ScrollBarDark : public ScrollBar {
public:
    ScrollBarDark(wxWindow* parent, int id, int range, int thumb, const wxPoint& pos,
                  const wxSize& size);

    static int GetWidth();
    static int GetMinHeight();
};
