/*
 * Moves packed bitmaps by whole pixels. The horizontal distance is split into whole words, which
 * only move the rectangle, and 0 to 31 remaining bits, for which an image one word wider is made.
 * A vertical move changes the rectangle alone.
 */
#include "plugin/kelda/src/common4allHosts/backend/AlignmentBitmap.h"

#include "lbase/lbTile.h"

namespace lumo::kelda {
namespace Bitmap {

namespace {

// Holds a tile locked for as long as it lives.
class Locked {
public:
    // If check throws, the destructor does not run, so a tile that was never locked is not
    // unlocked.
    Locked(lbTile* tile, int32_t mode) : _tile(tile) { lbwrap::check(lbLockTile(tile, mode)); }
    ~Locked() { lbUnlockTile(_tile); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    uint32_t* row(int32_t r) const {
        return reinterpret_cast<uint32_t*>(_tile->data + int64_t(r) * _tile->rowStride);
    }

private:
    lbTile* _tile;
};

}  // namespace

lbwrap::TilePtr shiftBitsRight(const lbwrap::TilePtr& image, int32_t s) {
    const lbRect& r = image->rect;
    const lbwrap::TilePtr out = lbwrap::createTile(lbwrap::Rect(r.x, r.y, r.width + 1, r.height),
                                                   LB_SAMPLE_UINT32, LB_CHANNELS_1);
    const Locked in(image.get(), LB_LOCKMODE_READ);
    const Locked dst(out.get(), LB_LOCKMODE_WRITE);
    const int32_t width = r.width;
    for (int32_t y = 0; y < r.height; ++y) {
        const uint32_t* a = in.row(y);
        uint32_t* b = dst.row(y);
        // Zero needs its own path: the general one would shift a 32-bit word by 32, which C++
        // leaves undefined.
        if (s == 0) {
            for (int32_t k = 0; k < width; ++k) {
                b[k] = a[k];
            }
            b[width] = 0;
            continue;
        }
        b[0] = a[0] >> s;
        for (int32_t k = 1; k < width; ++k) {
            // With s = 4, the low 4 bits of the word on the left become the high 4 bits of this
            // one.
            b[k] = (a[k - 1] << (32 - s)) | (a[k] >> s);
        }
        b[width] = a[width - 1] << (32 - s);
    }
    return out;
}

util::SharedPtr<BasicBitmap> BasicBitmap::shifted(int32_t dx, int32_t dy) {
    int32_t q = 0;
    int32_t s = 0;
    splitShift(dx, q, s);
    // dx = -5 gives q = -1 and s = 27: one word to the left, then 27 pixels to the right.
    const lbRect moved{_rect.x + q, _rect.y + dy, _rect.width + 1, _rect.height};
    return util::SharedPtr<BasicBitmap>(new BasicBitmap(moved, shiftBitsRight(_image, s)));
}

CachingBitmap::CachingBitmap(const lbRect& rect, const lbwrap::TilePtr& image)
    : _rect(rect), _image(image) {}

util::SharedPtr<BasicBitmap> CachingBitmap::shifted(int32_t dx, int32_t dy) {
    int32_t q = 0;
    int32_t s = 0;
    splitShift(dx, q, s);
    // dx = 5, 37 and -27 all leave s = 5 and share one image; q and dy enter the rectangle only.
    if (!_shifted[size_t(s)]) {
        _shifted[size_t(s)] = shiftBitsRight(_image, s);
    }
    const lbRect moved{_rect.x + q, _rect.y + dy, _rect.width + 1, _rect.height};
    return util::SharedPtr<BasicBitmap>(new BasicBitmap(moved, _shifted[size_t(s)]));
}

}  // namespace Bitmap
}  // namespace lumo::kelda
