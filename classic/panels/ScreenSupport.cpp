/*
 * Helpers for small custom-drawn windows: text keys, keyboard shortcuts, web pages, fonts, and a
 * link and a button that are painted rather than real controls. LinkAndButton keeps the hover and
 * pressed flags; the window feeds it mouse positions through Press and Hover, repaints through
 * Refresh and can turn the flags into colours with LinkColour.
 */
#include "classic/panels/ScreenSupport.h"

#include <wx/accel.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "classic/controls/BitmapHelper.h"

#include "classic/panels/art/PromoButton.xpm"

// "Word" becomes "@Word.", "@Word." stays as it is and an empty word gives "@.".
wxString NormalisedKeyPrefix(const wxString& word) {
    wxString prefix = word;
    if (!prefix.StartsWith("@")) {
        prefix.Prepend("@");
    }
    if (!prefix.EndsWith(".")) {
        prefix.Append(".");
    }
    return prefix;
}

void SetScreenAccelerators(wxWindow* window) {
    wxAcceleratorEntry entries[3];
    // The keys reach the window as command events with the ids 0, 1 and 2, so its event table must
    // use the same numbers.
    entries[0].Set(wxACCEL_NORMAL, WXK_RETURN, 0);
    entries[1].Set(wxACCEL_NORMAL, WXK_NUMPAD_ENTER, 1);
    entries[2].Set(wxACCEL_NORMAL, WXK_ESCAPE, 2);
    window->SetAcceleratorTable(wxAcceleratorTable(3, entries));
}

void OpenWebPage(const wxString& url) {
    wxLaunchDefaultBrowser(url, wxBROWSER_NEW_WINDOW);
}

void OpenWebPage(const lumo::text::FastString<char>& utf8Url) {
    const std::string text = utf8Url.str();
    // Bytes that are not valid UTF-8 turn into an empty address.
    OpenWebPage(wxString::FromUTF8(text.data(), text.size()));
}

void DrawPieceButton(wxDC& dc, int x, int y, int w, const wxBitmap& left, const wxBitmap& middle,
                     const wxBitmap& right) {
    // The right piece ends one column before x + w: with x = 10, w = 100 and a piece 4 wide it
    // covers 105 to 108. The middle piece is repeated at every column in between, so it is meant
    // to be a one-pixel slice.
    const int rightX = x + w - 1 - right.GetWidth();
    dc.DrawBitmap(left, x, y, false);
    for (int column = x + left.GetWidth(); column < rightX; ++column) {
        dc.DrawBitmap(middle, column, y, false);
    }
    dc.DrawBitmap(right, rightX, y, false);
}

void LoadBlueButton(wxBitmap pictures[9]) {
    // The index is 3 * state + piece, with states standard, highlight, down and pieces left,
    // middle, right; the pressed middle is 3 * 2 + 1 = 7. Each pair holds the colour picture, then
    // its alpha picture.
    const char* const* const parts[9][2] = {{PromoBtnLStdRGB_xpm, PromoBtnLStdA_xpm},
                                            {PromoBtnMStdRGB_xpm, PromoBtnMStdA_xpm},
                                            {PromoBtnRStdRGB_xpm, PromoBtnRStdA_xpm},
                                            {PromoBtnLHighlightRGB_xpm, PromoBtnLHighlightA_xpm},
                                            {PromoBtnMHighlightRGB_xpm, PromoBtnMHighlightA_xpm},
                                            {PromoBtnRHighlightRGB_xpm, PromoBtnRHighlightA_xpm},
                                            {PromoBtnLDownRGB_xpm, PromoBtnLDownA_xpm},
                                            {PromoBtnMDownRGB_xpm, PromoBtnMDownA_xpm},
                                            {PromoBtnRDownRGB_xpm, PromoBtnRDownA_xpm}};
    for (int i = 0; i < 9; ++i) {
        BitmapHelper::InitAlphaBmpCol(&pictures[i], parts[i][0], parts[i][1]);
    }
}

// Pressed counts only while hovered, so a link dragged off returns to its plain colour.
wxColour LinkColour(bool hovered, bool pressed) {
    if (!hovered) {
        return wxColour(66, 127, 237);
    }
    return pressed ? wxColour(44, 86, 177) : wxColour(66, 133, 244);
}

LinkAndButton::Hit LinkAndButton::Press(const wxPoint& point) {
    if (link.Contains(point)) {
        // Hover is set as well, because LinkColour ignores a press without it and no motion need
        // have come before.
        linkHover = linkPressed = true;
        return Link;
    }
    if (button.Contains(point)) {
        buttonHover = buttonPressed = true;
        return Button;
    }
    return None;
}

bool LinkAndButton::Hover(wxWindow* window, const wxPoint& point) {
    const bool overLink = link.Contains(point);
    // The link wins where the two areas overlap, as in Press, so both are never hovered at once.
    const bool overButton = !overLink && button.Contains(point);
    window->SetCursor(wxCursor(overLink || overButton ? wxCURSOR_HAND : wxCURSOR_ARROW));
    const bool changed = linkHover != overLink || buttonHover != overButton;
    linkHover = overLink;
    buttonHover = overButton;
    // Tells the caller whether a repaint is needed; the pressed flags are left alone.
    return changed;
}

// Measures in the given font, whatever font the window itself has.
wxSize TextExtent(const wxWindow* window, const wxString& text, const wxFont& font) {
    int width = 0;
    int height = 0;
    window->GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
    return wxSize(width, height);
}

void LinkAndButton::Refresh(wxWindow* window, bool eraseBackground) const {
    window->RefreshRect(link, eraseBackground);
    window->RefreshRect(button, eraseBackground);
}

wxFont ScreenFont(const wxFont& base, const char* face, wxFontWeight weight, int height) {
    wxFont font = base;
    font.SetFaceName(face);
    font.SetWeight(weight);
    // A width of 0 lets the system choose the width that suits the height.
    font.SetPixelSize(wxSize(0, height));
    return font;
}
