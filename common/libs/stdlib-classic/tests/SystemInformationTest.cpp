/*
 * Checks the hardware report: vendor ids from names, processor data from cpuinfo text, and
 * graphics controllers from a folder tree laid out like the kernel's. The controller tests build
 * that tree in a temporary folder with addCard, and sourcesIn points the probe at it, so the cards
 * of the real machine play no part. The log is compared too, because missing memory, drivers and
 * displays are reported there. Some checks ask the real system and therefore test only loose
 * limits.
 */
#include "common/libs/stdlib-classic/eos/src/Core/SystemInformation.h"
#include "common/libs/stdlib-classic/eos/src/Mac/SystemInformationMac.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "common/libs/stdlib-classic/testing/TestLogWriter.h"
#include "platform/machine/HardwareProbe.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>

using namespace lumo::eos;
using String = lumo::text::FastString<char>;

namespace {

void write(const std::string& path, const std::string& text) {
    std::ofstream(path) << text << "\n";
}

// One card of /sys/class/drm: card<N>/device with its PCI files.
void addCard(const TempFolder& root, int number, const char* pciClass, const char* vendor,
             const char* device, const char* driver, const char* vramBytes) {
    const std::string card = root.file("drm/card" + std::to_string(number));
    // An ASSERT in a helper leaves only the helper, so the calling test goes on after a failure
    // here.
    ASSERT_EQ(system(("mkdir -p '" + card + "/device'").c_str()), 0);
    write(card + "/device/class", pciClass);
    write(card + "/device/vendor", vendor);
    write(card + "/device/device", device);
    // The last part of the link target carries the driver name. The target does not have to exist
    // for symlink to succeed.
    if (driver != nullptr) {
        ASSERT_EQ(symlink((std::string("../../bus/pci/drivers/") + driver).c_str(),
                          (card + "/device/driver").c_str()),
                  0);
    }
    // Without this file the card has no known video memory, which sets off the log messages and
    // the OpenGL query tested below.
    if (vramBytes != nullptr) {
        write(card + "/device/mem_info_vram_total", vramBytes);
    }
}

orvane::machine::DrmSources sourcesIn(const TempFolder& root) {
    orvane::machine::DrmSources sources;
    sources.drmRoot = root.file("drm");
    sources.moduleRoot = root.file("module");
    sources.pciIdFiles = {root.file("pci.ids")};
    sources.kernelRelease = "6.1.0-test";
    return sources;
}

}  // namespace

TEST(SystemInformation, VendorTable) {
    struct Case {
        const char* name;
        std::uint64_t id;
    };
    // Case does not matter, but position does: "amd ati" gives the AMD id, while the ATI inside
    // "STATION ATI" is not accepted. The cast -1, with all 64 bits set, is the answer when no
    // vendor matches.
    const Case cases[] = {
        {"ATI Technologies Inc.", 0x1002},
        {"NVIDIA Corporation", 0x10DE},
        {"Advanced Micro Devices, Inc. [AMD/ATI]", static_cast<std::uint64_t>(-1)},
        {"amd ati", 0x1022},
        {"Intel", 0x8086},
        {"Microsoft Basic Render", 0xF00FEE},
        {"STATION ATI", static_cast<std::uint64_t>(-1)},
        {"matrox g200", 0x102B},
        {"", static_cast<std::uint64_t>(-1)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemInformation::str2PciVendorId(c.name), c.id) << c.name;
    }
    EXPECT_EQ(SystemInformation::pciVendorId2Str(0).str(), "Unkown");
    EXPECT_EQ(SystemInformation::pciVendorId2Str(0x10DE).str(), "Nvidia");
    // 15732718 is 0xF00FEE in decimal, the same id that the table above expects for Microsoft.
    EXPECT_EQ(SystemInformation::pciVendorId2Str(15732718).str(), "Microsoft");
}

