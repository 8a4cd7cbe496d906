/*
 * Covers the whole way of a translation, from a .po file in the folder "lng" through loadLanguage
 * to the lookups by text, context and count. The functions of lumo::i18n share state that outlives
 * a single call, so the fixture clears it before each load and releases it after each test.
 * Lookups that find nothing return the original text, which many of the checks rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/i18n/GettextParser.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "common/libs/stdlib/tests/util/Reports.h"

namespace i18n = lumo::i18n;
typedef lumo::i18n::String String;

namespace {

String S(const std::string& text) {
    return String(text);
}
// Copies by length, so the text need not end with a zero.
std::string str(const String& text) {
    return std::string(text.data(), text.length());
}

// A resource folder with one catalogue per language, loaded the way the language control does.
class Translation : public ::testing::Test {
protected:
    // Writing a file does not create its folder, so "lng" has to exist before writeCatalogue.
    void SetUp() override { boost::filesystem::create_directories(_folder.file("lng")); }
    // The translations are global and would otherwise leak into the next test.
    void TearDown() override { i18n::releaseTranslations(); }

    void writeCatalogue(const std::string& code, const std::string& text) {
        _folder.write("lng/" + code + ".po", text);
    }

    // Clearing comes first because loadLanguage keeps the old lookups when a language has no
    // catalogue. The folder must be set before the language is loaded from it.
    void load(const std::string& code) {
        i18n::clearTranslations();
        i18n::setTranslationFolder(S(_folder.path()));
        i18n::loadLanguage(S(code));
    }

    std::string tr(const std::string& text) { return str(i18n::translate(S(text))); }

    std::string plural(uint64_t n) { return str(i18n::translatePlural(S("file"), S("files"), n)); }

    TempFolder _folder;
};

// One entry for each special case: header, context, continued lines, escapes, an empty
// translation, a repeated text and plural forms. The literals are split after \x96 because the f
// that follows is a hex digit too and would become part of the escape.
const char* const kGerman =
    "# Deutsch\n"
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\n"
    "msgid \"Open\"\n"
    "msgstr \"\xC3\x96"
    "ffnen\"\n"
    "\n"
    "msgctxt \"menu\"\n"
    "msgid \"Open\"\n"
    "msgstr \"\xC3\x96"
    "ffnen...\"\n"
    "\n"
    "msgid \"Long \"\n"
    "\"text\"\n"
    "msgstr \"Langer \"\n"
    "\"Text\"\n"
    "\n"
    "msgid \"Tab\"\n"
    "msgstr \"a\\tb\\nc\"\n"
    "\n"
    "msgid \"Empty\"\n"
    "msgstr \"\"\n"
    "\n"
    "msgid \"Twice\"\n"
    "msgstr \"first\"\n"
    "\n"
    "msgid \"Twice\"\n"
    "msgstr \"second\"\n"
    "\n"
    "msgid \"file\"\n"
    "msgid_plural \"files\"\n"
    "msgstr[0] \"Datei\"\n"
    "msgstr[1] \"Dateien\"\n";

}  // namespace

TEST_F(Translation, LooksUpTextsWithAndWithoutContext) {
    writeCatalogue("de", kGerman);
    load("de");
    EXPECT_EQ(str(i18n::currentLanguage()), "de");
    EXPECT_EQ(tr("Open"),
              "\xC3\x96"
              "ffnen");
    // The context selects the second of two entries with the same text.
    EXPECT_EQ(str(i18n::translate(S("menu"), S("Open"))),
              "\xC3\x96"
              "ffnen...");
    EXPECT_EQ(tr("Long text"), "Langer Text");
    EXPECT_EQ(tr("Tab"), "a\tb\nc");
    // An empty msgstr means untranslated, so the original text is returned.
    EXPECT_EQ(tr("Empty"), "Empty");
    // Within a catalogue the first of two equal entries wins.
    EXPECT_EQ(tr("Twice"), "first");
    EXPECT_EQ(tr("Missing"), "Missing");
    EXPECT_EQ(plural(1), "Datei");
    // German uses the singular for 1 alone, so 0 takes the second form.
    EXPECT_EQ(plural(0), "Dateien");
    // The header's continuation lines never become entries.
    EXPECT_EQ(tr(""), "");
}

TEST_F(Translation, PluralRulesFollowTheLanguageCode) {
    struct Rule {
        const char* language;
        std::vector<std::pair<uint64_t, int>> forms;
    };
    // Russian looks at the last digit, except for the teens: 21 gives form 0, but 11 and 111 give
    // form 2. In Polish nothing but 1 itself has form 0. French treats 0 like 1, German and
    // English do not.
    const Rule rules[] = {
        {"ru", {{1, 0}, {2, 1}, {5, 2}, {11, 2}, {21, 0}, {22, 1}, {25, 2}, {111, 2}, {112, 2}}},
        {"pl", {{1, 0}, {2, 1}, {5, 2}, {12, 2}, {22, 1}, {0, 2}}},
        {"fr", {{0, 0}, {1, 0}, {2, 1}}},
        {"de", {{0, 1}, {1, 0}, {2, 1}}},
        {"en", {{0, 1}, {1, 0}}},
    };
    for (const Rule& rule : rules) {
        for (const auto& [count, form] : rule.forms) {
            EXPECT_EQ(i18n::GettextParser::pluralForm(S(rule.language), count), size_t(form))
                << rule.language << " " << count;
        }
    }
    // The numbered forms are accepted without a msgid_plural line.
    writeCatalogue("ru", "msgid \"file\"\nmsgstr[0] \"f0\"\nmsgstr[1] \"f1\"\nmsgstr[2] \"f2\"\n");
    load("ru");
    EXPECT_EQ(plural(21), "f0");
    EXPECT_EQ(plural(3), "f1");
    EXPECT_EQ(plural(11), "f2");
    // There is no Polish catalogue, and load() has cleared the Russian one. The choice is then
    // between the two original texts, so 5 gives "files".
    load("pl");
    EXPECT_EQ(plural(5), "files");
    EXPECT_EQ(plural(1), "file");
}

TEST_F(Translation, MissingCatalogueKeepsTheLookupsAndSetsTheLanguage) {
    writeCatalogue("de", kGerman);
    load("de");
    LogCapture capture;
    // Called directly, since load() would clear the German lookups that are expected to survive.
    // The language changes all the same.
    i18n::loadLanguage(S("ja"));
    EXPECT_EQ(str(i18n::currentLanguage()), "ja");
    EXPECT_EQ(tr("Open"),
              "\xC3\x96"
              "ffnen");
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0].level, lumo::debug::WARNING);
    EXPECT_EQ(capture.lines[0].text, "Translation file for choosen language ja doesn't exist");
}

TEST_F(Translation, SizeLimitIsFiveMebibytes) {
    const std::string entry = "msgid \"Open\"\nmsgstr \"Auf\"\n";
    const size_t limit = 5 * 1024 * 1024;
    // The entry has 26 bytes and line feeds fill the file up to exactly 5242880, which is still
    // accepted. The second file is one byte longer.
    writeCatalogue("de", entry + std::string(limit - entry.size(), '\n'));
    load("de");
    EXPECT_EQ(tr("Open"), "Auf");

    writeCatalogue("de", entry + std::string(limit - entry.size() + 1, '\n'));
    LogCapture capture;
    i18n::loadLanguage(S("de"));
    // Nothing was cleared before this call, so "Auf" is gone because of the refused file. A
    // missing catalogue, in contrast, keeps the old lookups.
    EXPECT_EQ(tr("Open"), "Open");
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0].text, "Translation file to large.");

    writeCatalogue("fr", "");
    load("fr");
    EXPECT_EQ(tr("Open"), "Open");
}

TEST_F(Translation, LanguageTableAndAddedTranslations) {
    i18n::setTranslationFolder(S(_folder.path()));
    // Setting the folder twice must not double the names in the list.
    i18n::setTranslationFolder(S(_folder.path()));
    std::vector<std::string> names;
    for (const String& name : i18n::availableLanguages()) {
        names.push_back(str(name));
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Deutsch", "English", "French", "Japan", "Russian"}));
    EXPECT_EQ(str(i18n::languageCode(S("Japan"))), "ja");
    EXPECT_EQ(str(i18n::languageName(S("ru"))), "Russian");
    EXPECT_EQ(str(i18n::languageCode(S("Klingon"))), "");
    i18n::addTranslation(S("Save"), S("dialog"), S("Sichern"));
    // addTranslation takes the text before the context, while translate takes the context first. A
    // later call replaces an earlier one, unlike equal entries in a catalogue.
    i18n::addTranslation(S("Save"), S("dialog"), S("Speichern"));
    EXPECT_EQ(str(i18n::translate(S("dialog"), S("Save"))), "Speichern");
    // A translation with a context is not found without it.
    EXPECT_EQ(tr("Save"), "Save");
    // Releasing empties the table of languages as well. TearDown releases once more, so a repeated
    // call has to be harmless.
    i18n::releaseTranslations();
    EXPECT_EQ(str(i18n::languageCode(S("Japan"))), "");
}
