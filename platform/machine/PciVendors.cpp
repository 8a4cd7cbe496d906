/*
 * Maps PCI vendor ids to names, and adapter texts to vendor ids, from one table whose order
 * decides which vendor wins in a text that mentions several.
 */
#include "platform/machine/PciVendors.h"

namespace orvane::machine {

namespace {

struct Vendor {
    std::int64_t id;
    const char* name;
    const char* word;
};

// In the order the words are tested.
const Vendor kVendors[] = {
    {0xF00FEE, "Microsoft", "MICROSOFT"},
    {0x102B, "Matrox", "MATROX"},
    {0x10DE, "Nvidia", "NVIDIA"},
    {0x8086, "Intel", "INTEL"},
    {0x1022, "AMD", "AMD"},
    {0x1002, "ATI", "ATI"},
};

}  // namespace

std::string pciVendorName(std::uint64_t id) {
    for (const Vendor& vendor : kVendors) {
        if (static_cast<std::uint64_t>(vendor.id) == id) {
            return vendor.name;
        }
    }
    return "Unkown";
}

std::int64_t pciVendorIdOfUpperText(const std::string& upper) {
    for (const Vendor& vendor : kVendors) {
        const std::string word = vendor.word;
        const std::size_t at = upper.find(word);
        if (at == std::string::npos) {
            continue;
        }
        const std::size_t end = at + word.size();
        // The word must stand alone: "ATI" also occurs inside "CORPORATION". A later occurrence is
        // not tried, so "CORPORATION ATI" does not match ATI.
        if ((at == 0 || upper[at - 1] == ' ') && (end == upper.size() || upper[end] == ' ')) {
            return vendor.id;
        }
    }
    return -1;
}

}  // namespace orvane::machine
