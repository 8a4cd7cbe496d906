#pragma once

#include <wx/font.h>

// `font` with the face "Arial", or, where the system knows that face only as an
// alias (fontconfig on Linux maps it to Liberation Sans), the face that stands
// in for it; the face stays unchanged when neither is installed. With a pixel
// height above 0 the font is also set to that height (width 0).
wxFont ArialFont(const wxFont& font, int pixelHeight = 0);
