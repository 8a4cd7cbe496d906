#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/string.h>

#include "common/libs/stdlib-classic/text/FastString.h"

class wxWindow;

// What the classic products' drawn screens (about, promotion, consent) share.

// A localisation key prefix made from a product word: "@" in front and "."
// behind unless already there ("Rinmoor2" gives "@Rinmoor2.").
wxString NormalisedKeyPrefix(const wxString& word);

// Return, keypad Enter and Escape, without modifiers, as the menu commands 0,
// 1 and 2 of the window.
void SetScreenAccelerators(wxWindow* window);

// Opens a web page in a new browser window; whether a browser started is not
// checked. The address is handed over as one argument.
void OpenWebPage(const wxString& url);
void OpenWebPage(const lumo::text::FastString<char>& utf8Url);

// The blue push button of the promotion and consent screens: left cap, middle
// column and right cap, for the standard, highlight and pressed looks in turn.
void LoadBlueButton(wxBitmap pictures[9]);

// The colour of a screen's text link or blue button look: standard, highlight
// (hovered) or pressed (hovered and pressed).
wxColour LinkColour(bool hovered, bool pressed);

// The hover and press state of a screen's text link and push button.
struct LinkAndButton {
    enum Hit { None = 0, Link = 1, Button = 2 };

    // A left press: marks the link or else the button hovered and pressed.
    Hit Press(const wxPoint& point);
    // The pointer at `point`: the hand over either, the arrow elsewhere;
    // answers whether the look changed.
    bool Hover(wxWindow* window, const wxPoint& point);
    // The pointer left or entered the window: neither is hovered.
    void Unhover() { linkHover = buttonHover = false; }
    // Repaints the link and the button.
    void Refresh(wxWindow* window, bool eraseBackground) const;
    // 0 standard, 1 highlight, 2 pressed: the button's look.
    int ButtonLook() const { return buttonHover ? (buttonPressed ? 2 : 1) : 0; }

    wxRect link;
    wxRect button;
    bool linkHover = false;
    bool linkPressed = false;
    bool buttonHover = false;
    bool buttonPressed = false;
};

// A copy of `base` in the face and weight at a pixel height.
wxFont ScreenFont(const wxFont& base, const char* face, wxFontWeight weight, int height);

// The size of a text in a font, as the window measures it.
wxSize TextExtent(const wxWindow* window, const wxString& text, const wxFont& font);

// A push button of a left cap, a one-pixel middle column repeated and a right
// cap, drawn w - 1 pixels wide from (x, y).
void DrawPieceButton(wxDC& dc, int x, int y, int w, const wxBitmap& left, const wxBitmap& middle,
                     const wxBitmap& right);
