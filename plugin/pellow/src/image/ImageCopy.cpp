/*
 * Copies a rectangle between two tiled images piece by piece. The arguments are checked first;
 * then the destination tiles are walked left to right and top to bottom, each under a write lock
 * while a kernel copies the part inside it. The kernel is chosen by the source's colour mode, the
 * implementation NVFunctions reports and the sample depths of both images. The first nonzero
 * result ends the walk, and pieces copied before it stay in the destination.
 */
#include "plugin/pellow/src/image/ImageCopy.h"

#include "plugin/pellow/src/image/NVFunctions.h"
#include "plugin/pellow/src/image/PixelCursors.h"
#include "plugin/pellow/src/image/RectFunctions.h"

namespace {

// 8 for 1-byte samples, 16 for 2-byte ones, 0 for any other depth.
int DepthOf(const _lumoImage* image) {
    // The field counts the bits of a whole pixel: 24 is three 8-bit samples and 48 three 16-bit
    // ones.
    switch (image->bitsPerPixel) {
        case 8:
        case 24:
            return 8;
        case 16:
        case 48:
            return 16;
        default:
            return 0;
    }
}

// A destination lock held for one piece, released on every path out.
class TileLock {
public:
    TileLock(_lumoImage* image, lumoRect rect) : image_(image) {
        image_->procs->lockTiles(image_, &rect, lumoAccessWrite, &set_);
    }
    ~TileLock() { image_->procs->unlockTiles(image_, &set_); }
    TileLock(const TileLock&) = delete;
    TileLock& operator=(const TileLock&) = delete;
    const _lumoTile* Tile() const {
        return set_.tiles != nullptr && set_.columns > 0 && set_.rows > 0 ? set_.tiles : nullptr;
    }

private:
    _lumoImage* image_;
    // Starts empty, so a lock that fills nothing in makes Tile return null.
    lumoTileSet set_{{-1, -1, 0, 0}, 0, 0, 0, nullptr};
};

template <class Record, class Impl, int Channels>
int32_t RunForDepths(Record& record, int sourceDepth, int destinationDepth) {
    using U8 = unsigned char;
    using U16 = unsigned short;
    // The last template argument is the same on both sides: 8 only when both images have 1-byte
    // samples, otherwise 16.
    if (sourceDepth == 8 && destinationDepth == 8) {
        return record
            .template method<lumoPixel<Impl, U8, Channels, 8>, lumoPixel<Impl, U8, Channels, 8>>();
    }
    if (sourceDepth == 8 && destinationDepth == 16) {
        return record.template method<lumoPixel<Impl, U8, Channels, 16>,
                                      lumoPixel<Impl, U16, Channels, 16>>();
    }
    if (sourceDepth == 16 && destinationDepth == 8) {
        return record.template method<lumoPixel<Impl, U16, Channels, 16>,
                                      lumoPixel<Impl, U8, Channels, 16>>();
    }
    if (sourceDepth == 16 && destinationDepth == 16) {
        return record.template method<lumoPixel<Impl, U16, Channels, 16>,
                                      lumoPixel<Impl, U16, Channels, 16>>();
    }
    // lumoImageCopy turns away a depth of 0 beforehand, so its calls match one of the pairs above.
    return 0;
}

template <class Record, int Channels>
int32_t RunKernel(const lumoImageCopyCall& call, int sourceDepth, int destinationDepth) {
    Record record{call};
    if (lumo::NVFunctions::GetImplementation() == lumo::NVFunctions::kSSE2) {
        return RunForDepths<Record, nvImplementationSSE2, Channels>(record, sourceDepth,
                                                                    destinationDepth);
    }
    return RunForDepths<Record, nvImplementationANSIC, Channels>(record, sourceDepth,
                                                                 destinationDepth);
}

bool Fits(const _lumoImage* source, const _lumoImage* destination, const lumoRect& rect,
          const lumoPoint& point) {
    // Computed in 64 bits so that a large corner plus a width cannot wrap. Ten columns from x 90
    // end at 99 and fit a width of 100; from 91 they end at 100 and do not.
    const int64_t lastX = int64_t(rect.width) - 1, lastY = int64_t(rect.height) - 1;
    return rect.x + lastX < source->size.width && point.x + lastX < destination->size.width &&
           rect.y + lastY < source->size.height && point.y + lastY < destination->size.height &&
           point.x >= 0 && point.y >= 0;
}

}  // namespace

