/*
 * Makes ICC profiles in memory with lcms2 and runs lcms2's own conversions, as reference data for
 * the tests. Each profile function sets up a handle and ends in saveProfile, which turns it into
 * bytes and closes it. The lookup-table profile is put together from curve, grid and matrix stages
 * that code the same sRGB mapping in two layouts, chosen by version. lcmsTransform then converts
 * colours between any two such byte arrays.
 */
#include "icc/tests/LcmsProfiles.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace lumo {
namespace icc {
namespace testing {

namespace {

void describe(cmsHPROFILE profile, const char* text) {
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(mlu, "en", "US", text);
    // cmsWriteTag stores a copy of the text, so the original is freed here.
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, mlu);
    cmsMLUfree(mlu);
}

// The caller owns the handle and has to close it.
cmsHPROFILE openMemory(const Bytes& bytes) {
    cmsHPROFILE profile = cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size()));
    if (!profile) {
        throw std::runtime_error("lcms2 cannot open the profile");
    }
    return profile;
}

using Function = std::function<double(double)>;
using GridFunction = std::function<void(const float*, float*)>;

// sRGB's own coding of linear light, and Lab's cube-root function.
double srgbDecode(double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double srgbEncode(double v) {
    return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
}
// Both branches give 6/29 at t = 216/24389, so the curve and its inverse below have no step there.
double labF(double t) {
    return t > 216.0 / 24389.0 ? std::cbrt(t) : t * 841.0 / 108.0 + 4.0 / 29.0;
}
double labFInverse(double f) {
    return f > 6.0 / 29.0 ? f * f * f : (f - 4.0 / 29.0) * 108.0 / 841.0;
}
double clampUnit(double v) {
    return std::min(1.0, std::max(0.0, v));
}

// Linear sRGB to D50 XYZ, and back.
const double kToXyz[3][3] = {
    {0.435852, 0.385330, 0.143021}, {0.222382, 0.717041, 0.060593}, {0.013916, 0.097137, 0.713837}};
// The D50 white point. The rows of kToXyz add up to 0.964203, 1.000016 and 0.824890, so RGB white
// lands on it up to rounding.
const double kWhite[3] = {0.9642, 1.0, 0.8249};
// The 16-bit code 32768 stands for an XYZ of 1, so the full code 65535 stands for about 1.99997.
constexpr double kXyzEncoding = 65535.0 / 32768.0;

// Requires a matrix with a nonzero determinant, as kToXyz has.
void invert(const double (&m)[3][3], double (&inverse)[3][3]) {
    const double d = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Cyclic indices supply the cofactor signs, and taking rows from j and columns from i
            // transposes the result. For i = 0, j = 1 this gives m[2][1] * m[0][2] - m[2][2] *
            // m[0][1].
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            inverse[i][j] = (m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / d;
        }
    }
}

// in and out must be different arrays, since out is written while in is still being read.
void multiply(const double (&m)[3][3], const double* in, double* out) {
    for (int i = 0; i < 3; ++i) {
        out[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
    }
}

cmsStage* curves(const Function& f) {
    std::vector<cmsUInt16Number> table(4096);
    for (size_t i = 0; i < table.size(); ++i) {
        // Clamping before rounding keeps the value within 0..65535, so the narrowing cast cannot
        // wrap.
        table[i] = cmsUInt16Number(std::lround(clampUnit(f(i / 4095.0)) * 65535.0));
    }
    cmsToneCurve* curve = cmsBuildTabulatedToneCurve16(nullptr, 4096, table.data());
    // One curve serves all three channels. The stage copies what it is given, so the curve is
    // freed once, right after.
    cmsToneCurve* three[3] = {curve, curve, curve};
    cmsStage* stage = cmsStageAllocToneCurves(nullptr, 3, three);
    cmsFreeToneCurve(curve);
    return stage;
}

// lcms2 calls this once per grid point, with the point's coordinates as 16-bit codes. Returning 0
// would stop the sampling.
cmsInt32Number sampleGrid(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
    const float point[3] = {in[0] / 65535.0f, in[1] / 65535.0f, in[2] / 65535.0f};
    float value[3];
    (*static_cast<const GridFunction*>(cargo))(point, value);
    for (int c = 0; c < 3; ++c) {
        out[c] = cmsUInt16Number(std::lround(clampUnit(value[c]) * 65535.0));
    }
    return 1;
}

// A 16-bit grid, the form every element type stores.
cmsStage* grid(const GridFunction& f, int points) {
    cmsStage* stage = cmsStageAllocCLut16bit(nullptr, points, 3, 3, nullptr);
    // The function is called only during this sampling, so a pointer to the caller's object is
    // enough. The const_cast is needed because cargo is a plain void pointer; sampleGrid restores
    // the const.
    cmsStageSampleCLut16bit(stage, sampleGrid, const_cast<GridFunction*>(&f), 0);
    return stage;
}

cmsStage* matrix(const double (&m)[3][3], const double (&offset)[3]) {
    return cmsStageAllocMatrix(nullptr, 3, 3, &m[0][0], offset);
}

}  // namespace

