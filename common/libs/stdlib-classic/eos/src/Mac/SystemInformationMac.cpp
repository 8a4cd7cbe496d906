#include "common/libs/stdlib-classic/eos/src/Mac/SystemInformationMac.h"

#include "common/libs/stdlib-classic/assert/Assert.h"
#include "common/libs/stdlib-classic/debug/Log.h"

namespace lumo {
namespace eos {

namespace {

text::FastString<char> orUnknown(const std::string& text) {
    return text.empty() ? text::FastString<char>("Unknown") : text::FastString<char>(text);
}

}  // namespace

SystemInformationMac::SystemInformationMac()
    : SystemInformationMac(orvane::machine::DrmSources::system()) {}

SystemInformationMac::SystemInformationMac(orvane::machine::DrmSources sources)
    : _sources(std::move(sources)) {}

std::vector<SystemInformation::CPUInfo> SystemInformationMac::getCPUInfo() {
    std::call_once(_cpuOnce,
                   [this] { _cpuInfo.push_back(cpuInfoOf(orvane::machine::processor())); });
    return _cpuInfo;
}

SystemInformation::CPUInfo SystemInformationMac::cpuInfoOf(
    const orvane::machine::ProcessorFacts& facts) {
    CPUInfo info;
    info.architecture = orUnknown(facts.architecture);
    info.model = orUnknown(facts.model);
    info.clockMHz = facts.clockMHz;
    info.physicalCores = facts.physicalCores;
    return info;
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
    for (const orvane::machine::GraphicsAdapter& adapter :
         orvane::machine::videoControllers(_sources)) {
        VideoControllerInfo info;
        info.name = text::FastString<char>(adapter.name);
        info.driverVersion = text::FastString<char>(adapter.driverVersion);
        info.videoMemory = adapter.videoMemory;
        info.pciVendorId = adapter.vendorId;
        info.pciDeviceId = adapter.deviceId;
        _videoControllerInfo.push_back(info);
    }
    for (const VideoControllerInfo& controller : _videoControllerInfo) {
        LUMO_ASSERT_NOTE(!controller.driverVersion.empty(),
                         "Could not retrieve the GPU driver version");
    }
    if (_videoControllerInfo.size() == 1 && _videoControllerInfo[0].videoMemory == 0) {
        LUMO_LOG(debug::LOG_DEBUG, "Start getting Vram via CGL.");
        const std::uint64_t memory = orvane::machine::openGLVideoMemory();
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
    if (orvane::machine::activeControllerIds(_sources.drmRoot, vendor, device)) {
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
