/*
 * Draws two flat buttons on top of BaseButton, one with text and one with a bitmap. Both choose
 * their look from _visualMode at painting time. The text button works out its shortened label
 * whenever its size is set and Render only draws the stored result, so the label and the width
 * must be kept in step through DoSetSize.
 */
#include "classic/panels/SWFilterButton.h"

#include <wx/dc.h>

#include <algorithm>

#include "classic/panels/PanelPainting.h"
#include "classic/panels/art/SWFilterButton.xpm"

namespace {

#define SW_ART(name) \
    { name##Left_xpm, name##Mid_xpm, name##Right_xpm }

// The five looks serve the plain and the focused modes alike.
const CapBarArt& Art() {
    static const CapBarPieces looks[5] = {SW_ART(SWFilterBtnStd), SW_ART(SWFilterBtnHover),
                                          SW_ART(SWFilterBtnDown), SW_ART(SWFilterBtnDownHover),
                                          SW_ART(SWFilterBtnDis)};
    // Maps the ten modes to the five looks by position: mode 7 shows look 2, the same as mode 2.
    static const CapBarArt art = MakeCapBarArt(looks, {0, 1, 2, 3, 4, 0, 1, 2, 3, 4});
    return art;
}

#undef SW_ART

// Modes 4 and 9 are the two that the table above maps to the last look.
bool IsDisabledMode(int mode) {
    return mode == 4 || mode == 9;
}

}  // namespace

SWFilterButton::SWFilterButton(wxWindow* parent, int id, const wxString& label, const wxPoint& pos,
                               const wxSize& size, long style)
    : BaseButton(parent, id, label, pos, size, style) {
    SetForegroundColour(*wxBLACK);
    EnableRightClicks(true);
    int dots = 0;
    GetTextExtent("...", &dots, nullptr);
    const int h = Art().middle[0].GetHeight();
    // The narrowest button still has room for the three dots and 6 pixels on either side, the
    // margin at which Render places the text. The height is fixed to that of the picture.
    SetSizeHints(dots + 12, h, -1, h);
}

void SWFilterButton::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    BaseButton::DoSetSize(x, y, width, height, sizeFlags);
    // A size call that keeps the width (-1) shortens for the width the button has.
    const int w = GetSize().x;
    int tw = 0;
    GetTextExtent(_label, &tw, nullptr);
    if (tw <= w - 12) {
        _shownLabel = _label;
    } else {
        int dots = 0;
        GetTextExtent("...", &dots, nullptr);
        // With a width of 70 and dots 9 wide, 49 pixels remain for the prefix. Characters are
        // dropped from the end until it fits; if none does, only the dots are shown.
        const int avail = w - 12 - dots;
        wxString prefix = _label;
        while (!prefix.empty()) {
            prefix.RemoveLast();
            int pw = 0;
            GetTextExtent(prefix, &pw, nullptr);
            if (pw <= avail) {
                break;
            }
        }
        _shownLabel = prefix + "...";
    }
    Refresh(true);
}

// Measures the full label, not the shortened one, so a button that was once narrow can ask for its
// full width again. Short labels still get 70 pixels.
wxSize SWFilterButton::DoGetBestSize() const {
    int tw = 0;
    GetTextExtent(_label, &tw, nullptr);
    const wxSize best(std::max(tw + 12, 70), Art().middle[_visualMode].GetHeight());
    CacheBestSize(best);
    return best;
}

void SWFilterButton::Render(wxDC& dc) {
    const wxSize size = GetSize();
    const CapBarArt& art = Art();
    const int m = _visualMode;
    PaintCapBar(dc, size.x, 0, art.left[m], art.middle[m], art.right[m], false, false);
    dc.SetFont(GetFont());
    dc.SetTextForeground(IsDisabledMode(m) ? wxColour(178, 172, 172) : wxColour(0, 0, 0));
    dc.SetBackgroundMode(wxTRANSPARENT);
    wxCoord th = 0;
    dc.GetTextExtent(_shownLabel, nullptr, &th);
    dc.DrawText(_shownLabel, 6, (size.y - th) / 2);
}

SWToolButton::SWToolButton(wxWindow* parent, int id, const wxBitmap& bitmap,
                           const wxBitmap& disabledBitmap, const wxPoint& pos, const wxSize& size)
    : BaseButton(parent, id, bitmap, pos, size), _disabledBitmap(disabledBitmap) {
    // Without a valid bitmap the button shrinks to the bare 2 x 2 frame.
    const wxSize s = bitmap.IsOk() ? bitmap.GetSize() + wxSize(2, 2) : wxSize(2, 2);
    SetInitialSize(s);
    SetSizeHints(s.x, s.y, s.x, s.y);
}

void SWToolButton::Render(wxDC& dc) {
    const wxSize size = GetSize();
    const int w = size.x;
    const int h = size.y;
    dc.SetPen(wxPen(GetBGCol(), 1));
    dc.DrawPoint(0, 0);
    dc.DrawPoint(0, h - 1);
    dc.DrawPoint(w - 1, 0);
    dc.DrawPoint(w - 1, h - 1);
    const bool disabled = IsDisabledMode(_visualMode);
    const wxBitmap& picture = disabled ? _disabledBitmap : _bitmap;
    if (picture.IsOk()) {
        dc.DrawBitmap(picture, 1, 1, false);
    }
    dc.SetPen(wxPen(disabled ? wxColour(201, 194, 194) : wxColour(159, 153, 153), 1));
    // DrawLine leaves out its end point, so the four lines skip the corners painted above: at a
    // width of 20 the top line covers x = 1 to 18. Drawn after the picture, the frame stays
    // visible on top of it.
    dc.DrawLine(1, 0, w - 1, 0);
    dc.DrawLine(w - 1, 1, w - 1, h - 1);
    dc.DrawLine(w - 2, h - 1, 0, h - 1);
    dc.DrawLine(0, h - 2, 0, 0);
}
