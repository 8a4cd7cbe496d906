#include "classic/panels/IconButtons.h"

#include <wx/dc.h>

#include <array>

#include "classic/controls/BitmapHelper.h"
#include "classic/panels/PanelPainting.h"
#include "classic/panels/art/IconButtons.xpm"
#include "classic/panels/art/IconButtons39.xpm"

namespace {

using Xpm = const char* const*;

struct Face {
    wxBitmap left[10];
    wxImage middle[10];
    wxBitmap right[10];
};

#define FACE(name) \
    { name##L_xpm, name##M_xpm, name##R_xpm }

// The faces by size: 0 the 27-pixel face, 1 the 19-pixel one, 2 the 39-pixel one.
const Face& FaceOf(int index) {
    static const std::array<Face, 3> faces = [] {
        struct Art {
            Xpm l, m, r;
        };
        const Art big[5] = {FACE(IconicBtnBig), FACE(IconicBtnBigHover), FACE(IconicBtnBigDown),
                            FACE(IconicBtnBigDownHover), FACE(IconicBtnBigDisabled)};
        const Art little[5] = {FACE(IconicBtn19Big), FACE(IconicBtn19BigHover),
                               FACE(IconicBtn19BigDown), FACE(IconicBtn19BigDownHover),
                               FACE(IconicBtn19BigDisabled)};
        const Art tall[5] = {
            {IconicBtn___L_norm, IconicBtn___M_norm, IconicBtn___R_norm},
            {IconicBtn___L_hover, IconicBtn___M_hover, IconicBtn___R_hover},
            {IconicBtn___L_down, IconicBtn___M_down, IconicBtn___R_down},
            {IconicBtn___L_down_hover, IconicBtn___M_down_hover, IconicBtn___R_down_hover},
            {IconicBtn___L_dis, IconicBtn___M_dis, IconicBtn___R_dis}};
        const Art* arts[3] = {big, little, tall};
        Face made[3];
        for (int f = 0; f < 3; ++f) {
            const Art* art = arts[f];
            for (int m = 0; m < 10; ++m) {
                const Art& a = art[m % 5];
                made[f].left[m] = wxBitmap(a.l);
                made[f].middle[m] = wxBitmap(a.m).ConvertToImage();
                made[f].right[m] = wxBitmap(a.r);
            }
        }
        return std::array<Face, 3>{made[0], made[1], made[2]};
    }();
    return faces[index];
}

#undef FACE

const wxBitmap& TitleBarGround() {
    static const wxBitmap ground(BtnTitleBarBG_xpm);
    return ground;
}

const wxBitmap& ToolFace(int mode) {
    static const wxBitmap faces[4] = {wxBitmap(ToolBarBtn0_xpm), wxBitmap(ToolBarBtn1_xpm),
                                      wxBitmap(ToolBarBtn2_xpm), wxBitmap(ToolBarBtn3_xpm)};
    static const int byMode[10] = {0, 1, 2, 3, 0, 0, 1, 2, 3, 0};
    return faces[byMode[mode]];
}

wxBitmap Grey(Xpm xpm) {
    wxBitmap bitmap;
    if (xpm != nullptr) {
        BitmapHelper::InitAlphaBmpGrey(&bitmap, xpm, 1.0);
    }
    return bitmap;
}

wxBitmap Colour(Xpm colour, Xpm alpha) {
    wxBitmap bitmap;
    if (colour != nullptr && alpha != nullptr) {
        BitmapHelper::InitAlphaBmpCol(&bitmap, colour, alpha);
    }
    return bitmap;
}

// The four corner pixels of a w x h area in the button's background colour.
void FillCorners(wxDC& dc, const BaseButton& button, int w, int h) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(button.GetBGCol()));
    dc.DrawRectangle(0, 0, 1, 1);
    dc.DrawRectangle(0, h - 1, 1, 1);
    dc.DrawRectangle(w - 1, 0, 1, 1);
    dc.DrawRectangle(w - 1, h - 1, 1, 1);
}

void FixSize(BaseButton* button, const wxSize& size, const wxString& toolTip) {
    button->SetInitialSize(size);
    button->SetSizeHints(size.x, size.y, size.x, size.y);
    if (!toolTip.empty()) {
        button->SetToolTip(toolTip);
    }
}

}  // namespace

