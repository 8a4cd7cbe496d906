#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "metadata/ByteCursor.h"

namespace lumo::metadata {

// The XMP properties that the header parsers find, name to value text. Values arrive one
// component at a time; the record joins the components of multi-valued properties with
// the unit separator, assembles GPS coordinates, versions and time stamps, merges
// sub-second times and GPS dates into their dates, decodes the EXIF user comment, and
// decides which of two values for the same property stays.
//
// The state of a property being assembled is kept from one call to the next: components
// of a property that stops before its last one are joined into the next completed one.
class MetaData {
public:
    using PropertyMap = std::map<std::string, std::string>;

    virtual ~MetaData() {}

    // Component `index` of `count`; 4 when count exceeds 99999, else 0.
    int32_t setValue(const std::string& name, const std::string& text, uint32_t index,
                     uint32_t count, bool bigEndian);
    // The `count` values of one TIFF field of `type` at the cursor's position.
    int32_t setFromReader(const std::string& name, const binary_parse::ByteCursor& cursor,
                          uint32_t type, uint32_t count, bool bigEndian, uint32_t index);
    // The same over bytes that hold the whole field; nothing is reported.
    void setFromMemory(const std::string& name, const uint8_t* bytes, uint32_t type, uint32_t count,
                       bool bigEndian, uint32_t index);

    // The value's length, 0 (and an empty text) when the property is absent.
    size_t getValue(const std::string& name, std::string& text) const;
    const PropertyMap& propertyMap() const { return properties_; }
    void assignProperties(const PropertyMap& properties);
    void removeProperty(const std::string& name) { properties_.erase(name); }
    bool hasProperty(const std::string& name) const { return properties_.count(name) != 0; }

    static int32_t kindOfProperty(const std::string& name);

private:
    bool assembleGpsCoordinate(const std::string& name, const std::string& text, uint32_t index);
    std::string completedValue(const std::string& name, bool bigEndian);

    std::vector<std::string> pending_;
    PropertyMap properties_;
    std::string coordinate_;
    std::string reference_;
    std::string version_;
};

// The EXIF user comment from its raw bytes: an 8-byte character-code prefix ("ASCII",
// "UNICODE" and the like) and the text; UTF-16 in the given byte order, or the other one
// when the text is not valid in it.
std::string decodeUserComment(const std::string& raw, bool bigEndian);

}  // namespace lumo::metadata
