/*
 * Implements the 16-bit rectangle: conversion to and from the host's type, scaling, moving, hit
 * tests, clamping of points and the union of two rectangles. Tests and clamps come in two forms,
 * one with right and bottom exclusive and one that includes them as a frame.
 */
#include "plugin/rinmoor/src/kernel/Rect.h"

#include <algorithm>

namespace LUMO_STD {

cRect::cRect(int l, int r, int t, int b)
    : left(static_cast<short>(l)),
      right(static_cast<short>(r)),
      top(static_cast<short>(t)),
      bottom(static_cast<short>(b)) {}

cRect::cRect(Rect* hostRect) {
    SetPRect(hostRect);
}

void cRect::GetPRect(Rect* hostRect) const {
    translateRect(*hostRect, *this);
}

void cRect::SetPRect(Rect* hostRect) {
    translateRect(*this, *hostRect);
}

void cRect::copy(const cRect* other) {
    *this = *other;
}

// Division truncates toward zero, so -3 / 2 becomes -1. Neither divisor may be 0.
void cRect::scale(long sx, long sy) {
    left = static_cast<short>(left / sx);
    right = static_cast<short>(right / sx);
    top = static_cast<short>(top / sy);
    bottom = static_cast<short>(bottom / sy);
}

// Products beyond 16 bits wrap when stored: 20000 * 2 ends up as -25536.
void cRect::larger(long sx, long sy) {
    left = static_cast<short>(left * sx);
    right = static_cast<short>(right * sx);
    top = static_cast<short>(top * sy);
    bottom = static_cast<short>(bottom * sy);
}

void cRect::move(int dx, int dy) {
    left = static_cast<short>(left + dx);
    right = static_cast<short>(right + dx);
    top = static_cast<short>(top + dy);
    bottom = static_cast<short>(bottom + dy);
}

bool cRect::isIn(int x, int y) const {
    return left <= x && x < right && top <= y && y < bottom;
}

bool cRect::isInFrame(int x, int y) const {
    return left <= x && x <= right && top <= y && y <= bottom;
}

namespace {

void report(int* target, int value) {
    if (target) {
        *target = value;
    }
}

}  // namespace

// With right = 10, x = 12 becomes 9 and overRight gets 3. Reports for sides that were not clamped
// are not written, so the caller must initialise them.
void cRect::shuffleIn(short* x, short* y, int* overTop, int* overBottom, int* overLeft,
                      int* overRight) const {
    if (*x < left) {
        report(overLeft, left - *x);
        *x = left;
    }
    if (*x >= right) {
        report(overRight, *x + 1 - right);
        *x = static_cast<short>(right - 1);
    }
    if (*y < top) {
        report(overTop, top - *y);
        *y = top;
    }
    if (*y >= bottom) {
        report(overBottom, *y + 1 - bottom);
        *y = static_cast<short>(bottom - 1);
    }
}

// With right = 10, x = 12 becomes 10 and overRight gets 2; a point exactly on the edge stays there
// and reports 0.
void cRect::shuffleInFrame(short* x, short* y, int* overTop, int* overBottom, int* overLeft,
                           int* overRight) const {
    if (*x < left) {
        report(overLeft, left - *x);
        *x = left;
    }
    if (*x >= right) {
        report(overRight, *x - right);
        *x = right;
    }
    if (*y < top) {
        report(overTop, top - *y);
        *y = top;
    }
    if (*y >= bottom) {
        report(overBottom, *y - bottom);
        *y = bottom;
    }
}

// Takes the smallest rectangle around both. An empty one still counts by its coordinates, so
// adding a default rectangle pulls in the origin.
cRect cRect::Add(const cRect& other) const {
    return cRect(std::min(left, other.left), std::max(right, other.right), std::min(top, other.top),
                 std::max(bottom, other.bottom));
}

// Fields are assigned by name, so the two types need not share a field order.
void translateRect(Rect& hostRect, const cRect& rect) {
    hostRect.left = rect.left;
    hostRect.right = rect.right;
    hostRect.top = rect.top;
    hostRect.bottom = rect.bottom;
}

void translateRect(cRect& rect, const Rect& hostRect) {
    rect.left = hostRect.left;
    rect.right = hostRect.right;
    rect.top = hostRect.top;
    rect.bottom = hostRect.bottom;
}

}  // namespace LUMO_STD
