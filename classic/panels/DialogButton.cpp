/*
 * Implements a button whose body is put together from left, middle and right pictures and whose
 * label is a bitmap rendered ahead of time by a TextLayout. The constructor loads the pictures of
 * one button type for ten visual modes, and Render picks a set by the current mode. Whenever the
 * text or its colour changes, the label bitmap has to be fetched from the layout again, because
 * painting and measuring use only the bitmap. Mode changes recolour the label until a caller sets
 * a colour of its own.
 */
#include "classic/panels/DialogButton.h"

#include <wx/dcclient.h>

#include "classic/panels/PanelPainting.h"
#include "classic/panels/art/DialogButton.xpm"

wxBEGIN_EVENT_TABLE(DialogButton, BaseButton) EVT_PAINT(DialogButton::OnPaint)
    EVT_KEY_DOWN(DialogButton::OnKeyDown) wxEND_EVENT_TABLE()

        namespace {
    using Xpm = const char* const*;
    struct ModeArt {
        Xpm left, middle, right;
    };

// Pastes L, M and R onto a base name to get the three pictures of one set.
#define DLG_ART(name) \
    { name##L_xpm, name##M_xpm, name##R_xpm }

    const ModeArt& ArtOf(int type, int mode) {
        // Indexed by button type, then by visual mode, with no range check, so both have to be
        // valid. Where a type has no separate picture for a mode, another set is repeated: the
        // mini type uses its plain picture for the disabled and focus modes too.
        static const ModeArt art[3][10] = {
            {DLG_ART(DlgBtnStd), DLG_ART(DlgBtnStdHover), DLG_ART(DlgBtnStdDown),
             DLG_ART(DlgBtnStdDown), DLG_ART(DlgBtnStdDis), DLG_ART(DlgBtnFoc),
             DLG_ART(DlgBtnFocHover), DLG_ART(DlgBtnFocDown), DLG_ART(DlgBtnFocDown),
             DLG_ART(DlgBtnFoc)},
            {DLG_ART(DlgBtnLightStd), DLG_ART(DlgBtnLightStdHover), DLG_ART(DlgBtnLightStdDown),
             DLG_ART(DlgBtnLightStdDown), DLG_ART(DlgBtnLightStdDis), DLG_ART(DlgBtnLightFoc),
             DLG_ART(DlgBtnLightFocHover), DLG_ART(DlgBtnLightFocDown), DLG_ART(DlgBtnLightFocDown),
             DLG_ART(DlgBtnLightFocDis)},
            {DLG_ART(DlgBtnMini), DLG_ART(DlgBtnMiniHover), DLG_ART(DlgBtnMiniDown),
             DLG_ART(DlgBtnMiniDown), DLG_ART(DlgBtnMini), DLG_ART(DlgBtnMini),
             DLG_ART(DlgBtnMiniHover), DLG_ART(DlgBtnMiniDown), DLG_ART(DlgBtnMiniDown),
             DLG_ART(DlgBtnMini)},
        };
        return art[type][mode];
    }

#undef DLG_ART

    struct TypeLook {
        double labelSize;
        wxColour normal, hover, disabled;
    };

    const TypeLook& LookOf(int type) {
        // A local static is built on the first call, so the wxColour objects do not depend on the
        // order of static initialisation.
        static const TypeLook looks[3] = {
            {10.5, wxColour(163, 163, 163), wxColour(163, 163, 163), wxColour(100, 100, 100)},
            {9.5, wxColour(49, 49, 49), wxColour(0, 0, 0), wxColour(223, 223, 223)},
            {9.5, wxColour(178, 172, 172), wxColour(223, 223, 223), wxColour(223, 223, 223)},
        };
        return looks[type];
    }

}  // namespace

DialogButton::DialogButton(wxWindow* parent, int id, const wxString& label, const wxString& toolTip,
                           ButtonType type, const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name)
    : BaseButton(parent, id, label, pos, size, style, name),
      _type((type >= DlgBtnStd && type <= DlgBtnMini) ? type : DlgBtnStd) {
    for (int m = 0; m < 10; ++m) {
        const ModeArt& art = ArtOf(_type, m);
        _bgL[m] = wxBitmap(art.left);
        _bgM[m] = wxBitmap(art.middle).ConvertToImage();
        _bgR[m] = wxBitmap(art.right);
    }
    // Calls the base version directly: the override in this class needs _textLayout, which does
    // not exist yet, and would mark the colour as custom.
    wxControl::SetForegroundColour(LookOf(_type).normal);
    if (id == wxID_OK) {
        SetVisualFocusMode(true);
    }
    _customColour = false;
    // Read once, after the focus mode has been set for wxID_OK. Turning focus mode on later does
    // not make the label bold.
    _bold = VisualFocusMode();
    _textLayout = std::make_unique<TextLayout>(label, GetForegroundColour(), GetFont(), _bold,
                                               LookOf(_type).labelSize, 4, 5, 6, false);
    _bitmap = _textLayout->GetBmp();
    if (!toolTip.empty()) {
        SetToolTip(toolTip);
    }
}

void DialogButton::SetLabel(const wxString& label) {
    _label = label;
    _textLayout->SetLabel(label);
    _bitmap = _textLayout->GetBmp();
    Refresh(true);
}

void DialogButton::Recolour(const wxColour& colour) {
    _textLayout->SetColour(colour);
    _bitmap = _textLayout->GetBmp();
}

bool DialogButton::SetForegroundColour(const wxColour& colour) {
    // The base returns false when the colour is not a change; then the label is not rendered again
    // and mode colours stay in force.
    if (!wxControl::SetForegroundColour(colour)) {
        return false;
    }
    Recolour(colour);
    _customColour = true;
    return true;
}

bool DialogButton::Enable(bool enable) {
    const bool changed = BaseButton::Enable(enable);
    if (changed && _type == DlgBtnLight) {
        // Follows the base call so that these colours win over the ones UpdateVisualMode may have
        // chosen. IsEnabled is asked instead of using the argument, since a disabled parent
        // disables the button as well.
        Recolour(IsEnabled() ? wxColour(0, 0, 0) : wxColour(153, 147, 147));
    }
    return changed;
}

void DialogButton::UpdateVisualMode() {
    // The layout test covers a call made before the constructor has created it. A custom colour is
    // kept through all modes.
    if (!_textLayout || _customColour) {
        return;
    }
    const TypeLook& look = LookOf(_type);
    const int m = _visualMode;
    if (IsInsideMode(m)) {
        Recolour(look.hover);
    } else if (m == ModeDisabled || m == ModeFocusDisabled) {
        Recolour(look.disabled);
    } else {
        Recolour(look.normal);
    }
}

wxSize DialogButton::DoGetBestSize() const {
    // Leaves 34 pixels for the caps and margins: a label 60 wide asks for 94.
    const wxSize best(_bitmap.GetWidth() + 34, _bgM[_visualMode].GetHeight());
    CacheBestSize(best);
    return best;
}

void DialogButton::Render(wxDC& dc) {
    const wxSize size = GetSize();
    const int m = _visualMode;
    PaintCapBar(dc, size.x, 0, _bgL[m], _bgM[m], _bgR[m], false, false, _leftCapMasked);
    dc.DrawBitmap(_bitmap, (size.x - _bitmap.GetWidth()) / 2, (size.y - _bitmap.GetHeight()) / 2,
                  true);
}

void DialogButton::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}

void DialogButton::OnKeyDown(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (GetId() == wxID_OK && (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)) {
        // The key is turned into a click handled at once, and as a command event it can travel up
        // to the parents. Returning without Skip ends the key's handling here; other keys are
        // passed on.
        wxCommandEvent click(wxEVT_COMMAND_BUTTON_CLICKED, wxID_OK);
        GetEventHandler()->ProcessEvent(click);
        return;
    }
    event.Skip();
}
