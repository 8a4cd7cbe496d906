#pragma once

#include <wx/colour.h>
#include <wx/image.h>
#include <wx/window.h>

// What the framed page holders share: the content window moved into the
// holder and laid out with a margin on each side, and the colour of one pixel
// of an edge-strip picture.
void SetInsetSizer(wxWindow* holder, wxWindow* content, int top, int left, int right, int bottom);
wxColour ImagePixel(const wxImage& image, int x, int y);
