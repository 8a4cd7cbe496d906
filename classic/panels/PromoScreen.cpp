/*
 * Shows a borderless modal dialog the size of its background bitmap, with the texts, a link and a
 * button painted by hand instead of being child controls. Creation fixes the size, measures the
 * texts and stores their positions, and painting and mouse handling then work from those stored
 * positions and rectangles. The hover and pressed state in `_hot` joins the two: mouse events
 * change it and request a repaint, and Render picks colours and button images from it. Creating
 * the dialog also writes false under its configuration key.
 */
#include "classic/panels/PromoScreen.h"

#include <wx/dcclient.h>

#include "classic/panels/URLGenerator.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/assert/Assert.h"
#include "common/libs/stdlib-classic/plugin_common/io/SharedConfigFile.h"

namespace {

constexpr int kButtonHeight = 36;

// Where the last non-overlapping occurrence of `separator` begins, scanning
// from the left; -1 when there is none.
int FindLastPos(const wxString& text, const wxString& separator) {
    // Each search resumes behind the previous match: for "a - b - c" and " - " the matches are at
    // 1 and 5, and 5 is returned. An empty separator would match without advancing, so the loop is
    // not entered for it.
    int last = -1;
    size_t from = 0;
    while (!separator.empty()) {
        const size_t at = text.find(separator, from);
        if (at == wxString::npos) {
            break;
        }
        last = static_cast<int>(at);
        from = at + separator.length();
    }
    return last;
}

}  // namespace

wxBEGIN_EVENT_TABLE(PromoScreen, wxDialog) EVT_PAINT(PromoScreen::OnPaint)
    EVT_ERASE_BACKGROUND(PromoScreen::OnErase) EVT_MOUSE_EVENTS(PromoScreen::OnMouse)
        EVT_MOUSE_AUX1_DOWN(PromoScreen::OnMouse) EVT_MOUSE_AUX1_UP(PromoScreen::OnMouse)
            EVT_MOUSE_AUX1_DCLICK(PromoScreen::OnMouse) EVT_MOUSE_AUX2_DOWN(PromoScreen::OnMouse)
                EVT_MOUSE_AUX2_UP(PromoScreen::OnMouse) EVT_MOUSE_AUX2_DCLICK(PromoScreen::OnMouse)
                    EVT_MENU_RANGE(0, 2, PromoScreen::OnKey) wxEND_EVENT_TABLE()

                        void PromoScreen::showIfRequired(wxWindow*, const wxString&,
                                                         const wxString&, const wxBitmap&,
                                                         const wxString&, const wxString&,
                                                         const wxString&) {}

// Only the address of the bitmap is kept, so the caller's bitmap must stay alive as long as the
// dialog can paint.
PromoScreen::PromoScreen(wxWindow* parent, const wxString& configKey, const wxString& productWord,
                         const wxBitmap& background, const wxString& firstText,
                         const wxString& secondText, const wxString& pageAddress)
    : _configKey(configKey),
      _keyPrefix(productWord),
      _background(&background),
      _firstLine(firstText),
      _closingLine(secondText),
      _pageAddress(pageAddress) {
    Create(parent);
}

bool PromoScreen::Create(wxWindow* parent) {
    // The prefix is normalised before anything else because the title below and the texts in
    // PrepareTexts are looked up with it.
    _keyPrefix = NormalisedKeyPrefix(_keyPrefix);
    _hot = LinkAndButton();
    if (!wxDialog::Create(parent, wxID_ANY,
                          Translation::GetString(_keyPrefix + "PromoScreen.Header"),
                          wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "dialog")) {
        return false;
    }
    CreateGUI();
    // Keys arrive by one of two routes, the character hook or accelerator commands, which end in
    // OnCharHook and OnKey respectively.
    if (s_keysByCharHook) {
        Bind(wxEVT_CHAR_HOOK, &PromoScreen::OnCharHook, this);
    } else {
        SetScreenAccelerators(this);
    }
    // Reached only once the window exists, so a failed creation leaves the setting untouched. It
    // does not wait for the user to close the dialog.
    DisablePromoAtStartup();
    return true;
}

void PromoScreen::CreateGUI() {
    // The size must be set before PrepareTexts, which centres and right-aligns everything by the
    // window's width.
    SetSize(_background->GetWidth(), _background->GetHeight());
    LoadBlueButton(_button);
    PrepareTexts();
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Centre(wxBOTH);
}

