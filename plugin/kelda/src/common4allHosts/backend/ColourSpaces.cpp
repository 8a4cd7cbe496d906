/*
 * Builds the 3 x 3 matrices that take RGB values of one space to XYZ or to another RGB space. A
 * conversion between spaces chains three steps: source RGB to XYZ, adaptation from the source
 * white to the target white, then the inverse of the target's own RGB to XYZ matrix. Matrices act
 * on column vectors, so the rightmost factor of a product is applied first. The functions share
 * constant tables and keep no other state.
 */
#include "plugin/kelda/src/common4allHosts/backend/ColourSpaces.h"

namespace lumo::kelda {

namespace {

// Rows follow the order of the index constants and values follow the field order of
// ColourSpaceDef, so both must change together. The first two rows share a white point, so
// conversions between them need no adaptation.
const ColourSpaceDef kSpaces[3] = {
    {0.95047f, 1.0f, 1.08883f, 0.64f, 0.33f, 0.30f, 0.60f, 0.15f, 0.06f},
    {0.95047f, 1.0f, 1.08883f, 0.64f, 0.33f, 0.21f, 0.71f, 0.15f, 0.06f},
    {0.96422f, 1.0f, 0.82521f, 0.7347f, 0.2653f, 0.1596f, 0.8404f, 0.0366f, 0.0001f},
};

const Matrix3f kBradford = {
    {0.8951f, 0.2664f, -0.1614f, -0.7502f, 1.7135f, 0.0367f, 0.0389f, -0.0685f, 1.0296f}};
const Matrix3f kBradfordInverse = {{0.9869929f, -0.1470543f, 0.1599627f, 0.4323053f, 0.5183603f,
                                    0.0492912f, -0.0085287f, 0.0400428f, 0.9684867f}};

float det3(float a, float b, float c, float d, float e, float f, float g, float h, float i) {
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

ColourSpaceDef withWhite(float x, float y, float z) {
    // The primaries copied here are fillers, since the adaptation reads nothing but the white
    // point.
    ColourSpaceDef d = kSpaces[0];
    d.whiteX = x;
    d.whiteY = y;
    d.whiteZ = z;
    return d;
}

}  // namespace

bool ColourSpaceDef::equals(const ColourSpaceDef& a, const ColourSpaceDef& b) {
    return a.whiteX == b.whiteX && a.whiteY == b.whiteY && a.whiteZ == b.whiteZ &&
           a.redX == b.redX && a.redY == b.redY && a.greenX == b.greenX && a.greenY == b.greenY &&
           a.blueX == b.blueX && a.blueY == b.blueY;
}

Matrix3f Matrix3f::identity() {
    return Matrix3f{{1, 0, 0, 0, 1, 0, 0, 0, 1}};
}

Matrix3f Matrix3f::multiply(const Matrix3f& a, const Matrix3f& b) {
    Matrix3f out{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            out.m[3 * r + c] =
                a.m[3 * r] * b.m[c] + a.m[3 * r + 1] * b.m[3 + c] + a.m[3 * r + 2] * b.m[6 + c];
        }
    }
    return out;
}

Matrix3f Matrix3f::inverse(const Matrix3f& a) {
    const float* m = a.m;
    const float det = det3(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
    const float inv = 1.0f / det;
    // The cofactors are already transposed and carry their signs in the order of each difference.
    return Matrix3f{{(m[4] * m[8] - m[5] * m[7]) * inv, (m[2] * m[7] - m[1] * m[8]) * inv,
                     (m[1] * m[5] - m[2] * m[4]) * inv, (m[5] * m[6] - m[3] * m[8]) * inv,
                     (m[0] * m[8] - m[2] * m[6]) * inv, (m[2] * m[3] - m[0] * m[5]) * inv,
                     (m[3] * m[7] - m[4] * m[6]) * inv, (m[1] * m[6] - m[0] * m[7]) * inv,
                     (m[0] * m[4] - m[1] * m[3]) * inv}};
}

void Matrix3f::apply(const float in[3], float out[3]) const {
    for (int r = 0; r < 3; ++r) {
        // The arrays in and out must not overlap, because out[0] is written before the later rows
        // read in[0].
        out[r] = m[3 * r] * in[0] + m[3 * r + 1] * in[1] + m[3 * r + 2] * in[2];
    }
}

const ColourSpaceDef& colourSpaceDef(int32_t index) {
    return kSpaces[index >= 0 && index < 3 ? index : 0];
}

Matrix3f rgbToXyzMatrix(const ColourSpaceDef& s) {
    // These are X and Z of each primary at Y = 1, so its y must not be 0. Red at (0.64, 0.33)
    // gives about 1.939 and 0.091.
    const float xr = s.redX / s.redY, zr = (1.0f - s.redX - s.redY) / s.redY;
    const float xg = s.greenX / s.greenY, zg = (1.0f - s.greenX - s.greenY) / s.greenY;
    const float xb = s.blueX / s.blueY, zb = (1.0f - s.blueX - s.blueY) / s.blueY;
    const float d = det3(xr, xg, xb, 1, 1, 1, zr, zg, zb);
    const float w[3] = {s.whiteX, s.whiteY, s.whiteZ};
    // Cramer's rule finds the weights with which the three primaries add up to the white point, so
    // RGB (1, 1, 1) lands on it.
    const float sr = det3(w[0], xg, xb, w[1], 1, 1, w[2], zg, zb) / d;
    const float sg = det3(xr, w[0], xb, 1, w[1], 1, zr, w[2], zb) / d;
    const float sb = det3(xr, xg, w[0], 1, 1, w[1], zr, zg, w[2]) / d;
    return Matrix3f{{sr * xr, sg * xg, sb * xb, sr, sg, sb, sr * zr, sg * zg, sb * zb}};
}

Matrix3f bradfordAdaptation(const ColourSpaceDef& from, const ColourSpaceDef& to) {
    // Returning the exact identity avoids the rounding left by multiplying the two rounded
    // Bradford tables.
    if (from.whiteX == to.whiteX && from.whiteY == to.whiteY && from.whiteZ == to.whiteZ) {
        return Matrix3f::identity();
    }
    const float w1[3] = {from.whiteX, from.whiteY, from.whiteZ};
    const float w2[3] = {to.whiteX, to.whiteY, to.whiteZ};
    float c1[3], c2[3];
    kBradford.apply(w1, c1);
    kBradford.apply(w2, c2);
    // Each Bradford response is scaled by the ratio of the two whites, which carries the source
    // white to the target white up to rounding.
    const Matrix3f scale = {{c2[0] / c1[0], 0, 0, 0, c2[1] / c1[1], 0, 0, 0, c2[2] / c1[2]}};
    return Matrix3f::multiply(kBradfordInverse, Matrix3f::multiply(scale, kBradford));
}

Matrix3f rgbToXyzMatrixWhiteE(const ColourSpaceDef& space) {
    return Matrix3f::multiply(bradfordAdaptation(space, withWhite(1.0f, 1.0f, 1.0f)),
                              rgbToXyzMatrix(space));
}

Matrix3f rgbToRgbMatrix(const ColourSpaceDef& from, const ColourSpaceDef& to) {
    if (ColourSpaceDef::equals(from, to)) {
        return Matrix3f::identity();
    }
    return Matrix3f::multiply(
        Matrix3f::inverse(rgbToXyzMatrix(to)),
        Matrix3f::multiply(bradfordAdaptation(from, to), rgbToXyzMatrix(from)));
}

}  // namespace lumo::kelda
