/*
 * Holds the part of the class that is the same for each machine. PCI vendor ids become names, and
 * names ids, through the vendor table, while the renderer's vendor and description come from
 * call-backs. A call-back is asked again on each get, so its answer is not kept here.
 */
#include "eos/src/Core/SystemInformation.h"

#include "eos/src/Core/TextCase.h"
#include "platform/machine/PciVendors.h"

#include <string>

namespace lumo::eos {

SystemInformation::~SystemInformation() = default;

text::FastString<char> SystemInformation::pciVendorId2Str(std::uint64_t id) {
    return text::FastString<char>(orvane::machine::pciVendorName(id));
}

std::int64_t SystemInformation::str2PciVendorId(text::FastString<char> name) {
    // The look-up works on upper-case text, so "nVidia" has to become "NVIDIA" first.
    const text::FastString<char> upper = upperCaseUtf8(name);
    return orvane::machine::pciVendorIdOfUpperText(std::string(upper.data(), upper.length()));
}

void SystemInformation::setGetRendererVendorStringCB(const StringCallback& callback) {
    rendererVendorCallback = callback;
}

void SystemInformation::setGetRendererDescriptionStringCB(const StringCallback& callback) {
    rendererDescriptionCallback = callback;
}

text::FastString<char> SystemInformation::getRendererVendorString() const {
    return rendererVendorCallback ? rendererVendorCallback() : text::FastString<char>();
}

text::FastString<char> SystemInformation::getRendererDescriptionString() const {
    return rendererDescriptionCallback ? rendererDescriptionCallback() : text::FastString<char>();
}

}  // namespace lumo::eos