BigIconicButton::BigIconicButton(wxWindow* parent, int id, Xpm icon, Xpm hover, Xpm disabled,
                                 const wxString& toolTip, IconicBtnType type)
    : BaseButton(parent, id, "", wxDefaultPosition, wxDefaultSize, 0) {
    const auto load = [type](Xpm xpm) {
        return type == IconicBtnColour ? (xpm ? wxBitmap(xpm) : wxBitmap()) : Grey(xpm);
    };
    Finish(load(icon), load(hover), load(disabled), false, toolTip);
}

BigIconicButton::BigIconicButton(wxWindow* parent, int id, Xpm icon, Xpm disabled,
                                 const wxString& toolTip, bool small)
    : BaseButton(parent, id, "", wxDefaultPosition, wxDefaultSize, 0) {
    Finish(Grey(icon), wxBitmap(), Grey(disabled), small, toolTip);
}

BigIconicButton::BigIconicButton(wxWindow* parent, int id, Xpm icon, Xpm disabled,
                                 const wxString& toolTip, bool small, SpecialSizeIdentifier size)
    : BaseButton(parent, id, "", wxDefaultPosition, wxDefaultSize, 0) {
    Finish(Grey(icon), wxBitmap(), Grey(disabled), small, toolTip, size);
}

BigIconicButton::BigIconicButton(wxWindow* parent, int id, Xpm icon, Xpm iconAlpha, Xpm hover,
                                 Xpm hoverAlpha, Xpm disabled, Xpm disabledAlpha,
                                 const wxString& toolTip)
    : BaseButton(parent, id, "", wxDefaultPosition, wxDefaultSize, 0) {
    Finish(Colour(icon, iconAlpha), Colour(hover, hoverAlpha), Colour(disabled, disabledAlpha),
           false, toolTip);
}

void BigIconicButton::Finish(const wxBitmap& icon, const wxBitmap& hover, const wxBitmap& disabled,
                             bool small, const wxString& toolTip, int size) {
    if (size == NoSpecialSize || size == Size39) {
        const Face& face = FaceOf(size == Size39 ? 2 : (small ? 1 : 0));
        for (int m = 0; m < 10; ++m) {
            _bgL[m] = face.left[m];
            _bgM[m] = face.middle[m];
            _bgR[m] = face.right[m];
        }
    }
    _icons[0] = icon;
    _icons[1] = hover.IsOk() ? hover : icon;
    _icons[2] = _icons[0];
    _icons[3] = _icons[1];
    _icons[4] = disabled.IsOk() ? disabled : icon;
    for (int m = 5; m < 10; ++m) {
        _icons[m] = _icons[m - 5];
    }
    FixSize(this, DoGetBestSize(), toolTip);
}

wxSize BigIconicButton::DoGetBestSize() const {
    return wxSize((_icons[0].IsOk() ? _icons[0].GetWidth() : 0) + 2,
                  _bgM[0].IsOk() ? _bgM[0].GetHeight() : 0);
}

void BigIconicButton::Render(wxDC& dc) {
    const wxSize size = GetSize();
    const int m = _visualMode;
    if (_bgM[m].IsOk()) {
        PaintCapBar(dc, size.x, 0, _bgL[m], _bgM[m], _bgR[m], true, false);
    }
    const wxBitmap& icon = _icons[m];
    if (icon.IsOk()) {
        dc.DrawBitmap(icon, (size.x - icon.GetWidth()) / 2, (size.y - icon.GetHeight()) / 2, true);
    }
    FillCorners(dc, *this, size.x, size.y);
}

IconicButton::IconicButton(wxWindow* parent, int id, Xpm normal, Xpm hover, Xpm heldDown,
                           Xpm pressed, const wxString& toolTip, const wxPoint& pos)
    : BaseButton(parent, id, "", pos, wxDefaultSize, 0) {
    const auto load = [](Xpm xpm) { return xpm != nullptr ? wxBitmap(xpm) : wxBitmap(); };
    Finish(load(normal), load(hover), load(heldDown), load(pressed), wxBitmap(), toolTip);
}

IconicButton::IconicButton(wxWindow* parent, int id, Xpm normal, Xpm hover, Xpm heldDown,
                           Xpm pressed, Xpm disabled, const wxString& toolTip, const wxPoint& pos)
    : BaseButton(parent, id, "", pos, wxDefaultSize, 0) {
    const auto load = [](Xpm xpm) { return xpm != nullptr ? wxBitmap(xpm) : wxBitmap(); };
    Finish(load(normal), load(hover), load(heldDown), load(pressed), load(disabled), toolTip);
}

