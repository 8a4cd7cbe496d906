// Feeds arbitrary bytes to the loader that the content tests choose, as the loader factory
// does, and loads what its header accepts, within small limits.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/libs/stdlib/util/Exception.h"
#include "imgio/FileTypes.h"
#include "imgio/JpegLoader.h"
#include "imgio/PngLoader.h"
#include "imgio/TiffLoader.h"
#include "imgio/tests/MemoryFile.h"

namespace {

template <class Loader>
void load(lumo::filesystem::RandomAccessFile& file) {
    lumo::imgio::LoaderLimits limits;
    limits.maxSide = 4096;
    limits.maxBytes = 64 << 20;
    Loader loader(file, limits);
    // An embedded colour profile that cannot be opened leaves readHeader by an exception of
    // the framework's family, as a failed decoding leaves loadImage.
    try {
        if (!loader.readHeader()) {
            return;
        }
        loader.getMetaData();
        loader.loadImage({});
    } catch (const lumo::Exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lumo::imgio::test::MemoryFile file(std::vector<unsigned char>(data, data + size));
    if (lumo::imgio::isTiffFile(file)) {
        load<lumo::imgio::TiffLoader>(file);
    } else if (lumo::imgio::isJpegFile(file)) {
        load<lumo::imgio::JpegLoader>(file);
    } else if (lumo::imgio::isPngFile(file)) {
        load<lumo::imgio::PngLoader>(file);
    }
    return 0;
}
