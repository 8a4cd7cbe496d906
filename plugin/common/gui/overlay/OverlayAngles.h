#pragma once

#include "common/libs/stdlib/math/GenVec.h"

namespace lumo::plugin_common {

// Where a handle sits on a shape, screen y growing downwards.
enum OverlayHandlePosition : int {
    HandleTop = 0,
    HandleBottom = 1,
    HandleLeft = 2,
    HandleRight = 3,
    HandleTopLeft = 4,
    HandleTopRight = 5,
    HandleBottomLeft = 6,
    HandleBottomRight = 7
};

// The toolkit's cursor kinds the views show.
enum OverlayCursor : int {
    CursorArrow = 0,
    CursorHand = 4,
    CursorGrab = 5,
    CursorResizeDiagonalDown = 14,
    CursorResizeDiagonalUp = 15,
    CursorResizeVertical = 16,
    CursorResizeHorizontal = 17,
    CursorRotateTopLeftBottomLeft = 25,
    CursorRotateTopRightBottomRight = 26,
    CursorRotateBottomLeftBottomRight = 27,
    CursorRotateTopLeftTopRight = 28,
    CursorRotateTopLeft = 29,
    CursorRotateBottomLeft = 30,
    CursorRotateTopRight = 31,
    CursorRotateBottomRight = 32
};

constexpr double kTwoPi = 6.283185307179586;
// 2 pi as the parameters store it, in single precision.
constexpr float kTwoPiF = 6.2831855f;
constexpr double kPi = 3.141592653589793;

// The resize and rotate cursors of a handle position; other values are reported and give 0.
int resizeCursorForPosition(int position);
int rotateCursorForPosition(int position);
// The handle position of a direction (radians, 0 = +x, growing towards +y): eight 45-degree
// sectors with their edges at odd multiples of pi/8.
OverlayHandlePosition positionOfAngle(double angle);
// atan2 in [0, 2 pi).
double angleOf(const math::GenVec<double, 2>& v);
// Into [0, 2 pi]; 2 pi stays.
double wrapAngle(double a);
// Into [low * 2 pi, high * 2 pi].
double wrapAngleToTurns(int low, int high, double a);
// Equal within 1e-5 after wrapping, 0 and 2 pi counting as equal.
bool anglesEqual(double a, double b);

}  // namespace lumo::plugin_common
