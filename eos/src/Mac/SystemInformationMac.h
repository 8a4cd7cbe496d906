#pragma once

#include "eos/src/Core/SystemInformation.h"
#include "platform/machine/HardwareProbe.h"

namespace lumo::eos {

// The machine as /proc/cpuinfo, /sys/class/drm and the X display report it. No disks are
// reported. A single adapter without video memory in sysfs asks the accelerated OpenGL
// renderer.
class SystemInformationMac : public SystemInformation {
public:
    SystemInformationMac();
    // Reads the adapters from other folders (a fixture) and the OpenGL fall-back from
    // `openGLVideoMemory`.
    SystemInformationMac(orvane::machine::DrmSources sources, std::uint64_t (*openGLVideoMemory)());

    std::vector<CPUInfo> getCPUInfo() override;
    std::vector<HDDInfo> getHDDInfo() override;
    std::vector<VideoControllerInfo> getVideoControllerInfo() override;
    VideoControllerInfo getActiveGpuInfo() override;

    // The record of what the machine reports; the defaults for what it does not.
    static CPUInfo cpuInfoOf(const orvane::machine::ProcessorFacts& facts);

private:
    void computeVideoControllers();

    orvane::machine::DrmSources sources;
    std::uint64_t (*openGLVideoMemory)();
};

}  // namespace lumo::eos
