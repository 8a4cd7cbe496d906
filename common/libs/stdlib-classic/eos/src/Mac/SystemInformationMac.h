#pragma once

#include "common/libs/stdlib-classic/eos/src/Core/SystemInformation.h"
#include "platform/machine/HardwareProbe.h"

#include <mutex>

namespace lumo {
namespace eos {

// The machine as /proc/cpuinfo, /sys/class/drm and the display report it. The
// lists are computed on first use and kept.
class SystemInformationMac : public SystemInformation {
public:
    SystemInformationMac();
    // Reads the controllers from other sources (a fixture).
    explicit SystemInformationMac(orvane::machine::DrmSources sources);

    std::vector<CPUInfo> getCPUInfo() override;
    std::vector<HDDInfo> getHDDInfo() override;
    std::vector<VideoControllerInfo> getVideoControllerInfo() override;
    VideoControllerInfo getActiveGpuInfo() override;

    // The record of what the machine reports; "Unknown" for what it does not.
    static CPUInfo cpuInfoOf(const orvane::machine::ProcessorFacts& facts);

private:
    void computeVideoControllers();

    orvane::machine::DrmSources _sources;
    std::once_flag _cpuOnce;
    std::mutex _controllersMutex;
};

}  // namespace eos
}  // namespace lumo
