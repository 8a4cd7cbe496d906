// Walking the pixels of an image (one tile or a tile set) and of working tiles row by
// row: the image cursor re-binds to the next tile of a set only when it leaves the
// current one; tile reads clamp their position into the tile, so edge pixels repeat.
#ifndef PLUGIN_KESWICK_ENGINE_KSW3IMAGECURSOR_H
#define PLUGIN_KESWICK_ENGINE_KSW3IMAGECURSOR_H

#include <cstring>

#include "classic/tile/lbPixel.h"
#include "classic/tile/lbTile.h"
#include "plugin/keswick/tile/kswTile.h"

namespace keswick {

// The header of an image: its tile's, or its set's fields (null for other kinds).
struct ImageFormat {
    lbRect rect;
    lbSampleType sampleType;
    lbChannelDetails channelDetails;
};
inline bool imageFormat(const lbImage* image, ImageFormat* format) {
    if (image->kind == LB_IMAGE_TILE) {
        *format = {image->tile.rect, image->tile.sampleType, image->tile.channelDetails};
    } else if (image->kind == LB_IMAGE_TILE_SET) {
        *format = {image->tileSet.rect, image->tileSet.sampleType, image->tileSet.channelDetails};
    } else {
        return false;
    }
    return true;
}

class ImageCursor {
public:
    explicit ImageCursor(const lbImage* image) { lbPixelInit(&pixel_, image); }
    // The pixel (x, y); calls go left to right along a row after a call at its start.
    unsigned char* at(int x, int y) {
        if (y != pixel_.y || x < pixel_.rect.x || x >= (int64_t)pixel_.rect.x + pixel_.rect.width ||
            x != pixel_.x + 1) {
            lbPixelMoveTo(&pixel_, x, y);
        } else {
            pixel_.x = x;
            pixel_.current += pixel_.pixelStride;
        }
        return pixel_.current;
    }
    const lbPixel& pixel() const { return pixel_; }

private:
    lbPixel pixel_;
};

template <typename T>
inline T loadSample(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <typename T>
inline void storeSample(unsigned char* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

// The three float channels of a working tile (Y, Cb, Cr, whatever their order in
// memory) at clamped positions.
struct WorkingPixels {
    lbPixel pixel;
    int32_t offset[3];
    explicit WorkingPixels(const lbTile* tile) {
        keswick::lbPixelInitByTile(&pixel, tile);
        offset[0] = pixel.channel1Offset;
        offset[1] = pixel.channel2Offset;
        offset[2] = pixel.channel3Offset;
    }
    unsigned char* at(int x, int y) const { return lbPixelAddressClamped(&pixel, x, y); }
    float get(const unsigned char* p, int c) const { return loadSample<float>(p + offset[c]); }
    void set(unsigned char* p, int c, float v) const { storeSample<float>(p + offset[c], v); }
};

}  // namespace keswick

#endif