// Takes over the handle: it is closed here and must not be used afterwards.
Bytes saveProfile(cmsHPROFILE profile) {
    cmsUInt32Number size = 0;
    // With a null buffer the call only reports the size needed; the second call writes the bytes.
    cmsSaveProfileToMem(profile, nullptr, &size);
    Bytes bytes(size);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

Bytes lcmsSrgb(double version) {
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsSetProfileVersion(profile, version);
    return saveProfile(profile);
}

Bytes lcmsAdobeLike(double version) {
    cmsCIExyY white;
    cmsWhitePointFromTemp(&white, 6504);
    const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
    // 2.19921875 is 563/256, which the 8.8 fixed-point gamma of a curve tag holds exactly.
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.19921875);
    cmsToneCurve* three[3] = {gamma, gamma, gamma};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, three);
    cmsFreeToneCurve(gamma);
    describe(profile, "Adobe-like");
    cmsSetProfileVersion(profile, version);
    return saveProfile(profile);
}

// A valid profile with a single gray channel, for cases where RGB is required.
Bytes lcmsGray() {
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), gamma);
    cmsFreeToneCurve(gamma);
    describe(profile, "Gray 2.2");
    return saveProfile(profile);
}

Bytes lcmsLutProfile(double version) {
    // Every non-linear step sits in a curve and the grids hold affine maps, so the profile
    // means the same whatever interpolation a reader uses. The exception is the grid from
    // Lab's XYZ to RGB, clipped to the gamut: it agrees only for colours inside the gamut.
    const bool lab = version >= 4.0;
    double toRgb[3][3];
    invert(kToXyz, toRgb);
    // Linear RGB from XYZ lands in -12..12; the grid stores it shifted into 0..1.
    const double scale = 24.0;
    const auto encodeShifted = [scale](double u) {
        // Undoes the shift before encoding. A linear 0.25 is stored as 0.25 / 24 + 0.5 = 0.510417,
        // and 24 times that less 12 is 0.25 again, which encodes to about 0.537.
        return srgbEncode(clampUnit(scale * u - scale / 2));
    };
    const auto identity = [](double v) { return v; };
    cmsPipeline* a2b = cmsPipelineAlloc(nullptr, 3, 3);
    cmsPipeline* b2a = cmsPipelineAlloc(nullptr, 3, 3);
    if (!lab) {
        const GridFunction toXyz = [](const float* in, float* out) {
            const double rgb[3] = {in[0], in[1], in[2]};
            double xyz[3];
            multiply(kToXyz, rgb, xyz);
            for (int c = 0; c < 3; ++c) {
                out[c] = float(xyz[c] / kXyzEncoding);
            }
        };
        const GridFunction fromXyz = [&toRgb, scale](const float* in, float* out) {
            const double xyz[3] = {in[0] * kXyzEncoding, in[1] * kXyzEncoding,
                                   in[2] * kXyzEncoding};
            double rgb[3];
            multiply(toRgb, xyz, rgb);
            for (int c = 0; c < 3; ++c) {
                out[c] = float(rgb[c] / scale + 0.5);
            }
        };
        // Below version 4 the layout is curves, grid, curves. The side facing XYZ needs no
        // shaping, so identity curves fill that slot. Nine grid points are enough because the maps
        // are affine.
        cmsPipelineInsertStage(a2b, cmsAT_END, curves(srgbDecode));
        cmsPipelineInsertStage(a2b, cmsAT_END, grid(toXyz, 9));
        cmsPipelineInsertStage(a2b, cmsAT_END, curves(identity));
        cmsPipelineInsertStage(b2a, cmsAT_END, curves(identity));
        cmsPipelineInsertStage(b2a, cmsAT_END, grid(fromXyz, 9));
        cmsPipelineInsertStage(b2a, cmsAT_END, curves(encodeShifted));
    } else {
        // Lab from f(X/Xn), f(Y), f(Z/Zn) is affine: g = (f - 4/29) * 29/25 in 0..1 gives
        // L/100 = gy, a' = (k1 (gx - gy) + 128) / 255, b' = (k2 (gy - gz) + 128) / 255.
        const double k1 = 500.0 * 25.0 / 29.0;
        const double k2 = 200.0 * 25.0 / 29.0;
        const double toLab[3][3] = {{0, 1, 0}, {k1 / 255, -k1 / 255, 0}, {0, k2 / 255, -k2 / 255}};
        const double toLabOffset[3] = {0, 128.0 / 255, 128.0 / 255};
        // Solves the toLab equations for g. White has L/100 = 1 and a' = 128/255, so gx = 1 +
        // 128/k1 - 128/k1 = 1, which matches f = 1.
        const double fromLab[3][3] = {{1, 255 / k1, 0}, {1, 0, 0}, {1, 0, -255 / k2}};
        const double fromLabOffset[3] = {-128 / k1, 0, 128 / k2};
        const GridFunction toRelativeXyz = [](const float* in, float* out) {
            const double rgb[3] = {in[0], in[1], in[2]};
            double xyz[3];
            multiply(kToXyz, rgb, xyz);
            for (int c = 0; c < 3; ++c) {
                // White gives a Y of 1.000016, a little over the range, which the clamp brings
                // back to 1.
                out[c] = float(clampUnit(xyz[c] / kWhite[c]));
            }
        };
        const GridFunction fromRelativeXyz = [&toRgb](const float* in, float* out) {
            const double xyz[3] = {in[0] * kWhite[0], in[1] * kWhite[1], in[2] * kWhite[2]};
            double rgb[3];
            multiply(toRgb, xyz, rgb);
            for (int c = 0; c < 3; ++c) {
                out[c] = float(clampUnit(rgb[c]));
            }
        };
        // Maps f values from 4/29 to 1 onto 0..1, which a 16-bit curve can store; fromG is the
        // exact reverse.
        const auto toG = [](double t) { return (labF(t) - 4.0 / 29.0) * 29.0 / 25.0; };
        const auto fromG = [](double g) { return labFInverse(g * 25.0 / 29.0 + 4.0 / 29.0); };
        // The version 4 layout is fixed: curves, grid, curves, matrix, curves, with the b2a
        // pipeline in reverse order. The last curves have nothing to do but must be there after
        // the matrix.
        cmsPipelineInsertStage(a2b, cmsAT_END, curves(srgbDecode));
        cmsPipelineInsertStage(a2b, cmsAT_END, grid(toRelativeXyz, 9));
        cmsPipelineInsertStage(a2b, cmsAT_END, curves(toG));
        cmsPipelineInsertStage(a2b, cmsAT_END, matrix(toLab, toLabOffset));
        cmsPipelineInsertStage(a2b, cmsAT_END, curves(identity));
        cmsPipelineInsertStage(b2a, cmsAT_END, curves(identity));
        cmsPipelineInsertStage(b2a, cmsAT_END, matrix(fromLab, fromLabOffset));
        cmsPipelineInsertStage(b2a, cmsAT_END, curves(fromG));
        // This grid takes 33 points because clipping to the gamut makes its map no longer affine.
        cmsPipelineInsertStage(b2a, cmsAT_END, grid(fromRelativeXyz, 33));
        cmsPipelineInsertStage(b2a, cmsAT_END, curves(srgbEncode));
    }
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, version);
    cmsSetDeviceClass(profile, cmsSigDisplayClass);
    cmsSetColorSpace(profile, cmsSigRgbData);
    // Has to agree with the pipelines above, since it tells a reader whether the tables speak Lab
    // or XYZ.
    cmsSetPCS(profile, lab ? cmsSigLabData : cmsSigXYZData);
    describe(profile, "LUT-based sRGB");
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsWriteTag(profile, cmsSigAToB0Tag, a2b);
    cmsWriteTag(profile, cmsSigBToA0Tag, b2a);
    // The tags hold copies of the pipelines. Freeing a pipeline also frees the stages inserted
    // into it.
    cmsPipelineFree(a2b);
    cmsPipelineFree(b2a);
    return saveProfile(profile);
}

