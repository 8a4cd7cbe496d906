#pragma once

#include "common/libs/stdlib-classic/text/FastString.h"
#include "common/libs/stdlib-classic/util/Function.h"

#include <cstdint>
#include <vector>

namespace lumo {
namespace eos {

// The machine a product runs on: processor, graphics controllers, displays and memory.
class SystemInformation {
public:
    struct CPUInfo {
        text::FastString<char> name = "Unknown";
        text::FastString<char> architecture = "Unknown";
        text::FastString<char> model = "Unknown";
        std::uint64_t clockMHz = 0;
        std::uint64_t physicalCores = 0;
    };
    struct HDDInfo {
        text::FastString<char> name;
    };
    struct VideoControllerInfo {
        text::FastString<char> name;
        text::FastString<char> driverVersion;
        std::uint64_t videoMemory = 0;  // bytes
        std::uint64_t pciVendorId = 0;
        std::uint64_t pciDeviceId = 0;
    };
    struct DisplayInfo {
        std::int32_t width = 0;  // of the working area
        std::int32_t height = 0;
        std::int64_t bitsPerPixel = 0;
        bool primary = false;
    };
    struct MemInfo {
        std::uint64_t physicalBytes = 0;
        std::uint64_t virtualBytes = 0;
    };
    using StringCallback = util::Function0<text::FastString<char>>;

    // A new object for this platform; the caller owns it.
    static SystemInformation* create();

    SystemInformation() = default;
    virtual ~SystemInformation();
    SystemInformation(const SystemInformation&) = delete;
    SystemInformation& operator=(const SystemInformation&) = delete;

    virtual std::vector<CPUInfo> getCPUInfo() = 0;
    virtual std::vector<HDDInfo> getHDDInfo() = 0;
    virtual std::vector<VideoControllerInfo> getVideoControllerInfo() = 0;
    // The controller that drives the main display.
    virtual VideoControllerInfo getActiveGpuInfo() = 0;

    // One record per screen, in the screens' order.
    std::vector<DisplayInfo> getDisplayInfo() const;
    MemInfo getMemInfo() const;

    static text::FastString<char> pciVendorId2Str(std::uint64_t id);
    // The id of the first vendor word that stands as a word of its own in the name;
    // all ones when none does.
    static std::uint64_t str2PciVendorId(const text::FastString<char>& name);

    void setGetRendererVendorStringCB(const StringCallback& callback);
    void setGetRendererDescriptionStringCB(const StringCallback& callback);
    text::FastString<char> getRendererVendorString() const;
    text::FastString<char> getRendererDescriptionString() const;

protected:
    std::vector<CPUInfo> _cpuInfo;
    std::vector<HDDInfo> _hddInfo;
    std::vector<VideoControllerInfo> _videoControllerInfo;

private:
    StringCallback _rendererVendor;
    StringCallback _rendererDescription;
};

}  // namespace eos
}  // namespace lumo