int32_t lumoImageCopy(_lumoImage* source, _lumoImage* destination, lumoRect* rect, lumoPoint* point,
                      int channelMask) {
    if (source == nullptr || destination == nullptr || rect == nullptr || point == nullptr) {
        return 80;
    }
    const bool grey = source->colorMode == lumoColorModeGray;
    // Tested before the empty cases, so a rectangle that does not fit gives 80 even with mask 0.
    if (!Fits(source, destination, *rect, *point) ||
        (grey && channelMask != 0 && channelMask != 1)) {
        return 80;
    }
    if (channelMask == 0 || rect->width < 1 || rect->height < 1) {
        return 0;
    }
    // The source is judged first: if neither depth is supported, the result is 83, not 0.
    const int sourceDepth = DepthOf(source);
    if (sourceDepth == 0) {
        return 83;
    }
    const int destinationDepth = DepthOf(destination);
    if (destinationDepth == 0) {
        return 0;
    }
    // Colour kernels address three destination planes.
    if (!grey && destination->channels < 3) {
        return 80;
    }

    const int32_t right = point->x + rect->width, bottom = point->y + rect->height;
    int32_t result = 0;
    for (int32_t ty = point->y; ty < bottom && result == 0;) {
        int32_t rowBottom = bottom;
        for (int32_t tx = point->x; tx < right && result == 0;) {
            // One pixel is enough to find the tile that holds it. The lock lasts to the end of the
            // iteration, which keeps `tile` usable for the steps at the bottom.
            TileLock lock(destination, lumoRect{tx, ty, 1, 1});
            const _lumoTile* tile = lock.Tile();
            if (tile == nullptr) {
                return 80;
            }
            // Everything still to copy from this corner, then cut to the tile. With tiles 256
            // wide, 20 columns from x 250 become a piece of 6 and one of 14.
            lumoRect piece{tx, ty, right - tx, bottom - ty};
            imgFuncRectClip(piece, tile->rect);
            // Shifts the piece back into source coordinates: with rect x 10 and point x 250, a
            // piece at 256 reads from 16.
            lumoRect sourceRect{piece.x + rect->x - point->x, piece.y + rect->y - point->y,
                                piece.width, piece.height};
            lumoPoint at{tx, ty};
            if (grey) {
                result = RunKernel<callImageCopy_Gray, 1>(
                    {source, destination, &sourceRect, &at, channelMask}, sourceDepth,
                    destinationDepth);
            } else {
                result = RunKernel<callImageCopy, 3>(
                    {source, destination, &sourceRect, &at, channelMask}, sourceDepth,
                    destinationDepth);
            }
            // Continues at the tile's right edge, which may lie beyond `right` and so end the row.
            tx = tile->rect.x + tile->rect.width;
            // The last tile visited sets where the next row starts, so tiles side by side must
            // share a bottom edge.
            rowBottom = tile->rect.y + tile->rect.height;
        }
        ty = rowBottom;
    }
    return result;
}

int32_t lumoImageCopy(_lumoImage* source, _lumoImage* destination, lumoRect* rect,
                      int channelMask) {
    // Comes before the null check, so the same image with a null rectangle gives 0, not 80.
    if (source == destination) {
        return 0;
    }
    if (rect == nullptr) {
        return 80;
    }
    lumoPoint point{rect->x, rect->y};
    return lumoImageCopy(source, destination, rect, &point, channelMask);
}
