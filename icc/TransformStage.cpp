/*
 * Applies one link of a colour transform to a run of float triples. runStage picks the loop for
 * the stage's kind and sends each triple through curve tables, a matrix, a lookup grid or a
 * Lab/XYZ change. Connection-space values travel in stored form, XYZ divided by kXyzScale and Lab
 * shifted and scaled. Curve, matrix and grid stages clamp their results to 0..1, while the two
 * Lab/XYZ stages pass theirs on as computed. Nothing here keeps state between calls.
 */
#include "icc/TransformStage.h"

#include <cmath>

#include "icc/CurveTables.h"

namespace lumo {
namespace icc {

namespace {

// A stored 1.0 stands for an XYZ of 1.9999695, so a Y of 1 is held as about 0.5. Both Lab
// conversions must use the same factor to undo each other.
constexpr float kXyzScale = 1.9999695f;
constexpr float kD50X = 0.9642f;
constexpr float kD50Z = 0.8249f;

// Trilinear interpolation in a grid of g points per axis, first input slowest.
void trilinear(const float* grid, uint32_t g, const float* in, float* out) {
    const float scale = float(g - 1);
    uint32_t lower[3];
    uint32_t upper[3];
    float f[3];
    for (int a = 0; a < 3; ++a) {
        // With g = 9 an input of 0.3 gives p = 2.4: points 2 and 3, with weight 0.4 on the upper
        // one.
        const float p = clampUnit(in[a]) * scale;
        const float below = std::floor(p);
        lower[a] = uint32_t(below);
        // Using ceil rather than lower + 1 keeps the index inside the grid at an input of 1: for g
        // = 9, p is 8, both indices are 8 and the weight is 0.
        upper[a] = uint32_t(std::ceil(p));
        f[a] = p - below;
    }
    auto at = [&](uint32_t i, uint32_t j, uint32_t k) {
        // The cast comes before the first product because the offset can pass 32 bits when g is
        // large.
        return grid + ((uint64_t(i) * g + j) * g + k) * 3;
    };
    for (int c = 0; c < 3; ++c) {
        float corner[2][2];
        for (int jj = 0; jj < 2; ++jj) {
            for (int kk = 0; kk < 2; ++kk) {
                const uint32_t j = jj ? upper[1] : lower[1];
                const uint32_t k = kk ? upper[2] : lower[2];
                // The first axis is blended here, the second in k0 and k1, the third in the final
                // line.
                corner[jj][kk] =
                    at(lower[0], j, k)[c] * (1.0f - f[0]) + at(upper[0], j, k)[c] * f[0];
            }
        }
        const float k0 = corner[0][0] * (1.0f - f[1]) + corner[1][0] * f[1];
        const float k1 = corner[0][1] * (1.0f - f[1]) + corner[1][1] * f[1];
        out[c] = k0 * (1.0f - f[2]) + k1 * f[2];
    }
}

float labInverse(float t) {
    // The cube and the straight line meet at 6/29, where both give about 0.008856, so the curve
    // has no step. labForward switches at that value.
    if (t > 0.20689656f) {
        return t * t * t;
    }
    return float((t - 0.13793103448275862) * 0.12841854934601665);
}

double labForward(double t) {
    if (t > 0.008856452) {
        return std::cbrt(t);
    }
    return t * 7.787037037037037 + 0.13793103448275862;
}

// White, stored as (1, 128/255, 128/255), gives l = 100 and a = b = 0, so all three f values are 1
// and Y comes out as 1 / kXyzScale.
void labToXyz(const float* in, float* out) {
    const float l = in[0] * 100.0f;
    const float a = in[1] * 255.0f - 128.0f;
    const float b = in[2] * 255.0f - 128.0f;
    const float fy = (l + 16.0f) / 116.0f;
    const float fx = fy + a * 0.002f;
    const float fz = fy - b * 0.005f;
    out[0] = labInverse(fx) * kD50X / kXyzScale;
    out[1] = labInverse(fy) / kXyzScale;
    out[2] = labInverse(fz) * kD50Z / kXyzScale;
}

void xyzToLab(const float* in, float* out) {
    const double fx = labForward(double(in[0]) * kXyzScale / kD50X);
    const double fy = labForward(double(in[1]) * kXyzScale);
    const double fz = labForward(double(in[2]) * kXyzScale / kD50Z);
    out[0] = float((116.0 * fy - 16.0) / 100.0);
    out[1] = float((500.0 * (fx - fy) + 128.0) / 255.0);
    out[2] = float((200.0 * (fy - fz) + 128.0) / 255.0);
}

void applyMatrix(const TransformStage& stage, bool withOffset, const float* in, float* out) {
    const float(&m)[3][3] = stage.matrix.m;
    for (int i = 0; i < 3; ++i) {
        const float y = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
        // Writes out[i] while later rows still read all of in, so in and out must not be the same
        // triple.
        out[i] = clampUnit(withOffset ? y + stage.offset[i] : y);
    }
}

}  // namespace

void runStage(const TransformStage& stage, const float* source, float* destination,
              uint64_t triples) {
    const float* in = source;
    float* out = destination;
    // The loops stop on equality, which works because in advances by exactly one triple; zero
    // triples run no loop at all.
    const float* const end = source + triples * 3;
    switch (stage.kind) {
        case StageKind::kCurves:
            for (; in != end; in += 3, out += 3) {
                for (int c = 0; c < 3; ++c) {
                    // The length is fixed, so each curve table of this kind must hold at least 256
                    // entries; the other kinds pass the table's own size.
                    out[c] = clampUnit(interpolateTable(stage.curveTables[c].data(), 256, in[c]));
                }
            }
            break;
        case StageKind::kInverseCurves:
            for (; in != end; in += 3, out += 3) {
                for (int c = 0; c < 3; ++c) {
                    const std::vector<uint16_t>& table = stage.inverseTables[c];
                    out[c] = clampUnit(interpolateTable16(table.data(), table.size(), in[c]));
                }
            }
            break;
        case StageKind::kMatrix:
        case StageKind::kMatrixOffset: {
            const bool withOffset = stage.kind == StageKind::kMatrixOffset;
            for (; in != end; in += 3, out += 3) {
                applyMatrix(stage, withOffset, in, out);
            }
            break;
        }
        case StageKind::kLookup:
            for (; in != end; in += 3, out += 3) {
                float u[3];
                float v[3];
                for (int c = 0; c < 3; ++c) {
                    const std::vector<float>& table = stage.curveTables[c];
                    u[c] = interpolateTable(table.data(), uint32_t(table.size()), in[c]);
                }
                trilinear(stage.grid.data(), stage.gridSize, u, v);
                for (int c = 0; c < 3; ++c) {
                    const std::vector<float>& table = stage.outputTables[c];
                    out[c] =
                        clampUnit(interpolateTable(table.data(), uint32_t(table.size()), v[c]));
                }
            }
            break;
        case StageKind::kGrid:
            for (; in != end; in += 3, out += 3) {
                float v[3];
                trilinear(stage.grid.data(), stage.gridSize, in, v);
                for (int c = 0; c < 3; ++c) {
                    out[c] = clampUnit(v[c]);
                }
            }
            break;
        case StageKind::kLabToXyz:
            for (; in != end; in += 3, out += 3) {
                labToXyz(in, out);
            }
            break;
        case StageKind::kXyzToLab:
            for (; in != end; in += 3, out += 3) {
                xyzToLab(in, out);
            }
            break;
    }
}

}  // namespace icc
}  // namespace lumo
