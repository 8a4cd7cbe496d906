/* The common frame of every host conversion. */
#include "plugin/rinmoor/engine/rinmoor2_ycbcrHost.h"

/* Checks an image and a tile against what a conversion accepts and prepares the frame it runs on.
   The header of the image, which may be a single tile or a tile set, is copied out first so that
   the later tests need not care which kind it is. The frame is written only after these tests have
   passed, so callers must not use it when an error comes back. */
static int headerOf(const lbImage* image, lbRect* rect, lbSampleType* type,
                    lbChannelDetails* details) {
    if (image->kind == LB_IMAGE_TILE) {
        *rect = image->tile.rect;
        *type = image->tile.sampleType;
        *details = image->tile.channelDetails;
        return 1;
    }
    if (image->kind == LB_IMAGE_TILE_SET) {
        *rect = image->tileSet.rect;
        *type = image->tileSet.sampleType;
        *details = image->tileSet.channelDetails;
        return 1;
    }
    return 0;
}

lbError rinmoor2_hostFrameInit(const lbImage* image, const lbTile* tile, int allowInteger,
                               const lbChannelDetails* details, int detailCount, int scale,
                               rinmoor2_HostFrame* frame) {
    lbRect rect;
    lbSampleType type;
    lbChannelDetails layout;
    if (!headerOf(image, &rect, &type, &layout)) {
        return LB_ERROR_UNSUPPORTED_IMAGE;
    }
    if (type != LB_SAMPLE_UINT8 && type != LB_SAMPLE_UINT16) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    /* Signed 32-bit tiles pass only if the caller has a branch for them; the RGB workers ask for
       this. */
    if (tile->sampleType != LB_SAMPLE_FLOAT32 &&
        !(allowInteger && tile->sampleType == LB_SAMPLE_INT32)) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    if (tile->channelDetails != LB_CHANNELS_YCBCR) {
        return LB_ERROR_INVALID_CHANNEL_COUNT;
    }
    int known = 0;
    for (int i = 0; i < detailCount; ++i) {
        known |= layout == details[i];
    }
    if (!known) {
        return LB_ERROR_INVALID_CHANNEL_COUNT;
    }
    /* An empty overlap is not reported as an error here; a loop over a region of size zero simply
       touches no pixel. */
    lbIntersect2(&rect, &tile->rect, &frame->region);
    frame->is16 = type == LB_SAMPLE_UINT16;
    /* The scale argument is ignored for 8-bit images. */
    frame->fullScale = frame->is16 ? (float)scale : 255.0f;
    return lbPixelInit(&frame->pixel, image);
}
