/*
 * Supplies the pictures for a scroll bar with arrows, one set per visual state, and chooses how
 * its scroll events reach the parent. Art loads the pictures once, the constructor copies them
 * into the base's fields and calls Create, and from then on ScrollBar does the layout, mouse
 * handling and drawing. Delivery is direct unless the process-wide switch in ScrollBar asks for
 * queued events.
 */
#include "classic/controls/ScrollBarSW.h"

#include "classic/controls/art/ScrollBarSW.xpm"

namespace {

using XpmData = const char* const*;

// Builds the three array names for one piece in the order of StateStd, StateHover and StateDown,
// because the state is later used as the index. HousingTop, for instance, starts with
// ScrollbarSWHousingTopStd_xpm.
#define SW_STATES(piece) \
    { ScrollbarSW##piece##Std_xpm, ScrollbarSW##piece##Hover_xpm, ScrollbarSW##piece##Down_xpm }

struct SwArt {
    // The arrows have a fourth picture for StateDis, shown while the thumb is dragged; the other
    // pieces never take that state.
    wxBitmap btnUp[4], btnDown[4], housingTop[3], housingBottom[3];
    wxBitmap thumbTop[3], thumbGrip[3], thumbBottom[3];
    wxImage housingMid[3], thumbMid[3];
};

const SwArt& Art() {
    static const SwArt art = [] {
        const XpmData up[4] = {ScrollbarSWBtnUpStd_xpm, ScrollbarSWBtnUpHover_xpm,
                               ScrollbarSWBtnUpDown_xpm, ScrollbarSWBtnUpDis_xpm};
        const XpmData down[4] = {ScrollbarSWBtnDownStd_xpm, ScrollbarSWBtnDownHover_xpm,
                                 ScrollbarSWBtnDownDown_xpm, ScrollbarSWBtnDownDis_xpm};
        const XpmData housingTop[3] = SW_STATES(HousingTop);
        const XpmData housingMid[3] = SW_STATES(HousingMid);
        const XpmData housingBottom[3] = SW_STATES(HousingBottom);
        const XpmData thumbTop[3] = SW_STATES(ThumbTop);
        const XpmData thumbMid[3] = SW_STATES(ThumbMid);
        const XpmData thumbGrip[3] = SW_STATES(ThumbGrip);
        const XpmData thumbBottom[3] = SW_STATES(ThumbBottom);
        SwArt a;
        for (int s = 0; s < 4; ++s) {
            a.btnUp[s] = wxBitmap(up[s]);
            a.btnDown[s] = wxBitmap(down[s]);
        }
        for (int s = 0; s < 3; ++s) {
            a.housingTop[s] = wxBitmap(housingTop[s]);
            a.housingMid[s] = wxImage(housingMid[s]);
            a.housingBottom[s] = wxBitmap(housingBottom[s]);
            a.thumbTop[s] = wxBitmap(thumbTop[s]);
            a.thumbMid[s] = wxImage(thumbMid[s]);
            a.thumbGrip[s] = wxBitmap(thumbGrip[s]);
            a.thumbBottom[s] = wxBitmap(thumbBottom[s]);
        }
        return a;
    }();
    return art;
}

#undef SW_STATES

}  // namespace

ScrollBarSW::ScrollBarSW(wxWindow* parent, int id, int range, int thumb, const wxPoint& pos,
                         const wxSize& size) {
    const SwArt& art = Art();
    for (int s = 0; s < 4; ++s) {
        _btnUp[s] = art.btnUp[s];
        _btnDown[s] = art.btnDown[s];
    }
    for (int s = 0; s < 3; ++s) {
        _housingTop[s] = art.housingTop[s];
        _housingMid[s] = art.housingMid[s];
        _housingBottom[s] = art.housingBottom[s];
        _thumbTop[s] = art.thumbTop[s];
        _thumbMid[s] = art.thumbMid[s];
        _thumbGrip[s] = art.thumbGrip[s];
        _thumbBottom[s] = art.thumbBottom[s];
    }
    _marginTop = 1;
    _marginBottom = 1;
    // Taken from the up arrow, but used for the space of both arrows.
    _buttonHeight = art.btnUp[0].GetHeight();
    // One pixel right of centre: a housing 15 wide with a thumb 9 wide would give 3 + 1 = 4.
    _thumbX = (art.housingMid[0].GetWidth() - art.thumbMid[0].GetWidth()) / 2 + 1;
    Create(parent, id, range, thumb, pos, size);
}

void ScrollBarSW::SendScrollEvent(wxScrollWinEvent& event) {
    if (QueuesEveryScroll()) {
        ScrollBar::SendScrollEvent(event);
    } else if (wxWindow* parent = GetParent()) {
        // The parent's handler runs to its end before MoveThumb returns, and so before the bar
        // asks for its repaint. If the handler calls SetPos on this bar, OnMouse and RepeatTick go
        // on with the changed thumb position.
        parent->GetEventHandler()->ProcessEvent(event);
    }
}

int ScrollBarSW::GetWidth() {
    return Art().housingMid[0].GetWidth();
}

int ScrollBarSW::GetMinHeight() {
    // The 3 covers the two margins of 1 and, with arrows of equal height, leaves one pixel of
    // travel.
    return wxBitmap(ScrollbarSWBtnUpStd_xpm).GetHeight() +
           wxBitmap(ScrollbarSWThumbTopStd_xpm).GetHeight() +
           wxBitmap(ScrollbarSWThumbBottomStd_xpm).GetHeight() +
           wxBitmap(ScrollbarSWThumbGripStd_xpm).GetHeight() +
           wxBitmap(ScrollbarSWBtnDownStd_xpm).GetHeight() + 3;
}
