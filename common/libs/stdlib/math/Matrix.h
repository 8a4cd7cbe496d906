#pragma once

#include <cmath>
#include <limits>

// Determinants and inverses of small square matrices held as N x N consecutive values, row
// after row. Both work for either storage order: transposing the input transposes the inverse
// and keeps the determinant. A matrix whose determinant is below the machine epsilon of its
// element type in magnitude counts as singular.

namespace lumo::math {

template <class T>
T determinant(const T (&m)[4]) {
    return m[0] * m[3] - m[1] * m[2];
}

template <class T>
T determinant(const T (&m)[9]) {
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
           m[2] * (m[3] * m[7] - m[4] * m[6]);
}

// The 3 x 3 matrix left when row `row` and column `column` are removed.
template <class T>
void minor3(const T (&m)[16], int row, int column, T (&out)[9]) {
    int k = 0;
    for (int i = 0; i < 4; ++i) {
        if (i == row) {
            continue;
        }
        for (int j = 0; j < 4; ++j) {
            if (j != column) {
                out[k++] = m[i * 4 + j];
            }
        }
    }
}

template <class T>
T determinant(const T (&m)[16]) {
    T result = 0;
    for (int c = 0; c < 4; ++c) {
        T minor[9];
        minor3(m, 0, c, minor);
        const T term = m[c] * determinant(minor);
        result += (c % 2 == 0) ? term : -term;
    }
    return result;
}

namespace detail {
// 1 / d into `f`, or false for a singular matrix.
template <class T>
bool reciprocal(T d, T* f) {
    if (std::fabs(d) < std::numeric_limits<T>::epsilon()) {
        return false;
    }
    *f = T(1) / d;
    return true;
}
}  // namespace detail

// Each inverse returns false and leaves `out` untouched for a singular matrix.
template <class T>
bool inverse(const T (&m)[4], T (&out)[4]) {
    T f;
    if (!detail::reciprocal(determinant(m), &f)) {
        return false;
    }
    out[0] = m[3] * f;
    out[1] = -m[1] * f;
    out[2] = -m[2] * f;
    out[3] = m[0] * f;
    return true;
}

template <class T>
bool inverse(const T (&m)[9], T (&out)[9]) {
    T f;
    if (!detail::reciprocal(determinant(m), &f)) {
        return false;
    }
    out[0] = (m[4] * m[8] - m[5] * m[7]) * f;
    out[1] = -(m[1] * m[8] - m[7] * m[2]) * f;
    out[2] = (m[1] * m[5] - m[4] * m[2]) * f;
    out[3] = -(m[3] * m[8] - m[5] * m[6]) * f;
    out[4] = (m[0] * m[8] - m[6] * m[2]) * f;
    out[5] = -(m[0] * m[5] - m[3] * m[2]) * f;
    out[6] = (m[3] * m[7] - m[6] * m[4]) * f;
    out[7] = -(m[0] * m[7] - m[6] * m[1]) * f;
    out[8] = (m[0] * m[4] - m[3] * m[1]) * f;
    return true;
}

// The adjugate: cofactor (i, j) goes to the transposed position (j, i).
template <class T>
bool inverse(const T (&m)[16], T (&out)[16]) {
    T f;
    if (!detail::reciprocal(determinant(m), &f)) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            T minor[9];
            minor3(m, i, j, minor);
            const T cofactor = determinant(minor) * f;
            out[j * 4 + i] = ((i + j) % 2 == 0) ? cofactor : -cofactor;
        }
    }
    return true;
}

}  // namespace lumo::math
