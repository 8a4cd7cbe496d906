#include "common/libs/stdlib-classic/eos/src/Mac/SystemInformationMac.h"

#include "common/libs/stdlib-classic/assert/Assert.h"
#include "common/libs/stdlib-classic/debug/Log.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>

namespace lumo {
namespace eos {

namespace {

utsname unameOf() {
    utsname names{};
    uname(&names);
    return names;
}

}  // namespace

SystemInformationMac::SystemInformationMac() {
    _sources.kernelRelease = unameOf().release;
}

SystemInformationMac::SystemInformationMac(probe::DrmSources sources)
    : _sources(std::move(sources)) {}

std::vector<SystemInformation::CPUInfo> SystemInformationMac::getCPUInfo() {
    std::call_once(_cpuOnce, [this] {
        std::ifstream file("/proc/cpuinfo");
        std::ostringstream text;
        text << file.rdbuf();
        _cpuInfo.push_back(probe::cpuInfoFromText(text.str(), unameOf().machine));
    });
    return _cpuInfo;
}

std::vector<SystemInformation::HDDInfo> SystemInformationMac::getHDDInfo() {
    return {};
}

std::vector<SystemInformation::VideoControllerInfo> SystemInformationMac::getVideoControllerInfo() {
    std::lock_guard<std::mutex> lock(_controllersMutex);
    if (_videoControllerInfo.empty()) {
        computeVideoControllers();
    }
    return _videoControllerInfo;
}

void SystemInformationMac::computeVideoControllers() {
    _videoControllerInfo = probe::videoControllers(_sources);
    for (const VideoControllerInfo& controller : _videoControllerInfo) {
        LUMO_ASSERT_NOTE(!controller.driverVersion.empty(),
                         "Could not retrieve the GPU driver version");
    }
    if (_videoControllerInfo.size() == 1 && _videoControllerInfo[0].videoMemory == 0) {
        LUMO_LOG(debug::LOG_DEBUG, "Start getting Vram via CGL.");
        const std::uint64_t memory = probe::openGLVideoMemory();
        if (memory != 0) {
            LUMO_LOG(debug::LOG_DEBUG, "Stop getting Vram via CGL with value %*.") %
                text::FastString<char>(std::to_string(memory));
        } else {
            LUMO_LOG(debug::LOG_DEBUG, "Stop getting Vram via CGL without success.");
        }
        _videoControllerInfo[0].videoMemory = memory;
    }
    for (const VideoControllerInfo& controller : _videoControllerInfo) {
        if (controller.videoMemory == 0) {
            LUMO_LOG(debug::LOG_CRITICAL, "Could not retrieve the vram ammount for GPU '%*'") %
                controller.name;
            LUMO_ASSERT(false);
        }
    }
}

SystemInformation::VideoControllerInfo SystemInformationMac::getActiveGpuInfo() {
    std::uint64_t vendor = 0;
    std::uint64_t device = 0;
    if (probe::activeControllerIds(_sources.drmRoot, vendor, device)) {
        for (const VideoControllerInfo& controller : getVideoControllerInfo()) {
            if (controller.pciVendorId == vendor && controller.pciDeviceId == device) {
                return controller;
            }
        }
    }
    LUMO_ASSERT_NOTE(false, "Could not detect active GPU properly.");
    return VideoControllerInfo();
}

}  // namespace eos
}  // namespace lumo
