#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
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

// A push button of a left cap, a one-pixel middle column repeated and a right
// cap, drawn w - 1 pixels wide from (x, y).
void DrawPieceButton(wxDC& dc, int x, int y, int w, const wxBitmap& left, const wxBitmap& middle,
                     const wxBitmap& right);
