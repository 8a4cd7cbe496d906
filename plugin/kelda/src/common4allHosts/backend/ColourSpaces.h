#pragma once
// The working RGB spaces of the HDR back end (white point and primaries) and the 3 x 3
// single-precision matrices between them and CIE XYZ, with Bradford adaptation where the
// white points differ.

#include <cstdint>

namespace lumo::kelda {

struct ColourSpaceDef {
    float whiteX, whiteY, whiteZ;
    float redX, redY;
    float greenX, greenY;
    float blueX, blueY;

    // All nine floats equal (a NaN makes them unequal).
    static bool equals(const ColourSpaceDef& a, const ColourSpaceDef& b);
};

// Row-major, applied to column vectors.
struct Matrix3f {
    float m[9];

    static Matrix3f identity();
    static Matrix3f multiply(const Matrix3f& a, const Matrix3f& b);
    // Cofactors over the determinant; a singular matrix gives infinities.
    static Matrix3f inverse(const Matrix3f& a);
    void apply(const float in[3], float out[3]) const;
};

enum : int32_t { kColourSpaceSRGB = 0, kColourSpaceAdobeRGB = 1, kColourSpaceProPhotoRGB = 2 };

// Indexes 0 to 2; others answer the sRGB entry.
const ColourSpaceDef& colourSpaceDef(int32_t index);

Matrix3f rgbToXyzMatrix(const ColourSpaceDef& space);
Matrix3f rgbToXyzMatrixWhiteE(const ColourSpaceDef& space);
Matrix3f bradfordAdaptation(const ColourSpaceDef& from, const ColourSpaceDef& to);
Matrix3f rgbToRgbMatrix(const ColourSpaceDef& from, const ColourSpaceDef& to);

}  // namespace lumo::kelda
