#pragma once

#include <cstdint>
#include <string>

#include "metadata/ByteCursor.h"

namespace lumo::metadata {

class MetaData;

// Turns the raw bytes of TIFF field values into the texts that the metadata record
// stores. The cursor forms check every read against the cursor's range and return a
// result code (0 success, 7 a read outside the range, 4 a failed FLOAT or DOUBLE read,
// or a code of the record); the memory forms assume that the caller hands them whole
// values and report nothing.
class StringConverter {
public:
    virtual ~StringConverter() {}

    std::string formatInteger(int32_t value, bool twoDigits = false) const;

    // One value of `type` (an ASCII field is taken whole and sets `count` to 1).
    std::string valueToString(const uint8_t* bytes, uint32_t type, uint32_t& count, bool bigEndian,
                              const std::string& name) const;
    int32_t valueToString(const binary_parse::ByteCursor& cursor, uint32_t type, uint32_t& count,
                          bool bigEndian, const std::string& name, std::string& text) const;

    // The EXIF Flash value as the five fields of the exif:Flash structure.
    void convertFlash(const uint8_t* bytes, MetaData& record, bool bigEndian) const;
    int32_t convertFlash(const binary_parse::ByteCursor& cursor, MetaData& record,
                         bool bigEndian) const;

    // The EXIF CFAPattern value of `count` bytes as Columns, Rows and Values.
    void convertCfaPattern(const uint8_t* bytes, uint32_t count, MetaData& record,
                           bool bigEndian) const;
    int32_t convertCfaPattern(const binary_parse::ByteCursor& cursor, uint32_t count,
                              MetaData& record, bool bigEndian) const;

    // Rewrites an EXIF date-time text into the XMP form; 1 when a free-form date-time
    // lacks a separator (the text is then left as it was).
    int32_t normalizeDate(std::string& text) const;
};

}  // namespace lumo::metadata
