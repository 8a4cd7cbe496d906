#pragma once

#include <cstdint>
#include <vector>

#include "icc/ParsedProfile.h"

namespace lumo {
namespace icc {

// What one link of a transform chain does to each RGB triple.
enum class StageKind {
    kCurves,         // each channel through its 256-entry curve table
    kInverseCurves,  // each channel through its 16-bit inverse curve table
    kMatrix,         // 3x3 matrix
    kMatrixOffset,   // 3x3 matrix plus offset
    kLookup,         // input tables, lookup grid, output tables
    kGrid,           // lookup grid
    kLabToXyz,       // connection-space Lab to XYZ, unclamped
    kXyzToLab,       // connection-space XYZ to Lab, unclamped
};

// One link of a transform chain. A stage owns copies of its tables, so a chain never refers
// into the profiles it was built from.
struct TransformStage {
    Matrix3x3 matrix;
    float offset[3] = {0, 0, 0};
    std::vector<float> curveTables[3];
    std::vector<float> grid;  // gridSize^3 points, three outputs interleaved
    uint16_t gridSize = 0;
    std::vector<float> outputTables[3];
    std::vector<uint16_t> inverseTables[3];
    StageKind kind = StageKind::kMatrix;
};

// Runs one stage over `triples` RGB triples from `source` into `destination`.
void runStage(const TransformStage& stage, const float* source, float* destination,
              uint64_t triples);

}  // namespace icc
}  // namespace lumo