TEST(SystemInformation, ProcessorFromCpuInfo) {
    // Processors 0 and 1 share physical id 0 and core id 0 and so count as one core. Processor 2
    // has another physical id, which makes two physical cores in all.
    const std::string text =
        "processor\t: 0\nmodel name\t: Intel(R) Xeon(R) CPU @ 2.00GHz\ncpu MHz\t\t: 1995.312\n"
        "physical id\t: 0\ncore id\t\t: 0\n\n"
        "processor\t: 1\nmodel name\t: Intel(R) Xeon(R) CPU @ 2.00GHz\ncpu MHz\t\t: 2400.0\n"
        "physical id\t: 0\ncore id\t\t: 0\n\n"
        "processor\t: 2\nphysical id\t: 1\ncore id\t\t: 0\n\n";
    const SystemInformation::CPUInfo info =
        SystemInformationMac::cpuInfoOf(orvane::machine::processorFromText(text, "x86_64"));
    EXPECT_EQ(info.name.str(), "Unknown");
    EXPECT_EQ(info.architecture.str(), "x86_64");
    EXPECT_EQ(info.model.str(), "Intel(R) Xeon(R) CPU @ 2.00GHz");
    // The clock comes from the first processor and loses its fraction: 1995.312 becomes 1995, and
    // the 2400.0 of the second is not used.
    EXPECT_EQ(info.clockMHz, 1995u);
    EXPECT_EQ(info.physicalCores, 2u);

    // With hardly any data the texts become "Unknown", but the core count is still 1 and not 0.
    const SystemInformation::CPUInfo bare =
        SystemInformationMac::cpuInfoOf(orvane::machine::processorFromText("processor : 0\n", ""));
    EXPECT_EQ(bare.model.str(), "Unknown");
    EXPECT_EQ(bare.architecture.str(), "Unknown");
    EXPECT_EQ(bare.physicalCores, 1u);

    std::unique_ptr<SystemInformation> system(SystemInformation::create());
    const auto cpus = system->getCPUInfo();
    ASSERT_EQ(cpus.size(), 1u);
    // Asking again gives one entry again, so repeated calls do not pile up results.
    EXPECT_EQ(system->getCPUInfo().size(), 1u);
    EXPECT_GT(cpus[0].physicalCores, 0u);
    EXPECT_TRUE(system->getHDDInfo().empty());
    EXPECT_GT(system->getMemInfo().physicalBytes, 0u);
    // A fixed 2 GiB, 2 to the power 31, unlike the physical size above, which depends on the
    // machine.
    EXPECT_EQ(system->getMemInfo().virtualBytes, 2147483648u);
}

TEST(SystemInformation, VideoMemoryInMegabytesIsReadAt64Bits) {
    EXPECT_EQ(orvane::machine::videoMemoryFromMegabytes(512), 536870912u);
    // 4096 times 2 to the power 20 is 2 to the power 32, which 32-bit arithmetic would turn into
    // 0.
    EXPECT_EQ(orvane::machine::videoMemoryFromMegabytes(4096), 4294967296u);
    EXPECT_EQ(orvane::machine::videoMemoryFromMegabytes(24576), 25769803776u);
    EXPECT_EQ(orvane::machine::videoMemoryFromMegabytes(0xFFFFFFFFu), 0xFFFFFFFFull << 20);
}

