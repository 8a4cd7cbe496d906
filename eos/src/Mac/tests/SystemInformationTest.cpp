/*
 * Checks what is reported about graphics cards, processor, memory and operating system, and how
 * programs are started. The graphics tests build a small device tree in a temporary folder and
 * pass in a function that stands for the OpenGL query, so their results do not depend on the real
 * cards. Processor and memory are read from the running machine, so there only ranges can be
 * checked. Several tests read the log, because a missing value is reported there and not by an
 * error.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "eos/src/Core/Environment.h"
#include "eos/src/Mac/SystemInformationMac.h"

namespace eos_system_information_test {

using lumo::eos::SystemInformation;
using lumo::eos::SystemInformationMac;
using String = lumo::text::FastString<char>;

std::string str(const String& text) {
    return std::string(text.data(), text.length());
}

// One display controller under drm/card<N>/device; no driver link, so its version is missing.
void addCard(const TempFolder& root, int number, const char* vendor, const char* device,
             const char* vramBytes) {
    // The vendor and device numbers are written as text with a line end, and the reader has to
    // cope with both.
    const std::string card = root.file("drm/card" + std::to_string(number) + "/device");
    ASSERT_EQ(system(("mkdir -p '" + card + "'").c_str()), 0);
    std::ofstream(card + "/class") << "0x030000\n";
    std::ofstream(card + "/vendor") << vendor << "\n";
    std::ofstream(card + "/device") << device << "\n";
    // A null pointer leaves the file out, which stands for a driver that does not tell the video
    // memory.
    if (vramBytes != nullptr) {
        std::ofstream(card + "/mem_info_vram_total") << vramBytes << "\n";
    }
}

// Points the look-up at the temporary tree. With no PCI name files the cards cannot get product
// names, so the tests expect names made of vendor and numbers, such as "Intel [8086:46a6]".
orvane::machine::DrmSources sourcesIn(const TempFolder& root) {
    orvane::machine::DrmSources sources;
    sources.drmRoot = root.file("drm");
    sources.moduleRoot = root.file("module");
    sources.pciIdFiles = {};
    return sources;
}

// 5 * 2^30 is 5368709120, which is more than 32 bits can hold, so a value cut short on the way
// would be noticed. The suffix makes the shift itself run in 64 bits.
std::uint64_t fiveGigabytes() {
    return 5ull << 30;
}

// Zero means that the query had no answer.
std::uint64_t noRenderer() {
    return 0;
}

TEST(EosSystemInformationTest, VendorNamesAndIdentifiers) {
    struct Case {
        const char* text;
        std::int64_t id;
    };
    // A vendor word is found in any letter case, but it has to stand alone between spaces or at an
    // end of the text. The result is -1 if no word qualifies.
    const Case cases[] = {
        {"nvidia geforce", 0x10DE},
        {"AMDRadeon", -1},
        {"AMD Radeon", 0x1022},
        {"ATI Radeon", 0x1002},
        {"ATI and Microsoft", 0xF00FEE},  // the first word in the test order wins
        {"NVIDIA(R) card", -1},           // a parenthesis is no separator
        {"Intel-HD", -1},
        {"Some INTEL card", 0x8086},
        {"matrox", 0x102B},
        {"STATION ATI", -1},  // only the first occurrence, inside a word, is looked at
        {"", -1},
        {"\xc3\xa9 nvidia", 0x10DE},  // UTF-8 before the word
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemInformation::str2PciVendorId(String(std::string(c.text))), c.id) << c.text;
    }
    // A number that is not in the table gives a fixed text, not an empty one.
    EXPECT_EQ(str(SystemInformation::pciVendorId2Str(0x1234)), "Unkown");
    EXPECT_EQ(str(SystemInformation::pciVendorId2Str(0x10DE)), "Nvidia");
    EXPECT_EQ(str(SystemInformation::pciVendorId2Str(0xF00FEE)), "Microsoft");
    EXPECT_EQ(str(SystemInformation::pciVendorId2Str(0x102B)), "Matrox");
}

TEST(EosSystemInformationTest, OneAdapterWithoutVideoMemoryAsksOpenGL) {
    TempFolder root;
    addCard(root, 0, "0x8086", "0x46a6", nullptr);
    {
        LogCapture log;
        // The only card has no memory file, so the function passed in is asked, and its answer is
        // taken over as the card's memory.
        SystemInformationMac information(sourcesIn(root), fiveGigabytes);
        const auto adapters = information.getVideoControllerInfo();
        ASSERT_EQ(adapters.size(), 1u);
        EXPECT_EQ(adapters[0].videoMemory, 5ull << 30) << "kept at 64 bits";
        EXPECT_EQ(str(adapters[0].name), "Intel [8086:46a6]");
        EXPECT_TRUE(log.contains("Start getting Vram via CGL."));
        EXPECT_TRUE(log.contains("Stop getting Vram via CGL with value 5368709120."));
        EXPECT_TRUE(
            log.contains("Could not retrieve the GPU driver version", lumo::debug::CRITICAL));
        EXPECT_EQ(log.count("Could not retrieve the vram ammount"), 0);
    }
    // A new capture starts here, after the first one has ended with its block, so the counts below
    // contain only messages from the query without an answer.
    LogCapture log;
    SystemInformationMac information(sourcesIn(root), noRenderer);
    EXPECT_EQ(information.getVideoControllerInfo()[0].videoMemory, 0u);
    EXPECT_TRUE(log.contains("Stop getting Vram via CGL without success."));
    EXPECT_TRUE(log.contains("Could not retrieve the vram ammount for GPU 'Intel [8086:46a6]'",
                             lumo::debug::CRITICAL));
    // The messages are counted before and after a second request. The same number shows that the
    // cards were not examined again.
    const int reports = log.count("Could not retrieve the vram ammount");
    information.getVideoControllerInfo();
    EXPECT_EQ(log.count("Could not retrieve the vram ammount"), reports) << "the list is kept";
}

TEST(EosSystemInformationTest, TwoAdaptersTryNoOpenGLAndTheActiveOneIsConnected) {
    TempFolder root;
    addCard(root, 0, "0x10de", "0x1eb8", "17179869184");
    // This card gets no memory file. If the function passed in below were asked, its 5 GB would
    // show up here instead of 0.
    addCard(root, 1, "0x1002", "0x73bf", nullptr);
    LogCapture log;
    SystemInformationMac information(sourcesIn(root), fiveGigabytes);
    const auto adapters = information.getVideoControllerInfo();
    ASSERT_EQ(adapters.size(), 2u);
    EXPECT_EQ(adapters[0].videoMemory, 17179869184u);
    EXPECT_EQ(adapters[1].videoMemory, 0u);
    EXPECT_FALSE(log.contains("Start getting Vram via CGL."));
    EXPECT_EQ(log.count("Could not retrieve the vram ammount for GPU 'ATI [1002:73bf]'"), 1);

    // No connector folder exists yet, so no card counts as active and an empty record with vendor
    // 0 comes back.
    EXPECT_EQ(information.getActiveGpuInfo().vendorId, 0u) << "nothing connected";
    EXPECT_TRUE(log.contains("Could not detect active GPU properly."));
    // A connector is a folder next to the cards whose name starts with the card it belongs to. It
    // is made after the first request, so an answer kept from then would still be empty.
    ASSERT_EQ(mkdir(root.file("drm/card1-HDMI-A-1").c_str(), 0700), 0);
    std::ofstream(root.file("drm/card1-HDMI-A-1/status")) << "connected\n";
    EXPECT_EQ(information.getActiveGpuInfo().deviceId, 0x73BFu) << "worked out on every call";
}

TEST(EosSystemInformationTest, ProcessorMemoryAndCallbacks) {
    // With no input the texts fall back to "Unknown" and the speed to 0, so callers never get an
    // empty field.
    const SystemInformation::CPUInfo unknown = SystemInformationMac::cpuInfoOf({});
    EXPECT_EQ(str(unknown.deviceId), "Unknown");
    EXPECT_EQ(str(unknown.architecture), "Unknown");
    EXPECT_EQ(str(unknown.description), "Unknown");
    EXPECT_EQ(unknown.speedMHz, 0u);

    // The caller owns the object that create() returns, hence the smart pointer.
    std::unique_ptr<SystemInformation> information(SystemInformation::create());
    const auto cpus = information->getCPUInfo();
    // The processor comes as a single entry that carries the number of cores, not as one entry per
    // core.
    ASSERT_EQ(cpus.size(), 1u);
    EXPECT_GT(cpus[0].cores, 0u);
    EXPECT_EQ(str(cpus[0].deviceId), "Unknown");
    EXPECT_TRUE(information->getHDDInfo().empty());
    const SystemInformation::MemInfo memory = information->getMemInfo();
    EXPECT_GT(memory.physical, 0u);
    EXPECT_NE(memory.virtualAvailable, 1ull << 31) << "worked out, not a constant";
    EXPECT_GT(memory.virtualAvailable, 0u);

    // Without a callback the texts are empty.
    EXPECT_EQ(str(information->getRendererVendorString()), "");
    EXPECT_EQ(str(information->getRendererDescriptionString()), "");
    information->setGetRendererVendorStringCB([] { return String("Mesa", lumo::text::MrmStatic); });
    information->setGetRendererVendorStringCB(
        [] { return String("Later", lumo::text::MrmStatic); });
    information->setGetRendererDescriptionStringCB(
        [] { return String("llvmpipe", lumo::text::MrmStatic); });
    // A second callback replaces the first; they are not chained.
    EXPECT_EQ(str(information->getRendererVendorString()), "Later");
    EXPECT_EQ(str(information->getRendererDescriptionString()), "llvmpipe");
}

TEST(EosSystemInformationTest, EnvironmentRunsProgramsWithoutAShell) {
    using lumo::eos::Environment;
    TempFolder folder;
    const std::string marker = folder.file("marker");
    // Arguments follow the application text directly, as callers pass " -c ...".
    EXPECT_TRUE(Environment::executeApplication(String("touch", lumo::text::MrmStatic),
                                                String(" '" + marker + "'")));
    // The file is already there, so the call returns only after the program has done its work. The
    // single quotes around the path were taken as quoting and did not become part of the name.
    EXPECT_EQ(access(marker.c_str(), F_OK), 0);
    // This program starts but ends with an error code, while the next one cannot be started at
    // all. Both give false.
    EXPECT_FALSE(Environment::executeApplication(String("false", lumo::text::MrmStatic), String()));
    EXPECT_FALSE(Environment::executeApplication(String("/no/such/program", lumo::text::MrmStatic),
                                                 String()));
    // Shell operators are plain words: nothing is written through a redirection.
    const std::string injected = folder.file("injected");
    // The program "true" ignores its arguments, so the call succeeds. A shell would have ended the
    // command at the semicolon and run touch as a second one.
    EXPECT_TRUE(Environment::executeApplication(String("true", lumo::text::MrmStatic),
                                                String(" ; touch " + injected)));
    EXPECT_NE(access(injected.c_str(), F_OK), 0);

    EXPECT_EQ(str(Environment::getOS()), "LINUX");
    EXPECT_TRUE(Environment::getOSis64bit());
    EXPECT_EQ(Environment::getOSVersionNumber(), 0);
    const std::string version = str(Environment::getOSVersion());
    // Two dots mean three parts, as in 1.2.3.
    EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 2) << version;
    EXPECT_FALSE(str(Environment::getOSLanguageISO3166()).empty());
    std::unique_ptr<Environment> object(Environment::create());
    EXPECT_NE(object, nullptr);
}

}  // namespace eos_system_information_test
