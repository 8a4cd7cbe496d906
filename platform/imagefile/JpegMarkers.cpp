/*
 * Copies metadata out of a decompressor whose header has been read. Only markers libjpeg was told
 * to save are in its list, and the copies outlive that list.
 */
#include "platform/imagefile/JpegMarkers.h"

#include <cstring>

namespace orvane::imagefile {

void readJpegMarkers(jpeg_decompress_struct* jpeg, Metadata& metadata) {
    for (jpeg_saved_marker_ptr m = jpeg->marker_list; m; m = m->next) {
        if (m->marker != JPEG_APP0 + 1) {
            continue;
        }
        // The length test keeps memcmp inside the marker and rejects a header with no data after
        // it. The first block of each kind wins.
        if (m->data_length > kExifHeaderSize &&
            std::memcmp(m->data, kExifHeader, kExifHeaderSize) == 0 && metadata.exif.empty()) {
            metadata.exif.assign(m->data + kExifHeaderSize, m->data + m->data_length);
        } else if (m->data_length > kXmpHeaderSize &&
                   std::memcmp(m->data, kXmpHeader, kXmpHeaderSize) == 0 && metadata.xmp.empty()) {
            metadata.xmp.assign(reinterpret_cast<const char*>(m->data) + kXmpHeaderSize,
                                m->data_length - kXmpHeaderSize);
        }
    }
    if (jpeg->saw_JFIF_marker && jpeg->X_density && jpeg->Y_density &&
        (jpeg->density_unit == 1 || jpeg->density_unit == 2)) {
        // Unit 2 is dots per centimetre: 118 becomes 299.72 per inch. Other units give only an
        // aspect ratio and leave the resolution unchanged.
        const double scale = jpeg->density_unit == 2 ? 2.54 : 1.0;
        metadata.xResolution = jpeg->X_density * scale;
        metadata.yResolution = jpeg->Y_density * scale;
    }
}

}  // namespace orvane::imagefile
