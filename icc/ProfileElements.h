#pragma once

#include <cstdint>
#include <memory>

#include "icc/ParsedProfile.h"
#include "icc/ProfileReader.h"

namespace lumo {
namespace icc {

// Readers of the profile's tag elements. Each bounds every read by the reader's length and
// checks a table's declared size against the bytes that remain before allocating it.

// A 'curv' or 'para' element at `offset`; `length` receives its length in bytes (0 when
// unknown). Null when the element cannot be read.
std::unique_ptr<ProfileCurve> readCurve(ProfileReader& reader, uint64_t offset,
                                        uint64_t* length = nullptr);

// An 'mft1' or 'mft2' element at `offset` (the caller has checked the type).
std::unique_ptr<LutElement> readLutElement(ProfileReader& reader, uint64_t offset);

// An 'mAB ' or 'mBA ' element at `offset`; null for other types and channel counts.
std::unique_ptr<LutABElement> readLutABElement(ProfileReader& reader, uint64_t offset);

}  // namespace icc
}  // namespace lumo
