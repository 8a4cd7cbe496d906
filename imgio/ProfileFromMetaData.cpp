/*
 * Chooses a colour profile from an image's metadata, trying the embedded profile, then the
 * interoperability index, then the colour space. The first one with a recognised value decides,
 * and null means that none did.
 */
#include "imgio/ProfileFromMetaData.h"

#include <cstdint>
#include <string>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "metadata/MetaDataParser.h"

namespace lumo {
namespace imgio {
namespace {

using lumo::icc::ColorProfile;
using Properties = lumo::metadata::MetaData::PropertyMap;

// The property's whole text, or null when it is absent.
const std::string* valueOf(const Properties& properties, const char* name) {
    // The result points into the map, so it is valid only as long as the map keeps that entry.
    const auto found = properties.find(name);
    return found == properties.end() ? nullptr : &found->second;
}

}  // namespace

ColorProfile::Ptr getProfileFromMetaData(const lumo::metadata::MetaDataParser& parser) {
    const size_t size = parser.iccProfileSize();
    if (size != 0) {
        std::vector<uint8_t> bytes(size);
        parser.copyIccProfile(bytes.data(), bytes.size());
        // An embedded profile that cannot be opened throws; the properties below are not tried as
        // a substitute.
        return ColorProfile::fromMemoryOrThrow(bytes.data(), bytes.size());
    }
    Properties properties;
    parser.propertyMap(properties);
    if (const std::string* index = valueOf(properties, "exif:InteroperabilityIndex")) {
        if (*index == "R03") {
            return ColorProfile::standard(lumo::icc::kAdobeRGBCompatible);
        }
        if (*index == "R98" || *index == "THM") {
            return ColorProfile::standard(lumo::icc::kSRGB);
        }
    }
    // Reached also when the index is present but unknown. A value other than "1" or "2", such as
    // "65535", selects nothing.
    if (const std::string* space = valueOf(properties, "exif:ColorSpace")) {
        if (*space == "1") {
            return ColorProfile::standard(lumo::icc::kSRGB);
        }
        if (*space == "2") {
            return ColorProfile::standard(lumo::icc::kAdobeRGBCompatible);
        }
    }
    // Only logged: the property does not supply a profile, so the result is still null.
    if (valueOf(properties, "photoshop:ICCProfile")) {
        lumo::debug::log(__FILE__, __LINE__, lumo::debug::ERROR,
                         "Photoshop xmp has ICCProfile info but embedded profile wasremoved");
    }
    return {};
}

}  // namespace imgio
}  // namespace lumo
