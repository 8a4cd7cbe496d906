#include "classic/panels/TextualButton.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include "classic/controls/ArialFont.h"
#include "classic/panels/PanelPainting.h"
#include "classic/panels/art/TextualButton.xpm"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

wxBEGIN_EVENT_TABLE(TextualButton, BaseButton) EVT_PAINT(TextualButton::OnPaint) wxEND_EVENT_TABLE()

    namespace {
    using Xpm = const char* const*;

    // The pictures of one mode: left cap, middle column, right cap.
    struct ModeArt {
        Xpm left, middle, right;
    };

    struct StyleArt {
        ModeArt modes[10];
        wxColour normal, hover, disabled;
    };

#define TEXTUAL_ART(name) \
    { name##L_xpm, name##M_xpm, name##R_xpm }
#define PALETTE_ART(name) \
    { name##Left_xpm, name##Mid_xpm, name##Right_xpm }

    // Modes 5 to 9 repeat 0 to 4 except in the palette dialog style.
    StyleArt Repeat(ModeArt m0, ModeArt m1, ModeArt m2, ModeArt m3, ModeArt m4, wxColour n,
                    wxColour h, wxColour d) {
        return StyleArt{{m0, m1, m2, m3, m4, m0, m1, m2, m3, m4}, n, h, d};
    }

    const StyleArt& ArtOf(int style) {
        static const StyleArt styles[6] = {
            Repeat(TEXTUAL_ART(TextualBtn), TEXTUAL_ART(TextualBtnHover),
                   TEXTUAL_ART(TextualBtnDown), TEXTUAL_ART(TextualBtnDownHover),
                   TEXTUAL_ART(TextualBtnDisabled), wxColour(152, 152, 152),
                   wxColour(223, 223, 223), wxColour(84, 84, 84)),
            Repeat(TEXTUAL_ART(TextualBtnBig), TEXTUAL_ART(TextualBtnBigHover),
                   TEXTUAL_ART(TextualBtnBigDown), TEXTUAL_ART(TextualBtnBigDown),
                   TEXTUAL_ART(TextualBtnBigDisabled), wxColour(152, 152, 152),
                   wxColour(223, 223, 223), wxColour(84, 84, 84)),
            Repeat(TEXTUAL_ART(TextualBtnLight), TEXTUAL_ART(TextualBtnLightHover),
                   TEXTUAL_ART(TextualBtnLightDown), TEXTUAL_ART(TextualBtnLightDown),
                   TEXTUAL_ART(TextualBtnLightDisabled), wxColour(67, 67, 67), wxColour(0, 0, 0),
                   wxColour(160, 160, 160)),
            Repeat(PALETTE_ART(SWActionBtnStd), PALETTE_ART(SWActionBtnHover),
                   PALETTE_ART(SWActionBtnDown), PALETTE_ART(SWActionBtnDown),
                   PALETTE_ART(SWActionBtnDis), wxColour(0, 0, 0), wxColour(0, 0, 0),
                   wxColour(165, 165, 165)),
            StyleArt{
                {PALETTE_ART(SWDlgBtnStd), PALETTE_ART(SWDlgBtnHover), PALETTE_ART(SWDlgBtnDown),
                 PALETTE_ART(SWDlgBtnDown), PALETTE_ART(SWDlgBtnDis), PALETTE_ART(SWDlgBtnFoc),
                 PALETTE_ART(SWDlgBtnFocHover), PALETTE_ART(SWDlgBtnFocDown),
                 PALETTE_ART(SWDlgBtnFocDown), PALETTE_ART(SWDlgBtnFocDis)},
                wxColour(0, 0, 0),
                wxColour(0, 0, 0),
                wxColour(165, 165, 165)},
            Repeat(TEXTUAL_ART(TextualBtnBigLight), TEXTUAL_ART(TextualBtnBigLightHover),
                   TEXTUAL_ART(TextualBtnBigLightDown), TEXTUAL_ART(TextualBtnBigLightDown),
                   TEXTUAL_ART(TextualBtnBigLight), wxColour(38, 38, 38), wxColour(38, 38, 38),
                   wxColour(38, 38, 38)),
        };
        return styles[style];
    }

#undef TEXTUAL_ART
#undef PALETTE_ART

    // The decoded pictures of every style, made once and shared by all buttons.
    struct StylePictures {
        wxBitmap left[10];
        wxImage middle[10];
        wxBitmap right[10];
    };

    const StylePictures& PicturesOf(int style) {
        static const std::vector<StylePictures> all = [] {
            std::vector<StylePictures> made(6);
            for (int s = 0; s < 6; ++s) {
                for (int m = 0; m < 10; ++m) {
                    const ModeArt& art = ArtOf(s).modes[m];
                    made[s].left[m] = wxBitmap(art.left);
                    made[s].middle[m] = wxBitmap(art.middle).ConvertToImage();
                    made[s].right[m] = wxBitmap(art.right);
                }
            }
            return made;
        }();
        return all[style];
    }

}  // namespace

wxString& TextualButton::DefaultName() {
    static wxString name = "button";
    return name;
}

TextualButton::TextualButton(wxWindow* parent, int id, wxString label, const wxString& toolTip,
                             TxtBtnStyle style, const wxString& name)
    : BaseButton(parent, id, label, wxDefaultPosition, wxDefaultSize, 0,
                 name.empty() ? DefaultName() : name),
      _style(style) {
    const int s = (style >= TxtBtnStd && style <= TxtBtnBigLight) ? style : TxtBtnStd;
    const StylePictures& pictures = PicturesOf(s);
    for (int m = 0; m < 10; ++m) {
        _bgL[m] = pictures.left[m];
        _bgM[m] = pictures.middle[m];
        _bgR[m] = pictures.right[m];
    }
    _textColour = ArtOf(s).normal;
    _textHoverColour = ArtOf(s).hover;
    _textDisabledColour = ArtOf(s).disabled;
    SetupFont();
    const int h = _bgM[0].GetHeight();
    SetSizeHints(-1, h, -1, h);
    if (!toolTip.empty()) {
        SetToolTip(toolTip);
    }
}

void TextualButton::SetupFont() {
    _font = ArialFont(GetFont(), 13);
}

bool TextualButton::SetFont(const wxFont& font) {
    const bool result = wxControl::SetFont(font);
    SetupFont();
    return result;
}

bool TextualButton::SetForegroundColour(const wxColour& colour) {
    if (!wxControl::SetForegroundColour(colour)) {
        return false;
    }
    _textColour = _textHoverColour = _textDisabledColour = colour;
    return true;
}

wxSize TextualButton::DoGetBestSize() const {
    int tw = 0;
    GetTextExtent(_label, &tw, nullptr);
    const wxSize best(tw + 22, _bgM[0].GetHeight());
    CacheBestSize(best);
    return best;
}

void TextualButton::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    BaseButton::DoSetSize(x, y, width, height, sizeFlags);
    Refresh(true);
}

wxColour TextualButton::LabelColour() const {
    if (IsInsideMode(_visualMode)) {
        return _textHoverColour;
    }
    if (_visualMode == ModeDisabled || _visualMode == ModeFocusDisabled) {
        return _textDisabledColour;
    }
    return _textColour;
}

void TextualButton::Render(wxDC& target) {
    const wxSize size = GetSize();
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    wxBitmap off(size.x, size.y);
    {
        wxMemoryDC dc(off);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(GetBGCol()));
        dc.DrawRectangle(0, 0, size.x, size.y);
        const int m = _visualMode;
        const int y0 = (size.y - _bgM[m].GetHeight()) / 2;
        PaintCapBar(dc, size.x, y0, _bgL[m], _bgM[m], _bgR[m], true, true);
        dc.SetFont(_font);
        wxCoord tw = 0;
        wxCoord th = 0;
        dc.GetTextExtent(_label, &tw, &th);
        dc.SetTextForeground(LabelColour());
        dc.SetBackgroundMode(wxTRANSPARENT);
        int y = (size.y - th) / 2;
        if (Translation::GetLanguage() == "ja") {
            y += 3;
        }
        dc.DrawText(_label, (size.x - tw) / 2, y);
    }
    target.DrawBitmap(off, 0, 0, false);
}

void TextualButton::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}
