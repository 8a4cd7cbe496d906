#pragma once

#include <cstdint>

#include "imgio/ImageMetaData.h"

namespace lumo {
namespace imgio {
namespace detail {

/// Fills `metaData` from the whole of `file` and puts the file position back where it was, so
/// that the decoder reading the file is not disturbed. False, with the reason logged, only when
/// the position cannot be kept; a file whose metadata cannot be read still gives true.
/// Exceptions of the metadata loading (an embedded profile that cannot be opened) pass through.
bool loadFileMetaData(lumo::filesystem::RandomAccessFile& file, ImageMetaData& metaData);

/// The converter's orientation index: the value of "tiff:Orientation" minus one, kept in 16
/// bits (so that 0 gives 65535); 0 when the property is absent.
uint16_t orientationIndex(const ImageMetaData& metaData);

}  // namespace detail
}  // namespace imgio
}  // namespace lumo
