#pragma once

#include <wx/gdicmn.h>

#include "plugin/pellow/src/image/LumoImage.h"

class wxImage;

// Draw one channel of an image into a preview picture. The image holds
// `imageRect` (full-resolution coordinates) at 1 / imageScale; the picture shows
// `region` at 1 / outScale, each sample magnified into a square of
// magnification x magnification pixels. 16-bit samples are drawn by their high
// byte. A null image, a channel the image lacks, a region outside imageRect,
// scales below 1, or a region no tile holds leave the picture unchanged.

// Each covered picture pixel becomes (v, v, v).
void copyChannelToImage(_lumoImage* image, const wxRect& imageRect, int channel, int imageScale,
                        wxImage* picture, const wxRect& region, int magnification, int outScale);
// Each covered picture pixel is tinted red by v: R' = R (255 - v) / 255 + v,
// G' = G (255 - v) / 255, B' = B (255 - v) / 255.
void addOverlayToImage(_lumoImage* image, const wxRect& imageRect, int channel, int imageScale,
                       wxImage* picture, const wxRect& region, int magnification, int outScale);
