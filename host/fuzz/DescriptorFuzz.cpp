// Feeds arbitrary bytes as descriptor text: a refused text must say where, an accepted one
// must write out as text that reads back as the same descriptor.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "host/run/Descriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    orvane::host::Descriptor descriptor;
    try {
        descriptor = orvane::host::Descriptor::parse(text, "fuzz");
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()).rfind("fuzz:", 0) != 0) {
            std::abort();
        }
        return 0;
    }
    if (!(orvane::host::Descriptor::parse(descriptor.format(), "again") == descriptor)) {
        std::abort();
    }
    return 0;
}