std::vector<float> lcmsTransform(const Bytes& from, const Bytes& to,
                                 const std::vector<float>& rgb) {
    cmsHPROFILE input = openMemory(from);
    cmsHPROFILE output = openMemory(to);
    cmsHTRANSFORM transform = cmsCreateTransform(input, TYPE_RGB_FLT, output, TYPE_RGB_FLT,
                                                 INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    std::vector<float> result(rgb.size());
    // The count is in pixels, not floats, hence the division by 3; rgb must hold whole triples.
    cmsDoTransform(transform, rgb.data(), result.data(), cmsUInt32Number(rgb.size() / 3));
    cmsDeleteTransform(transform);
    cmsCloseProfile(input);
    cmsCloseProfile(output);
    return result;
}

// Returns steps cubed triples with blue changing fastest. With 3 steps from 0 to 1 the levels are
// 0, 0.5 and 1, which makes 27 triples or 81 floats. At least 2 steps are needed, as 1 would
// divide by zero.
std::vector<float> rgbLattice(int steps, float low, float high) {
    std::vector<float> rgb;
    const auto at = [&](int i) { return low + (high - low) * float(i) / float(steps - 1); };
    for (int r = 0; r < steps; ++r) {
        for (int g = 0; g < steps; ++g) {
            for (int b = 0; b < steps; ++b) {
                rgb.push_back(at(r));
                rgb.push_back(at(g));
                rgb.push_back(at(b));
            }
        }
    }
    return rgb;
}

}  // namespace testing
}  // namespace icc
}  // namespace lumo
