#pragma once

#include <algorithm>

#include "common/libs/stdlib/math/GenVec.h"

namespace lumo {
namespace math {

// A half-open rectangle: mins is the first column and row inside, maxs the
// first column and row after it. Nothing normalises it; a rectangle whose
// maxs is not beyond its mins in both axes is empty.
template <typename T>
struct GenRect {
    typedef GenVec<T, 2> Vec;

    Vec mins;
    Vec maxs;

    GenRect() = default;
    explicit GenRect(const Vec& size) : mins(T(0), T(0)), maxs(size) {}
    GenRect(const Vec& minCorner, const Vec& maxCorner) : mins(minCorner), maxs(maxCorner) {}
    // x, y, width, height.
    GenRect(T x, T y, T width, T height) : mins(x, y), maxs(x + width, y + height) {}

    template <typename U>
    explicit GenRect(const GenRect<U>& other)
        : mins(static_cast<T>(other.mins.x), static_cast<T>(other.mins.y)),
          maxs(static_cast<T>(other.maxs.x), static_cast<T>(other.maxs.y)) {}

    T width() const { return maxs.x - mins.x; }
    T height() const { return maxs.y - mins.y; }
    Vec size() const { return maxs - mins; }
    Vec extents() const { return maxs - mins; }
    Vec center() const { return Vec((mins.x + maxs.x) / T(2), (mins.y + maxs.y) / T(2)); }

    bool empty() const { return maxs.x <= mins.x || maxs.y <= mins.y; }

    bool contains(const Vec& point) const {
        return mins.x <= point.x && point.x < maxs.x && mins.y <= point.y && point.y < maxs.y;
    }

    bool contains(const GenRect& other) const {
        return other.mins.x >= mins.x && other.mins.y >= mins.y && other.maxs.x <= maxs.x &&
               other.maxs.y <= maxs.y;
    }

    // The intersection; possibly empty, never normalised.
    GenRect operator&(const GenRect& other) const {
        return GenRect(Vec(std::max(mins.x, other.mins.x), std::max(mins.y, other.mins.y)),
                       Vec(std::min(maxs.x, other.maxs.x), std::min(maxs.y, other.maxs.y)));
    }

    GenRect operator+(const Vec& offset) const { return GenRect(mins + offset, maxs + offset); }
    GenRect operator-(const Vec& offset) const { return GenRect(mins - offset, maxs - offset); }

    GenRect& operator-=(const Vec& offset) {
        mins = mins - offset;
        maxs = maxs - offset;
        return *this;
    }

    bool operator==(const GenRect& other) const { return mins == other.mins && maxs == other.maxs; }
    bool operator!=(const GenRect& other) const { return !(*this == other); }

    GenRect extendedBy(T n) const {
        return GenRect(Vec(mins.x - n, mins.y - n), Vec(maxs.x + n, maxs.y + n));
    }

    void moveTo(T x, T y) {
        const Vec extent = size();
        mins = Vec(x, y);
        maxs = mins + extent;
    }
};

typedef GenRect<int> Recti;
typedef GenRect<double> GuiRect;

}  // namespace math
}  // namespace lumo