void PromoScreen::PrepareTexts() {
    const int width = GetSize().x;
    _headerFont = ScreenFont(GetFont(), "Ardena-Regular", wxFONTWEIGHT_NORMAL, 32);
    _labelFont = ScreenFont(GetFont(), "Ardena-Bold", wxFONTWEIGHT_BOLD, 16);
    _bodyFont = ScreenFont(GetFont(), "Ardena-Regular", wxFONTWEIGHT_NORMAL, 14);
    _header = Translation::GetString(_keyPrefix + "PromoScreen.Header");
    _linkLabel = Translation::GetString(_keyPrefix + "PromoScreen.LearnMore");
    _buttonLabel = Translation::GetString(_keyPrefix + "PromoScreen.GotIt");

    const wxSize header = TextExtent(this, _header, _headerFont);
    _headerOrigin = wxPoint((width - header.x) / 2, 180);
    const wxSize link = TextExtent(this, _linkLabel, _labelFont);
    _hot.link = wxRect(45, 435 + (kButtonHeight - link.y) / 2, link.x, link.y);
    const wxSize label = TextExtent(this, _buttonLabel, _labelFont);
    // The label gets 30 pixels on either side, and the right edge lands at width - 45, mirroring
    // the link's left margin. With a width of 600 and a label of 60, the button spans 435 to 555.
    _hot.button = wxRect(width - label.x - 105, 435, label.x + 60, kButtonHeight);

    // A line too wide for the window is cut once, at the last hyphen, else the last en dash, else
    // the last space, and the separator is dropped: "One - Two - Three" becomes "One - Two" and
    // "Three". The halves are not measured again, and text without a separator stays whole.
    if (TextExtent(this, _firstLine, _bodyFont).x > width - 30) {
        for (const wxString separator : {wxString(" - "), wxString(L" \u2013 "), wxString(" ")}) {
            const int at = FindLastPos(_firstLine, separator);
            if (at >= 0) {
                _secondLine = _firstLine.Mid(at + separator.length());
                _firstLine = _firstLine.Left(at);
                break;
            }
        }
    }
    const wxSize first = TextExtent(this, _firstLine, _bodyFont);
    if (!_secondLine.empty()) {
        // Two lines sit around a 14-pixel gap, the first ending at 373 and the second starting at
        // 387; a single line starts at 387.
        _firstOrigin = wxPoint((width - first.x) / 2, 373 - first.y);
        _secondOrigin = wxPoint((width - TextExtent(this, _secondLine, _bodyFont).x) / 2, 387);
    } else {
        _firstOrigin = wxPoint((width - first.x) / 2, 387);
    }
    const wxSize closing = TextExtent(this, _closingLine, _bodyFont);
    // Aligns the bottom of this line with the bottom of the button label. With a label 20 high,
    // both end at 435 + 28 = 463.
    _closingOrigin =
        wxPoint((width - closing.x) / 2, 435 + (kButtonHeight + label.y) / 2 - closing.y);
}

void PromoScreen::DisablePromoAtStartup() {
    lumo::plugin_common::SharedConfigFile suite(lumo::plugin_common::SharedConfigFile::ReadWrite);
    const wxScopedCharBuffer key = _configKey.utf8_str();
    LUMO_ASSERT(key.data() != nullptr);
    // An empty key writes nothing.
    if (key.length() > 0) {
        suite.setProperty("Startup", key.data(), false, true);
    }
}

void PromoScreen::ShowPromoPage() {
    OpenWebPage(URLGenerator::GetMLW2PromoURL());
}

void PromoScreen::Render(wxDC& dc) {
    dc.SetBackground(*wxTRANSPARENT_BRUSH);
    dc.DrawBitmap(*_background, 0, 0, true);
    dc.SetTextForeground(*wxWHITE);
    dc.SetFont(_headerFont);
    dc.DrawText(_header, _headerOrigin);
    dc.SetFont(_bodyFont);
    dc.DrawText(_firstLine, _firstOrigin);
    if (!_secondLine.empty()) {
        dc.DrawText(_secondLine, _secondOrigin);
    }
    dc.DrawText(_closingLine, _closingOrigin);

    dc.SetFont(_labelFont);
    dc.SetTextForeground(LinkColour(_hot.linkHover, _hot.linkPressed));
    dc.DrawText(_linkLabel, _hot.link.GetPosition());

    // Each look takes three consecutive images, so look 1 uses entries 3 to 5.
    const wxBitmap* look = &_button[3 * _hot.ButtonLook()];
    const wxRect& button = _hot.button;
    DrawPieceButton(dc, button.x, button.y, button.width, look[0], look[1], look[2]);
    // Hovering shifts the label one pixel right and down.
    const int d = _hot.buttonHover ? 1 : 0;
    const int labelHeight = dc.GetTextExtent(_buttonLabel).y;
    dc.SetTextForeground(*wxWHITE);
    dc.DrawText(_buttonLabel, button.x + 30 + d, button.y + (button.height - labelHeight) / 2 + d);
}

void PromoScreen::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}

// Left empty because painting covers the window with a bitmap of its own size; erasing first would
// only add flicker.
void PromoScreen::OnErase(wxEraseEvent&) {}

void PromoScreen::OnMouse(wxMouseEvent& event) {
    const wxPoint at = event.GetPosition();
    if (event.LeftDown()) {
        const LinkAndButton::Hit hit = _hot.Press(at);
        if (hit != LinkAndButton::None) {
            // With the mouse captured, the release is delivered even when it happens outside the
            // window.
            CaptureMouse();
            RefreshRect(hit == LinkAndButton::Link ? _hot.link : _hot.button, true);
        }
    } else if (event.LeftUp()) {
        if ((_hot.linkPressed || _hot.buttonPressed) && HasCapture()) {
            ReleaseMouse();
        }
        // A click counts only if the release falls on the item that was pressed; otherwise the
        // press is dropped and both are redrawn. Link and button end with the same code, so the
        // result does not tell the caller which was used.
        if (_hot.link.Contains(at) && _hot.linkPressed) {
            ShowPromoPage();
            EndModal(wxID_CANCEL);
        } else if (_hot.button.Contains(at) && _hot.buttonPressed) {
            EndModal(wxID_CANCEL);
        } else {
            _hot.linkPressed = _hot.buttonPressed = false;
            _hot.Refresh(this, true);
        }
    } else if (event.Dragging() || event.Moving()) {
        if (_hot.Hover(this, at)) {
            _hot.Refresh(this, true);
        }
    } else if (event.Entering() || event.Leaving()) {
        _hot.Unhover();
        _hot.Refresh(this, true);
    } else {
        event.Skip();
    }
}

// Not skipping Escape keeps it from the dialog's default handling, which would close the window.
// Other keys pass on.
void PromoScreen::OnCharHook(wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_ESCAPE) {
        event.Skip();
    }
}

// The accelerator counterpart of OnCharHook: command 2 is swallowed, while 0 and 1 continue to
// other handlers.
void PromoScreen::OnKey(wxCommandEvent& event) {
    if (event.GetId() != 2) {
        event.Skip();
    }
}
