#pragma once

#include <cstddef>

namespace lumo {
namespace math {

// A small dense matrix stored row by row; element (row, column) through operator().
template <typename T, size_t R, size_t C>
struct GenMatrix {
    T m[R * C] = {};

    T& operator()(size_t row, size_t column) { return m[row * C + column]; }
    const T& operator()(size_t row, size_t column) const { return m[row * C + column]; }

    static GenMatrix identity() {
        static_assert(R == C, "identity of a square matrix only");
        GenMatrix result;
        for (size_t i = 0; i < R; ++i) {
            result(i, i) = T(1);
        }
        return result;
    }

    template <size_t K>
    GenMatrix<T, R, K> operator*(const GenMatrix<T, C, K>& other) const {
        GenMatrix<T, R, K> result;
        for (size_t i = 0; i < R; ++i) {
            for (size_t k = 0; k < K; ++k) {
                T sum = T(0);
                for (size_t j = 0; j < C; ++j) {
                    sum += (*this)(i, j) * other(j, k);
                }
                result(i, k) = sum;
            }
        }
        return result;
    }
};

}  // namespace math
}  // namespace lumo
