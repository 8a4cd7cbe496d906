/*
 * Collects processor, graphics and memory facts from /proc, /sys, uname and sysconf. Graphics
 * cards are found by walking the DRM folder: the card's PCI ids are read first, then turned into a
 * name through the PCI name lists or, failing that, the vendor table. Parsing is split from
 * reading where possible, so processorFromText and the functions that take DrmSources or a DRM
 * root can run on prepared input. A value that cannot be read mostly ends up as zero or an empty
 * text rather than an error.
 */
#include "platform/machine/HardwareProbe.h"

#include "platform/machine/PciVendors.h"
#include "platform/machine/SysFiles.h"

#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace orvane::machine {

namespace {

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Base 16 lets strtoull accept the text with or without a leading 0x, so "0x10de" gives 0x10de.
// Text without a number gives 0, which callers treat as unknown.
std::uint64_t hexFile(const std::string& path) {
    const std::string text = firstLineOf(path);
    return text.empty() ? 0 : std::strtoull(text.c_str(), nullptr, 16);
}

std::uint64_t decimalFile(const std::string& path) {
    const std::string text = firstLineOf(path);
    return text.empty() ? 0 : std::strtoull(text.c_str(), nullptr, 10);
}

std::string linkName(const std::string& path) {
    char buffer[4096];
    // readlink does not terminate the buffer, so the string below is built from the returned
    // length.
    const ssize_t length = readlink(path.c_str(), buffer, sizeof(buffer));
    if (length <= 0) {
        return std::string();
    }
    const std::string target(buffer, static_cast<std::size_t>(length));
    // Without a slash rfind returns npos, and npos + 1 wraps to 0, which keeps the whole target.
    return target.substr(target.rfind('/') + 1);
}

// Entries of a folder, sorted so that card2 comes before card10.
std::vector<std::string> sortedEntries(const std::string& folder) {
    std::vector<std::string> names = listFolder(folder);
    // Comparing lengths is enough to put card2 before card10; the stable sort leaves names of
    // equal length in the order listFolder gave them.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return a.size() < b.size();
    });
    return names;
}

// Accepts card0 but not a connector such as card0-DP-1, nor a bare "card".
bool isCard(const std::string& name) {
    return name.size() > 4 && name.compare(0, 4, "card") == 0 &&
           name.find_first_not_of("0123456789", 4) == std::string::npos;
}

// "10de  NVIDIA Corporation" then "\t1eb8  TU104GL [Tesla T4]".
std::string pciDeviceName(const std::vector<std::string>& files, std::uint64_t vendor,
                          std::uint64_t device) {
    char vendorKey[8], deviceKey[9];
    // The keys are four lower-case hex digits, padded with zeros, to match the list's text
    // directly; the device key includes the tab that indents device lines.
    std::snprintf(vendorKey, sizeof(vendorKey), "%04llx", static_cast<unsigned long long>(vendor));
    std::snprintf(deviceKey, sizeof(deviceKey), "\t%04llx",
                  static_cast<unsigned long long>(device));
    for (const std::string& path : files) {
        std::ifstream file(path);
        std::string line;
        bool inVendor = false;
        while (std::getline(file, line)) {
            if (line.empty() || line[0] == '#') {
                continue;
            }
            if (line[0] != '\t') {
                // A second unindented line ends the vendor's block. Reading on would find the same
                // device number under another vendor, so the search moves to the next file.
                if (inVendor) {
                    break;
                }
                // Lines with two tabs, which describe subsystems, fail the device test below
                // because their second character is a tab and not a digit.
                inVendor = line.compare(0, 4, vendorKey) == 0 && line.size() > 4 && line[4] == ' ';
            } else if (inVendor && line.compare(0, 5, deviceKey) == 0 && line.size() > 5 &&
                       line[5] == ' ') {
                return trimmed(line.substr(5));
            }
        }
    }
    return std::string();
}

utsname kernelNames() {
    // Zeroed first, so the texts are empty if uname fails.
    utsname names{};
    uname(&names);
    return names;
}

}  // namespace

ProcessorFacts processorFromText(const std::string& cpuinfo, const std::string& machine) {
    ProcessorFacts info;
    info.architecture = machine;
    std::istringstream lines(cpuinfo);
    std::string line;
    // One pair of physical id and core id per core. Hyper-threads repeat a pair and collapse in
    // the set: two sockets of four cores with two threads each list 16 processors but leave 8
    // pairs. Core ids restart on each socket, hence the pair.
    std::set<std::pair<std::string, std::string>> cores;
    std::string physicalId;
    std::uint64_t processors = 0;
    bool haveModel = false;
    bool haveClock = false;
    while (std::getline(lines, line)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        const std::string key = trimmed(line.substr(0, colon));
        const std::string value = trimmed(line.substr(colon + 1));
        if (key == "processor") {
            ++processors;
        } else if (key == "model name" && !haveModel) {
            info.model = value;
            haveModel = true;
        } else if (key == "cpu MHz" && !haveClock) {
            // Parsing stops at the decimal point, so "2899.998" becomes 2899.
            info.clockMHz = std::strtoull(value.c_str(), nullptr, 10);
            haveClock = true;
        } else if (key == "physical id") {
            // Remembered for the "core id" line that follows in the same processor block.
            physicalId = value;
        } else if (key == "core id") {
            cores.insert({physicalId, value});
        }
    }
    // Some architectures list no core ids; the count of logical processors stands in for them.
    info.physicalCores = cores.empty() ? processors : cores.size();
    return info;
}

