/*
 * Converts raw field bytes to record text in one set of cursor routines; the memory overloads wrap
 * their bytes in a cursor, call the matching routine and drop its result code. Plain values are
 * returned as text, while Flash and CFAPattern are split into structure fields and written
 * straight into the record. Dates are a separate step that edits text already produced. The
 * converter keeps no state between calls.
 */
#include "metadata/StringConverter.h"

#include <cstdio>
#include <cstring>

#include "common/libs/stdlib/metadata/ByteOrder.h"
#include "metadata/DirectoryEntry.h"
#include "metadata/ImageFileDirectory.h"
#include "metadata/MetaData.h"
#include "metadata/ParserCodes.h"
#include "metadata/TagTables.h"

namespace lumo::metadata {

using binary_parse::ByteCursor;
using binary_parse::CursorOk;

namespace {

// Works on a copy, so the caller's cursor stays where it is and the offsets at the call sites all
// count from the same byte.
ByteCursor advanced(const ByteCursor& cursor, uint64_t n) {
    ByteCursor copy(cursor);
    copy.advance(n);
    return copy;
}

std::string floatText(double value) {
    char buffer[64];
    // Sixteen significant digits with trailing zeros dropped: 0.5 gives "0.5". A float is widened
    // first, so 0.1 stored as a FLOAT shows its rounding, 0.1000000014901161.
    std::snprintf(buffer, sizeof buffer, "%.16g", value);
    return buffer;
}

// The bytes of a float in the file's byte order, as an integer of the machine.
template <class Float, class Bits>
bool readFloat(const ByteCursor& cursor, bool bigEndian, Float* value) {
    uint8_t raw[sizeof(Bits)];
    if (!readRaw(cursor, raw, sizeof raw)) {
        return false;
    }
    // The most significant byte is shifted in first, so a little-endian value is taken from its
    // last byte backwards: 00 00 80 3F builds 0x3F800000, which is 1.0. The host's own byte order
    // plays no part.
    Bits bits = 0;
    for (size_t k = 0; k < sizeof raw; ++k) {
        const size_t index = bigEndian ? k : sizeof raw - 1 - k;
        bits = Bits(bits << 8) | raw[index];
    }
    // Copying the bits avoids reading an integer through a float pointer. `Float` and `Bits` have
    // to be of the same size.
    std::memcpy(value, &bits, sizeof bits);
    return true;
}

// Small numbers become their digit, so byte 2 gives "2", and any other byte is kept as the
// character it is. A user comment is text throughout, so its bytes are never turned into digits.
std::string byteText(uint8_t byte, const std::string& name) {
    if (byte <= 9 && name != "exif:UserComment") {
        return std::string(1, char('0' + byte));
    }
    return std::string(1, char(byte));
}

// The decimal text of a value read under `result`; the text stays as it was after a
// failed read.
template <class T>
int32_t numberText(T value, const int32_t& result, std::string& text) {
    // `result` comes by reference because callers pass the read and its code in one call, and the
    // order in which arguments are evaluated is not fixed. A copy could be taken before the read
    // has set it.
    if (result == 0) {
        text = std::to_string(value);
    }
    return result;
}

template <class T>
int32_t rationalText(T numerator, T denominator, int32_t result, std::string& text) {
    if (result == 0) {
        // The pair is written as stored, neither reduced nor checked, so 10/20 stays "10/20" and a
        // zero denominator is kept.
        text = std::to_string(numerator) + "/" + std::to_string(denominator);
    }
    return result;
}

const char* truth(uint32_t value, uint32_t bit) {
    return (value & bit) != 0 ? "True" : "False";
}

// Only these values are split into fields by `convertFlash`; 2, for example, is not among them and
// gets the default texts.
bool isListedFlash(uint32_t value) {
    static const uint16_t s_values[] = {0,  1,  5,  7,  9,  13, 15, 16, 24, 25, 29,
                                        31, 32, 65, 69, 71, 73, 77, 79, 89, 93, 95};
    for (uint16_t listed : s_values) {
        if (listed == value) {
            return true;
        }
    }
    return false;
}

// A memory form runs the cursor form over a cursor of exactly the bytes it is handed.
uint64_t valueBytes(uint32_t type, uint32_t count) {
    // For text the count is the number of bytes. For the other types only the first value is
    // covered, however large the count is.
    return type == binary_parse::TiffAscii ? count : binary_parse::sizeOfType(type);
}

}  // namespace

std::string StringConverter::formatInteger(int32_t value, bool twoDigits) const {
    char buffer[16];
    // The precision pads with zeros but never cuts: 7 gives "07" and 123 stays "123". The longest
    // value, -2147483648, takes 11 characters and fits the buffer.
    std::snprintf(buffer, sizeof buffer, twoDigits ? "%.2d" : "%d", value);
    return buffer;
}

std::string StringConverter::valueToString(const uint8_t* bytes, uint32_t type, uint32_t& count,
                                           bool bigEndian, const std::string& name) const {
    std::string text;
    // The result code is dropped here, so a failed conversion shows up as an empty text.
    valueToString(ByteCursor(bytes, valueBytes(type, count)), type, count, bigEndian, name, text);
    return text;
}

// Converts the value at the cursor and leaves `text` untouched when a read fails. `name` matters
// only for single bytes, and `count` changes only for ASCII.
int32_t StringConverter::valueToString(const ByteCursor& cursor, uint32_t type, uint32_t& count,
                                       bool bigEndian, const std::string& name,
                                       std::string& text) const {
    int32_t result = 0;
    switch (type) {
        case binary_parse::TiffByte:
        case binary_parse::TiffUndefined: {
            const uint8_t byte = cursor.byteAt(0);
            // The status is tested after the read because `byteAt` has no other way to report a
            // byte outside the range.
            if (cursor.status() != CursorOk) {
                return kReadFailed;
            }
            text = byteText(byte, name);
            return 0;
        }
        case binary_parse::TiffAscii: {
            const std::string value = cursor.substring(0, cursor.stringLength());
            if (cursor.status() != CursorOk) {
                return kReadFailed;
            }
            text = value;
            // The whole string counts as one value, so a caller that loops over `count` does not
            // go through its characters.
            count = 1;
            return 0;
        }
        case binary_parse::TiffShort:
            return numberText(readUInt16(cursor, bigEndian, &result), result, text);
        case binary_parse::TiffSShort:
            return numberText(readInt16(cursor, bigEndian, &result), result, text);
        case binary_parse::TiffLong:
            return numberText(readUInt32(cursor, bigEndian, &result), result, text);
        case binary_parse::TiffSLong:
            return numberText(readInt32(cursor, bigEndian, &result), result, text);
        case binary_parse::TiffRational: {
            const uint32_t numerator = readUInt32(cursor, bigEndian, &result);
            // The denominator follows in the next four bytes; the cursor itself has not moved.
            const uint32_t denominator = readUInt32(advanced(cursor, 4), bigEndian, &result);
            return rationalText(numerator, denominator, result, text);
        }
        case binary_parse::TiffSRational: {
            const int32_t numerator = readInt32(cursor, bigEndian, &result);
            const int32_t denominator = readInt32(advanced(cursor, 4), bigEndian, &result);
            return rationalText(numerator, denominator, result, text);
        }
        case binary_parse::TiffFloat: {
            float value = 0;
            if (!readFloat<float, uint32_t>(cursor, bigEndian, &value)) {
                return kNoData;
            }
            text = floatText(value);
            return 0;
        }
        case binary_parse::TiffDouble: {
            double value = 0;
            if (!readFloat<double, uint64_t>(cursor, bigEndian, &value)) {
                return kNoData;
            }
            text = floatText(value);
            return 0;
        }
        default:
            // A type not listed above is no error: it gives an empty text and success.
            text.clear();
            return 0;
    }
}

void StringConverter::convertFlash(const uint8_t* bytes, MetaData& record, bool bigEndian) const {
    convertFlash(ByteCursor(bytes, 2), record, bigEndian);
}

int32_t StringConverter::convertFlash(const ByteCursor& cursor, MetaData& record,
                                      bool bigEndian) const {
    if (cursor.status() != CursorOk) {
        return kReadFailed;
    }
    std::string fired;
    // A record that already has the Fired field keeps its flash values, and the call counts as a
    // success.
    if (record.getValue("exif:Flash/exif:Fired", fired) > 0) {
        return 0;
    }
    int32_t result = 0;
    const uint32_t value = readUInt16(cursor, bigEndian, &result);
    if (result != 0) {
        return result;
    }
    // These texts are stored as they stand when the value is not a listed one.
    std::string fields[5] = {"False", "0", "0", "False", "False"};
    if (isListedFlash(value)) {
        // Bit 0 is Fired, bits 1 and 2 Return, bits 3 and 4 Mode, bit 5 Function and bit 6
        // RedEyeMode. The value 25 gives "True", "0", "3", "False", "False".
        fields[0] = truth(value, 0x01);
        fields[1] = formatInteger(int32_t((value >> 1) & 3));
        fields[2] = formatInteger(int32_t((value >> 3) & 3));
        fields[3] = truth(value, 0x20);
        fields[4] = truth(value, 0x40);
    }
    static const char* const s_names[5] = {"exif:Flash/exif:Fired", "exif:Flash/exif:Return",
                                           "exif:Flash/exif:Mode", "exif:Flash/exif:Function",
                                           "exif:Flash/exif:RedEyeMode"};
    for (int i = 0; i < 5; ++i) {
        result = record.setValue(s_names[i], fields[i], 0, 1, true);
        // The first field that the record refuses ends the loop; those before it stay stored.
        if (result != 0) {
            return result;
        }
    }
    return 0;
}

void StringConverter::convertCfaPattern(const uint8_t* bytes, uint32_t count, MetaData& record,
                                        bool bigEndian) const {
    convertCfaPattern(ByteCursor(bytes, count), count, record, bigEndian);
}

int32_t StringConverter::convertCfaPattern(const ByteCursor& cursor, uint32_t count,
                                           MetaData& record, bool /*bigEndian*/) const {
    // The two dimensions are big-endian whatever the file's byte order.
    static const char* const s_dimensions[2] = {"exif:CFAPattern/exif:Columns",
                                                "exif:CFAPattern/exif:Rows"};
    for (uint32_t i = 0; i < 2; ++i) {
        // Columns needs the first 2 bytes and Rows the first 4, so the count is checked before
        // each read.
        if (count < 2 * (i + 1)) {
            return kReadFailed;
        }
        int32_t result = 0;
        const uint16_t value = readUInt16(advanced(cursor, 2 * i), true, &result);
        if (result == 0) {
            result = record.setValue(s_dimensions[i], std::to_string(value), 0, 1, true);
        }
        if (result != 0) {
            return result;
        }
    }
    // At least one value byte has to follow the four bytes of dimensions. By now Columns and Rows
    // are already in the record.
    if (count < 5) {
        return kReadFailed;
    }
    std::string values;
    for (uint32_t k = 4; k < count; ++k) {
        const ByteCursor at = advanced(cursor, k);
        const uint8_t byte = at.byteAt(0);
        if (at.status() != CursorOk) {
            return kReadFailed;
        }
        // Separators stand only between values: a count of 8 gives four values and three
        // separators.
        if (k > 4) {
            values += UnitSeparator;
        }
        values += byteText(byte, std::string());
    }
    return record.setValue("exif:CFAPattern/exif:Values", values, 0, 1, true);
}

// Picks the rewrite by the length of the text, from the fixed layouts to the free form at the end.
// Texts of 9, 10 or 19 characters without colons in the expected places are accepted unchanged.
int32_t StringConverter::normalizeDate(std::string& text) const {
    const size_t length = text.size();
    if (length <= 4) {
        text = "0000-00-00T00:00:00";
        return 0;
    }
    if (length == 8 && text.find('/') == std::string::npos) {
        // The later dash goes in first, so position 4 is still right for the second: "20240131"
        // becomes "202401-31" and then "2024-01-31".
        text.insert(6, "-");
        text.insert(4, "-");
        return 0;
    }
    if (length == 19) {
        // "2024:01:31 10:20:30" becomes "2024-01-31T10:20:30"; the colons of the time are checked
        // but stay.
        if (text[4] == ':' && text[7] == ':' && text[13] == ':' && text[16] == ':') {
            text[4] = '-';
            text[7] = '-';
            text[10] = 'T';
        }
        return 0;
    }
    if (length == 10 || length == 9) {
        // With a four-digit year the colons are at 4 and 7; a text one character shorter has them
        // at 3 and 6.
        const size_t first = length == 10 ? 4 : 3;
        if (text[first] == ':' && text[first + 3] == ':') {
            text[first] = '-';
            text[first + 3] = '-';
        }
        return 0;
    }
    // A "T" is taken as the sign that the text already has its final form.
    if (text.find('T') != std::string::npos) {
        return 0;
    }
    // Fields of any width: year:month:day hour:minute:seconds.
    static const char s_separators[5] = {':', ':', ' ', ':', ':'};
    std::string fields[6];
    size_t start = 0;
    // "2024:1:5 9:03:7" splits into 2024, 1, 5, 9, 03 and 7 and ends as "2024-01-05T09:03:07".
    // `text` is not changed until all five separators are found.
    for (int i = 0; i < 5; ++i) {
        const size_t end = text.find(s_separators[i], start);
        if (end == std::string::npos) {
            return kBadValue;
        }
        fields[i] = text.substr(start, end - start);
        start = end + 1;
    }
    fields[5] = text.substr(start);
    // Starts at 1 because the year is not padded. An empty field stays empty.
    for (int i = 1; i < 6; ++i) {
        if (fields[i].size() == 1) {
            fields[i].insert(0, "0");
        }
    }
    text = fields[0] + "-" + fields[1] + "-" + fields[2] + "T" + fields[3] + ":" + fields[4] + ":" +
           fields[5];
    return 0;
}

}  // namespace lumo::metadata
