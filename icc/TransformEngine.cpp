/*
 * Converts RGB float triples from one parsed profile to another by building a list of stages and
 * running them in order over the whole buffer. The input profile contributes the stages from
 * device values to its connection space, a Lab/XYZ conversion is put between when the two spaces
 * differ, and the output profile contributes the way back to device values. Lookup elements take
 * precedence over tone curves and colorants on both sides. The stages alternate between the
 * caller's two buffers, so both are overwritten and the result may end in either. The matrix
 * helpers also serve callers that work on colorants directly.
 */
#include "icc/TransformEngine.h"

#include <algorithm>
#include <vector>

#include "icc/CurveTables.h"
#include "icc/TransformStage.h"

namespace lumo {
namespace icc {

namespace {

// Scales between XYZ and its 0..1 encoding, 32768/65535 and its reciprocal.
constexpr float kToEncodedXyz = 0.50000763f;
constexpr float kFromEncodedXyz = 1.9999695f;

using Stages = std::vector<std::unique_ptr<TransformStage>>;

std::unique_ptr<TransformStage> makeStage(StageKind kind) {
    auto stage = std::make_unique<TransformStage>();
    stage->kind = kind;
    return stage;
}

std::unique_ptr<TransformStage> matrixStage(const Matrix3x3& matrix) {
    auto stage = makeStage(StageKind::kMatrix);
    stage->matrix = matrix;
    return stage;
}

// Sets only the diagonal, so it relies on a default Matrix3x3 being zero elsewhere.
std::unique_ptr<TransformStage> scaleStage(float factor) {
    Matrix3x3 scale;
    for (int i = 0; i < 3; ++i) {
        scale.m[i][i] = factor;
    }
    return matrixStage(scale);
}

// A curve stage sampled forward from three curves; false when one is missing.
bool curvesStage(const ProfileCurve* red, const ProfileCurve* green, const ProfileCurve* blue,
                 Stages& stages) {
    const ProfileCurve* curves[3] = {red, green, blue};
    // Tested before a stage is made, so a failure here leaves the list as it was.
    if (!red || !green || !blue) {
        return false;
    }
    auto stage = makeStage(StageKind::kCurves);
    for (int c = 0; c < 3; ++c) {
        stage->curveTables[c] = buildInputCurveTable(*curves[c]);
    }
    stages.push_back(std::move(stage));
    return true;
}

// Uses the first three of the ten slots; a gap among them makes it fail.
bool curvesStage(const std::unique_ptr<ProfileCurve> (&curves)[10], Stages& stages) {
    return curvesStage(curves[0].get(), curves[1].get(), curves[2].get(), stages);
}

bool hasToneCurves(const ParsedProfile& profile) {
    return profile.rTRC && profile.gTRC && profile.bTRC;
}

// Appends the matrix, then one lookup stage that holds the input tables, the grid and the output
// tables. Matrix entries are 16.16 fixed point, so 65536 becomes 1.0.
void lutStages(const LutElement& lut, Stages& stages) {
    Matrix3x3 matrix;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            matrix.m[i][j] = float(lut.e[i][j]) / 65536.0f;
        }
    }
    stages.push_back(matrixStage(matrix));
    auto stage = makeStage(StageKind::kLookup);
    for (int c = 0; c < 3; ++c) {
        // The tables of the channels lie one after another: with 256 input entries, channel 2
        // starts at index 512.
        const auto in = lut.inputTables.begin() + c * lut.inputEntries;
        const auto out = lut.outputTables.begin() + c * lut.outputEntries;
        stage->curveTables[c].assign(in, in + lut.inputEntries);
        stage->outputTables[c].assign(out, out + lut.outputEntries);
    }
    stage->grid = lut.grid;
    stage->gridSize = lut.gridPoints;
    stages.push_back(std::move(stage));
}

// Appends the stages in the order A curves, grid, M curves, matrix with offset, B curves. The A
// and M parts are optional, the B curves are required. On failure some stages may already be in
// the list, so the caller has to discard it, as transformPixels does by returning null.
bool abStages(const LutABElement& lut, Stages& stages) {
    const size_t first = stages.size();
    if (lut.aCurves[0]) {
        if (!curvesStage(lut.aCurves, stages)) {
            return false;
        }
        const uint8_t* g = lut.gridPoints;
        // The grid stage stores a single size, so 17, 17, 17 is accepted and 17, 17, 9 is refused.
        if (g[0] != g[1] || g[0] != g[2]) {
            return false;
        }
        auto grid = makeStage(StageKind::kGrid);
        grid->grid = lut.grid;
        grid->gridSize = g[0];
        stages.push_back(std::move(grid));
    }
    if (lut.mCurves[0]) {
        if (!curvesStage(lut.mCurves, stages)) {
            return false;
        }
        auto matrix = makeStage(StageKind::kMatrixOffset);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                matrix->matrix.m[i][j] = float(lut.e[i][j]) / 65536.0f;
            }
            matrix->offset[i] = float(lut.e[i][3]) / 65536.0f;
        }
        stages.push_back(std::move(matrix));
    }
    if (!curvesStage(lut.bCurves, stages)) {
        return false;
    }
    // A reversed element runs B, matrix, M, grid, A. Starting at `first` matters on the output
    // side, where the input profile's stages are already in the list and must keep their order.
    if (lut.reversed) {
        std::reverse(stages.begin() + first, stages.end());
    }
    return true;
}

// Looks at channel counts only, because the stages work on triples. An element with other counts
// is passed over in favour of tone curves and colorants.
bool isRgbToRgb(const LutABElement& lut) {
    return lut.inputChannels == 3 && lut.outputChannels == 3;
}

