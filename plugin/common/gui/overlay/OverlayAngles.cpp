/*
 * Turns directions and handle positions into cursors and keeps angles in known ranges. A direction
 * can go through angleOf and positionOfAngle, and the position it gives then indexes either cursor
 * table. The wrapping functions add or subtract whole turns in loops, so non-finite input is
 * returned first: an infinite angle would never leave them.
 */
#include "plugin/common/gui/overlay/OverlayAngles.h"

#include <cmath>

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::plugin_common {

int resizeCursorForPosition(int position) {
    // Indexed by OverlayHandlePosition, so the order must follow that enum: entry 4,
    // HandleTopLeft, is CursorResizeDiagonalDown.
    static const int cursors[8] = {CursorResizeVertical,     CursorResizeVertical,
                                   CursorResizeHorizontal,   CursorResizeHorizontal,
                                   CursorResizeDiagonalDown, CursorResizeDiagonalUp,
                                   CursorResizeDiagonalUp,   CursorResizeDiagonalDown};
    if (position < 0 || position > 7) {
        LUMO_FAIL("Unreachable switch statement reached!");
        return CursorArrow;
    }
    return cursors[position];
}

int rotateCursorForPosition(int position) {
    static const int cursors[8] = {CursorRotateTopLeftTopRight,   CursorRotateBottomLeftBottomRight,
                                   CursorRotateTopLeftBottomLeft, CursorRotateTopRightBottomRight,
                                   CursorRotateTopLeft,           CursorRotateTopRight,
                                   CursorRotateBottomLeft,        CursorRotateBottomRight};
    if (position < 0 || position > 7) {
        LUMO_FAIL("Unreachable switch statement reached!");
        return CursorArrow;
    }
    return cursors[position];
}

OverlayHandlePosition positionOfAngle(double angle) {
    static const OverlayHandlePosition bySector[8] = {
        HandleRight, HandleBottomRight, HandleBottom, HandleBottomLeft,
        HandleLeft,  HandleTopLeft,     HandleTop,    HandleTopRight};
    const double a = wrapAngle(angle);
    if (!std::isfinite(a)) {
        return HandleRight;
    }
    // Adding pi/8 centres each sector on its direction: pi/2 gives floor(2.5) = 2, HandleBottom.
    // Angles just below 2 pi give 8, which the remainder brings back to HandleRight.
    const int sector = static_cast<int>(std::floor((a + kPi / 8.0) / (kPi / 4.0))) % 8;
    return bySector[sector];
}

double angleOf(const math::GenVec<double, 2>& v) {
    const double a = std::atan2(v.y, v.x);
    return a < 0.0 ? a + kTwoPi : a;
}

double wrapAngle(double a) {
    if (!std::isfinite(a)) {
        return a;
    }
    while (a < 0.0) {
        a += kTwoPi;
    }
    // The parameters' single-precision 2 pi is a whole turn too, not a sliver past 0.
    while (a > double(kTwoPiF)) {
        a -= kTwoPi;
    }
    return a;
}

double wrapAngleToTurns(int low, int high, double a) {
    if (!std::isfinite(a)) {
        return a;
    }
    // With low = -1 and high = 1, 5 pi comes down in two steps to pi. The range must be at least
    // one turn wide.
    while (a < low * kTwoPi) {
        a += kTwoPi;
    }
    while (a > high * kTwoPi) {
        a -= kTwoPi;
    }
    return a;
}

bool anglesEqual(double a, double b) {
    a = wrapAngle(a);
    b = wrapAngle(b);
    const double d = std::fabs(a - b);
    // Angles 0.000001 either side of 0 wrap to almost 2 pi apart, which the second test catches.
    // Non-finite angles fail both tests.
    return d <= 1e-5 || std::fabs(d - kTwoPi) <= 1e-5;
}

}  // namespace lumo::plugin_common
