#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace lumo {
namespace icc {

// Four-character ICC signature as the big-endian number stored in a profile.
constexpr uint32_t signature(const char (&text)[5]) {
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 |
           uint32_t(uint8_t(text[2])) << 8 | uint32_t(uint8_t(text[3]));
}

// Row-major 3x3 matrix; `invalid` marks a matrix that is absent or could not be computed.
struct Matrix3x3 {
    float m[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    bool invalid = false;
};

// A tone curve: a sampled 'curv' (count entries) or a 'para' function (count = function type).
struct ProfileCurve {
    uint32_t kind = 0;
    uint32_t count = 0;
    float parameters[7] = {0, 0, 0, 0, 0, 0, 0};
    std::vector<uint16_t> entries;
};

// An 8- or 16-bit lookup element ('mft1', 'mft2'), its tables normalised to 0..1.
struct LutElement {
    uint8_t inputChannels = 0;
    uint8_t outputChannels = 0;
    uint8_t gridPoints = 0;
    int32_t e[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    uint16_t inputEntries = 0;
    uint16_t outputEntries = 0;
    std::vector<float> inputTables;   // 3 x inputEntries, channel after channel
    std::vector<float> grid;          // gridPoints^3 x 3, outputs interleaved
    std::vector<float> outputTables;  // 3 x outputEntries, channel after channel
};

// An A-to-B ('mAB ') or B-to-A ('mBA ') element.
struct LutABElement {
    uint8_t inputChannels = 0;
    uint8_t outputChannels = 0;
    uint8_t gridPoints[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    int32_t e[3][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};  // fourth column: offsets
    bool reversed = false;
    std::vector<float> grid;
    std::unique_ptr<ProfileCurve> aCurves[10];
    std::unique_ptr<ProfileCurve> bCurves[10];
    std::unique_ptr<ProfileCurve> mCurves[10];
};

// What the transform engine needs of one RGB or gray ICC profile.
struct ParsedProfile {
    char description[64] = {0};
    uint32_t deviceClass = 0;
    uint32_t colorSpace = 0;
    uint32_t connectionSpace = 0;
    uint32_t renderingIntent = 0;
    int32_t rXYZ[3] = {0, 0, 0};
    int32_t bXYZ[3] = {0, 0, 0};
    int32_t gXYZ[3] = {0, 0, 0};
    std::unique_ptr<ProfileCurve> rTRC;
    std::unique_ptr<ProfileCurve> bTRC;
    std::unique_ptr<ProfileCurve> gTRC;
    std::unique_ptr<ProfileCurve> kTRC;
    std::unique_ptr<LutElement> A2B0Lut;
    std::unique_ptr<LutElement> B2A0Lut;
    std::unique_ptr<LutABElement> A2B0AB;
    std::unique_ptr<LutABElement> B2A0AB;
    Matrix3x3 chad;
};

}  // namespace icc
}  // namespace lumo
