#pragma once

#include <cstdint>

// The numbers that the metadata code shares: result codes (0 is success), the format codes
// of the header parser and the kinds of TIFF directory its walk tells apart.
namespace lumo::metadata {

enum ResultCode : int32_t {
    kBadValue = 1,
    kRevisited = 3,
    kNoData = 4,
    kUnknownFormat = 5,
    kX3fData = 6,
    kUnknownFieldType = 6,
    kReadFailed = 7,
    kUnparsablePacket = 8,
    kWrongBufferSize = 10,
    kUnregisteredPrefix = 16,
};

enum FormatCode : int32_t {
    kFormatUnknown = 0,
    kFormatTiff = 1,
    kFormatJpeg = 2,
    kFormatTiffVariant = 3,
    kFormatCiff = 4,
    kFormatMrw = 5,
    kFormatOrf = 6,
    kFormatX3f = 7,
    kFormatRaf = 8,
};

// Kinds 0 to 9 are the main image and further images of a chain.
enum DirectoryKind : uint32_t {
    kExifKind = 10,
    kGpsKind = 11,
    kInteroperabilityKind = 17,
    kThumbnailKind = 18,
    kLateKind = 19,
};

}  // namespace lumo::metadata
