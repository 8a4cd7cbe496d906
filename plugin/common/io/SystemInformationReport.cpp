/*
 * Builds the machine report as labelled lines under headings, with the operating system's facts
 * from eos::Environment and the hardware's from an eos::SystemInformation. Init creates that
 * object and leaves a weak reference in the singleton, so reports have content while the caller
 * keeps the returned pointer. The report without arguments locks that reference and passes the
 * object to the overload that does the work. Small helpers turn library strings, ids and byte
 * counts into standard strings.
 */
#include "plugin/common/io/SystemInformationReport.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "eos/src/Core/Environment.h"

namespace lumo::plugin_common {

namespace {

std::string plain(const text::FastString<char>& text) {
    return std::string(text.data(), text.length());
}

// Upper-case digits without padding: 4318 gives "0x10DE". The longest result, 18 characters and
// the terminator, fits the buffer.
std::string hex(std::uint64_t value) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "0x%llX", static_cast<unsigned long long>(value));
    return buffer;
}

// printf's "%g" in the "C" locale, whatever the process's locale.
std::string size(std::uint64_t bytes, int shift) {
    // A shift of 30 divides by 1024 three times, 20 twice. Dividing as doubles keeps the fraction:
    // 1610612736 bytes with shift 30 give 1.5.
    const double value = static_cast<double>(bytes) / static_cast<double>(1ull << shift);
    char buffer[64];
    // std::to_chars writes no terminator, so the string is cut at result.ptr. Six significant
    // digits turn 1234567 into "1.23457e+06", and no 64-bit count needs anywhere near 64
    // characters.
    const auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

}  // namespace

util::SharedPtr<eos::SystemInformation> SystemInformationSingleton::Init() {
    util::SharedPtr<eos::SystemInformation> information(eos::SystemInformation::create());
    Instance(util::WeakSharedPtr<eos::SystemInformation>(information));
    return information;
}

text::FastString<char> systemInformationReport() {
    // The locked pointer is held in a local, so the object cannot go away while the report is
    // being written.
    const util::SharedPtr<eos::SystemInformation> information = SystemInformationSingleton::get();
    return information ? systemInformationReport(*information) : text::FastString<char>();
}

text::FastString<char> systemInformationReport(eos::SystemInformation& information) {
    std::string report = "\nOS\n";
    report += "Version: " + plain(eos::Environment::getOSVersion()) + "\n";
    report += "Language: " + plain(eos::Environment::getOSLanguage()) + "\n";
    report += "Country: " + plain(eos::Environment::getOSCountry()) + "\n";
    report += "\nCPU\n";
    for (const auto& cpu : information.getCPUInfo()) {
        report += "DeviceId: " + plain(cpu.deviceId) + "\n";
        report += "Description: " + plain(cpu.description) + "\n";
        report += "Architecture: " + plain(cpu.architecture) + "\n";
        report += "Cores: " + std::to_string(cpu.cores) + "\n";
        report += "Speed per Core (MHz): " + std::to_string(cpu.speedMHz) + "\n";
    }
    report += "\nHDD\n";
    for (const auto& disk : information.getHDDInfo()) {
        report += "Description: " + plain(disk.description) + "\n";
        report += "Size (GB): " + size(disk.size, 30) + "\n";
        report += "Available (GB): " + size(disk.available, 30) + "\n";
    }
    const eos::SystemInformation::MemInfo memory = information.getMemInfo();
    report += "\nMemory\n";
    report += "Physical Size (MB): " + size(memory.physical, 20) + "\n";
    report += "Available Virtual Memory (MB): " + size(memory.virtualAvailable, 20) + "\n";
    report += "\nDisplay\n";
    for (const auto& display : information.getDisplayInfo()) {
        report += std::string("Primary Display: ") + (display.primary ? "true" : "false") + "\n";
        report += "Resolution Width: " + std::to_string(display.width) + "\n";
        report += "Resolution Height: " + std::to_string(display.height) + "\n";
        report +=
            "Bitrate: " + std::to_string(static_cast<std::uint64_t>(display.bitsPerPixel)) + "\n";
    }
    report += "\nGraphic card\n";
    for (const auto& card : information.getVideoControllerInfo()) {
        // A vendor without a known name is shown by its number alone, as "Vendor 0x10DE"; a known
        // one gets the number in brackets after the name.
        const std::string vendor = plain(eos::SystemInformation::pciVendorId2Str(card.vendorId));
        const std::string vendorPart =
            vendor.empty() ? hex(card.vendorId) : vendor + " (" + hex(card.vendorId) + ")";
        report += "Description: Vendor " + vendorPart + ", DeviceID " + hex(card.deviceId) + ", " +
                  plain(card.name) + "\n";
        report += "Display Driver Version: " + plain(card.driverVersion) + "\n";
        report += "Video Memory (MB): " + size(card.videoMemory, 20) + "\n";
    }
    return text::FastString<char>(report);
}

}  // namespace lumo::plugin_common
