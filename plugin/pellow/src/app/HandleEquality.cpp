/*
 * Compares records by value, with a control point's kind deciding which fields count. The handle
 * comparison rejects a differing kind or active flag first, then checks one list of fields chosen
 * by the kind's number, so fields outside that list may differ between equal records.
 */
#include "plugin/pellow/src/app/HandleEquality.h"

#include <cstdint>
#include <cstring>

namespace {

// Unlike ==, this finds two NaNs with the same bits equal and +0 different from -0. Copying the
// bytes avoids reading a float through an integer pointer, which the aliasing rules forbid.
bool SameBits(float a, float b) {
    uint32_t bitsA, bitsB;
    std::memcpy(&bitsA, &a, sizeof bitsA);
    std::memcpy(&bitsB, &b, sizeof bitsB);
    return bitsA == bitsB;
}

bool SamePosition(const lumoColorHandle& a, const lumoColorHandle& b) {
    return a.x == b.x && a.y == b.y;
}

}  // namespace

bool operator==(const lumoPoint& a, const lumoPoint& b) {
    return a.x == b.x && a.y == b.y;
}

bool operator==(const lumoVelmHandle& a, const lumoVelmHandle& b) {
    if (a.active != b.active || a.kind != b.kind) {
        return false;
    }
    const lumoColorHandle& p = a.handle;
    const lumoColorHandle& q = b.handle;
    const int32_t kind = static_cast<int32_t>(a.kind);
    if (kind == 5) {
        return SamePosition(p, q) && p.size == q.size;
    }
    if (kind >= 6 && kind <= 8) {
        return p.unused == q.unused && p.inking == q.inking && SamePosition(p, q) &&
               p.brightness == q.brightness && p.red == q.red && p.green == q.green &&
               p.blue == q.blue && SameBits(p.size, q.size) && SameBits(p.hue, q.hue) &&
               SameBits(p.saturation, q.saturation) && SameBits(p.warmth, q.warmth) &&
               SameBits(p.contrast, q.contrast);
    }
    if (kind >= 1 && kind <= 4) {
        return p.unused == q.unused && p.inking == q.inking && SamePosition(p, q) &&
               p.size == q.size && p.hue == q.hue && p.saturation == q.saturation &&
               p.brightness == q.brightness && p.warmth == q.warmth && p.contrast == q.contrast &&
               p.red == q.red && p.green == q.green && p.blue == q.blue;
    }
    // Kinds below 1 or above 8 end here with their handle fields unread.
    return true;
}
