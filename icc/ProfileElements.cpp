/*
 * Decodes tone curves and lookup elements at absolute offsets into the structures of
 * ParsedProfile. Table sizes are capped and checked against the remaining bytes before a vector is
 * resized. Problems are reported through the shared reader, but some null results report none and
 * a curve can be returned after a failure was reported, so callers need both the pointer and the
 * reader's valid flag. The A-to-B reader builds its curves with readCurve, whose length result
 * locates the next curve.
 */
#include "icc/ProfileElements.h"

namespace lumo {
namespace icc {

namespace {

constexpr uint32_t kMaxCurveEntries = 40000;
// Counts grid nodes, before the three outputs: 79 points per axis give 493039 and pass, 80 give
// 512000 and fail.
constexpr uint64_t kMaxGridPoints = 500000;
// Counts nodes times three outputs, so it is the tighter limit: 55 points per axis give 499125
// values and pass, 56 give 526848 and fail.
constexpr uint64_t kMaxGridValues = 500000;
// A lookup grid needs two points per axis to span the unit cube.
constexpr uint32_t kMinGridPoints = 2;

float s15Fixed16(int32_t value) {
    return float(value) / 65536.0f;
}

// Reads `count` table values of `entryBytes` bytes each (1: x/255, 2: x/65535) from `offset`.
uint64_t readTable(ProfileReader& reader, uint64_t offset, uint32_t entryBytes, float* values,
                   uint64_t count) {
    for (uint64_t i = 0; i < count; ++i) {
        if (entryBytes == 1) {
            values[i] = float(reader.read8(offset)) / 255.0f;
        } else {
            values[i] = float(reader.read16(offset)) / 65535.0f;
        }
        offset += entryBytes;
    }
    // The offset just past the last value, where a table stored directly behind this one begins.
    return offset;
}

// Three curves stored one after another from `offset`, each starting on a 4-byte boundary.
bool readNestedCurves(ProfileReader& reader, uint64_t offset,
                      std::unique_ptr<ProfileCurve> (&curves)[10]) {
    for (int c = 0; c < 3; ++c) {
        uint64_t length = 0;
        curves[c] = readCurve(reader, offset, &length);
        // Curves already read stay in the array; the caller discards the whole element on false.
        if (!curves[c]) {
            reader.fail("invalid nested curveType curve");
            return false;
        }
        if (length == 0) {
            reader.fail("invalid nested curveType tag length");
            return false;
        }
        // Rounds up to a multiple of four: a 'curv' with 3 entries is 18 bytes long, so the next
        // curve starts 20 bytes on.
        offset += (length + 3) & ~uint64_t(3);
    }
    return true;
}

}  // namespace

std::unique_ptr<ProfileCurve> readCurve(ProfileReader& reader, uint64_t offset, uint64_t* length) {
    if (length) {
        *length = 0;
    }
    const uint32_t kind = reader.read32(offset);
    auto curve = std::make_unique<ProfileCurve>();
    curve->kind = kind;
    if (kind == signature("curv")) {
        const uint32_t count = reader.read32(offset + 8);
        if (count > kMaxCurveEntries) {
            reader.fail("curve size too large");
            return nullptr;
        }
        if (!reader.fits(offset + 12, uint64_t(count) * 2)) {
            reader.fail("Invalid offset");
            return nullptr;
        }
        // Counts 0 and 1 are kept as they are. In ICC terms they mean the identity and a single
        // u8Fixed8 gamma, not samples, so users of the curve must tell them apart.
        curve->count = count;
        curve->entries.resize(count);
        for (uint32_t i = 0; i < count; ++i) {
            curve->entries[i] = reader.read16(offset + 12 + 2 * uint64_t(i));
        }
        if (length) {
            *length = 12 + 2 * uint64_t(count);
        }
        return curve;
    }
    if (kind == signature("para")) {
        // Number of parameters for each function type. The check on type below keeps the index in
        // range, and the largest count, 7, fills ProfileCurve::parameters exactly; slots a type
        // does not use stay 0.
        static const uint32_t kParameterCounts[5] = {1, 3, 4, 5, 7};
        const uint16_t type = reader.read16(offset + 8);
        if (type > 4) {
            reader.fail("parametric function type not supported.");
            return nullptr;
        }
        curve->count = type;
        for (uint32_t i = 0; i < kParameterCounts[type]; ++i) {
            curve->parameters[i] = s15Fixed16(reader.readS15Fixed16(offset + 12 + 4 * i));
        }
        // Types 1 and 2 have their breakpoint at -b/a, and parameters[1] is a. The curve is still
        // returned here, so this case shows only in the reader's state.
        if ((type == 1 || type == 2) && curve->parameters[1] == 0.0f) {
            reader.fail("parametricCurve definition causes division by zero.");
        }
        if (length) {
            *length = 12 + 4 * uint64_t(kParameterCounts[type]);
        }
        return curve;
    }
    reader.fail("unexpected type, expected CURV or PARA");
    return nullptr;
}

std::unique_ptr<LutElement> readLutElement(ProfileReader& reader, uint64_t offset) {
    // Any type other than 'mft1' is read as 'mft2', which is why the caller must check the type
    // first.
    const bool eightBit = reader.read32(offset) == signature("mft1");
    uint32_t inputEntries = 256;
    uint32_t outputEntries = 256;
    uint32_t entryBytes = 1;
    uint64_t tables = offset + 48;
    // An 'mft1' has 256-entry tables of bytes from byte 48. An 'mft2' stores its two entry counts
    // there, which moves its 16-bit tables to byte 52.
    if (!eightBit) {
        inputEntries = reader.read16(offset + 48);
        outputEntries = reader.read16(offset + 50);
        if (inputEntries == 0 || outputEntries == 0) {
            reader.fail("Bad channel count");
            return nullptr;
        }
        entryBytes = 2;
        tables = offset + 52;
    }
    const uint8_t inputChannels = reader.read8(offset + 8);
    const uint8_t outputChannels = reader.read8(offset + 9);
    const uint8_t gridPoints = reader.read8(offset + 10);
    uint64_t gridCount = 1;
    // Stopping as soon as the limit is passed keeps the product small even for 255 channels, which
    // have not been rejected yet at this point.
    for (uint8_t i = 0; i < inputChannels && gridCount <= kMaxGridPoints; ++i) {
        gridCount *= gridPoints;
    }
    if (gridCount > kMaxGridPoints) {
        reader.fail("CLUT too large");
        return nullptr;
    }
    if (inputChannels != 3 || outputChannels != 3) {
        reader.fail("CLUT only supports RGB");
        return nullptr;
    }
    if (gridPoints < kMinGridPoints) {
        reader.fail("bad grid_points");
        return nullptr;
    }
    // The three tables lie back to back, so one range check covers them all. An 'mft1' with 17
    // grid points needs 768 + 14739 + 768 = 16275 bytes.
    const uint64_t values =
        3 * uint64_t(inputEntries) + gridCount * 3 + 3 * uint64_t(outputEntries);
    if (!reader.fits(tables, values * entryBytes)) {
        reader.fail("Invalid offset");
        return nullptr;
    }
    auto lut = std::make_unique<LutElement>();
    lut->inputChannels = inputChannels;
    lut->outputChannels = outputChannels;
    lut->gridPoints = gridPoints;
    lut->inputEntries = uint16_t(inputEntries);
    lut->outputEntries = uint16_t(outputEntries);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Kept as raw fixed-point integers, row by row: row 1, column 2 comes from byte 12 +
            // 20 = 32.
            lut->e[row][column] = reader.readS15Fixed16(offset + 12 + 4 * (3 * row + column));
        }
    }
    lut->inputTables.resize(3 * uint64_t(inputEntries));
    lut->grid.resize(gridCount * 3);
    lut->outputTables.resize(3 * uint64_t(outputEntries));
    // File order is input tables, grid, output tables; each call hands the next one its start.
    uint64_t at =
        readTable(reader, tables, entryBytes, lut->inputTables.data(), lut->inputTables.size());
    at = readTable(reader, at, entryBytes, lut->grid.data(), lut->grid.size());
    readTable(reader, at, entryBytes, lut->outputTables.data(), lut->outputTables.size());
    return lut;
}

