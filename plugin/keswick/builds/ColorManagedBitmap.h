#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

#include <cstddef>

#include "plugin/keswick/builds/DisplayTransform.h"

// Colour-managed bitmaps of the sharpening applications. Their pixels are taken
// in the process-wide colour space (`SetGlobalColorSpace`) when one is
// installed and in generic RGB otherwise. The toolkit draws every bitmap as
// display RGB (sRGB), and generic RGB is what an ordinary bitmap shows, so a
// bitmap made from an image with a space installed holds the image's pixels
// converted from that space to the display's; without one it is the ordinary
// bitmap. Alpha and a mask colour are carried over unchanged. A negative depth
// takes the display's. False (and the bitmap left alone) when the image or the
// size has no pixels.
bool CreateColorManagedBitmap(wxBitmap& bitmap, const wxImage& image, int depth = -1);
bool CreateColorManagedBitmap(wxBitmap& bitmap, int width, int height, int depth = -1);

// Packed 8-bit RGB through `transform`, `pixels` long, from `in` to `out` (the
// same buffer or apart), split in row bands over the process's task pool.
void ConvertToDisplay(const DisplayTransform& transform, const unsigned char* in,
                      unsigned char* out, size_t pixels);
