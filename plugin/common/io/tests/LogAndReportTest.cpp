#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "plugin/common/io/AnonymTextLogWriter.h"
#include "plugin/common/io/SystemInformationReport.h"

namespace plugin_io_log_report_test {

using lumo::plugin_common::AnonymTextLogWriter;
using String = lumo::text::FastString<char>;

// A file that cannot be opened yields an empty string, so a missing log shows up in the searches
// for expected text.
std::string readFile(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string str(const String& text) {
    return std::string(text.data(), text.length());
}

TEST(PluginAnonymTextLogWriterTest, PathsGoAndTheSizeIsLimited) {
    TempFolder folder;
    const std::string path = folder.file("run.log");
    {
        // The writer lives in an inner scope so that it is destroyed, and its output complete,
        // before the file is read.
        AnonymTextLogWriter writer(path.c_str());
        // The source file argument is left out of the log altogether, while the path inside the
        // message is cut to its last part, "File.cpp:12", with the quoted condition kept.
        writer.write("/build/src/secret/File.cpp", 12, lumo::debug::CRITICAL,
                     "assertion failed /a/b/c/File.cpp:12\"x != 0\"");
        // The quotes around "hi" come before the assertion text and must not be taken for the end
        // of the path.
        writer.write("/build/x.cpp", 3, lumo::debug::INFO,
                     "say \"hi\" assertion failed /p/Q.cpp:4\"c\"");
        // Without a quote to mark where the path ends, the message stays as it is.
        writer.write("/build/x.cpp", 4, lumo::debug::INFO, "assertion failed /no/quote");
    }
    const std::string text = readFile(path);
    EXPECT_NE(text.find("assertion failed File.cpp:12\"x != 0\""), std::string::npos) << text;
    EXPECT_NE(text.find("say \"hi\" assertion failed Q.cpp:4\"c\""), std::string::npos);
    EXPECT_NE(text.find("assertion failed /no/quote"), std::string::npos);
    EXPECT_EQ(text.find("/build/"), std::string::npos) << "no source file names";
    EXPECT_EQ(text.find("secret"), std::string::npos);

    const std::string limited = folder.file("limited.log");
    {
        AnonymTextLogWriter writer(limited.c_str());
        // 1,048,000 characters stay just under the limit, and the next 10,000 cross it. A limit of
        // 1,000,000 would already be crossed here and the second message lost, failing the check
        // below.
        writer.write("", 1, lumo::debug::INFO, std::string(1048000, 'a').c_str());
        writer.write("", 2, lumo::debug::INFO, std::string(10000, 'b').c_str());
        writer.write("", 3, lumo::debug::INFO, "dropped one");
        writer.write("", 4, lumo::debug::INFO, "dropped two");
    }
    const std::string big = readFile(limited);
    EXPECT_NE(big.find(std::string(10000, 'b')), std::string::npos) << "the crossing line is kept";
    const std::string notice = "The log message size limit of 1 mega byte has been exceeded.";
    EXPECT_NE(big.find(notice), std::string::npos);
    // The first and last occurrence coincide, so two dropped messages still cause a single notice.
    EXPECT_EQ(big.find(notice), big.rfind(notice)) << "once";
    EXPECT_EQ(big.find("dropped"), std::string::npos);
}

// A machine with one processor, no disks and two graphics cards.
class FixedMachine : public lumo::eos::SystemInformation {
public:
    std::vector<CPUInfo> getCPUInfo() override {
        CPUInfo cpu;
        cpu.description = String("Test CPU", lumo::text::MrmStatic);
        cpu.architecture = String("x86_64", lumo::text::MrmStatic);
        cpu.cores = 8;
        cpu.speedMHz = 2400;
        return {cpu};
    }
    // With no disks the report still prints the HDD heading, followed directly by the blank line
    // before Memory.
    std::vector<HDDInfo> getHDDInfo() override { return {}; }
    std::vector<VideoControllerInfo> getVideoControllerInfo() override {
        VideoControllerInfo nvidia;
        nvidia.name = String("TU104GL", lumo::text::MrmStatic);
        nvidia.driverVersion = String("535.1", lumo::text::MrmStatic);
        nvidia.videoMemory = 16ull << 30;
        nvidia.vendorId = 0x10DE;
        nvidia.deviceId = 0x1EB8;
        // A copy, so the two cards differ only in vendor and memory.
        VideoControllerInfo other = nvidia;
        other.vendorId = 0x1AF4;
        // 3 * 2^19 is 1,572,864 bytes, or 1.5 MB, which shows that fractions are printed; the
        // first card's 16 * 2^30 bytes give a plain 16384.
        other.videoMemory = 3ull << 19;
        return {nvidia, other};
    }
    VideoControllerInfo getActiveGpuInfo() override { return {}; }
};

TEST(PluginSystemInformationReportTest, SectionsInOrder) {
    FixedMachine machine;
    const std::string report = str(lumo::plugin_common::systemInformationReport(machine));
    // Position 0 makes this the first section. The version comes from the computer running the
    // test, so only the label is compared.
    EXPECT_EQ(report.find("\nOS\nVersion: "), 0u);
    EXPECT_NE(report.find("\nCPU\nDeviceId: Unknown\nDescription: Test CPU\nArchitecture: x86_64\n"
                          "Cores: 8\nSpeed per Core (MHz): 2400\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("\nHDD\n\nMemory\nPhysical Size (MB): "), std::string::npos);
    EXPECT_NE(report.find("\nGraphic card\nDescription: Vendor Nvidia (0x10DE), DeviceID 0x1EB8, "
                          "TU104GL\nDisplay Driver Version: 535.1\nVideo Memory (MB): 16384\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("Description: Vendor Unkown (0x1AF4), DeviceID 0x1EB8, TU104GL\n"
                          "Display Driver Version: 535.1\nVideo Memory (MB): 1.5\n"),
              std::string::npos);

    // Has to run before Init below, because it expects that no shared information object exists
    // yet.
    EXPECT_EQ(str(lumo::plugin_common::systemInformationReport()), "") << "no object yet";
    const auto information = lumo::plugin_common::SystemInformationSingleton::Init();
    EXPECT_EQ(lumo::plugin_common::SystemInformationSingleton::get().get(), information.get());
    EXPECT_NE(str(lumo::plugin_common::systemInformationReport()).find("\nCPU\n"),
              std::string::npos);
}

}  // namespace plugin_io_log_report_test
