#pragma once

#include <cstdint>

// Integers of TIFF and EXIF data in either byte order, and their two-integer rationals.
// `bigEndian` is true for most significant byte first. A status is shared by a run of reads:
// 0 means no error, and each function changes it only while it is 0, so the first error of a
// run stays. The functions write 7 for a failed read through a byte reader and 1 for a
// rational with a zero denominator.

namespace lumo::metadata {

enum : int32_t { kStatusZeroDenominator = 1, kStatusReadFailed = 7 };

struct Rational {
    uint32_t numerator;
    uint32_t denominator;
};

struct SignedRational {
    int32_t numerator;
    int32_t denominator;
};

// Plain bytes that the caller holds in memory, taken one by one (no alignment needed, no
// range check).
inline uint16_t readUInt16(const uint8_t* bytes, bool bigEndian) {
    return bigEndian ? uint16_t((bytes[0] << 8) | bytes[1]) : uint16_t((bytes[1] << 8) | bytes[0]);
}

inline uint32_t readUInt32(const uint8_t* bytes, bool bigEndian) {
    const uint32_t b0 = bytes[0], b1 = bytes[1], b2 = bytes[2], b3 = bytes[3];
    return bigEndian ? (b0 << 24) | (b1 << 16) | (b2 << 8) | b3
                     : (b3 << 24) | (b2 << 16) | (b1 << 8) | b0;
}

// The reader forms go through the metadata parser's range-checked byte reader, any type with
//   uint16_t readUInt16(bool bigEndian, int32_t* status) const;
//   uint32_t readUInt32(bool bigEndian, int32_t* status) const;
// that read at the reader's position without moving it and report a failed read by setting
// the status they are given. The reader's value is returned as it is; the failure becomes
// status 7 of the caller. A null status is accepted by the unsigned forms only.
namespace detail {
template <class T, class Read>
T translateStatus(int32_t* status, const Read& read) {
    int32_t local = 0;
    const T value = read(&local);
    if (status && *status == 0 && local != 0) {
        *status = kStatusReadFailed;
    }
    return value;
}
}  // namespace detail

template <class ByteReader>
uint16_t readUInt16(const ByteReader& reader, bool bigEndian, int32_t* status) {
    return detail::translateStatus<uint16_t>(
        status, [&](int32_t* local) { return reader.readUInt16(bigEndian, local); });
}

template <class ByteReader>
uint32_t readUInt32(const ByteReader& reader, bool bigEndian, int32_t* status) {
    return detail::translateStatus<uint32_t>(
        status, [&](int32_t* local) { return reader.readUInt32(bigEndian, local); });
}

// 0 whenever the status is not 0 afterwards, also for an error of an earlier read.
template <class ByteReader>
int16_t readInt16(const ByteReader& reader, bool bigEndian, int32_t* status) {
    const uint16_t value = readUInt16(reader, bigEndian, status);
    return *status != 0 ? 0 : int16_t(value);
}

template <class ByteReader>
int32_t readInt32(const ByteReader& reader, bool bigEndian, int32_t* status) {
    const uint32_t value = readUInt32(reader, bigEndian, status);
    return *status != 0 ? 0 : int32_t(value);
}

// 0.0 without reading when the status is already set; 0.0 and status 1 for a zero denominator.
double rationalToDouble(const Rational* rational, int32_t* status);
double signedRationalToDouble(const SignedRational* rational, int32_t* status);

}  // namespace lumo::metadata