// A chosen lookup element is final: if abStages fails, the tone curves are not tried instead.
bool inputStages(const ParsedProfile& profile, Stages& stages) {
    if (profile.A2B0Lut) {
        lutStages(*profile.A2B0Lut, stages);
        return true;
    }
    if (profile.A2B0AB && isRgbToRgb(*profile.A2B0AB)) {
        return abStages(*profile.A2B0AB, stages);
    }
    if (!curvesStage(profile.rTRC.get(), profile.gTRC.get(), profile.bTRC.get(), stages)) {
        return false;
    }
    // Brings the result into the XYZ encoding, where a Y of 1.0 is carried as about 0.5. The
    // factor is the same for all channels, so it can be applied before the colorant matrix.
    stages.push_back(scaleStage(kToEncodedXyz));
    stages.push_back(matrixStage(colorantMatrix(profile)));
    return true;
}

// Mirrors inputStages: the inverse colorant matrix, the scale back from the XYZ encoding, then the
// inverse tone curves.
bool outputStages(const ParsedProfile& profile, Stages& stages) {
    if (profile.B2A0Lut) {
        lutStages(*profile.B2A0Lut, stages);
        return true;
    }
    if (profile.B2A0AB && isRgbToRgb(*profile.B2A0AB)) {
        return abStages(*profile.B2A0AB, stages);
    }
    // Must precede the loop below, which dereferences all three curves.
    if (!hasToneCurves(profile)) {
        return false;
    }
    const Matrix3x3 inverse = invertMatrix(colorantMatrix(profile));
    if (inverse.invalid) {
        return false;
    }
    stages.push_back(matrixStage(inverse));
    stages.push_back(scaleStage(kFromEncodedXyz));
    auto stage = makeStage(StageKind::kInverseCurves);
    const ProfileCurve* curves[3] = {profile.rTRC.get(), profile.gTRC.get(), profile.bTRC.get()};
    for (int c = 0; c < 3; ++c) {
        stage->inverseTables[c] = buildOutputCurveTable(*curves[c]);
    }
    stages.push_back(std::move(stage));
    return true;
}

}  // namespace

// The colorants form the columns, so multiplying by (1, 0, 0) gives the red colorant's XYZ. The
// 16.16 values are divided by 65536.
Matrix3x3 colorantMatrix(const ParsedProfile& profile) {
    Matrix3x3 m;
    for (int i = 0; i < 3; ++i) {
        m.m[i][0] = float(profile.rXYZ[i]) / 65536.0f;
        m.m[i][1] = float(profile.gXYZ[i]) / 65536.0f;
        m.m[i][2] = float(profile.bXYZ[i]) / 65536.0f;
    }
    return m;
}

// Inverts by cofactors over the determinant. When the determinant is exactly zero or the input is
// already invalid, the result is only flagged, so callers must test `invalid` before using its
// entries.
Matrix3x3 invertMatrix(const Matrix3x3& matrix) {
    const float(&m)[3][3] = matrix.m;
    const float d = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                    m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                    m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Matrix3x3 inverse;
    if (d == 0.0f || matrix.invalid) {
        inverse.invalid = true;
        return inverse;
    }
    const double r = 1.0 / d;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Cofactor of the transposed position (j, i).
            const int r0 = (j + 1) % 3;
            // Wrapping the indices builds the alternating sign into the cofactor. For i = 0, j = 1
            // the rows are 2, 0 and the columns 1, 2, giving m[2][1] * m[0][2] - m[2][2] *
            // m[0][1].
            const int r1 = (j + 2) % 3;
            const int c0 = (i + 1) % 3;
            const int c1 = (i + 2) % 3;
            const double cofactor = double(m[r0][c0]) * m[r1][c1] - double(m[r0][c1]) * m[r1][c0];
            inverse.m[i][j] = float(cofactor * r);
        }
    }
    return inverse;
}

// Both buffers must hold floatCount floats, and callers must read through the returned pointer.
// Null is returned before either buffer is touched. One or two floats left over after the last
// full triple are not converted.
float* transformPixels(const ParsedProfile& inputProfile, const ParsedProfile& outputProfile,
                       float* source, float* destination, uint64_t floatCount) {
    const uint32_t rgb = signature("RGB ");
    const uint32_t lab = signature("Lab ");
    const uint32_t xyz = signature("XYZ ");
    if (inputProfile.colorSpace != rgb || outputProfile.colorSpace != rgb) {
        return nullptr;
    }
    Stages stages;
    if (!inputStages(inputProfile, stages)) {
        return nullptr;
    }
    if (inputProfile.connectionSpace == lab && outputProfile.connectionSpace == xyz) {
        stages.push_back(makeStage(StageKind::kLabToXyz));
    } else if (inputProfile.connectionSpace == xyz && outputProfile.connectionSpace == lab) {
        stages.push_back(makeStage(StageKind::kXyzToLab));
    }
    if (!outputStages(outputProfile, stages)) {
        return nullptr;
    }
    const uint64_t triples = floatCount / 3;
    const float* in = source;
    float* out = destination;
    for (const auto& stage : stages) {
        runStage(*stage, in, out, triples);
        in = out;
        // Swaps the buffers, so an odd number of stages ends in destination and an even number in
        // source. Two matrix profiles sharing a connection space give 3 + 3 = 6 stages, so their
        // result lies in source.
        out = out == destination ? source : destination;
    }
    return const_cast<float*>(in);
}

}  // namespace icc
}  // namespace lumo