ProcessorFacts processor() {
    std::ifstream file("/proc/cpuinfo");
    std::ostringstream text;
    text << file.rdbuf();
    return processorFromText(text.str(), kernelNames().machine);
}

DrmSources DrmSources::system() {
    DrmSources sources;
    sources.kernelRelease = kernelNames().release;
    return sources;
}

std::vector<GraphicsAdapter> videoControllers(const DrmSources& sources) {
    std::vector<GraphicsAdapter> controllers;
    for (const std::string& card : sortedEntries(sources.drmRoot)) {
        if (!isCard(card)) {
            continue;
        }
        const std::string device = sources.drmRoot + "/" + card + "/device";
        GraphicsAdapter info;
        info.vendorId = hexFile(device + "/vendor");
        info.deviceId = hexFile(device + "/device");
        // The top byte of the 24-bit PCI class is the base class, so 0x030000 and 0x030200 both
        // give 0x03. A card without readable ids is dropped here too.
        if ((hexFile(device + "/class") >> 16) != 0x03 || info.vendorId == 0 ||
            info.deviceId == 0) {
            continue;
        }
        std::string name = pciDeviceName(sources.pciIdFiles, info.vendorId, info.deviceId);
        if (name.empty()) {
            char ids[32];
            std::snprintf(ids, sizeof(ids), " [%04llx:%04llx]",
                          static_cast<unsigned long long>(info.vendorId),
                          static_cast<unsigned long long>(info.deviceId));
            // With no list entry, ids 1002 and 73bf give "ATI [1002:73bf]".
            name = pciVendorName(info.vendorId) + ids;
        }
        info.name = name;
        const std::string driver = linkName(device + "/driver");
        if (!driver.empty()) {
            const std::string version = firstLineOf(sources.moduleRoot + "/" + driver + "/version");
            info.driverVersion = version.empty() ? sources.kernelRelease : version;
        }
        info.videoMemory = decimalFile(device + "/mem_info_vram_total");
        controllers.push_back(info);
    }
    return controllers;
}

bool activeControllerIds(const std::string& drmRoot, std::uint64_t& vendor, std::uint64_t& device) {
    for (const std::string& name : sortedEntries(drmRoot)) {
        // Connectors are named after their card: card0-HDMI-A-1 is cut at the first dash to card0.
        // Shorter names are tried first, so card1-DP-1 comes before card0-HDMI-A-1. The output
        // parameters stay untouched when nothing is connected.
        const std::size_t dash = name.find('-');
        if (dash == std::string::npos || !isCard(name.substr(0, dash)) ||
            firstLineOf(drmRoot + "/" + name + "/status") != "connected") {
            continue;
        }
        const std::string card = drmRoot + "/" + name.substr(0, dash) + "/device";
        vendor = hexFile(card + "/vendor");
        device = hexFile(card + "/device");
        return true;
    }
    return false;
}

std::uint64_t physicalMemory() {
    // sysconf reports failure as -1, so both values are tested while still signed.
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0
               ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize)
               : 0;
}

std::uint64_t availableVirtualMemory() {
    std::uint64_t limit = std::uint64_t(1) << 47;
    rlimit address{};
    if (getrlimit(RLIMIT_AS, &address) == 0 && address.rlim_cur != RLIM_INFINITY &&
        address.rlim_cur < limit) {
        limit = address.rlim_cur;
    }
    std::ifstream status("/proc/self/status");
    std::string line;
    std::uint64_t used = 0;
    while (std::getline(status, line)) {
        if (line.compare(0, 7, "VmSize:") == 0) {
            // VmSize is given in kilobytes. If the line cannot be read, used stays 0 and the whole
            // limit is returned.
            used = std::strtoull(line.c_str() + 7, nullptr, 10) * 1024;
            break;
        }
    }
    // Guards the unsigned subtraction, which would otherwise wrap to a huge number.
    return used < limit ? limit - used : 0;
}

std::uint64_t videoMemoryFromMegabytes(std::uint32_t megabytes) {
    // Widened before the shift: 4096 megabytes are 2^32 bytes, which a 32-bit value cannot hold.
    return static_cast<std::uint64_t>(megabytes) << 20;
}

}  // namespace orvane::machine
