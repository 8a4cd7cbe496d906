#pragma once

namespace lumo {
namespace math {

// An axis-aligned rectangle by its minimum and maximum corners.
template <typename T>
struct GenRect {
    T minX = 0;
    T minY = 0;
    T maxX = 0;
    T maxY = 0;

    T width() const { return maxX - minX; }
    T height() const { return maxY - minY; }
    bool operator==(const GenRect& other) const {
        return minX == other.minX && minY == other.minY && maxX == other.maxX && maxY == other.maxY;
    }
};

}  // namespace math
}  // namespace lumo
