#pragma once

#include "platform/hostapi/Types.h"

namespace LUMO_STD {

// The engine's rectangle: left, right, top, bottom as signed 16-bit values, right and
// bottom exclusive. Arithmetic is done in wider integers and stored back truncated.
class cRect {
public:
    cRect() = default;
    cRect(int left, int right, int top, int bottom);
    explicit cRect(Rect* hostRect);

    void GetPRect(Rect* hostRect) const;
    void SetPRect(Rect* hostRect);
    void copy(const cRect* other);
    void scale(long sx, long sy);
    void larger(long sx, long sy);
    void move(int dx, int dy);
    bool isIn(int x, int y) const;
    bool isInFrame(int x, int y) const;
    // Clamp a point into the rectangle's pixels (or its closed frame) and report by how
    // far it lay outside on the side it was clamped at; any report pointer may be null.
    void shuffleIn(short* x, short* y, int* overTop, int* overBottom, int* overLeft,
                   int* overRight) const;
    void shuffleInFrame(short* x, short* y, int* overTop, int* overBottom, int* overLeft,
                        int* overRight) const;
    int Area() const { return Width() * Height(); }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    cRect Add(const cRect& other) const;
    bool operator==(const cRect& other) const {
        return left == other.left && right == other.right && top == other.top &&
               bottom == other.bottom;
    }

    short left = 0;
    short right = 0;
    short top = 0;
    short bottom = 0;
};

void translateRect(Rect& hostRect, const cRect& rect);
void translateRect(cRect& rect, const Rect& hostRect);

}  // namespace LUMO_STD