std::unique_ptr<LutABElement> readLutABElement(ProfileReader& reader, uint64_t offset) {
    const uint32_t type = reader.read32(offset);
    if (type != signature("mAB ") && type != signature("mBA ")) {
        return nullptr;
    }
    const uint8_t inputChannels = reader.read8(offset + 8);
    const uint8_t outputChannels = reader.read8(offset + 9);
    // Not reported as a failure: the caller just gets no element and can go on with the rest of
    // the profile.
    if (inputChannels != 3 || outputChannels != 3) {
        return nullptr;
    }
    // These five offsets count from the start of the element, and 0 marks a part that is not
    // there. The grid and the B curves are required here; the matrix, M curves and A curves are
    // optional.
    const uint32_t bCurves = reader.read32(offset + 12);
    const uint32_t matrix = reader.read32(offset + 16);
    const uint32_t mCurves = reader.read32(offset + 20);
    const uint32_t gridOffset = reader.read32(offset + 24);
    const uint32_t aCurves = reader.read32(offset + 28);
    if (gridOffset == 0) {
        reader.fail("bad grid_points");
        return nullptr;
    }
    const uint64_t grid = offset + gridOffset;
    auto lut = std::make_unique<LutABElement>();
    lut->inputChannels = inputChannels;
    lut->outputChannels = outputChannels;
    // Starts at the three outputs per node. Three one-byte factors bring it to 49744125 at most,
    // so it cannot overflow before the limit is tested.
    uint64_t values = 3;
    for (int i = 0; i < 3; ++i) {
        lut->gridPoints[i] = reader.read8(grid + i);
        if (lut->gridPoints[i] < kMinGridPoints) {
            reader.fail("bad clut_size");
            reader.fail("bad grid_points");
            return nullptr;
        }
        values *= lut->gridPoints[i];
    }
    if (values > kMaxGridValues) {
        return nullptr;
    }
    // The grid header has 16 bytes of axis sizes, this byte and three of padding, so the values
    // start at byte 20. The precision is also the width of a value in bytes.
    const uint8_t precision = reader.read8(grid + 16);
    if (precision != 1 && precision != 2) {
        reader.fail("Invalid clut precision");
        return nullptr;
    }
    if (!reader.fits(grid + 20, values * precision)) {
        reader.fail("Invalid offset");
        return nullptr;
    }
    if (matrix != 0) {
        // The file holds the nine coefficients row by row and then the three offsets, so word 9
        // goes to e[0][3] rather than following e[0][2]. Without a matrix, e stays all zero.
        static const int kFileOrder[12][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2},
                                              {2, 0}, {2, 1}, {2, 2}, {0, 3}, {1, 3}, {2, 3}};
        for (int i = 0; i < 12; ++i) {
            lut->e[kFileOrder[i][0]][kFileOrder[i][1]] =
                reader.readS15Fixed16(offset + matrix + 4 * uint64_t(i));
        }
    }
    if (aCurves != 0 && !readNestedCurves(reader, offset + aCurves, lut->aCurves)) {
        return nullptr;
    }
    if (mCurves != 0 && !readNestedCurves(reader, offset + mCurves, lut->mCurves)) {
        return nullptr;
    }
    if (bCurves == 0) {
        reader.fail("B curves required");
        return nullptr;
    }
    if (!readNestedCurves(reader, offset + bCurves, lut->bCurves)) {
        return nullptr;
    }
    lut->grid.resize(values);
    readTable(reader, grid + 20, precision, lut->grid.data(), values);
    lut->reversed = type == signature("mBA ");
    // Catches failures that did not end the function early, such as a nested parametric curve
    // whose parameters[1] is zero.
    if (!reader.valid) {
        return nullptr;
    }
    return lut;
}

}  // namespace icc
}  // namespace lumo
