#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace lumo::metadata {

// Separates the components of a multi-valued property in one text.
constexpr char UnitSeparator = 0x1F;

// How the values of a property are converted and written to XMP.
enum ConversionKind : int32_t {
    Auxiliary = 0,
    Simple = 1,
    LanguageAlternative = 2,
    Bag = 3,
    Sequence = 4,
    FlashStructure = 5,
    DateTime = 6,
    CfaPatternStructure = 7,
};

// One row of a tag table: the field type the tag usually has (not read), the conversion
// kind and the qualified XMP property name.
struct TagInfo {
    int32_t type = 0;
    int32_t kind = 0;
    std::string name;
};

using TagMap = std::map<uint32_t, TagInfo>;

// The row of `number`, or an empty row (kind 0, empty name).
const TagInfo& rowFor(const TagMap& table, uint32_t number);

// TIFF, EXIF and GPS tags to XMP properties.
class ExifTagTable {
public:
    static TagMap copyTable();
    // The kind of the row that carries `name`; Simple for a name without a row.
    static int32_t kindOf(const std::string& name);
};

// IPTC datasets (record × 256 + dataset) to XMP properties.
class IptcTagTable {
public:
    static TagMap copyTable();
};

}  // namespace lumo::metadata
