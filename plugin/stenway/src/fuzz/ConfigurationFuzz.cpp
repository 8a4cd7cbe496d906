// Feeds arbitrary bytes as a product configuration file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "plugin/stenway/src/ProductConfiguration.h"

// Runs ReadProductConfiguration over the input under a fixed context whose callbacks need no host,
// and ignores what it returns, so a run only shows whether reading gets to its end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ConfigurationContext context;
    context.installationFolder = "/nonexistent/palette";
    context.searchRoot = "/nonexistent";
    context.stringToTypeId = [](const std::string& word) {
        return static_cast<std::uint32_t>(word.size());
    };
    context.readPluginList = [] { return std::string("\r\r: x  \r\r: y  Name 1.0\r"); };
    // The explicit size keeps zero bytes inside the text.
    const std::string xml(reinterpret_cast<const char*>(data), size);
    ReadProductConfiguration("/nonexistent/p/product.config", xml, context);
    return 0;
}
