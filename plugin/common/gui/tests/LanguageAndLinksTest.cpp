#include <fstream>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "plugin/common/gui/HelpLinks.h"
#include "plugin/common/gui/LanguageControl.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace language_test {

using namespace gui_test_kit;

class LanguageTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        app->setResourcePath(String(folder.path().c_str()));
        std::filesystem::create_directories(folder.path() + "/lng");
    }
    void writeList(const std::string& text) {
        std::ofstream(folder.path() + "/lng/language.cfg", std::ios::trunc) << text;
    }
    std::vector<std::string> codes() {
        std::vector<std::string> out;
        for (const pc::Language& l : pc::availableLanguages()) {
            out.push_back(str(l.code));
        }
        return out;
    }
    void set(const char* group, const char* key, const char* value) {
        configuration->setProperty(L(group), L(key), L(value), true);
    }
    TempFolder folder;
};

TEST_F(LanguageTest, TheListIsReadInPairsAndStopsAtAnOverlongLine) {
    struct Case {
        std::string file;
        std::vector<std::string> codes;
    };
    const std::vector<Case> cases = {
        {"en\nEnglish (US)\nde\nDeutsch\n", {"en", "de"}},
        {"en\nEnglish (US)\nde\nDeutsch", {"en", "de"}},
        {"en\nEnglish (US)\nde\n", {"en"}},
        {"", {}},
        {"en\nEnglish (US)\n" + std::string(1024, 'x') + "\nde\nDeutsch\n", {"en"}},
        {"en\nEnglish (US)\nfr\n" + std::string(1023, 'y') + "\n", {"en", "fr"}},
    };
    for (const Case& c : cases) {
        writeList(c.file);
        EXPECT_EQ(codes(), c.codes) << c.file.substr(0, 40);
    }
    std::filesystem::remove(folder.path() + "/lng/language.cfg");
    LogCapture log;
    EXPECT_TRUE(codes().empty());
    EXPECT_TRUE(log.contains("No language informations could be found"));
    EXPECT_EQ(str(pc::currentLanguage().code), "en");
    EXPECT_TRUE(log.contains("Defaulting to US English."));
}

TEST_F(LanguageTest, TheChoiceFallsBackToTheInstallationAndToEnglish) {
    writeList("en\nEnglish (US)\npt\nPortugues\nja\nJapanese\nzh-CN\nChinese\n");
    struct Case {
        const char* user;       // "General Settings"/"Language", null: unset
        const char* installer;  // "Language"/"Language", null: unset
        const char* code;
    };
    const Case cases[] = {{"us", nullptr, "en"}, {"pt_BR", nullptr, "pt"},
                          {nullptr, "jp", "ja"}, {"", "zh_CN", "zh-CN"},
                          {"xx", "ja", "en"},    {nullptr, nullptr, "en"}};
    for (const Case& c : cases) {
        configuration->clearAll();
        if (c.user) {
            set("General Settings", "Language", c.user);
        }
        if (c.installer) {
            set("Language", "Language", c.installer);
        }
        EXPECT_EQ(str(pc::currentLanguage().code), c.code) << (c.user ? c.user : "-");
    }
    configuration->clearAll();
    configuration->setProperty(L("INTERN"), L("usePseudoEnglish"), true, true);
    set("General Settings", "Language", "en");
    EXPECT_EQ(str(pc::mapLanguageCode(L("en"))), "en-XA");
    const std::vector<std::string> all = codes();
    EXPECT_EQ(std::vector<std::string>(all.end() - 2, all.end()),
              (std::vector<std::string>{"en-XA", "en-XC"}));
    EXPECT_EQ(str(pc::currentLanguage().name), "Pseudo English A");
    // A choice is stored for the next start.
    configuration->clearAll();
    pc::setLanguage(L("ja"));
    EXPECT_EQ(str(configuration->getPropertyAsString(L("General Settings"), L("Language"), L(""))),
              "ja");
}

TEST_F(LanguageTest, AddressesCarryTheIdentifierAndLanguageEncoded) {
    writeList("en\nEnglish (US)\nzh-CN\nChinese\na&b=c\nOdd\n");
    EXPECT_EQ(str(pc::helpPageUrl()), "http://help.orvane.example/help/mlw2");
    EXPECT_EQ(str(pc::homePageUrl()), "http://www.orvane.example/orvane");
    set("General Settings", "Language", "zh-CN");
    const std::string stats = str(pc::usageStatisticsInfoUrl());
    EXPECT_EQ(stats,
              "https://support.orvane.example/orvane/answer/6090708?hl=zh-CN&ref_topic=3001406");
    // Neither the identifier nor the language can change what the address points to.
    constants->abbreviation = L("x/../y?z#");
    EXPECT_EQ(str(pc::helpPageUrl()), "http://help.orvane.example/help/x%2F..%2Fy%3Fz%23");
    set("General Settings", "Language", "a&b=c");
    EXPECT_EQ(
        str(pc::usageStatisticsInfoUrl()),
        "https://support.orvane.example/orvane/answer/6090708?hl=a%26b%3Dc&ref_topic=3001406");
}

}  // namespace language_test
