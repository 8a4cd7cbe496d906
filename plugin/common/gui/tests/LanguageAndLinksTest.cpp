/*
 * Checks how the language list is read, how the current language is chosen from it, how the
 * chooser item on a settings page presents it, and how the web addresses are built. The fixture
 * points the application's resource path at a temporary folder, so each test writes its own list
 * file and then calls the functions under test, which read that file. The choice itself comes from
 * the configuration, which the tests clear between cases. The address tests need the list as well,
 * because the language they carry is the one currentLanguage() settles on.
 */
#include <fstream>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "plugin/common/base/LanguageControl.h"
#include "plugin/common/gui/HelpLinks.h"
#include "plugin/common/gui/LanguageOptionsDialogItem.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace language_test {

using namespace gui_test_kit;

// Gives each test a private resource folder with an empty "lng" directory. No list file exists
// until writeList() is called, so a test that skips it sees the missing-file behaviour.
class LanguageTest : public PanelTest {
protected:
    void SetUp() override {
        // The base class has to run first, because it provides the app object that receives the
        // resource path.
        PanelTest::SetUp();
        app->setResourcePath(String(folder.path().c_str()));
        std::filesystem::create_directories(folder.path() + "/lng");
    }
    void writeList(const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the next read sees the whole text. Truncating replaces the list of the previous case.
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
    // Lines are taken two at a time, a code and then its name. A missing final newline does no
    // harm, but a code without a name is dropped, so "en", "English (US)", "de" yields only en. A
    // line of 1024 characters ends the list and hides the valid de pair behind it, while 1023
    // characters still pass as a name.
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
    // With the file gone the list is empty and the failure is logged, yet currentLanguage() still
    // has to answer, so it falls back to en and logs that too.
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
    // The user's setting comes first, and the installer's counts only when the user's is unset or
    // empty. Old or differently spelled codes are mapped to listed ones: us to en, jp to ja, pt_BR
    // to pt, zh_CN to zh-CN. An unknown user code such as xx goes straight to en and does not try
    // the installer's ja.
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
    // With this switch on, two pseudo languages are appended to the four from the file, and plain
    // en is mapped to the first of them.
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

// The settings page's use of the chooser: filled from the list, the current language
// preselected, the chosen name mapped back to its code, whatever state the list is in.
TEST_F(LanguageTest, TheChooserMapsNamesBackToCodesWhateverTheListHolds) {
    struct Case {
        const char* what;
        std::string file;  // empty: no list file
        const char* user;
        std::vector<std::string> names;
        // This is the code expected after preselection, which differs from the user's setting
        // whenever that language did not make it into the list.
        const char* selected;  // code; "" when nothing could be selected
    };
    const std::vector<Case> cases = {
        {"a full list",
         "en\nEnglish (US)\npt\nPortugues\nde\nDeutsch\n",
         "pt_BR",
         {"English (US)", "Portugues", "Deutsch"},
         "pt"},
        {"an overlong line ends the list",
         "en\nEnglish (US)\n" + std::string(1500, 'x') + "\nde\nDeutsch\n",
         "de",
         {"English (US)"},
         "en"},
        {"an odd line count drops the last code",
         "en\nEnglish (US)\nde\n",
         "de",
         {"English (US)"},
         "en"},
        {"two codes of one name: the later wins",
         "en\nEnglish\nen-GB\nEnglish\n",
         "en-GB",
         {"English", "English"},
         "en-GB"},
        {"no list at all", "", "ja", {}, ""},
    };
    for (const Case& c : cases) {
        // Removing the old file first lets the last case, with its empty text, run without any
        // file instead of reading the list of the case before.
        std::filesystem::remove(folder.path() + "/lng/language.cfg");
        if (!c.file.empty()) {
            writeList(c.file);
        }
        configuration->clearAll();
        set("General Settings", "Language", c.user);
        LogCapture log;
        pc::LanguageOptionsDialogItem item(L("Set Language"));
        std::vector<unsigned> changes;
        item.selectionChanged.connect([&](unsigned i) { changes.push_back(i); });
        for (const pc::Language& l : pc::availableLanguages()) {
            item.addLanguage(l);
        }
        std::vector<std::string> names;
        // Only the current text can be read here, so each entry is selected in turn. That leaves
        // the last entry selected, and selectLanguage() below has to move the selection to the
        // expected one.
        for (size_t i = 0; i < item.comboBox().entryCount(); ++i) {
            item.comboBox().select(i);
            names.push_back(str(item.currentText()));
        }
        EXPECT_EQ(names, c.names) << c.what;
        item.selectLanguage(pc::currentLanguage());
        // The code is found through the displayed name. With en and en-GB both called "English"
        // the name cannot tell them apart, and en-GB, added later, is returned.
        EXPECT_EQ(str(item.selectedLanguage().code), c.selected) << c.what;
        // currentLanguage() still gives English when there is no list, but the chooser has no such
        // entry. The failed selection is logged and an empty language comes back.
        if (*c.selected == 0) {
            EXPECT_TRUE(log.contains("false")) << c.what;
            EXPECT_EQ(str(item.selectedLanguage().name), "") << c.what;
        }
        EXPECT_EQ(str(item.name()), "Set Language");
    }
}

TEST_F(LanguageTest, TheChooserReportsItsSelectionAndTakesSeparators) {
    pc::LanguageOptionsDialogItem item(L("Set Language"));
    std::vector<unsigned> changes;
    // Connected before anything is added, so that the change caused by the first language is
    // recorded as well.
    item.selectionChanged.connect([&](unsigned i) { changes.push_back(i); });
    item.addEntry(L("---"));
    item.addLanguage({L("en"), L("English (US)")});
    item.addEntry(L("---"));
    item.addLanguage({L("de"), L("Deutsch")});
    // Separators are not counted as entries, so de has index 1 although a separator stands before
    // each language.
    EXPECT_EQ(item.comboBox().entryCount(), 2u);
    item.selectLanguage({L("de"), L("Deutsch")});
    item.selectLanguage({L("en"), L("English (US)")});
    // The first 0 comes from adding en, which becomes the selection by itself; 1 and 0 come from
    // the two selectLanguage() calls.
    EXPECT_EQ(changes, (std::vector<unsigned>{0, 1, 0}));
    EXPECT_EQ(str(item.selectedLanguage().code), "en");
    {
        LogCapture log;
        // A text that matches no entry is logged and must leave the earlier selection in place.
        item.selectText(L("Klingon"));
        EXPECT_TRUE(log.contains("false"));
    }
    EXPECT_EQ(str(item.selectedLanguage().code), "en");
}

TEST_F(LanguageTest, AddressesCarryTheIdentifierAndLanguageEncoded) {
    // The odd code a&b=c has to be in the list, otherwise currentLanguage() would fall back to en
    // and the encoding would not be exercised.
    writeList("en\nEnglish (US)\nzh-CN\nChinese\na&b=c\nOdd\n");
    EXPECT_EQ(str(pc::helpPageUrl()), "http://help.orvane.example/help/mlw2");
    EXPECT_EQ(str(pc::homePageUrl()), "http://www.orvane.example/orvane");
    set("General Settings", "Language", "zh-CN");
    const std::string stats = str(pc::usageStatisticsInfoUrl());
    EXPECT_EQ(stats,
              "https://support.orvane.example/orvane/answer/6090708?hl=zh-CN&ref_topic=3001406");
    // Neither the identifier nor the language can change what the address points to.
    constants->abbreviation = L("x/../y?z#");
    // Slashes, the question mark and the hash are percent-encoded, so the identifier stays one
    // path segment and cannot start a query or fragment. Dots are left alone, since without a
    // slash beside them they do not climb a level.
    EXPECT_EQ(str(pc::helpPageUrl()), "http://help.orvane.example/help/x%2F..%2Fy%3Fz%23");
    set("General Settings", "Language", "a&b=c");
    EXPECT_EQ(
        str(pc::usageStatisticsInfoUrl()),
        "https://support.orvane.example/orvane/answer/6090708?hl=a%26b%3Dc&ref_topic=3001406");
}

}  // namespace language_test