IconicButton::IconicButton(wxWindow* parent, int id, wxBitmap normal, wxBitmap hover,
                           wxBitmap heldDown, wxBitmap pressed, wxBitmap disabled,
                           const wxString& toolTip, const wxPoint& pos)
    : BaseButton(parent, id, "", pos, wxDefaultSize, 0) {
    Finish(normal, hover, heldDown, pressed, disabled, toolTip);
}

IconicButton::IconicButton(wxWindow* parent, int id, wxBitmap normal, wxBitmap hover,
                           wxBitmap heldDown, wxBitmap pressed, const wxString& toolTip,
                           const wxPoint& pos)
    : BaseButton(parent, id, "", pos, wxDefaultSize, 0) {
    Finish(normal, hover, heldDown, pressed, wxBitmap(), toolTip);
}

void IconicButton::Finish(const wxBitmap& normal, const wxBitmap& hover, const wxBitmap& heldDown,
                          const wxBitmap& pressed, const wxBitmap& disabled,
                          const wxString& toolTip) {
    _bitmaps[0] = normal;
    _bitmaps[1] = hover.IsOk() ? hover : normal;
    _bitmaps[2] = heldDown.IsOk() ? heldDown : normal;
    _bitmaps[3] = pressed.IsOk() ? pressed : (heldDown.IsOk() ? heldDown : _bitmaps[1]);
    _bitmaps[4] = disabled.IsOk() ? disabled : normal;
    for (int m = 5; m < 10; ++m) {
        _bitmaps[m] = _bitmaps[m - 5];
    }
    FixSize(this, _bitmaps[0].GetSize(), toolTip);
}

void IconicButton::Render(wxDC& dc) {
    const wxBitmap& picture = _bitmaps[_visualMode];
    if (picture.IsOk()) {
        dc.DrawBitmap(picture, 0, 0, true);
    }
    const wxSize area = _bitmaps[0].GetSize();
    FillCorners(dc, *this, area.x, area.y);
    const wxSize size = GetSize();
    if (area.x < size.x) {
        dc.DrawRectangle(area.x, 0, size.x - area.x, size.y);
    }
    if (area.y < size.y) {
        dc.DrawRectangle(0, area.y, size.x, size.y - area.y);
    }
}

TitleBarButton::TitleBarButton(wxWindow* parent, int id, Xpm normal, Xpm hover, Xpm down,
                               const wxString& toolTip)
    : BaseButton(parent, id, toolTip, wxDefaultPosition, wxDefaultSize, 0) {
    const wxBitmap n = Grey(normal);
    const wxBitmap h = Grey(hover);
    const wxBitmap d = Grey(down);
    const wxBitmap* byMode[10] = {&n, &h, &d, &d, &n, &n, &h, &d, &d, &n};
    for (int m = 0; m < 10; ++m) {
        _bitmaps[m] = *byMode[m];
    }
    FixSize(this, _bitmaps[0].GetSize(), toolTip);
}

void TitleBarButton::Render(wxDC& dc) {
    dc.DrawBitmap(TitleBarGround(), 0, 0, false);
    if (_bitmaps[_visualMode].IsOk()) {
        dc.DrawBitmap(_bitmaps[_visualMode], 0, 0, true);
    }
}

ToolBarButton::ToolBarButton(wxWindow* parent, int id, const wxBitmap& icon,
                             const wxBitmap& focusIcon, const wxString& toolTip, const wxPoint& pos)
    : BaseButton(parent, id, "", pos, wxDefaultSize, 0), _icon(icon), _focusIcon(focusIcon) {
    FixSize(this, ToolFace(0).GetSize(), toolTip);
}

wxSize ToolBarButton::DoGetBestSize() const {
    return ToolFace(0).GetSize();
}

const wxBitmap& ToolBarButton::IconOfMode(int mode) const {
    return (mode >= 5 && mode <= 8) ? _focusIcon : _icon;
}

void ToolBarButton::Render(wxDC& dc) {
    const wxSize size = GetSize();
    dc.DrawBitmap(ToolFace(_visualMode), 0, 0, true);
    const wxBitmap& icon = IconOfMode(_visualMode);
    if (icon.IsOk()) {
        dc.DrawBitmap(icon, (size.x - icon.GetWidth()) / 2, (size.y - icon.GetHeight()) / 2, true);
    }
    FillCorners(dc, *this, size.x, size.y);
}
