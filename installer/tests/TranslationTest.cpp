#include <gtest/gtest.h>

#include "installer/text/Translation.h"

namespace orvane::installer {
namespace {

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++n;
    }
    return n;
}

const Translation& catalogue() {
    static const Translation translation;
    return translation;
}

TEST(Translation, EveryLanguageHoldsTheSameKeysWithTheSamePlaceholders) {
    const std::vector<Group>& groups = catalogue().getGroups();
    const std::vector<std::string> expected = {"en", "en-GB", "de",    "es",    "fr", "it",
                                               "ja", "pt",    "zh-TW", "zh-CN", "ar", "nl",
                                               "ko", "pl",    "ru",    "th",    "tr", "es-419"};
    ASSERT_EQ(groups.size(), expected.size());
    const std::vector<Item>& english = groups[0].getItems();
    ASSERT_EQ(english.size(), 73u);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const Group& group = groups[g];
        SCOPED_TRACE(group.getLanguage());
        EXPECT_EQ(group.getLanguage(), expected[g]);
        const std::vector<Item>& items = group.getItems();
        ASSERT_EQ(items.size(), english.size());
        EXPECT_EQ(items[0].getID(), "LangCode");
        EXPECT_EQ(items[0].getTranslation(), group.getLanguage());
        std::size_t differing = 0;
        for (std::size_t i = 1; i < items.size(); ++i) {
            const std::string& key = items[i].getID();
            const std::string& text = items[i].getTranslation();
            const std::string& englishText = english[i].getTranslation();
            SCOPED_TRACE(key);
            EXPECT_EQ(key, english[i].getID());
            EXPECT_NE(text, "@");
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(count(text, "%@"), count(englishText, "%@"));
            EXPECT_EQ(count(text, "%"), count(text, "%@"));
            if (key == "SpaceRequired" || key == "SpaceAvailable") {
                EXPECT_EQ(text.back(), ' ');
            }
            if (text != englishText) {
                ++differing;
            }
            if (key == "LicenseHyperlinkURL") {
                EXPECT_EQ(text.substr(0, 8), "https://");
                EXPECT_EQ(text.substr(text.size() - group.getLanguage().size() - 4),
                          "&hl=" + group.getLanguage());
                EXPECT_EQ(text.substr(0, text.find("&hl=")),
                          englishText.substr(0, englishText.find("&hl=")));
            } else if (g >= 2 && text == englishText) {
                // Only short texts such as "OK", "Installation" or "Version:" may stay in English.
                EXPECT_LE(englishText.size(), 12u) << englishText;
            }
        }
        if (g == 1) {
            EXPECT_EQ(differing, 16u);  // en-GB: the address and 15 texts
        }
    }
    for (const auto& key : {"Installing \"Orvane\"", "Licence", "Standard Installation on \"%@\"",
                            "An error occurred during the installation process."}) {
        bool found = false;
        for (const Item& item : groups[1].getItems()) {
            found = found || item.getTranslation() == key;
        }
        EXPECT_TRUE(found) << key;
    }
}

TEST(Translation, LookupsFallBackToEnglishAndMarkMissingKeys) {
    const Translation& t = catalogue();
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"", "de", ""},
        {"", "xx", ""},
        {"ButtonOK", "en-GB", "OK"},
        {"DirectoryLicensePage", "en-GB", "Licence"},
        {"DirectoryLicensePage", "en", "License"},
        {"DirectoryLicensePage", "de-CH", "License"},
        {"DirectoryLicensePage", "DE", "License"},
        {"DirectoryLicensePage", "de", "Lizenz"},
        {"NoSuchKey", "en", "@"},
        {"NoSuchKey", "fr", "@"},
        {"buttonok", "en", "@"},
        {"LangCode", "ko", "ko"},
        {"LangCode", "zh-Hans", "en"},
        {"SpaceRequired", "en", "Space required: "},
        {"TitleLocationPage", "ja", "「%@」への標準インストール"},
    };
    for (const auto& [key, language, text] : cases) {
        EXPECT_EQ(t.getTranslationFor(key, language), text) << key << " " << language;
    }
}

TEST(Translation, TemplatesAreFilledLeftToRight) {
    const Translation& t = catalogue();
    EXPECT_EQ(
        fillTemplate(t.getTranslationFor("DestinationSelectFolderBottomText", "en"),
                     {"Apps", "Disk"}),
        "You have chosen to install this software in the folder \"Apps\" on the disk \"Disk\".");
    EXPECT_EQ(fillTemplate(t.getTranslationFor("DestinationSelectFolderBottomText", "de"),
                           {"Apps", "Disk"}),
              "Sie haben sich entschieden, diese Software im Ordner „Apps“ auf dem Volume „Disk“ "
              "zu installieren.");
    EXPECT_EQ(fillTemplate("%@ and %@", {"a %@"}), "a %@ and ");
    EXPECT_EQ(t.getTranslationFor("SpaceAvailable", "en") + "12 MB", "Space available: 12 MB");
}

TEST(Translation, GroupsAnswerTheirFirstMatch) {
    const Group group = Translation::createGroupWithTranslations({{"a", "1"}, {"a", "2"}}, "xx");
    EXPECT_EQ(group.getTranslationFor("a"), "1");
    EXPECT_EQ(group.getTranslationFor("LangCode"), "xx");
    EXPECT_EQ(group.getTranslationFor("b"), "@");
    EXPECT_EQ(Translation::createGroupWithTranslations({}, "yy").getItems().size(), 1u);
}

}  // namespace
}  // namespace orvane::installer
