#include "common/libs/stdlib-classic/eos/src/Core/SystemInformation.h"

#include "common/libs/stdlib-classic/eos/src/Core/Screen.h"
#include "common/libs/stdlib-classic/eos/src/Mac/SystemInformationMac.h"
#include "platform/machine/HardwareProbe.h"
#include "platform/machine/PciVendors.h"

#include <cctype>
#include <string>

namespace lumo {
namespace eos {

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
    const std::uint64_t physical = orvane::machine::physicalMemory();
    info.physicalBytes = physical != 0 ? physical : 268435456u;
    info.virtualBytes = 2147483648u;
    return info;
}

text::FastString<char> SystemInformation::pciVendorId2Str(std::uint64_t id) {
    return text::FastString<char>(orvane::machine::pciVendorName(id));
}

std::uint64_t SystemInformation::str2PciVendorId(const text::FastString<char>& name) {
    std::string upper = name.str();
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return static_cast<std::uint64_t>(orvane::machine::pciVendorIdOfUpperText(upper));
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
