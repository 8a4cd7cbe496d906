// Feeds arbitrary bytes to the metadata header parser, as a file's bytes and as an XMP
// text, and reads every result back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "metadata/MetaDataParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool s_toolkit = lumo::metadata::MetaDataParser::initializeToolkit() == 0;
    if (!s_toolkit) {
        return 0;
    }
    lumo::metadata::MetaDataParser parser;
    parser.parseBuffer(size == 0 ? "" : static_cast<const void*>(data), size);
    lumo::metadata::MetaData::PropertyMap properties;
    parser.propertyMap(properties);
    std::vector<uint8_t> profile;
    parser.iccProfileBytes(profile);
    parser.copyIccProfile(profile.data(), profile.size());
    parser.exifDirectory().subDirectories();
    if (size > 0 && (data[0] == '<')) {
        lumo::metadata::MetaDataParser xmp;
        xmp.parseXmpText(std::string(reinterpret_cast<const char*>(data), size));
    }
    return 0;
}
