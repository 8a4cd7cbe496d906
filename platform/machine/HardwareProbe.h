#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::machine {

// The processor as /proc/cpuinfo and uname describe it; empty texts and zero
// numbers for what they do not tell.
struct ProcessorFacts {
    std::string architecture;
    std::string model;
    std::uint64_t clockMHz = 0;
    std::uint64_t physicalCores = 0;
};

// The processor record from /proc/cpuinfo text and the machine name of uname.
ProcessorFacts processorFromText(const std::string& cpuinfo, const std::string& machine);
// The same, read from this machine.
ProcessorFacts processor();

// One PCI display controller.
struct GraphicsAdapter {
    std::string name;
    std::string driverVersion;
    std::uint64_t videoMemory = 0;  // bytes, 0 when unknown
    std::uint64_t vendorId = 0;
    std::uint64_t deviceId = 0;
};

// Where the graphics controllers are read from.
struct DrmSources {
    std::string drmRoot = "/sys/class/drm";
    std::string moduleRoot = "/sys/module";
    // The PCI name list; none is fine, the names then come from the vendor table.
    std::vector<std::string> pciIdFiles = {"/usr/share/misc/pci.ids", "/usr/share/hwdata/pci.ids"};
    // The driver version of drivers that are part of the kernel.
    std::string kernelRelease;

    // This machine's folders and kernel release.
    static DrmSources system();
};

// Every PCI display controller with a vendor and a device id, in card order.
// A driver that has no version of its own is the kernel's; an unknown driver
// leaves the version empty.
std::vector<GraphicsAdapter> videoControllers(const DrmSources& sources);

// Vendor and device of the first card that has a connected output.
bool activeControllerIds(const std::string& drmRoot, std::uint64_t& vendor, std::uint64_t& device);

// A renderer's video memory, reported in megabytes, in bytes.
std::uint64_t videoMemoryFromMegabytes(std::uint32_t megabytes);

// The video memory of the first accelerated OpenGL renderer of the display's
// screens (at most four), through GLX_MESA_query_renderer; 0 when none reports it.
std::uint64_t openGLVideoMemory();

// Physical memory in bytes, 0 when the system does not say.
std::uint64_t physicalMemory();
// The address space the process may still take, in bytes: its limit (RLIMIT_AS, else the
// 47-bit user space of a 64-bit process) less what it has mapped (VmSize).
std::uint64_t availableVirtualMemory();

}  // namespace orvane::machine
