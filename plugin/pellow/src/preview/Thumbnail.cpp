/*
 * Builds the thumbnail through the base class, then zeroes piecewiseArea so that image size does
 * not rule out pieces.
 */
#include "plugin/pellow/src/preview/Thumbnail.h"

namespace pellow {

Thumbnail::Thumbnail(FilterRecord* record, ColourConverter* converter, FilterObjectPreview* filter,
                     int scaleDenominator, FilterThreadManager* manager, bool indicator)
    : ::Thumbnail(record, converter, filter, scaleDenominator, manager, indicator) {
    piecewiseArea = 0;
}

}  // namespace pellow
