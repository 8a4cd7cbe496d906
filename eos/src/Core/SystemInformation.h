#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Function.h"

namespace lumo::eos {

// What machine the framework runs on: processor, disks, memory, displays and graphics
// adapters, with the PCI vendor table. The processor and adapter lists are worked out on
// their first call and kept; displays, memory and the active adapter on every call. Used
// from one thread at a time.
class SystemInformation {
public:
    struct CPUInfo {
        text::FastString<char> deviceId = text::FastString<char>("Unknown", text::MrmStatic);
        text::FastString<char> architecture = text::FastString<char>("Unknown", text::MrmStatic);
        text::FastString<char> description = text::FastString<char>("Unknown", text::MrmStatic);
        std::uint64_t speedMHz = 0;
        std::uint64_t cores = 0;  // physical
    };
    struct HDDInfo {
        text::FastString<char> description;
        std::uint64_t size = 0;  // bytes
        std::uint64_t available = 0;
    };
    struct VideoControllerInfo {
        text::FastString<char> name;
        text::FastString<char> driverVersion;
        std::uint64_t videoMemory = 0;  // bytes, 0 when unknown
        std::uint64_t vendorId = 0;
        std::uint64_t deviceId = 0;
    };
    struct DisplayInfo {
        int width = 0;  // of the working area
        int height = 0;
        std::int64_t bitsPerPixel = 0;
        bool primary = false;
    };
    // Physical memory and available virtual memory, in bytes.
    struct MemInfo {
        std::uint64_t physical = 0;
        std::uint64_t virtualAvailable = 0;
    };
    using StringCallback = util::Function0<text::FastString<char>>;

    // A new `SystemInformationMac`, owned by the caller.
    static SystemInformation* create();

    SystemInformation() = default;
    SystemInformation(const SystemInformation&) = delete;
    SystemInformation& operator=(const SystemInformation&) = delete;
    virtual ~SystemInformation();

    virtual std::vector<CPUInfo> getCPUInfo() = 0;
    virtual std::vector<HDDInfo> getHDDInfo() = 0;
    virtual std::vector<VideoControllerInfo> getVideoControllerInfo() = 0;
    virtual VideoControllerInfo getActiveGpuInfo() = 0;

    MemInfo getMemInfo() const;
    // One record per screen, in the screens' order.
    std::vector<DisplayInfo> getDisplayInfo() const;

    // "ATI", "AMD", "Matrox", "Nvidia", "Intel", "Microsoft", else "Unkown".
    static text::FastString<char> pciVendorId2Str(std::uint64_t id);
    // The vendor of the first of MICROSOFT, MATROX, NVIDIA, INTEL, AMD, ATI whose first
    // occurrence in the upper-cased text stands as a word between spaces; -1 for none.
    static std::int64_t str2PciVendorId(text::FastString<char> name);

    void setGetRendererVendorStringCB(const StringCallback& callback);
    void setGetRendererDescriptionStringCB(const StringCallback& callback);
    // The call-back's answer, or the empty text while none is set.
    text::FastString<char> getRendererVendorString() const;
    text::FastString<char> getRendererDescriptionString() const;

protected:
    std::vector<CPUInfo> cpuInfo;
    std::vector<HDDInfo> hddInfo;
    std::vector<VideoControllerInfo> videoControllerInfo;

private:
    StringCallback rendererVendorCallback;
    StringCallback rendererDescriptionCallback;
};

}  // namespace lumo::eos
