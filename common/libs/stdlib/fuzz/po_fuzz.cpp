/*
 * Feeds raw fuzzer bytes to the catalogue parser, with a fresh, empty catalogue for each input.
 */
#include <cstddef>
#include <cstdint>

#include "common/libs/stdlib/i18n/GettextParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lumo::i18n::GettextParser::Catalogue catalogue;
    lumo::i18n::GettextParser::parseCatalogue(reinterpret_cast<const char*>(data), size, catalogue);
    return 0;
}
