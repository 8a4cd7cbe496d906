#pragma once
// Threshold and exclusion bitmaps of the alignment: word images of unsigned 32-bit samples,
// 32 pixels to a word, pixel j of a word in bit 31 - j. A bitmap's rectangle (x and width in
// words, y and height in rows) places its word image, addressed from (0, 0), in the grid in
// which two bitmaps are compared.

#include <array>
#include <cstdint>

#include "lbase/lbTypes.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"

namespace lumo::kelda {
namespace Bitmap {

class BasicBitmap;

class Bitmap {
public:
    virtual ~Bitmap() = default;
    // This bitmap moved dx pixels to the right and dy rows down.
    virtual util::SharedPtr<BasicBitmap> shifted(int32_t dx, int32_t dy) = 0;
    virtual lbRect rect() const = 0;
    virtual lbwrap::TilePtr image() const = 0;
};

class BasicBitmap : public Bitmap {
public:
    BasicBitmap(const lbRect& rect, const lbwrap::TilePtr& image) : _rect(rect), _image(image) {}
    util::SharedPtr<BasicBitmap> shifted(int32_t dx, int32_t dy) override;
    lbRect rect() const override { return _rect; }
    lbwrap::TilePtr image() const override { return _image; }

private:
    lbRect _rect;
    lbwrap::TilePtr _image;
};

// Keeps the image shifted by each bit count from its first request on.
class CachingBitmap : public Bitmap {
public:
    CachingBitmap(const lbRect& rect, const lbwrap::TilePtr& image);
    util::SharedPtr<BasicBitmap> shifted(int32_t dx, int32_t dy) override;
    lbRect rect() const override { return _rect; }
    lbwrap::TilePtr image() const override { return _image; }

private:
    lbRect _rect;
    lbwrap::TilePtr _image;
    // Indexed by the bit shift; each one word wider than the image.
    std::array<lbwrap::TilePtr, 32> _shifted;
};

// A word image one word wider whose bits are moved s places towards the low end (pixels to
// the right), carrying across words.
lbwrap::TilePtr shiftBitsRight(const lbwrap::TilePtr& image, int32_t s);

// floor(dx / 32) and the remainder 0 to 31, for every sign of dx.
inline void splitShift(int32_t dx, int32_t& words, int32_t& bits) {
    words = dx >= 0 ? dx / 32 : -((-int64_t(dx) + 31) / 32);
    bits = dx - 32 * words;
}

}  // namespace Bitmap

struct LevelBitmaps {
    lbRect rect{0, 0, 0, 0};
    util::SharedPtr<Bitmap::Bitmap> threshold;
    util::SharedPtr<Bitmap::Bitmap> exclusion;
};

}  // namespace lumo::kelda
