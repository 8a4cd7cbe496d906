/*
 * Turns a 16-bit exposure into an 8-bit grey tile set by sending its green channel through a
 * lookup table. The table is built from a polynomial formula on first use and then shared by the
 * process. The conversion runs under the object's mutex, which guards both the exposure and the
 * finished tiles: the first successful call swaps one for the other, and later calls return the
 * stored set.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/LazyGrayTileSet.h"

#include <array>
#include <cmath>
#include <cstring>

#include "common/libs/stdlib/debug/Log.h"
#include "lbase/lbTile.h"

namespace lumo::kelda {

namespace {

float fromBits(uint32_t bits) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

uint32_t toBits(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// The display-gamma grey of one green value, by the two polynomial approximations of log2 and
// exp2.
uint8_t computeGray(uint16_t green) {
    // The float is split into exponent e and mantissa m in [1, 2), so log2(v) is e plus a
    // polynomial in m. Green 32768 gives L of about -1, x of about -0.4545 and y of about 0.7297,
    // hence grey 186. Green 0 has no logarithm, but its zero bits read as e = -127 and m = 1,
    // which ends at grey 0.
    const float v = float(green) / 65535.0f;
    const uint32_t bits = toBits(v);
    const float e = float(int32_t((bits >> 23) & 0xff) - 127);
    const float m = fromBits((bits & 0x007fffffu) | 0x3f800000u);
    const float L =
        e +
        (m - 1.0f) * ((((0.05965155f * m - 0.46572563f) * m + 1.4811665f) * m - 2.5207496f) * m +
                      2.8882704f);
    float x = L * 0.45454544f;
    x = std::min(std::max(x, -126.99999f), 129.0f);
    // Rounding x - 0.5 to nearest acts as a floor, leaving f between 0 and 1 for the exp2
    // polynomial; i then goes straight into the exponent bits. For x = -0.4545, i is -1 and f is
    // 0.5455. This relies on the default rounding mode.
    const float i = std::nearbyint(x - 0.5f);
    const float f = x - i;
    const float p = ((((0.07802452f * f + 0.22606716f) * f + 0.69583356f) * f + 0.9999252f));
    const float y = p * fromBits(uint32_t(int32_t(i) + 127) << 23);
    return uint8_t(int32_t(y * 255.0f + 0.5f));
}

// Every green value's grey, computed once: the same bits as the formula at table speed.
const std::array<uint8_t, 65536>& grayTable() {
    static const std::array<uint8_t, 65536> table = [] {
        std::array<uint8_t, 65536> t{};
        for (uint32_t g = 0; g < 65536; ++g) {
            t[g] = computeGray(uint16_t(g));
        }
        return t;
    }();
    return table;
}

}  // namespace

uint8_t grayFromGreen16(uint16_t green) {
    return grayTable()[green];
}

lbwrap::TileSetPtr LazyGrayTileSet::grayTiles() {
    // The lock is held through the whole conversion, so a second thread waits for the finished
    // tiles instead of converting again.
    thread::ScopedLock<thread::Mutex> lock(_mutex);
    if (_tiles) {
        return _tiles;
    }
    LUMO_LOGF(DEBUG, "{%*} Computing lazy grayscale tile set.") % _index;
    // Any other format is read converted to 16-bit RGB rather than misread as it.
    const lbwrap::TileSetPtr source = lbwrap::createTileSetFromImage(_exposure, imaging::PfRGB16);
    const lbwrap::Rect rect(source->rect.x, source->rect.y, _exposure->size().x,
                            _exposure->size().y);
    const lbwrap::TileSetPtr gray =
        lbwrap::createTileSet(rect, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY, 1024, 1024);
    const std::array<uint8_t, 65536>& table = grayTable();
    // Source and grey tiles may be cut differently, so each pair is tested and just the overlap is
    // converted. A grey tile can therefore be locked and written several times, once per source
    // tile that touches it.
    for (int64_t i = 0; i < lbGetTileCount(*source); ++i) {
        lbTile* s = &source->tiles[i];
        lbwrap::check(lbLockTile(s, LB_LOCKMODE_READ));
        for (int64_t j = 0; j < lbGetTileCount(*gray); ++j) {
            lbTile* d = &gray->tiles[j];
            const lbwrap::Rect overlap = lbwrap::intersectRects(s->rect, d->rect);
            if (overlap.empty()) {
                continue;
            }
            const lbError rc = lbLockTile(d, LB_LOCKMODE_WRITE);
            if (rc != LB_ERROR_NONE) {
                // Locks are released by hand here, so the source tile has to be unlocked before
                // the exception leaves the loop.
                lbUnlockTile(s);
                throw lbwrap::LBException(rc);
            }
            for (int32_t y = overlap.y; y < overlap.y + overlap.height; ++y) {
                const uint8_t* in = s->data + lbPixelOffset(*s, overlap.x, y);
                uint8_t* out = d->data + lbPixelOffset(*d, overlap.x, y);
                for (int32_t x = 0; x < overlap.width; ++x) {
                    // The strides count bytes: one channelStride past the pixel's start is its
                    // second channel, green.
                    const uint16_t g = reinterpret_cast<const uint16_t*>(in + s->channelStride)[0];
                    out[x * d->pixelStride] = table[g];
                    in += s->pixelStride;
                }
            }
            lbUnlockTile(d);
        }
        lbUnlockTile(s);
    }
    // The set is stored only after the loops have finished, so a call that throws leaves neither a
    // half-filled set nor a released exposure behind.
    _tiles = gray;
    _exposure = util::SharedPtr<imaging::Image>();
    return _tiles;
}

}  // namespace lumo::kelda
