#pragma once

#include <cmath>
#include <cstddef>
#include <type_traits>

namespace lumo {
namespace math {

namespace detail {

// Storage of a vector: the array view `s` and the named components share one
// union, so `v.x` and `v.s[0]` are the same element.
template <typename T, size_t N>
struct GenVecStorage {
    union {
        T s[N];
        struct {
            T x, y, z, w;
        };
    };
};

template <typename T>
struct GenVecStorage<T, 2> {
    union {
        T s[2];
        struct {
            T x, y;
        };
    };
};

template <typename T>
struct GenVecStorage<T, 3> {
    union {
        T s[3];
        struct {
            T x, y, z;
        };
    };
};

template <typename T>
T absoluteValue(T v) {
    if constexpr (std::is_unsigned<T>::value) {
        return v;
    } else {
        return v < T(0) ? T(-v) : v;
    }
}

}  // namespace detail

// A value of N components of type T: sizes, positions, offsets, colours.
template <typename T, size_t N>
struct GenVec : detail::GenVecStorage<T, N> {
    static_assert(N >= 2 && N <= 4, "GenVec has two to four components");

    GenVec() {
        for (size_t i = 0; i < N; ++i) {
            this->s[i] = T(0);
        }
    }

    template <typename... Args, typename = std::enable_if_t<sizeof...(Args) == N>>
    GenVec(Args... components) {
        const T values[N] = {static_cast<T>(components)...};
        for (size_t i = 0; i < N; ++i) {
            this->s[i] = values[i];
        }
    }

    GenVec(const GenVec& other) = default;
    GenVec& operator=(const GenVec& other) = default;

    T& operator[](size_t i) { return this->s[i]; }
    const T& operator[](size_t i) const { return this->s[i]; }

    GenVec operator+(const GenVec& other) const {
        GenVec result;
        for (size_t i = 0; i < N; ++i) {
            result.s[i] = this->s[i] + other.s[i];
        }
        return result;
    }

    GenVec operator-(const GenVec& other) const {
        GenVec result;
        for (size_t i = 0; i < N; ++i) {
            result.s[i] = this->s[i] - other.s[i];
        }
        return result;
    }

    bool operator==(const GenVec& other) const {
        for (size_t i = 0; i < N; ++i) {
            if (!(this->s[i] == other.s[i])) {
                return false;
            }
        }
        return true;
    }

    bool operator!=(const GenVec& other) const { return !(*this == other); }

    // The largest absolute value among the components.
    T maximumNorm() const {
        T result = detail::absoluteValue(this->s[0]);
        for (size_t i = 1; i < N; ++i) {
            const T a = detail::absoluteValue(this->s[i]);
            if (a > result) {
                result = a;
            }
        }
        return result;
    }
};

typedef GenVec<int, 2> Vec2i;
typedef GenVec<float, 2> Vec2f;
typedef GenVec<float, 3> Vec3f;
typedef GenVec<double, 2> GuiVec2;

// Integer division rounded toward minus infinity: the tile of size `b` that
// holds coordinate `a`, also for negative coordinates.
template <typename T>
T floor_div(T a, T b) {
    const T q = a / b;
    const T r = a % b;
    return (r != 0 && ((r < 0) != (b < 0))) ? q - 1 : q;
}

template <typename T>
bool isNaN(T value) {
    return std::isnan(value);
}

}  // namespace math
}  // namespace lumo
