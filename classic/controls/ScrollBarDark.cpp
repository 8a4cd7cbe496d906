/*
 * Supplies the pictures and measures for a scroll bar without arrows and leaves all behaviour to
 * ScrollBar. Art loads the pictures once for all bars; the constructor copies them into the base's
 * fields and then calls Create.
 */
#include "classic/controls/ScrollBarDark.h"

#include "classic/controls/BitmapHelper.h"
#include "classic/controls/art/ScrollBarDark.xpm"

namespace {

struct DarkArt {
    wxBitmap housingTop, housingBottom, thumbTop, thumbGrip, thumbBottom;
    wxImage housingMid, thumbMid;
};

const DarkArt& Art() {
    // Built on the first call rather than at program start, because wxBitmap needs a running
    // wxWidgets.
    static const DarkArt art = [] {
        DarkArt a;
        a.housingTop = wxBitmap(ScrollbarHousingTop_xpm);
        a.housingMid = wxImage(ScrollbarHousingMid_xpm);
        a.housingBottom = wxBitmap(ScrollbarHousingBottom_xpm);
        BitmapHelper::InitAlphaBmpGrey(&a.thumbTop, ScrollbarThumbTop_xpm, 1.0);
        a.thumbMid = wxImage(ScrollbarThumbMid_xpm);
        a.thumbGrip = wxBitmap(ScrollbarThumbGrip_xpm);
        BitmapHelper::InitAlphaBmpGrey(&a.thumbBottom, ScrollbarThumbBottom_xpm, 1.0);
        return a;
    }();
    return art;
}

}  // namespace

ScrollBarDark::ScrollBarDark(wxWindow* parent, int id, int range, int thumb, const wxPoint& pos,
                             const wxSize& size) {
    const DarkArt& art = Art();
    // One picture set fills all three states, so hovering and pressing look the same.
    for (int s = 0; s < 3; ++s) {
        _housingTop[s] = art.housingTop;
        _housingMid[s] = art.housingMid;
        _housingBottom[s] = art.housingBottom;
        _thumbTop[s] = art.thumbTop;
        _thumbMid[s] = art.thumbMid;
        _thumbGrip[s] = art.thumbGrip;
        _thumbBottom[s] = art.thumbBottom;
    }
    _marginTop = 4;
    _marginBottom = 5;
    _buttonHeight = 0;
    _thumbX = (art.housingMid.GetWidth() - art.thumbMid.GetWidth()) / 2;
    // Has to come last, since Create measures the pictures and margins set above.
    Create(parent, id, range, thumb, pos, size);
}

int ScrollBarDark::GetWidth() {
    return Art().housingMid.GetWidth();
}

int ScrollBarDark::GetMinHeight() {
    // The 10 holds the margins of 4 and 5 and leaves one pixel of travel.
    return wxBitmap(ScrollbarThumbTop_xpm).GetHeight() +
           wxBitmap(ScrollbarThumbBottom_xpm).GetHeight() +
           wxBitmap(ScrollbarThumbGrip_xpm).GetHeight() + 10;
}
