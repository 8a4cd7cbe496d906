#pragma once

#include <cstdint>
#include <string>

namespace orvane::machine {

// The name of a PCI vendor of graphics adapters: "ATI", "AMD", "Matrox",
// "Nvidia", "Intel", "Microsoft"; "Unkown" for any other.
std::string pciVendorName(std::uint64_t id);

// The vendor of an upper-cased adapter text: the first of the words MICROSOFT,
// MATROX, NVIDIA, INTEL, AMD, ATI (in that order) whose first occurrence stands
// between spaces or the text's ends; -1 when none does.
std::int64_t pciVendorIdOfUpperText(const std::string& upper);

}  // namespace orvane::machine
