#pragma once

namespace lumo {
namespace math {

// A colour of four components, red, green, blue and alpha.
template <typename T>
struct GenColorRGBA {
    T r = T(0), g = T(0), b = T(0), a = T(0);

    GenColorRGBA() = default;
    GenColorRGBA(T r_, T g_, T b_, T a_) : r(r_), g(g_), b(b_), a(a_) {}

    bool operator==(const GenColorRGBA& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    bool operator!=(const GenColorRGBA& o) const { return !(*this == o); }
};

}  // namespace math
}  // namespace lumo
