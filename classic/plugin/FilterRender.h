#pragma once

#include "classic/plugin/FilterObject.h"
#include "platform/hostapi/FilterRecord.h"

class wxConfigBase;

// The nominal tile size of the final render, from the preferences
// "FilterTileWidth" and "FilterTileHeight" (768 each when absent; 1024 both when
// either is below 1; 64 for a side from 1 to 63). Sizes above 32767 cannot be
// requested from the host and give {0, 0}.
wxSize GetFilterTileSize(wxConfigBase* preferences);

// Renders the host's filter rectangle tile by tile through the host's
// advance-state call. Writes *result only on failure: -30100 for an unusable
// tile size, missing call-backs or host byte steps that do not fit their rows,
// -128 when the user aborts, the host's own error when it refuses a tile, and
// the filter's error when a tile could not be filtered. An empty filter
// rectangle renders nothing.
void doFilter(FilterRecord* record, FilterObject* filter, const wxSize& tileSize, int16* result);
