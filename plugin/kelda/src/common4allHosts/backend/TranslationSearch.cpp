/*
 * Estimates the whole-pixel offset between two exposures from bitmaps packed 32 pixels to a word,
 * and renders a tile set through a rigid transform. The search runs from the coarsest level to the
 * finest, doubling the offset at each level and refining it by at most one pixel per axis. Each of
 * the nine shifts is scored by counting differing bits that both exclusion maps let through.
 */
#include "plugin/kelda/src/common4allHosts/backend/TranslationSearch.h"

#include <cstdlib>

#include "lbase/lbTile.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrWarp.h"

namespace lumo::kelda {

namespace {

// Holds a read lock for as long as the object lives. Copying is disabled because a copy would
// unlock the tile a second time.
class ReadLock {
public:
    explicit ReadLock(const lbwrap::TilePtr& tile) : _tile(tile.get()) {
        lbwrap::check(lbLockTile(_tile, LB_LOCKMODE_READ));
    }
    ~ReadLock() { lbUnlockTile(_tile); }
    ReadLock(const ReadLock&) = delete;
    ReadLock& operator=(const ReadLock&) = delete;
    const uint32_t* at(int32_t word, int32_t row) const {
        // The row stride is applied in bytes before the cast, while the word index counts 32-bit
        // units after it.
        return reinterpret_cast<const uint32_t*>(_tile->data + int64_t(row) * _tile->rowStride) +
               word;
    }

private:
    lbTile* _tile;
};

double differingShare(Bitmap::Bitmap& rt, Bitmap::Bitmap& rx, Bitmap::Bitmap& et,
                      Bitmap::Bitmap& ex) {
    // Widths here count words, not pixels. Each exclusion map is addressed with its threshold
    // map's origin, so the two must share one layout.
    const lbwrap::Rect region = lbwrap::intersectRects(rt.rect(), et.rect());
    if (region.empty()) {
        // NaN loses both comparisons in the search, so a shift without overlap can't be chosen.
        return 0.0 / 0.0;
    }
    const lbRect a = rt.rect();
    const lbRect b = et.rect();
    const ReadLock rtl(rt.image());
    const ReadLock rxl(rx.image());
    const ReadLock etl(et.image());
    const ReadLock exl(ex.image());
    uint64_t count = 0;
    for (int32_t y = region.y; y < region.y + region.height; ++y) {
        const uint32_t* p = rtl.at(region.x - a.x, y - a.y);
        const uint32_t* q = rxl.at(region.x - a.x, y - a.y);
        const uint32_t* u = etl.at(region.x - b.x, y - b.y);
        const uint32_t* v = exl.at(region.x - b.x, y - b.y);
        for (int32_t w = 0; w < region.width; ++w) {
            // A bit counts when the thresholds differ and both exclusion maps have it set: 1100 ^
            // 1010 is 0110, and masks 1101 and 0111 leave 0100, one bit.
            count += uint64_t(__builtin_popcount((p[w] ^ u[w]) & q[w] & v[w]));
        }
    }
    return double(count) / (double(region.height) * double(region.width) * 32.0);
}

}  // namespace

TranslationResult searchTranslation(const Pyramid& reference, const Pyramid& exposure, float s) {
    TranslationResult result;
    int32_t f = 0;
    int32_t g = 0;
    for (size_t j = reference.size(); j-- > 0;) {
        const LevelBitmaps r = reference.getLevel(j)->bitmaps(s);
        const LevelBitmaps e = exposure.getLevel(j)->bitmaps(s);
        // One pixel at a coarser level is two at this one. Steps of 1, 0 and -1 over three levels
        // give offsets 1, 2 and 3.
        const int32_t bx = 2 * f;
        const int32_t by = 2 * g;
        int32_t bestX = 0;
        int32_t bestY = 0;
        double bestError = 1.0;
        // Larger than any possible sum, so a shift with an error of exactly 1 can still be taken.
        // Later ties go to the smaller step.
        int32_t bestSum = 10;
        for (int32_t dx = -1; dx <= 1; ++dx) {
            for (int32_t dy = -1; dy <= 1; ++dy) {
                const auto rt = r.threshold->shifted(-(bx + dx), -(by + dy));
                const auto rx = r.exclusion->shifted(-(bx + dx), -(by + dy));
                const double err = differingShare(*rt, *rx, *e.threshold, *e.exclusion);
                const int32_t sum = std::abs(dx) + std::abs(dy);
                if (err < bestError || (err == bestError && sum < bestSum)) {
                    bestX = dx;
                    bestY = dy;
                    bestError = err;
                    bestSum = sum;
                }
            }
        }
        f = bx + bestX;
        g = by + bestY;
        // Overwritten at every level, so the caller gets the error of the finest one.
        result.error = bestError;
    }
    result.tx = f;
    result.ty = g;
    return result;
}

void warpRigid(const lbwrap::TileSetPtr& target, const lbwrap::TileSetPtr& source,
               const RigidTransform& transform) {
    // The test has a tolerance, so shifts below about 0.001 pixel are copied without resampling
    // too.
    if (transform.isIdentity()) {
        lbwrap::copyTileSet2TileSet(source, target);
        return;
    }
    lbwrap::check(hdrWarpGray8ForAlignment(target.get(), source.get(), transform));
}

}  // namespace lumo::kelda
