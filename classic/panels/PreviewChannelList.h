#pragma once

#include <wx/arrstr.h>

#include "classic/preview/ChannelMode.h"
#include "classic/preview/ImageMode.h"

// The entries of the preview's channel selector: which views a product offers
// (the family of lists) and, for the colour channels, the document's colour
// mode. A separator is an entry with empty text.
struct PreviewChannelList {
    // The families of lists.
    enum ChannelModeType {
        ChannelsOfColourMode = 0,  // also any value other than 1 to 3
        ChannelsOriginalEffect = 1,
        ChannelsSharpenedEffect = 2,
        ChannelsSoftproofEffect = 3,
    };

    // The localised texts in order, the index of the entry recorded as the first
    // one and that of the first inking (or effect) entry.
    static PreviewChannelList Build(int type, ColourMode colourMode);
    // The channel mode that entry `index` selects; 0 for an index outside the list.
    static ChannelMode ModeOf(int type, ColourMode colourMode, int index);

    wxArrayString texts;
    int first = 0;
    int firstInking = 0;
};