TEST(SystemInformation, ControllersFromTheDrmClass) {
    TempFolder root;
    // PCI class codes that start with 03 are display controllers, so both 0x030000 and 0x038000
    // count. Of the five cards, numbers 0, 2 and 10 remain, in numeric order; sorted as text,
    // card10 would come before card2.
    addCard(root, 0, "0x030000", "0x10de", "0x1eb8", "nvidia", "17179869184");
    addCard(root, 1, "0x020000", "0x8086", "0x1533", "igb", "1");  // a network card
    addCard(root, 2, "0x038000", "0x1002", "0x73bf", "amdgpu", nullptr);
    addCard(root, 10, "0x030000", "0x1af4", "0x1050", nullptr, "1048576");
    addCard(root, 11, "0x030000", "0x0000", "0x1050", "x", "1");  // no vendor
    ASSERT_EQ(system(("mkdir -p '" + root.file("module/nvidia") + "'").c_str()), 0);
    write(root.file("module/nvidia/version"), "535.104.05");
    write(root.file("pci.ids"),
          "# list\n10de  NVIDIA Corporation\n\t1eb8  TU104GL [Tesla T4]\n"
          "1002  Advanced Micro Devices, Inc. [AMD/ATI]\n\t73bf  Navi 21 [Radeon RX 6800]\n");

    CollectingLogWriter log;
    SystemInformationMac information(sourcesIn(root));
    const auto controllers = information.getVideoControllerInfo();
    ASSERT_EQ(controllers.size(), 3u);
    EXPECT_EQ(controllers[0].name.str(), "TU104GL [Tesla T4]");
    EXPECT_EQ(controllers[0].driverVersion.str(), "535.104.05");
    EXPECT_EQ(controllers[0].videoMemory, 17179869184u);
    EXPECT_EQ(controllers[0].pciVendorId, 0x10DEu);
    EXPECT_EQ(controllers[1].name.str(), "Navi 21 [Radeon RX 6800]");
    // The amdgpu module has no version file, so the kernel release stands in for the driver
    // version.
    EXPECT_EQ(controllers[1].driverVersion.str(), "6.1.0-test");
    EXPECT_EQ(controllers[1].videoMemory, 0u);
    // The id list has no entry for 1af4, so the name is built from the vendor text and the two
    // ids. This card also has no driver link, hence the empty version.
    EXPECT_EQ(controllers[2].name.str(), "Unkown [1af4:1050]");
    EXPECT_EQ(controllers[2].driverVersion.str(), "");

    // Only the controller without memory is reported; with two controllers
    // there is no OpenGL fallback.
    int critical = 0;
    for (const auto& line : log.lines) {
        critical +=
            line.text.find("Could not retrieve the vram ammount for GPU") != std::string::npos;
    }
    EXPECT_EQ(critical, 1);
    EXPECT_TRUE(
        log.contains("Could not retrieve the vram ammount for GPU 'Navi 21 [Radeon RX 6800]'"));
    EXPECT_TRUE(log.contains("Could not retrieve the GPU driver version"));
    EXPECT_FALSE(log.contains("Start getting Vram via CGL."));

    // The main display is on the first card with a connected output.
    ASSERT_EQ(mkdir(root.file("drm/card0-DP-1").c_str(), 0700), 0);
    write(root.file("drm/card0-DP-1/status"), "disconnected");
    ASSERT_EQ(mkdir(root.file("drm/card2-HDMI-A-1").c_str(), 0700), 0);
    write(root.file("drm/card2-HDMI-A-1/status"), "connected");
    EXPECT_EQ(information.getActiveGpuInfo().pciDeviceId, 0x73BFu);
}

TEST(SystemInformation, OneControllerWithoutMemoryAsksOpenGL) {
    TempFolder root;
    addCard(root, 0, "0x030000", "0x8086", "0x46a6", "i915", nullptr);
    CollectingLogWriter log;
    SystemInformationMac information(sourcesIn(root));
    const auto controllers = information.getVideoControllerInfo();
    ASSERT_EQ(controllers.size(), 1u);
    // No pci.ids file is written in this test, so the vendor name comes from the built-in table
    // and the ids are added to it.
    EXPECT_EQ(controllers[0].name.str(), "Intel [8086:46a6]");
    EXPECT_TRUE(log.contains("Start getting Vram via CGL."));
    // No accelerated renderer here (none, or llvmpipe under Xvfb).
    if (controllers[0].videoMemory == 0) {
        EXPECT_TRUE(log.contains("Stop getting Vram via CGL without success."));
    }
    // Nothing connected: no active controller.
    log.lines.clear();
    // A vendor id of 0 marks the empty result, and the log tells why.
    EXPECT_EQ(information.getActiveGpuInfo().pciVendorId, 0u);
    EXPECT_TRUE(log.contains("Could not detect active GPU properly."));
}

TEST(SystemInformation, NoControllersIsAskedAgainAndCallbacks) {
    TempFolder root;
    SystemInformationMac information(sourcesIn(root));
    // An empty list is not kept as the final answer: once a card appears, the same object finds it
    // on the next call.
    EXPECT_TRUE(information.getVideoControllerInfo().empty());
    addCard(root, 0, "0x030000", "0x10de", "0x1eb8", "nvidia", "1073741824");
    EXPECT_EQ(information.getVideoControllerInfo().size(), 1u);

    // The renderer texts come from callbacks, and until one is set the result is an empty string.
    EXPECT_EQ(information.getRendererVendorString().str(), "");
    information.setGetRendererVendorStringCB([] { return String("Mesa"); });
    information.setGetRendererDescriptionStringCB([] { return String("llvmpipe"); });
    EXPECT_EQ(information.getRendererVendorString().str(), "Mesa");
    EXPECT_EQ(information.getRendererDescriptionString().str(), "llvmpipe");
    // Without a display the list may be empty, and then the loop checks nothing.
    for (const auto& display : information.getDisplayInfo()) {
        EXPECT_GT(display.width, 0);
    }
}
