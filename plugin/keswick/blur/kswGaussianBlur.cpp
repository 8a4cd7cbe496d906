#include "plugin/keswick/blur/kswGaussianBlur.h"

#include "classic/blur/lbGaussianBlur.h"
#include "classic/blur/lbGaussianBlurDirect.h"
#include "plugin/keswick/tile/kswCopy.h"

namespace keswick {
namespace {

lbError blurWithKernel(const lbTile* source, const lbGaussianKernel& kernel, lbTile* destination) {
    if (lbGetChannelCount(source->channelDetails) > 3) {
        return LB_ERROR_INVALID_CHANNEL_COUNT;
    }
    if (kernel.radius == 0) {
        return lbCopyTile2Tile(source, &destination->rect, 0, 0, destination);
    }
    return lbGaussianBlurDirect(source, &kernel, destination);
}

}  // namespace

template <typename T>
lbError lbGaussianBlurTile2TileIntegerWorker1(const lbTile* source, double sigma,
                                              lbTile* destination) {
    lbGaussianKernel kernel;
    lbGaussianKernelInteger(sigma, &kernel);
    kernel.truncateResults = 1;
    return blurWithKernel(source, kernel, destination);
}

template <typename T>
lbError lbGaussianBlurTile2TileFloatWorker1(const lbTile* source, double sigma,
                                            lbTile* destination) {
    lbGaussianKernel kernel;
    lbGaussianKernelFloat(sigma, source->sampleType, &kernel);
    return blurWithKernel(source, kernel, destination);
}

template lbError lbGaussianBlurTile2TileIntegerWorker1<unsigned char>(const lbTile*, double,
                                                                      lbTile*);
template lbError lbGaussianBlurTile2TileIntegerWorker1<unsigned short>(const lbTile*, double,
                                                                       lbTile*);
template lbError lbGaussianBlurTile2TileIntegerWorker1<short>(const lbTile*, double, lbTile*);
template lbError lbGaussianBlurTile2TileFloatWorker1<float>(const lbTile*, double, lbTile*);
template lbError lbGaussianBlurTile2TileFloatWorker1<double>(const lbTile*, double, lbTile*);

lbError lbGaussianBlurTile2TileGeneric(const lbTile* source, double sigma, lbTile* destination) {
    switch (source->sampleType) {
        case LB_SAMPLE_UINT8:
            return lbGaussianBlurTile2TileIntegerWorker1<unsigned char>(source, sigma, destination);
        case LB_SAMPLE_UINT16:
            return lbGaussianBlurTile2TileIntegerWorker1<unsigned short>(source, sigma,
                                                                         destination);
        case LB_SAMPLE_INT16:
            return lbGaussianBlurTile2TileIntegerWorker1<short>(source, sigma, destination);
        case LB_SAMPLE_FLOAT32:
            return lbGaussianBlurTile2TileFloatWorker1<float>(source, sigma, destination);
        case LB_SAMPLE_FLOAT64:
            return lbGaussianBlurTile2TileFloatWorker1<double>(source, sigma, destination);
        default:
            return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
}

lbError lbGaussianBlurTile2Tile(const lbTile* source, lbTile* destination, double sigma) {
    if (!(sigma > 0.0)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    if (source->channelDetails != destination->channelDetails ||
        source->sampleType != destination->sampleType) {
        return LB_ERROR_UNSUPPORTED_COMBINATION;
    }
    return keswick::lbGaussianBlurTile2TileGeneric(source, sigma, destination);
}

lbError lbGaussianBlurImage2Image(const lbImage* source, lbImage* destination, double sigma) {
    // A tile and a tile set begin alike: rectangle, sample type, channel details.
    if (source->tile.channelDetails != destination->tile.channelDetails) {
        return LB_ERROR_UNSUPPORTED_COMBINATION;
    }
    if (source->kind != LB_IMAGE_TILE || destination->kind != LB_IMAGE_TILE) {
        return LB_ERROR_UNSUPPORTED_IMAGE;
    }
    return keswick::lbGaussianBlurTile2Tile(&source->tile, &destination->tile, sigma);
}

}  // namespace keswick
