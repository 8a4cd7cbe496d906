/* The bordered input that the wavelet, sharpening and artefact stages read. */
#include "classic/tile/lbTileSet.h"
#include "plugin/rinmoor/engine/rinmoor2_tileAccess.h"

/* Provides a tile that covers the needed rectangle: a bounded copy when the source falls short on
   any side, otherwise a plain view into the source. The caller destroys what owned holds, which
   stays null for a view, and the source must outlive a view. */
lbError rinmoor2_createBorderedInput(const lbTile* source, const lbRect* need,
                                     lwave_BorderTreatment treatment, lbTile* view, lbTile** owned,
                                     const lbTile** input) {
    /* Positive values are missing pixels: a source from 0 and a need from -16 give 16. */
    int left = source->rect.x - need->x;
    int top = source->rect.y - need->y;
    int right = (need->x + need->width) - (source->rect.x + source->rect.width);
    int bottom = (need->y + need->height) - (source->rect.y + source->rect.height);
    *owned = NULL;
    if (left > 0 || top > 0 || right > 0 || bottom > 0) {
        lbError error =
            lwave_image_createBoundedCopy(source, left, top, right, bottom, treatment, owned);
        if (error != LB_ERROR_NONE) {
            *owned = NULL;
            return error;
        }
        *input = *owned;
        return LB_ERROR_NONE;
    }
    view->releaseMemory = NULL;
    lbError error = lbGetTileCutout(source, need, view);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    *input = view;
    return LB_ERROR_NONE;
}
