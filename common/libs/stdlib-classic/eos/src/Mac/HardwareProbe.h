#pragma once

#include "common/libs/stdlib-classic/eos/src/Core/SystemInformation.h"

#include <string>
#include <vector>

namespace lumo {
namespace eos {
namespace probe {

// The processor record from /proc/cpuinfo text and the machine name of uname.
SystemInformation::CPUInfo cpuInfoFromText(const std::string& cpuinfo, const std::string& machine);

// Where the graphics controllers are read from.
struct DrmSources {
    std::string drmRoot = "/sys/class/drm";
    std::string moduleRoot = "/sys/module";
    // The PCI name list; none is fine, the names then come from the vendor table.
    std::vector<std::string> pciIdFiles = {"/usr/share/misc/pci.ids", "/usr/share/hwdata/pci.ids"};
    // The driver version of drivers that are part of the kernel.
    std::string kernelRelease;
};

// Every PCI display controller with a vendor and a device id, in card order.
// A driver that has no version of its own is the kernel's; an unknown driver
// leaves the version empty.
std::vector<SystemInformation::VideoControllerInfo> videoControllers(const DrmSources& sources);

// Vendor and device of the first card that has a connected output.
bool activeControllerIds(const std::string& drmRoot, std::uint64_t& vendor, std::uint64_t& device);

// A renderer's video memory, reported in megabytes, in bytes.
std::uint64_t videoMemoryFromMegabytes(std::uint32_t megabytes);

// The video memory of the first accelerated OpenGL renderer of the display's
// screens (at most four), through GLX_MESA_query_renderer; 0 when none reports it.
std::uint64_t openGLVideoMemory();

}  // namespace probe
}  // namespace eos
}  // namespace lumo
