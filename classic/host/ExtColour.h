#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include "classic/host/ExtColourInfo.h"
#include "classic/preview/ImageMode.h"
#include "platform/hostapi/FilterRecord.h"

// Fills the record from a display colour for a document in `mode`; CMYK and Lab
// components come from the host's colour services when the record offers them.
// An unknown mode leaves the record unchanged.
void InitExtColInfo(FilterRecord* record, const wxColour& colour, ColourMode mode,
                    stExtColourInfo* info);
// Recomputes the RGB components from the native ones.
void InitExtColInfo(FilterRecord* record, stExtColourInfo* info);

// Samples the document at a pixel through the host's advance-state call and
// fills the record. False when the image mode is not supported, or when the host
// refuses the one-pixel request or delivers no data.
bool PSGetColourSample(FilterRecord* record, const wxPoint& point, stExtColourInfo* info);
