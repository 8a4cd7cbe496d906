/*
 * Fills the SystemInformation records from the orvane::machine probes and from Screen. Memory and
 * displays are read anew on each call, while processor and adapter records are kept in member
 * vectors once a call has filled them. The search for the active adapter goes through that same
 * adapter list, so it may be what triggers the first scan. The constructor's two arguments decide
 * where adapters are read from and which function answers for video memory when sysfs has none.
 */
#include "eos/src/Mac/SystemInformationMac.h"

#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "eos/src/Mac/Screen.h"

namespace lumo::eos {

namespace {

using String = text::FastString<char>;

}  // namespace

SystemInformation* SystemInformation::create() {
    return new SystemInformationMac();
}

SystemInformation::MemInfo SystemInformation::getMemInfo() const {
    MemInfo info;
    const std::uint64_t physical = orvane::machine::physicalMemory();
    // A reading of 0 counts as unknown and is replaced by 268435456, which is 256 * 1024 * 1024.
    // The virtual figure has no such substitute and may be 0.
    info.physical = physical != 0 ? physical : 268435456u;
    info.virtualAvailable = orvane::machine::availableVirtualMemory();
    return info;
}

std::vector<SystemInformation::DisplayInfo> SystemInformation::getDisplayInfo() const {
    std::vector<DisplayInfo> displays;
    const int primary = Screen::getPrimaryScreen().index;
    for (const Screen& screen : Screen::getAllScreens()) {
        DisplayInfo info;
        // The size is that of the working area, not of the whole screen: an area from x = 1920 to
        // x = 3840 gives a width of 1920.
        info.width = screen.workingArea.maxs.x - screen.workingArea.mins.x;
        info.height = screen.workingArea.maxs.y - screen.workingArea.mins.y;
        info.bitsPerPixel = screen.bitsPerPixel;
        info.primary = screen.index == primary;
        displays.push_back(info);
    }
    return displays;
}

SystemInformationMac::SystemInformationMac()
    : SystemInformationMac(orvane::machine::DrmSources::system(),
                           orvane::machine::openGLVideoMemory) {}

// Inside the initialisers the inner names mean the parameters, not the members. The function
// pointer is called without a null check, so it must be valid.
SystemInformationMac::SystemInformationMac(orvane::machine::DrmSources sources,
                                           std::uint64_t (*openGLVideoMemory)())
    : sources(std::move(sources)), openGLVideoMemory(openGLVideoMemory) {}

SystemInformation::CPUInfo SystemInformationMac::cpuInfoOf(
    const orvane::machine::ProcessorFacts& facts) {
    CPUInfo info;
    // Empty strings are skipped so that the defaults of CPUInfo survive; clock and core count are
    // copied as they come, even when 0.
    if (!facts.architecture.empty()) {
        info.architecture = String(facts.architecture);
    }
    if (!facts.model.empty()) {
        info.description = String(facts.model);
    }
    info.speedMHz = facts.clockMHz;
    info.cores = facts.physicalCores;
    return info;
}

std::vector<SystemInformation::CPUInfo> SystemInformationMac::getCPUInfo() {
    if (cpuInfo.empty()) {
        cpuInfo.push_back(cpuInfoOf(orvane::machine::processor()));
    }
    return cpuInfo;
}

std::vector<SystemInformation::HDDInfo> SystemInformationMac::getHDDInfo() {
    return hddInfo;
}

std::vector<SystemInformation::VideoControllerInfo> SystemInformationMac::getVideoControllerInfo() {
    // Emptiness is the mark for "not computed yet", so a machine without adapters is scanned again
    // on each call.
    if (videoControllerInfo.empty()) {
        computeVideoControllers();
    }
    return videoControllerInfo;
}

void SystemInformationMac::computeVideoControllers() {
    for (const orvane::machine::GraphicsAdapter& adapter :
         orvane::machine::videoControllers(sources)) {
        if (adapter.driverVersion.empty()) {
            LUMO_FAIL_MSG("driverVersionStr != nil", "Could not retrieve the GPU driver version");
        }
        VideoControllerInfo info;
        info.name = String(adapter.name);
        info.driverVersion = String(adapter.driverVersion);
        info.videoMemory = adapter.videoMemory;
        info.vendorId = adapter.vendorId;
        info.deviceId = adapter.deviceId;
        videoControllerInfo.push_back(info);
    }
    // The fall-back returns one number without saying which adapter it belongs to, so it can be
    // assigned only when there is exactly one.
    if (videoControllerInfo.size() == 1 && videoControllerInfo[0].videoMemory == 0) {
        LUMO_LOGF(DEBUG, "Start getting Vram via CGL.");
        const std::uint64_t memory = openGLVideoMemory();
        if (memory != 0) {
            LUMO_LOGF(DEBUG, "Stop getting Vram via CGL with value %*.") %
                String(std::to_string(memory));
        } else {
            LUMO_LOGF(DEBUG, "Stop getting Vram via CGL without success.");
        }
        videoControllerInfo[0].videoMemory = memory;
    }
    // This check has to follow the fall-back, otherwise an adapter whose memory OpenGL can supply
    // would be reported as a failure.
    for (const VideoControllerInfo& controller : videoControllerInfo) {
        if (controller.videoMemory == 0) {
            LUMO_LOGF(CRITICAL, "Could not retrieve the vram ammount for GPU '%*'") %
                controller.name;
            LUMO_FAIL("false");
        }
    }
}

SystemInformation::VideoControllerInfo SystemInformationMac::getActiveGpuInfo() {
    std::uint64_t vendor = 0;
    std::uint64_t device = 0;
    if (orvane::machine::activeControllerIds(sources.drmRoot, vendor, device)) {
        // The first entry with both ids wins, so two identical cards yield the earlier one.
        // Unknown ids and ids without a matching entry both end in the failure below and an empty
        // record.
        for (const VideoControllerInfo& controller : getVideoControllerInfo()) {
            if (controller.vendorId == vendor && controller.deviceId == device) {
                return controller;
            }
        }
    }
    LUMO_FAIL_MSG("false", "Could not detect active GPU properly.");
    return VideoControllerInfo();
}

}  // namespace lumo::eos
