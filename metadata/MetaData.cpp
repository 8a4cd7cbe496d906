/*
 * Collects property values as they arrive and turns them into the text that is stored under each
 * name. setFromMemory wraps raw bytes in a cursor for setFromReader, which converts TIFF values to
 * text and hands them to setValue. There, components gather in pending_ until the last one
 * arrives, and completedValue then builds the final text; GPS coordinates and the GPS version are
 * assembled in members of their own. Because this state outlives a call, components must come in
 * index order, and one property must be finished before the next begins. Storing uses emplace,
 * which keeps an existing value, so replacing one means erasing it first.
 */
#include "metadata/MetaData.h"

#include <cstdio>

#include "common/libs/stdlib/text/utf.h"
#include "metadata/DirectoryEntry.h"
#include "metadata/ImageFileDirectory.h"
#include "metadata/MetaDataText.h"
#include "metadata/ParserCodes.h"
#include "metadata/StringConverter.h"
#include "metadata/TagTables.h"

namespace lumo::metadata {

using binary_parse::ByteCursor;

namespace {

// Inclusive limit: 99999 passes, 100000 gives kNoData. setFromReader tests it before its loop, so
// a corrupt count cannot drive a long run of conversions.
constexpr uint32_t kMaxCount = 99999;

bool isGpsCoordinateName(const std::string& name) {
    return name == "exif:GPSLatitude" || name == "exif:GPSLongitude" ||
           name == "exif:GPSLatitudeRef" || name == "exif:GPSLongitudeRef";
}

bool isDimensionName(const std::string& name) {
    return name == "tiff:ImageWidth" || name == "tiff:ImageLength";
}

// UTF-16 units from bytes in the given order, or false when they do not form valid UTF-16
// (an unpaired surrogate).
bool utf16Units(const std::string& bytes, bool bigEndian, std::vector<unsigned short>* units) {
    // Cleared first because decodeUserComment calls this twice with the same vector; units of a
    // rejected first attempt must not stay in front of the second. An odd last byte is ignored.
    units->clear();
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const uint8_t b0 = uint8_t(bytes[i]);
        const uint8_t b1 = uint8_t(bytes[i + 1]);
        units->push_back(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0);
    }
    for (size_t i = 0; i < units->size(); ++i) {
        const unsigned unit = (*units)[i];
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate needs a low one right after it. The mask keeps the top six bits, so
            // 0xDE00 becomes 0xDC00 and matches, while 0x0041 becomes 0 and fails.
            if (i + 1 >= units->size() || ((*units)[i + 1] & 0xFC00) != 0xDC00) {
                return false;
            }
            ++i;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

std::string utf16ToUtf8(const std::vector<unsigned short>& units) {
    // The buffer is sized before the conversion and then cut to the length that the conversion
    // returns.
    std::string text(text::utf8_len(units.data(), units.size()), '\0');
    text.resize(text::utf16_to_utf8(text.data(), units.data(), units.size()));
    return text;
}

}  // namespace

// Just the first prefix byte selects the decoding: 'A' returns the rest unchanged, 'U' decodes
// UTF-16, and other prefixes give an empty text, as do 8 bytes or fewer.
std::string decodeUserComment(const std::string& raw, bool bigEndian) {
    if (raw.size() <= 8) {
        return std::string();
    }
    if (raw[0] == 'A') {
        return raw.substr(8);
    }
    if (raw[0] != 'U' || raw.size() - 8 < 2) {
        return std::string();
    }
    // Rounds the text down to whole UTF-16 units: 15 raw bytes leave 7 after the prefix, of which
    // 6 are used.
    const std::string bytes = raw.substr(8, (raw.size() - 8) / 2 * 2);
    std::vector<unsigned short> units;
    // The stated order must be tried first, because many texts are valid in both: 00 41 is U+0041
    // in big-endian and U+4100 in little-endian order. The other order gets its turn only after an
    // unpaired surrogate.
    if (utf16Units(bytes, bigEndian, &units) || utf16Units(bytes, !bigEndian, &units)) {
        return utf16ToUtf8(units);
    }
    return std::string();
}

int32_t MetaData::kindOfProperty(const std::string& name) {
    return ExifTagTable::kindOf(name);
}

size_t MetaData::getValue(const std::string& name, std::string& text) const {
    const auto it = properties_.find(name);
    if (it == properties_.end()) {
        text.clear();
        return 0;
    }
    text = it->second;
    return text.size();
}

void MetaData::assignProperties(const PropertyMap& properties) {
    if (&properties != &properties_) {
        properties_ = properties;
    }
}

bool MetaData::assembleGpsCoordinate(const std::string& name, const std::string& text,
                                     uint32_t index) {
    // Once the coordinate is stored, this answers false and setValue treats the text like that of
    // an ordinary property.
    if (!isGpsCoordinateName(name) || hasProperty(name)) {
        return false;
    }
    switch (index) {
        case 0:
            coordinate_ = rationalToDecimal(text, 0, false);
            break;
        case 1:
            // A denominator of 1 means whole minutes, written without decimals; that leaves room
            // for the seconds to become the fraction in the next step.
            coordinate_ +=
                "," + rationalToDecimal(text, parseRational(text).denominator == 1 ? 0 : 5, false);
            break;
        case 2:
            // Seconds become a fraction of a minute: 45 / 60 is 0.75, so its digits after the
            // point extend "12,30" to 12.5125 degrees written as "12,30.75". Minutes that already
            // have a point are kept as they are.
            if (coordinate_.find('.') == std::string::npos) {
                const std::string minutes = formatDecimal(5, false, rationalNumber(text) / 60);
                const size_t dot = minutes.find('.');
                if (dot != std::string::npos) {
                    coordinate_ += "." + minutes.substr(dot + 1);
                }
            }
            coordinate_ += reference_;
            properties_.emplace(name, coordinate_);
            break;
        case 3:
            // Index 3 carries the reference, not a number. It has to arrive before index 2, which
            // appends it to the finished coordinate.
            properties_.erase(name);
            reference_ = text;
            break;
        default:
            break;
    }
    return true;
}

std::string MetaData::completedValue(const std::string& name, bool bigEndian) {
    const std::string separator(1, UnitSeparator);
    if (name == "exif:GPSTimeStamp" && pending_.size() == 3) {
        int fields[3];
        for (int i = 0; i < 3; ++i) {
            // The remainder keeps a field to two digits, so "14/1", "5/1" and "9/1" give
            // "14:05:09". pending_ is cleared by hand below because this branch returns without
            // joinComponents.
            fields[i] = leadingInteger(rationalToDecimal(pending_[i], 0, false)) % 100;
        }
        pending_.clear();
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", fields[0], fields[1], fields[2]);
        return buffer;
    }
    if (isDimensionName(name)) {
        const std::string value = joinComponents(pending_, separator);
        const auto it = properties_.find(name);
        // The larger dimension wins. With 160 stored, 4000 erases it and is then stored by
        // setValue; with 4000 stored, 160 erases nothing and the emplace in setValue has no
        // effect.
        if (it != properties_.end() && leadingInteger(it->second) < leadingInteger(value)) {
            properties_.erase(it);
        }
        return value;
    }
    if (name == "exif:ExifVersion" || name == "exif:FlashpixVersion") {
        return joinComponents(pending_, std::string());
    }
    if (name == "exif:UserComment") {
        return decodeUserComment(joinComponents(pending_, std::string()), bigEndian);
    }
    return joinComponents(pending_, separator);
}

int32_t MetaData::setValue(const std::string& name, const std::string& text, uint32_t index,
                           uint32_t count, bool bigEndian) {
    if (count > kMaxCount) {
        return kNoData;
    }
    if (name.empty() || text.empty()) {
        return 0;
    }
    if (assembleGpsCoordinate(name, text, index)) {
        return 0;
    }
    if (name == "exif:GPSVersionID") {
        version_ = index == 0 ? text : version_ + "." + text;
        if (index == 3) {
            properties_.emplace(name, version_);
        }
        return 0;
    }
    // This also rejects a count of 0, so that count - 1 below cannot wrap around.
    if (index >= count) {
        return 0;
    }
    pending_.push_back(text);
    if (index == count - 1) {
        // A later value replaces an earlier one of a plain or date property; removing it
        // only now keeps a GPS coordinate present while its components arrive.
        const int32_t kind = kindOfProperty(name);
        // The exceptions keep their old value here: the first orientation stays, and
        // completedValue compares the old dimension with the new one.
        if (name != "tiff:Orientation" && !isDimensionName(name) &&
            (kind == Simple || kind == DateTime)) {
            properties_.erase(name);
        }
        const std::string value = completedValue(name, bigEndian);
        properties_.emplace(name, value);
    }
    return 0;
}

// An ASCII field is converted as one text and passed on with the caller's index; other types are
// split into count values numbered from 0, and index is not used for them.
int32_t MetaData::setFromReader(const std::string& name, const ByteCursor& cursor, uint32_t type,
                                uint32_t count, bool bigEndian, uint32_t index) {
    if (count > kMaxCount) {
        return kNoData;
    }
    const StringConverter converter;
    const int32_t kind = kindOfProperty(name);
    if (type == binary_parse::TiffAscii) {
        std::string text;
        int32_t result = converter.valueToString(cursor, type, count, bigEndian, name, text);
        if (result != 0) {
            return result;
        }
        // Sub-second times and the GPS date complete a date stored before them.
        static const std::pair<const char*, const char*> s_merges[] = {
            {"exif:SubSecTime", "xmp:ModifyDate"},
            {"exif:SubSecTimeDigitized", "exif:DateTimeDigitized"},
            {"exif:SubSecTimeOriginal", "exif:DateTimeOriginal"},
        };
        std::string target = name;
        std::string stored;
        for (const auto& [subSecond, date] : s_merges) {
            // With D stored as the date, a sub-second text of 25 becomes "D.25" and is stored
            // under the date's name. The comparison uses name, not target, so at most one row
            // applies.
            if (name == subSecond) {
                getValue(date, stored);
                text = stored + "." + text;
                target = date;
            }
        }
        if (name == "exif:GPSDateStamp") {
            getValue("exif:GPSTimeStamp", stored);
            // The date goes in front of the stored time: "2020:01:02" and "14:05:09" join to
            // "2020:01:02 14:05:09".
            text = text + " " + stored;
            target = "exif:GPSTimeStamp";
        }
        // The kind is looked up for target, because a merged text has to be checked as the date it
        // now is.
        if (kindOfProperty(target) == DateTime && converter.normalizeDate(text) != 0) {
            return kBadValue;
        }
        // For ASCII, count is the field's byte count, and setValue completes an ordinary property
        // at index count - 1; a 20-byte text is therefore stored at once with index 19.
        return setValue(target, text, index, count, true);
    }
    if (kind == FlashStructure) {
        return converter.convertFlash(cursor, *this, bigEndian);
    }
    if (kind == CfaPatternStructure) {
        return converter.convertCfaPattern(cursor, count, *this, bigEndian);
    }
    ByteCursor at(cursor);
    for (uint32_t i = 0; i < count; ++i) {
        std::string text;
        uint32_t valueCount = count;
        int32_t result = converter.valueToString(at, type, valueCount, bigEndian, name, text);
        if (result != 0) {
            return result;
        }
        // The GPS time stamp is exempt because its values are separate hours, minutes and seconds,
        // not dates.
        if (kind == DateTime && name != "exif:GPSTimeStamp" && converter.normalizeDate(text) != 0) {
            return kBadValue;
        }
        result = setValue(name, text, i, count, bigEndian);
        if (result != 0) {
            return result;
        }
        const uint32_t size = typeSize(type, &result);
        if (result != 0) {
            return result;
        }
        // The remaining length still includes the value just read, so an exact fit passes: three
        // 2-byte values in 6 bytes see 6, 4 and 2.
        if (at.remainingLength() < size) {
            return kReadFailed;
        }
        at.advance(size);
    }
    return 0;
}

void MetaData::setFromMemory(const std::string& name, const uint8_t* bytes, uint32_t type,
                             uint32_t count, bool bigEndian, uint32_t index) {
    const uint32_t size = binary_parse::sizeOfType(type);
    if (size == 0) {
        return;
    }
    // The product is taken in 64 bits: 8-byte values with a count of 0x20000000 would wrap to 0 in
    // 32 bits.
    setFromReader(name, ByteCursor(bytes, uint64_t(size) * count), type, count, bigEndian, index);
}

}  // namespace lumo::metadata
