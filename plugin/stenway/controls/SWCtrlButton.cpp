#include "plugin/stenway/controls/SWCtrlButton.h"

#include <wx/dc.h>

#include "classic/controls/BitmapHelper.h"
#include "classic/panels/PanelPainting.h"
#include "plugin/stenway/controls/art/SWCtrlButton.xpm"

namespace {

// The ten visual modes show three looks: normal (normal, disabled), hover, pressed (held
// down, pressed); the focus modes 5 to 9 look as 0 to 4.
enum Look { Normal, Hover, Pressed };
constexpr int kLookOfMode[10] = {Normal, Hover, Pressed, Pressed, Normal,
                                 Normal, Hover, Pressed, Pressed, Normal};

#define SW_CTRL_ART(name) \
    { name##Left_xpm, name##Mid_xpm, name##Right_xpm }

const CapBarArt& Art() {
    static const CapBarPieces looks[3] = {SW_CTRL_ART(SWCtrlBtnNormal), SW_CTRL_ART(SWCtrlBtnHover),
                                          SW_CTRL_ART(SWCtrlBtnPressed)};
    static const CapBarArt art = MakeCapBarArt(looks, kLookOfMode);
    return art;
}

#undef SW_CTRL_ART

}  // namespace

SWCtrlButton::SWCtrlButton(wxWindow* parent, int id, const wxString& label,
                           const char* const* iconXpm, const wxPoint& pos, const wxSize& size,
                           long style)
    : BaseButton(parent, id, label, pos, size, style) {
    SetName("button");
    SetForegroundColour(wxColour(80, 80, 80));
    BitmapHelper::InitAlphaBmpGrey(&_icon, iconXpm, 1.0);
    const wxSize fixed = DoGetBestSize();
    SetMinSize(fixed);
    SetMaxSize(fixed);
    SetSize(fixed);
}

wxSize SWCtrlButton::DoGetBestSize() const {
    const int iconWidth = _icon.IsOk() ? _icon.GetWidth() : 0;
    const wxSize best(GetTextExtent(_label).x + 15 + iconWidth, Art().middle[0].GetHeight());
    CacheBestSize(best);
    return best;
}

wxColour SWCtrlButton::LabelColour(int mode) {
    return kLookOfMode[mode] == Normal ? wxColour(80, 80, 80) : wxColour(0, 0, 0);
}

void SWCtrlButton::Render(wxDC& dc) {
    const wxSize size = GetSize();
    const CapBarArt& art = Art();
    const int m = _visualMode;
    PaintCapBar(dc, size.x, 0, art.left[m], art.middle[m], art.right[m], true, false);
    if (_icon.IsOk()) {
        dc.DrawBitmap(_icon, 5, (size.y - _icon.GetHeight()) / 2, true);
    }
    if (_label.empty()) {
        return;
    }
    dc.SetFont(GetFont());
    dc.SetTextForeground(LabelColour(m));
    dc.SetBackgroundMode(wxTRANSPARENT);
    wxCoord th = 0;
    dc.GetTextExtent(_label, nullptr, &th);
    const int iconWidth = _icon.IsOk() ? _icon.GetWidth() : 0;
    dc.DrawText(_label, iconWidth + 10, (size.y - th) / 2);
}
