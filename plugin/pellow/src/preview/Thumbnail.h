#pragma once

#include "classic/preview/filtering/Thumbnail.h"

namespace pellow {

// Pellow 2's thumbnail: a full-resolution pre-filter request that allows pieces is served
// in 512 x 512 pieces whatever the image's size, so that one piece of the host image is
// held at a time.
class Thumbnail : public ::Thumbnail {
public:
    Thumbnail(FilterRecord* record, ColourConverter* converter, FilterObjectPreview* filter,
              int scaleDenominator, FilterThreadManager* manager, bool indicator);
};

}  // namespace pellow
