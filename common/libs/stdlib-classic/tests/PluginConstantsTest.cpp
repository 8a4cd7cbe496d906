#include "common/libs/stdlib-classic/eos/src/Core/Environment.h"
#include "common/libs/stdlib-classic/eos/src/Mac/SystemInformationMac.h"
#include "common/libs/stdlib-classic/plugin_common/base/Base64Record.h"
#include "common/libs/stdlib-classic/plugin_common/base/BasePluginConstantsStore.h"
#include "common/libs/stdlib-classic/plugin_common/base/SystemInformationSingleton.h"
#include "common/libs/stdlib-classic/plugin_common/base/SystemMetrics.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "common/libs/stdlib-classic/testing/TestLogWriter.h"
#include "common/libs/stdlib-classic/tests/FakeMetrics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace lumo::plugin_common;
using lumo::util::SharedPtr;

TEST(PluginConstantsStore, RegisteredWhileTheApplicationHoldsIt) {
    EXPECT_FALSE(PluginConstantsStore::getInstance());
    {
        SharedPtr<PluginConstantsStore> store = BasePluginConstantsStore::create();
        EXPECT_EQ(PluginConstantsStore::getInstance().get(), store.get());
        struct Case {
            PluginConstantsStore::String value;
            const char* expected;
        };
        const Case cases[] = {
            {store->PLUGINNAME(), "Rinmoor 2"},
            {store->PLUGINEDITIONNAME(), "Rinmoor 2"},
            {store->PLUGINNAMEINTERN(), "Rinmoor2"},
            {store->PLUGINPROJECTNAME(), "rinmoor"},
            {store->PLUGIN_NAME_ABBREVIATION(), "RMR"},
            {store->VERSION(), "2.2.21.10"},
            {store->ORVEFILEPATH(), "/Corvia/Orvane/"},
            {store->ORVECONFIGFILENAME(), "Orvane.cfg"},
            {store->PLUGINUSERFILESPATH(), "/Corvia/Rinmoor 2/"},
            {store->WINTITLE(), "Rinmoor 2"},
            {store->MAINCONFIGFILENAME(), "Rinmoor2.cfg"},
            {store->BUILDNUMBER(), "10"},
            {store->BUILDNUMBERSPLASH(), "(0806-10)"},
            {store->LANGUAGE(), "en"},
            {store->HOSTAPPLICATION(), "ps"},
            {store->GetStatsreportID(), "orvane-rmr"},
        };
        for (const Case& c : cases) {
            EXPECT_EQ(c.value.str(), c.expected);
        }
        EXPECT_FALSE(store->isDezoraza());
        EXPECT_TRUE(store->isPhotoshop());
        EXPECT_TRUE(store->isPhotoshopWithActionSupport());
        EXPECT_FALSE(store->isLightroom());
        EXPECT_FALSE(store->isStandalone());
        EXPECT_EQ(store->windowMinSize().width, 976);
        EXPECT_EQ(store->windowMinSize().height, 600);

        // A second store while the first lives: reported, and it takes over.
        CollectingLogWriter log;
        SharedPtr<PluginConstantsStore> second = BasePluginConstantsStore::create();
        EXPECT_TRUE(log.contains("!_instance.lock()"));
        EXPECT_EQ(PluginConstantsStore::getInstance().get(), second.get());
        PluginConstantsStore::storeInstance(SharedPtr<PluginConstantsStore>());
        EXPECT_TRUE(log.contains("newInstance"));
        EXPECT_EQ(PluginConstantsStore::getInstance().get(), second.get());
    }
    EXPECT_FALSE(PluginConstantsStore::getInstance());
}

TEST(Base64Record, EncodesAndDecodesWithoutPadding) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    const Case cases[] = {
        {"abc", "YWJj"}, {"ab", "YWI"}, {"a", "YQ"}, {"", ""}, {"Rinmoor 2", "UmlubW9vciAy"}};
    for (const Case& c : cases) {
        const std::string bytes = c.bytes;
        std::string text(4 * bytes.size() / 3 + 3, '#');
        EncodeBase64(&text[0], bytes.data(), bytes.size());
        EXPECT_EQ(text.substr(0, std::string(c.text).size()), c.text);
        EXPECT_EQ(text[std::string(c.text).size()], '#');
        std::string decoded(bytes.size() + 1, '#');
        DecodeBase64(&decoded[0], c.text, std::string(c.text).size());
        EXPECT_EQ(decoded, bytes + "#");
    }
    char one = '#';
    DecodeBase64(&one, "Y", 1);
    EXPECT_EQ(one, '#');

    // The profile parameter's record: 25,928 bytes, all byte values, both ends checked.
    std::vector<char> record(25928);
    for (std::size_t i = 0; i < record.size(); ++i) {
        record[i] = static_cast<char>((i * 131 + 7) & 0xFF);
    }
    record[25926] = '\xFF';
    record[25927] = '\x01';
    std::string text(34571 + 1, '#');
    EncodeBase64(&text[0], record.data(), record.size());
    EXPECT_EQ(text.find('#'), 34571u);
    EXPECT_EQ(
        text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"),
        34571u);
    std::vector<char> decoded(record.size() + 1, '#');
    DecodeBase64(decoded.data(), text.data(), 34571);
    EXPECT_EQ(decoded.back(), '#');
    decoded.pop_back();
    EXPECT_EQ(decoded, record);
}

TEST(SystemMetrics, CountsTheOperatingSystemAndEachController) {
    TempFolder root;
    for (const char* card : {"card0", "card1", "card2"}) {
        ASSERT_EQ(system(("mkdir -p '" + root.file("drm/") + card + "/device'").c_str()), 0);
    }
    const auto card = [&](const char* name, const char* vendor, const char* device) {
        const std::string folder = root.file("drm/") + name + "/device/";
        std::ofstream(folder + "class") << "0x030000\n";
        std::ofstream(folder + "vendor") << vendor << "\n";
        std::ofstream(folder + "device") << device << "\n";
        std::ofstream(folder + "mem_info_vram_total") << "1073741824\n";
    };
    card("card0", "0x10de", "0x1eb8");
    card("card1", "0x1002", "0x73bf");
    card("card2", "0x10de", "0x1eb8");
    orvane::machine::DrmSources sources;
    sources.drmRoot = root.file("drm");
    sources.pciIdFiles = {};

    clearFakeMetrics();
    CollectingLogWriter log;
    SharedPtr<lumo::eos::SystemInformation> information(
        new lumo::eos::SystemInformationMac(sources));
    EXPECT_FALSE(SystemInformationSingleton::Instance());
    EXPECT_EQ(SystemInformationSingleton::Instance(information).get(), information.get());
    ReportSystemMetrics();
    ReportSystemMetrics();
    EXPECT_EQ(fakeMetricCount("OS_" + lumo::eos::Environment::getOSVersion()), 2);
    EXPECT_EQ(fakeMetricCount("VC_Nvidia [10de:1eb8]"), 4);
    EXPECT_EQ(fakeMetricCount("VC_ATI [1002:73bf]"), 2);
    information.reset();
    EXPECT_FALSE(SystemInformationSingleton::Instance());

    // Without a system information object only the operating system is counted.
    ReportSystemMetrics();
    EXPECT_EQ(fakeMetricCount("OS_" + lumo::eos::Environment::getOSVersion()), 3);
    EXPECT_TRUE(log.contains("information"));

    SharedPtr<lumo::eos::SystemInformation> made = SystemInformationSingleton::Init();
    EXPECT_EQ(SystemInformationSingleton::Instance().get(), made.get());
    openWebReleaseNotes();
}
