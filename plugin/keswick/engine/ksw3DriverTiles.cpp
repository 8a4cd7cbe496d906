/*
 * Keeps track of the tiles one filter call works with and converts a host image into YCbCr tiles
 * and back. A tile sits in one of two lists: the owned list ends in lbDestroyTile, the held list
 * in a cache unlock, and offer moves a stored tile from the first to the second. convertIn and
 * convertOut both choose their conversion from the source's channel layout, so the black tile made
 * for CMYK on the way in is there on the way out.
 */
#include "plugin/keswick/engine/ksw3DriverTiles.h"

#include <algorithm>
#include <mutex>

#include "plugin/keswick/engine/ksw3ColourSpace.h"
#include "plugin/keswick/engine/ksw3ImageCursor.h"
#include "plugin/keswick/tile/kswTile.h"

namespace keswick {
namespace {

// The bands of one render share the cache; its calls are made one at a time.
std::mutex cacheMutex;

// The comparison is exact: 1.0 gives 1, while 0.5 or 0.999 gives 0.
int32_t zoomOf(double scale) {
    return scale == 1.0 ? 1 : 0;
}

enum Model { kGrey, kRgb, kLab, kCmyk, kUnknown };

// The channel count is tested first, so a one-channel image counts as grey whatever its channel
// details say.
Model modelOf(const lbImage* image) {
    ImageFormat format;
    if (!imageFormat(image, &format)) {
        return kUnknown;
    }
    const lbChannelDetails d = format.channelDetails;
    return lbGetChannelCount(d) == 1                         ? kGrey
           : d == LB_CHANNELS_RGB || d == LB_CHANNELS_BGR    ? kRgb
           : d == LB_CHANNELS_LAB                            ? kLab
           : d == ksw3_channelsCMYK || d == LB_CHANNELS_CMYK ? kCmyk
                                                             : kUnknown;
}

}  // namespace

lbError DriverTiles::create(const lbRect& rect, lbChannelDetails details, lbBitmapFormat layout,
                            lbTile** tile) {
    lbError error = keswick::lbCreateTile(&rect, LB_SAMPLE_FLOAT32, details, layout, tile);
    // Only a tile that was really created joins the list, so the clean-up never meets a failed
    // one.
    if (error == LB_ERROR_NONE) {
        owned_.push_back(*tile);
    }
    return error;
}

// The tile leaves the list before it is destroyed; otherwise finish would destroy it a second
// time.
lbError DriverTiles::destroy(lbTile* tile) {
    owned_.erase(std::remove(owned_.begin(), owned_.end(), tile), owned_.end());
    return lbDestroyTile(tile);
}

lbTile* DriverTiles::lookUp(int32_t type, const lbRect& rect, double scale) {
    if (!cache_) {
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(cacheMutex);
    lbTile* tile = nullptr;
    if (cache_->lock(type, zoomOf(scale), rect, &tile) != 0) {
        return nullptr;
    }
    held_.push_back(tile);
    return tile;
}

void DriverTiles::offer(int32_t type, const lbRect& rect, double scale, lbTile* tile,
                        const uint32_t* revision) {
    if (!cache_) {
        return;
    }
    std::lock_guard<std::mutex> guard(cacheMutex);
    const int stored = revision ? cache_->add(type, zoomOf(scale), rect, tile, *revision)
                                : cache_->add(type, zoomOf(scale), rect, tile);
    // A tile the cache refuses stays in the owned list, and finish destroys it.
    if (stored != 0) {
        return;
    }
    // The cache has the tile now, so the call must not destroy it. The lock follows under the same
    // guard, so no other call from here comes between.
    owned_.erase(std::remove(owned_.begin(), owned_.end(), tile), owned_.end());
    lbTile* held = nullptr;
    if (cache_->lock(type, zoomOf(scale), rect, &held) == 0) {
        held_.push_back(held);
    }
}

uint32_t DriverTiles::revision() {
    if (!cache_) {
        return 0;
    }
    std::lock_guard<std::mutex> guard(cacheMutex);
    return (uint32_t)cache_->getCurrentRevision();
}

// The destructor runs this again after an explicit call; both lists are empty by then, so the
// second run does nothing.
lbError DriverTiles::finish(lbError error) {
    for (lbTile* tile : owned_) {
        const lbError e = lbDestroyTile(tile);
        error = error != LB_ERROR_NONE ? error : e;
    }
    owned_.clear();
    if (!held_.empty()) {
        std::lock_guard<std::mutex> guard(cacheMutex);
        for (lbTile* tile : held_) {
            const lbError e = cache_->unlock(tile);
            error = error != LB_ERROR_NONE ? error : e;
        }
        held_.clear();
    }
    return error;
}

lbRect imageRect(const lbImage* image) {
    ImageFormat format;
    return imageFormat(image, &format) ? format.rect : lbRect{0, 0, 0, 0};
}

lbError convertIn(const lbImage* source, const lbRect& rect, lbBitmapFormat blackLayout,
                  DriverTiles* tiles, lbTile** working, lbTile** black) {
    *black = nullptr;
    const Model model = modelOf(source);
    // An unsupported layout is turned away before any tile is made.
    if (model == kUnknown) {
        return LB_ERROR_INVALID_CHANNEL_DETAILS;
    }
    lbError error = tiles->create(rect, LB_CHANNELS_YCBCR, LB_BITMAP_INTERLEAVED, working);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    switch (model) {
        case kGrey:
            return ksw3_grayscale2ycbcr(source, *working);
        case kRgb:
            return ksw3_rgb2ycbcr(source, *working);
        case kLab:
            return ksw3_lab2ycbcr(source, *working);
        // Only CMYK gets here, as kUnknown has returned above.
        default:
            error = tiles->create(rect, LB_CHANNELS_1, blackLayout, black);
            return error != LB_ERROR_NONE ? error : ksw3_cmyk2ycbcr(source, *working, *black);
    }
}

lbError convertOut(const lbTile* working, const lbTile* black, const lbImage* source,
                   lbImage* destination) {
    switch (modelOf(source)) {
        case kGrey:
            return ksw3_ycbcr2grayscale(working, destination);
        case kRgb:
            return ksw3_ycbcr2rgb(working, destination);
        case kLab:
            return ksw3_ycbcr2lab(working, destination);
        case kCmyk:
            return black ? ksw3_ycbcr2cmyk(working, black, destination)
                         : LB_ERROR_INVALID_PARAMETER;
        default:
            return LB_ERROR_INVALID_CHANNEL_DETAILS;
    }
}

}  // namespace keswick
