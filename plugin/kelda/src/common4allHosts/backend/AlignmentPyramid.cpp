/*
 * Builds the image pyramids of the alignment and turns their levels into bitmaps. Each further
 * level is the one before at half size. For a given share of the pixels, a level's histogram
 * yields a grey threshold; one bitmap then marks the pixels above it and the other those far
 * enough from it on either side. A caching level keeps its latest bitmaps, so repeated comparisons
 * need not make them again.
 */
#include "plugin/kelda/src/common4allHosts/backend/AlignmentPyramid.h"

#include <algorithm>
#include <cmath>

#include "lbase/lbTile.h"

namespace lumo::kelda {

namespace {

// Keeps a tile locked while it lives. It only borrows the tile, so the owning pointer must outlive
// it.
class Locked {
public:
    Locked(lbTile* tile, int32_t mode) : _tile(tile) { lbwrap::check(lbLockTile(tile, mode)); }
    ~Locked() { lbUnlockTile(_tile); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    template <typename T>
    T* row(int32_t r) const {
        return reinterpret_cast<T*>(_tile->data + int64_t(r) * _tile->rowStride);
    }

private:
    lbTile* _tile;
};

}  // namespace

const lbwrap::Histogram& PyramidLevel::histogram() {
    // Counted on first use and then kept, so the pixels must not change afterwards.
    if (!_histogram) {
        _histogram = util::SharedPtr<lbwrap::Histogram>(new lbwrap::Histogram(_image));
    }
    return *_histogram;
}

LevelBitmaps PyramidLevel::bitmaps(float s) {
    if (!_caching) {
        return makeLevelBitmaps(*this, s);
    }
    // One share is remembered, and a share less than 0.001 away gets the same bitmap objects,
    // along with the shifted images they have gathered.
    if (std::fabs(_cachedShare - s) < 0.001f && _cached.threshold) {
        return _cached;
    }
    _cached = makeLevelBitmaps(*this, s);
    _cachedShare = s;
    return _cached;
}

uint32_t pyramidLevelCount(const lbRect& rect) {
    const int32_t m = std::min(rect.width, rect.height);
    if (m < 128) {
        return 0;
    }
    // A shorter side of 1500 has a base-2 logarithm of about 10.6, so l is 10 and kLevels[3] gives
    // 6 levels. From l = 11 on the count stays at 7.
    const int32_t l = int32_t(logf(float(m)) / logf(2.0f));
    static const uint32_t kLevels[] = {1, 2, 3, 6, 7};
    return kLevels[std::min(l, 11) - 7];
}

lbwrap::TileSetPtr halveImage(const lbwrap::TileSetPtr& image) {
    const lbRect& r = image->rect;
    // Integer division drops an odd last row or column, which keeps 2 * y + 1 inside the source. A
    // side of one pixel leaves nothing and throws.
    const lbwrap::Rect halfRect(r.x, r.y, r.width / 2, r.height / 2);
    if (halfRect.empty()) {
        throw lbwrap::LBException(LB_ERROR_INVALID_ARGUMENT);
    }
    const lbwrap::TilePtr source = lbwrap::wholeTile(image);
    const lbwrap::TilePtr out = lbwrap::createTile(halfRect, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY);
    const Locked in(source.get(), LB_LOCKMODE_READ);
    const Locked dst(out.get(), LB_LOCKMODE_WRITE);
    const int32_t step = source->pixelStride;
    for (int32_t y = 0; y < halfRect.height; ++y) {
        const uint8_t* a = in.row<uint8_t>(2 * y);
        const uint8_t* b = in.row<uint8_t>(2 * y + 1);
        uint8_t* o = dst.row<uint8_t>(y);
        for (int32_t x = 0; x < halfRect.width; ++x) {
            const int32_t i = 2 * x * step;
            // The mean of a 2 by 2 block; adding 2 rounds to nearest, so 1, 2, 2, 2 give 9 >> 2 =
            // 2.
            o[x] = uint8_t((a[i] + a[i + step] + b[i] + b[i + step] + 2) >> 2);
        }
    }
    return lbwrap::tileSetHolding(out);
}

Pyramid buildPyramid(const lbwrap::TileSetPtr& image, uint32_t count, bool caching) {
    return buildPyramid(PyramidLevelPtr(new PyramidLevel(image, caching)), count, caching);
}

Pyramid buildPyramid(const PyramidLevelPtr& first, uint32_t count, bool caching) {
    Pyramid pyramid;
    if (count == 0) {
        return pyramid;
    }
    // The given level may have been made without caching; a false argument leaves its setting as
    // it is.
    if (caching) {
        first->setCaching(true);
    }
    pyramid.add(first);
    for (uint32_t j = 1; j < count; ++j) {
        const lbwrap::TileSetPtr half = halveImage(pyramid.getLevel(j - 1)->image());
        pyramid.add(PyramidLevelPtr(new PyramidLevel(half, caching)));
    }
    return pyramid;
}

uint32_t quantileBin(const lbwrap::Histogram& histogram, float s) {
    // The answer is the first bin whose running count reaches this rounded target: 1001 pixels and
    // s = 0.5 need 501. A target of 0 gives bin 0, and 256 means the target was not reached.
    const uint64_t target = uint64_t(std::floor(double(histogram.total()) * double(s) + 0.5));
    uint64_t sum = 0;
    for (uint32_t i = 0; i < 256; ++i) {
        sum += uint64_t(uint32_t(histogram.bin(int(i))));
        if (sum >= target) {
            return i;
        }
    }
    return 256;
}

std::vector<uint32_t> histogramMinima(const lbwrap::Histogram& histogram) {
    uint32_t a[255];
    a[0] = uint32_t(histogram.bin(0));
    for (int k = 0; k < 254; ++k) {
        const float next = float(histogram.bin(k + 1));
        // Smooths with 0.4 of the new bin and 0.6 of the value before: 100 followed by a bin of 50
        // gives 80. Small dips thus do not count as minima.
        a[k + 1] = uint32_t((next - float(a[k])) * 0.4f + float(a[k]) + 0.5f);
    }
    std::vector<uint32_t> minima;
    for (uint32_t j = 1; j <= 253; ++j) {
        // Both comparisons are strict, so a flat valley yields no minimum.
        if (a[j] < a[j - 1] && a[j] < a[j + 1]) {
            minima.push_back(j);
        }
    }
    return minima;
}

LevelBitmaps makeLevelBitmaps(PyramidLevel& level, float s) {
    const int32_t b = int32_t(quantileBin(level.histogram(), s));
    // With b = 128, values up to 126 are dark and from 130 on bright, while 127 to 129 set no bit
    // in either bitmap. The clamps let 0 and 255 still count at the ends of the range.
    const int32_t lo = std::max(b - 2, 0);
    const int32_t hi = std::min(b + 2, 255);
    const lbRect& r = level.rect();
    const lbwrap::Rect words(r.x, r.y, (r.width + 31) / 32, r.height);
    const lbwrap::TilePtr threshold = lbwrap::createTile(words, LB_SAMPLE_UINT32, LB_CHANNELS_1);
    const lbwrap::TilePtr exclusion = lbwrap::createTile(words, LB_SAMPLE_UINT32, LB_CHANNELS_1);
    const lbwrap::TilePtr source = lbwrap::wholeTile(level.image());
    {
        // The block releases the locks before the bitmaps are handed out, whose shifts lock the
        // same tiles for reading.
        const Locked in(source.get(), LB_LOCKMODE_READ);
        const Locked t(threshold.get(), LB_LOCKMODE_WRITE);
        const Locked e(exclusion.get(), LB_LOCKMODE_WRITE);
        const int32_t step = source->pixelStride;
        for (int32_t y = 0; y < r.height; ++y) {
            const uint8_t* p = in.row<uint8_t>(y);
            uint32_t* tw = t.row<uint32_t>(y);
            uint32_t* ew = e.row<uint32_t>(y);
            for (int32_t w = 0; w < words.width; ++w) {
                // A width of 70 takes 3 words, the last with n = 6; its 26 unused low bits stay 0
                // in both bitmaps, just as for pixels near the threshold.
                const int32_t n = std::min(32, r.width - 32 * w);
                uint32_t tb = 0;
                uint32_t eb = 0;
                for (int32_t j = 0; j < n; ++j) {
                    const int32_t v = p[(32 * w + j) * step];
                    const uint32_t bit = 1u << (31 - j);
                    if (v <= lo) {
                        eb |= bit;
                    } else if (v >= hi) {
                        eb |= bit;
                        tb |= bit;
                    }
                }
                tw[w] = tb;
                ew[w] = eb;
            }
        }
    }
    LevelBitmaps out;
    out.rect = words;
    // A caching level's bitmaps keep their shifted images; the others compute each shift anew.
    if (level.caching()) {
        out.threshold =
            util::SharedPtr<Bitmap::Bitmap>(new Bitmap::CachingBitmap(words, threshold));
        out.exclusion =
            util::SharedPtr<Bitmap::Bitmap>(new Bitmap::CachingBitmap(words, exclusion));
    } else {
        out.threshold = util::SharedPtr<Bitmap::Bitmap>(new Bitmap::BasicBitmap(words, threshold));
        out.exclusion = util::SharedPtr<Bitmap::Bitmap>(new Bitmap::BasicBitmap(words, exclusion));
    }
    return out;
}

}  // namespace lumo::kelda
