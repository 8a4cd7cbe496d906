/* How the engine configures, feeds and rebuilds the wavelet library's transform. */
#include "plugin/rinmoor/engine/rinmoor2_wavelet.h"

#include "classic/wavelet/lwave_convolve2D.h"
#include "plugin/rinmoor/engine/rinmoor2_tileAccess.h"

/* Sets up the wavelet library for one channel of a tile at a time and runs its forward and
   backward transforms. The channel decides the kernel family, from which
   rinmoor2_generateOptionSet fills the options of each level. A transform is created, or recycled
   from an earlier channel, before rinmoor2_forward fills it; rinmoor2_backward then rebuilds the
   channel from it. Both reach their channel through a view that shares the tile's memory. */
int rinmoor2_getWaveletType(rinmoor2_Channel channel, int unused) {
    (void)unused;
    switch (channel) {
        case rinmoor2_ChannelY:
            return lwave_KernelHaar;
        case rinmoor2_ChannelCb:
        case rinmoor2_ChannelCr:
            return lwave_KernelIsotropic3;
        default:
            return 0;
    }
}

lbError rinmoor2_generateOptionSet(rinmoor2_Channel channel, int levels, lbSampleType sampleType,
                                   lwave_Direction direction, lwave_OptionSet* set) {
    int family = rinmoor2_getWaveletType(channel, 0);
    set->levelCount = levels;
    set->borderTreatment = lwave_BorderReflect;
    lbError result = LB_ERROR_NONE;
    /* Fills all lwave_MaxLevels entries, not just the levels in use, so none is left
       uninitialised. */
    for (int k = 0; k < lwave_MaxLevels; ++k) {
        lwave_LevelOptions* level = &set->levels[k];
        /* Levels 0, 1, 2 and 3 get dilation 0, 1, 3 and 7. The kernels widen while resample stays
           0, so the bands keep their full size. */
        level->dilation = (1 << k) - 1;
        level->resample = 0;
        lbError low =
            lwave_generateKernel(family, direction, lwave_LowPass, sampleType, &level->lowPass);
        lbError high =
            lwave_generateKernel(family, direction, lwave_HighPass, sampleType, &level->highPass);
        /* Keeps the first failure, the low-pass one ahead of the high-pass one, while the loop
           goes on filling the remaining levels. */
        if (result == LB_ERROR_NONE) {
            result = low != LB_ERROR_NONE ? low : high;
        }
    }
    return result;
}

lbError rinmoor2_createTransform2D(const lbTile* tile, rinmoor2_Channel channel,
                                   lbSampleType sampleType, int levels, lwave_Transform2D** out) {
    if (levels < 0 || levels > 5) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    lwave_OptionSet set;
    lbError error = rinmoor2_generateOptionSet(channel, levels, sampleType, lwave_Forward, &set);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    return lwave_createTransform2D(tile, sampleType, LB_CHANNELS_1, LB_BITMAP_PLANAR, &set, out);
}

lbError rinmoor2_recycleTransform2D(const lbTile* tile, rinmoor2_Channel channel,
                                    lbSampleType sampleType, int levels,
                                    lwave_Transform2D* transform) {
    const lbTile* coarse = transform->coarse;
    /* The existing bands are reused, so level count, sample type and size must all match. Y is
       always refused, while Cb and Cr use the same kernel family and can follow one another. */
    if (transform->options.levelCount != levels || !coarse || coarse->sampleType != sampleType ||
        coarse->rect.width != tile->rect.width || coarse->rect.height != tile->rect.height ||
        channel == rinmoor2_ChannelY) {
        return RINMOOR2_NOT_RECYCLABLE;
    }
    lwave_OptionSet set;
    if (rinmoor2_generateOptionSet(channel, levels, sampleType, lwave_Forward, &set) !=
        LB_ERROR_NONE) {
        return RINMOOR2_NOT_RECYCLABLE;
    }
    /* Replaced only after every check has passed, so a refused transform keeps its old options. */
    transform->options = set;
    return LB_ERROR_NONE;
}

/* Builds a one-channel view without copying samples, so the source's memory must outlive it. The
   strides stay those of the source, which lets the view step over interleaved channels, and
   releaseMemory is NULL because the view does not own the data. The channel's numeric value serves
   as the plane index. */
lbError rinmoor2_pickChannel(const lbTile* source, rinmoor2_Channel channel, lbTile* view) {
    view->rect = source->rect;
    view->sampleType = source->sampleType;
    view->flags = source->flags;
    view->channelDetails = LB_CHANNELS_1;
    view->rowStride = source->rowStride;
    view->pixelStride = source->pixelStride;
    view->channelStride = 0;
    view->data = source->data + (ptrdiff_t)channel * source->channelStride;
    view->releaseMemory = NULL;
    return LB_ERROR_NONE;
}

lbError rinmoor2_forward(const lbTile* source, const lbTile* area, rinmoor2_Channel channel,
                         lwave_Transform2D* transform) {
    int levels = transform->options.levelCount;
    if (levels < 0 || levels > 5) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    /* The levels read beyond the area's edges, so the rectangle to read is worked out from the
       area, channel and level count before any input is prepared. */
    lbRect need;
    rinmoor2_getRequiredRect(&area->rect, channel, levels, &need);
    lbTile channelView, cutout;
    rinmoor2_pickChannel(source, channel, &channelView);
    lbTile* bounded = NULL;
    const lbTile* input = NULL;
    lbError error = rinmoor2_createBorderedInput(&channelView, &need, lwave_BorderReflect, &cutout,
                                                 &bounded, &input);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    /* The input may point to the bounded copy, so that copy is released only after the transform
       has read it, and the transform's own error is what gets returned. */
    error = lwave_forward(input, transform);
    lbDestroyTile(bounded);
    return error;
}

/* Writes through a view of the destination, so the other channels are not touched. The transform
   holds forward kernels, so a backward set is generated here with the same channel and level
   count. */
lbError rinmoor2_backward(lwave_Transform2D* transform, rinmoor2_Channel channel,
                          lbTile* destination) {
    lbTile view;
    rinmoor2_pickChannel(destination, channel, &view);
    lwave_OptionSet set;
    lbError error = rinmoor2_generateOptionSet(channel, transform->options.levelCount,
                                               LB_SAMPLE_FLOAT32, lwave_Backward, &set);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    return lwave_backward(transform, &set, &view);
}
