#include "common/libs/stdlib-classic/eos/src/Core/SystemInformation.h"

#include "common/libs/stdlib-classic/eos/src/Core/Screen.h"
#include "common/libs/stdlib-classic/eos/src/Mac/SystemInformationMac.h"

#include <unistd.h>

#include <cctype>
#include <string>

namespace lumo {
namespace eos {

namespace {

struct Vendor {
    std::uint64_t id;
    const char* text;
    const char* word;
};

const Vendor kVendors[] = {
    {0xF00FEE, "Microsoft", "MICROSOFT"},
    {0x102B, "Matrox", "MATROX"},
    {0x10DE, "Nvidia", "NVIDIA"},
    {0x8086, "Intel", "INTEL"},
    {0x1022, "AMD", "AMD"},
    {0x1002, "ATI", "ATI"},
};

}  // namespace

SystemInformation* SystemInformation::create() {
    return new SystemInformationMac();
}

SystemInformation::~SystemInformation() {
    _rendererDescription = StringCallback();
    _rendererVendor = StringCallback();
}

std::vector<SystemInformation::DisplayInfo> SystemInformation::getDisplayInfo() const {
    std::vector<DisplayInfo> displays;
    const int primaryIndex = Screen::getPrimaryScreen().index();
    for (const Screen& screen : Screen::getAllScreens()) {
        DisplayInfo info;
        info.width = screen.workingArea().maxX - screen.workingArea().minX;
        info.height = screen.workingArea().maxY - screen.workingArea().minY;
        info.bitsPerPixel = screen.bitsPerPixel();
        info.primary = screen.index() == primaryIndex;
        displays.push_back(info);
    }
    return displays;
}

SystemInformation::MemInfo SystemInformation::getMemInfo() const {
    MemInfo info;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    info.physicalBytes = pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) *
                                                         static_cast<std::uint64_t>(pageSize)
                                                   : 268435456u;
    info.virtualBytes = 2147483648u;
    return info;
}

text::FastString<char> SystemInformation::pciVendorId2Str(std::uint64_t id) {
    for (const Vendor& vendor : kVendors) {
        if (vendor.id == id) {
            return vendor.text;
        }
    }
    return "Unkown";
}

std::uint64_t SystemInformation::str2PciVendorId(const text::FastString<char>& name) {
    std::string upper = name.str();
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    for (const Vendor& vendor : kVendors) {
        const std::string word = vendor.word;
        const std::size_t at = upper.find(word);
        if (at == std::string::npos) {
            continue;
        }
        const std::size_t end = at + word.size();
        if ((at == 0 || upper[at - 1] == ' ') && (end == upper.size() || upper[end] == ' ')) {
            return vendor.id;
        }
    }
    return static_cast<std::uint64_t>(-1);
}

void SystemInformation::setGetRendererVendorStringCB(const StringCallback& callback) {
    if (&callback != &_rendererVendor) {
        _rendererVendor = callback;
    }
}

void SystemInformation::setGetRendererDescriptionStringCB(const StringCallback& callback) {
    if (&callback != &_rendererDescription) {
        _rendererDescription = callback;
    }
}

text::FastString<char> SystemInformation::getRendererVendorString() const {
    return _rendererVendor ? _rendererVendor() : text::FastString<char>();
}

text::FastString<char> SystemInformation::getRendererDescriptionString() const {
    return _rendererDescription ? _rendererDescription() : text::FastString<char>();
}

}  // namespace eos
}  // namespace lumo
