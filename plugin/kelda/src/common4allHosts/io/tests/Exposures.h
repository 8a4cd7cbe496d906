#pragma once

// Metadata of exposures for the tests: made from property texts, or read from TIFF and JPEG
// files whose EXIF block or XMP packet the test writes.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/libs/stdlib/filesystem/RandomAccessFileStd.h"
#include "imgio/ImageMetaData.h"
#include "platform/imagefile/ImageFile.h"

namespace kelda_io_test {

using Metadata = lumo::util::SharedPtr<lumo::imgio::ImageMetaData>;
using Properties = std::vector<std::pair<std::string, std::string>>;

inline Metadata metadataOf(const Properties& properties) {
    Metadata m(new lumo::imgio::ImageMetaData);
    for (const auto& [name, value] : properties) {
        m->setProperty(lumo::text::FastString<char>(name.c_str()),
                       lumo::text::FastString<char>(value.c_str()));
    }
    return m;
}

// The EXIF capture values of one exposure: time and f-number as rationals, the ISO speed and
// the flash energy.
struct Capture {
    uint32_t timeNumerator, timeDenominator;
    uint32_t fNumerator, fDenominator;
    uint16_t iso;
    uint32_t flashNumerator;
};

// A little-endian TIFF-structured EXIF block: IFD0 pointing to an EXIF IFD with ExposureTime,
// FNumber, ISOSpeedRatings and FlashEnergy.
inline std::vector<uint8_t> exifBlock(const Capture& c) {
    std::vector<uint8_t> b;
    const auto u16 = [&](uint32_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    const auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    b = {'I', 'I', 42, 0};
    u32(8);
    u16(1);  // IFD0 at 8: one entry
    u16(0x8769);
    u16(4);
    u32(1);
    u32(26);  // the EXIF IFD
    u32(0);
    const uint32_t values = 26 + 2 + 4 * 12 + 4;
    u16(4);
    u16(0x829A), u16(5), u32(1), u32(values);
    u16(0x829D), u16(5), u32(1), u32(values + 8);
    u16(0x8827), u16(3), u32(1), u16(c.iso), u16(0);
    u16(0xA20B), u16(5), u32(1), u32(values + 16);
    u32(0);
    u32(c.timeNumerator), u32(c.timeDenominator);
    u32(c.fNumerator), u32(c.fDenominator);
    u32(c.flashNumerator), u32(1);
    return b;
}

inline orvane::imagefile::ImageFile pixels(orvane::imagefile::FileType type) {
    orvane::imagefile::ImageFile file;
    file.type = type;
    file.mode = orvane::imagefile::ColorMode::RGB;
    file.width = 8;
    file.height = 8;
    file.bitsPerSample = 8;
    orvane::imagefile::allocateSamples(file, "exposure");
    for (size_t i = 0; i < file.samples.size(); ++i) {
        file.samples[i] = uint8_t(i * 7);
    }
    return file;
}

inline Metadata readMetadata(const std::string& path) {
    Metadata m(new lumo::imgio::ImageMetaData);
    lumo::filesystem::RandomAccessFileStd file(lumo::text::FastString<char>(path.c_str()),
                                               lumo::filesystem::RFRead);
    m->loadFromFile(file);
    return m;
}

// A JPEG whose EXIF block holds the capture.
inline Metadata jpegExposure(const std::string& path, const Capture& c) {
    orvane::imagefile::ImageFile file = pixels(orvane::imagefile::FileType::Jpeg);
    file.metadata.exif = exifBlock(c);
    orvane::imagefile::writeImageFile(file, path);
    return readMetadata(path);
}

// A TIFF whose XMP packet holds `properties` of the exif namespace.
inline Metadata tiffExposure(const std::string& path, const std::string& properties) {
    orvane::imagefile::ImageFile file = pixels(orvane::imagefile::FileType::Tiff);
    file.metadata.xmp =
        "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
        "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description rdf:about='' "
        "xmlns:exif='http://ns.adobe.com/exif/1.0/' " +
        properties + "/></rdf:RDF></x:xmpmeta>";
    orvane::imagefile::writeImageFile(file, path);
    return readMetadata(path);
}

}  // namespace kelda_io_test
