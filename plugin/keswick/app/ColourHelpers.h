#pragma once

#include <wx/colour.h>

#include "classic/host/ExtColourInfo.h"
#include "classic/preview/ImageMode.h"

// A colour mode value that stands for none (an image mode without a colour mode).
constexpr ColourMode kNoColourMode = static_cast<ColourMode>(-1);

// Fills the extended colour from a display colour for a document in `mode`, without host
// colour services: RGB as it is; grey as (2R + 3G + B) / 6; CMYK and Lab keep their native
// components (no conversion is available) and take the display colour and the mode. Any
// other mode changes nothing.
void InitExtColInfo(const wxColour& colour, ColourMode mode, stExtColourInfo* info);

// Bytes per sample, channels and colour mode of a host image mode (grey, RGB, CMYK, Lab at 8
// and 16 bits); 0, 0 and kNoColourMode for any other code. Null outputs are skipped.
void DepthChannelsMode(int imageMode, int* depth, int* channels, ColourMode* mode);
