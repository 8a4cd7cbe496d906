// Feeds arbitrary bytes to the EXIF reader as the host's EXIF block: every
// tag search and the maker-note search must end and stay inside the block.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "classic/host/Exif.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<unsigned char> block(data, data + size);
    unsigned char* bytes = block.empty() ? nullptr : block.data();
    for (unsigned tag : {unsigned(kExifTagModel), unsigned(kExifTagIsoSpeed), 0u, 256u}) {
        SearchEXIF(bytes, block.size(), static_cast<unsigned short>(tag));
    }
    if (size >= 2) {
        SearchEXIF(bytes, block.size(), static_cast<unsigned short>(data[0] | data[1] << 8));
        typeName(bytes, data[0] == 'M');
    }
    unsigned char* note = nullptr;
    unsigned long length = 0;
    if (SearchEXIF_MakerNote(bytes, block.size(), &note, &length) && length > 0) {
        // The note must lie inside the block: touch its last byte.
        volatile unsigned char last = note[length - 1];
        (void)last;
    }
    return 0;
}
