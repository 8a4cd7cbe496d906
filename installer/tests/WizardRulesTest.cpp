#include <gtest/gtest.h>

#include "installer/checks/PreCheck.h"
#include "installer/checks/Space.h"
#include "installer/state/Values.h"
#include "installer/tests/HostTree.h"
#include "installer/text/LanguageList.h"

namespace orvane::installer {
namespace {

TEST(WizardRules, SystemVersionsAgainstTheRequirement) {
    const std::pair<const char*, bool> cases[] = {
        {"10.7", false}, {"10.7.0", false}, {"10.6.8", true}, {"10.10.5", false},
        {"11.2", false}, {"12", false},     {"9", true},      {"", true},
    };
    for (const auto& [version, older] : cases) {
        EXPECT_EQ(isOlderThan(version, "10.7"), older) << version;
    }
    testing::HostTree tree;
    const std::string file = tree.put("/os-release", "NAME=x\nVERSION_ID=\"12\"\nVERSION_ID=13\n");
    EXPECT_EQ(readSystemVersion(file), "12");
    EXPECT_EQ(readSystemVersion(tree.folder.file("missing")), "");
}

TEST(WizardRules, RunningApplicationsThatStopTheInstallation) {
    testing::HostTree tree;
    Values v({}, Environment{tree.places, "ann", tree.folder.file("tmp"), {}, {}});
    const std::pair<RunningApplication, bool> cases[] = {
        {{"Installer", "com.corvia.orvane.installer", "/a/Installer.app"}, false},
        {{"Installer", "com.other", "/a/Installer.app"}, true},
        {{"Orvane", "", "/a/Orvane.app"}, true},
        {{"Rinmoor 2", "", "/a/Rinmoor 2.app"}, true},
        {{"Photoshop", "", "/a/Photoshop.app"}, true},
        {{"Adobe Photoshop CS6", "", "/a/Adobe Photoshop CS6.app"}, false},
        {{"Adobe Photoshop Elements 11", "", "/a/x.app"}, true},
        {{"Adobe Bridge CS6", "", "/a/x.app"}, true},
        {{"Lightroom", "", "/a/x.app"}, true},
        {{"Adobe Lightroom", "", "/a/x.app"}, false},
        {{"Dezoraza", "", "/a/x.app"}, true},
        {{"bash", "", "/bin/bash"}, false},
    };
    for (const auto& [application, stops] : cases) {
        EXPECT_EQ(conflicts(application, v, "com.corvia.orvane.installer"), stops)
            << application.name;
    }
    EXPECT_EQ(displayNameOf("/Applications/Adobe Bridge CS6/Adobe Bridge CS6.app"),
              "Adobe Bridge CS6");
    EXPECT_EQ(displayNameOf("/usr/bin/name"), "name");
}

TEST(WizardRules, SpaceNeededAndItsText) {
    const std::tuple<int, int, int, double> needs[] = {
        {1, 0, 0, 1143}, {1, 1, 0, 2282}, {0, 0, 0, 0}, {2, 1, 1, 4689}};
    for (const auto& [p, l, a, megabytes] : needs) {
        EXPECT_EQ(requiredMegabytes(p, l, a), megabytes) << p << l << a;
    }
    const std::pair<double, const char*> texts[] = {
        {1, "1.00 MB"},        {512, "512.00 MB"}, {999, "999.00 MB"},
        {1000, "1.00 GB"},     {1999, "1.99 GB"},  {12345, "12.34 GB"},
        {123456, "123.45 GB"}, {1143, "1.14 GB"},  {0, "0 MB"},
    };
    for (const auto& [megabytes, text] : texts) {
        EXPECT_EQ(formattedSize(megabytes), text) << megabytes;
    }
}

TEST(WizardRules, WorkingFolderMovesHomeWhenItsVolumeIsSmall) {
    testing::HostTree tree;
    Values v({}, Environment{tree.places, "ann", tree.folder.file("tmp"), {}, {}});
    const std::pair<unsigned long long, bool> cases[] = {
        {7447'000'000ull, true}, {7447'999'999ull, true}, {7448'000'000ull, false}};
    for (const auto& [bytes, moved] : cases) {
        static unsigned long long free;
        free = bytes;
        v.setTmpPath(tree.folder.file("tmp"));
        v.setFreeSpaceProbe(
            [](const std::string&) -> std::optional<unsigned long long> { return free; });
        calculateTmpSpace(v);
        EXPECT_EQ(v.getTmpPath(), moved ? tree.places.home + "/.tmp" : tree.folder.file("tmp"))
            << bytes;
    }
    // A destination that does not exist yet counts its parent's free space; none deeper.
    v.setFreeSpaceProbe([](const std::string& path) -> std::optional<unsigned long long> {
        if (path.size() >= 13 && path.compare(path.size() - 13, 13, "/Applications") == 0) {
            return 3'000'000'000ull;
        }
        return std::nullopt;
    });
    EXPECT_EQ(freeMegabytes(v, tree.places.root + "/Applications/Orvane"), 3000);
    EXPECT_EQ(freeMegabytes(v, tree.places.root + "/Applications/Orvane/Deeper"), 0);
}

TEST(WizardRules, LanguageListsByRegionTypeAndPolicyAddresses) {
    testing::HostTree tree;
    Values v({}, Environment{tree.places, "ann", tree.folder.file("tmp"), {}, {}});
    const auto supported = [&v](const std::string& key) { return v.checkSupportFor(key); };
    const auto keys = [&](const std::string& region) {
        std::vector<std::string> list;
        for (const LanguageEntry& entry : regionEntries(region, supported)) {
            list.push_back(entry.key);
        }
        return list;
    };
    EXPECT_EQ(keys("all"),
              (std::vector<std::string>{"de", "en", "en-GB", "es", "es-419", "fr", "it", "nl", "pl",
                                        "pt", "tr", "ru", "th", "ko", "ja", "zh-CN", "zh-TW"}));
    EXPECT_EQ(keys("fr"), std::vector<std::string>{"fr"});
    EXPECT_EQ(keys("zh"), (std::vector<std::string>{"zh-CN", "zh-TW"}));
    EXPECT_EQ(keys("ar"), std::vector<std::string>{"ar"});
    EXPECT_TRUE(keys("zh-CN").empty());
    EXPECT_TRUE(keys("").empty());
    EXPECT_EQ(keyForTitle("Português (Brasil)"), "pt");
    EXPECT_EQ(keyForTitle("Klingon"), "");
    const std::tuple<const char*, const char*, const char*> addresses[] = {
        {"en", "https://h/policies/terms/", "https://h/policies/privacy/"},
        {"pt", "https://h/intl/pt-BR/policies/terms/", "https://h/intl/pt-BR/policies/privacy/"},
        {"en-GB", "https://h/intl/en-GB/policies/terms/", "https://h/intl/en-GB/policies/privacy/"},
        {"es-419", "https://h/intl/es-419/policies/terms/",
         "https://h/intl/es-419/policies/privacy/"},
    };
    for (const auto& [key, terms, privacy] : addresses) {
        EXPECT_EQ(policyAddresses(key, "h"), (std::pair<std::string, std::string>{terms, privacy}));
    }
}

}  // namespace
}  // namespace orvane::installer
