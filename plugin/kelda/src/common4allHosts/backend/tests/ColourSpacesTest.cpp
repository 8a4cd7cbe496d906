/*
 * Checks the colour matrices through properties they must have, not through stored coefficients:
 * white maps to white, a space converts to itself by the identity, and a matrix times its inverse
 * is the identity. The spaces come from colourSpaceDef and flow through the matrix builders into
 * apply.
 */
#include <gtest/gtest.h>

#include "plugin/kelda/src/common4allHosts/backend/ColourSpaces.h"

using namespace lumo::kelda;

namespace {

TEST(ColourSpaces, WhitesMapToTheirWhitePoints) {
    for (int32_t i = 0; i < 3; ++i) {
        const ColourSpaceDef& s = colourSpaceDef(i);
        const float one[3] = {1, 1, 1};
        float xyz[3];
        rgbToXyzMatrix(s).apply(one, xyz);
        EXPECT_NEAR(xyz[0], s.whiteX, 1e-5) << i;
        EXPECT_NEAR(xyz[1], s.whiteY, 1e-5) << i;
        EXPECT_NEAR(xyz[2], s.whiteZ, 1e-5) << i;
        // This variant scales each space's white to (1, 1, 1) instead of its own white point.
        rgbToXyzMatrixWhiteE(s).apply(one, xyz);
        for (float v : xyz) {
            EXPECT_NEAR(v, 1.0f, 1e-4) << i;
        }
    }
}

TEST(ColourSpaces, ConversionsBetweenSpaces) {
    const ColourSpaceDef& srgb = colourSpaceDef(kColourSpaceSRGB);
    const ColourSpaceDef& adobe = colourSpaceDef(kColourSpaceAdobeRGB);
    const ColourSpaceDef& prophoto = colourSpaceDef(kColourSpaceProPhotoRGB);
    // Equal whites must yield the exact identity, without rounding residue, so these comparisons
    // have no tolerance.
    const Matrix3f same = rgbToRgbMatrix(srgb, srgb);
    const Matrix3f id = Matrix3f::identity();
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(same.m[k], id.m[k]);
        EXPECT_EQ(bradfordAdaptation(srgb, adobe).m[k], id.m[k]);
    }
    // White stays white from sRGB to Adobe RGB; to ProPhoto the D65 white adapts to D50 and
    // so also maps to (1, 1, 1).
    const float one[3] = {1, 1, 1};
    for (const ColourSpaceDef* to : {&adobe, &prophoto}) {
        float out[3];
        rgbToRgbMatrix(srgb, *to).apply(one, out);
        for (float v : out) {
            EXPECT_NEAR(v, 1.0f, 2e-4);
        }
    }
    float d50[3];
    const float d65[3] = {0.95047f, 1.0f, 1.08883f};
    bradfordAdaptation(srgb, prophoto).apply(d65, d50);
    EXPECT_NEAR(d50[0], 0.96422f, 2e-4);
    EXPECT_NEAR(d50[2], 0.82521f, 2e-4);
    // Inverse and product.
    const Matrix3f m = rgbToXyzMatrix(prophoto);
    const Matrix3f p = Matrix3f::multiply(m, Matrix3f::inverse(m));
    for (int k = 0; k < 9; ++k) {
        EXPECT_NEAR(p.m[k], id.m[k], 1e-5);
    }
    // NaN compares unequal even to itself, so a shortcut by address or by raw bytes in equals
    // would fail here.
    ColourSpaceDef nan = srgb;
    nan.redX = NAN;
    EXPECT_FALSE(ColourSpaceDef::equals(nan, nan));
}

}  // namespace
