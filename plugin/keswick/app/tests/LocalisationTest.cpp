/*
 * Checks how a stored language setting becomes language, region and web codes, how texts are
 * looked up under them, and how old preferences reach the common store. A test writes its language
 * and settings files into a temporary folder, lets InitLocalization load them, and then asks
 * Translation for keys. Translation holds its state for the whole process, so tests call Cleanup
 * when they finish, and several also before they start, to keep one test's language and texts out
 * of the next. Texts missing from the files come from the built-in sets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <wx/filename.h>

#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/plugin_common/io/Configuration.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "plugin/keswick/app/BuiltInTexts.h"
#include "plugin/keswick/app/Localisation.h"

namespace {

// A language file "loc/<module>.loc" in `folder` holding the elements `keys`.
void WriteLanguageFile(const TempFolder& folder, const char* module, const char* keys) {
    // The full flag creates missing parents and accepts a folder that already exists.
    wxFileName::Mkdir(wxString::FromUTF8(folder.path() + "/loc"), 0700, wxPATH_MKDIR_FULL);
    // The elements go in unescaped, so callers must pass well-formed markup. The stream is a
    // temporary that closes at the end of the statement, so the file is complete on return.
    std::ofstream(folder.path() + "/loc/" + module + ".loc")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><localization>" << keys << "</localization>";
}

// A product settings file choosing `language`.
wxString SettingsChoosing(const TempFolder& folder, const char* language) {
    const std::string path = folder.path() + "/Keswick3.cfg";
    lumo::plugin_common::Configuration settings;
    settings.setProperty("Language", "Language", lumo::text::FastString<char>(language), true);
    settings.writeToFile(path.c_str(), false);
    return wxString::FromUTF8(path);
}

// The stored languages of the language table, in its order.
std::vector<std::string> StoredLanguages() {
    std::vector<std::string> stored;
    const std::string table = kKeswickLanguageTable;
    for (std::size_t at = 0; at < table.size();) {
        // The last entry may lack a semicolon; find then gives npos and min turns it into the
        // table's size. For "de:x;fr:y" the ends are 4 and 9, giving "de" and "fr", and the next
        // start, 10, ends the loop. An entry needs a colon, or the name would run on into later
        // text.
        const std::size_t end = std::min(table.find(';', at), table.size());
        stored.push_back(table.substr(at, table.find(':', at) - at));
        at = end + 1;
    }
    return stored;
}

TEST(Localisation, TheStoredLanguagePicksCodes) {
    // The codes do not follow from the stored name by one rule: regions are lower case while web
    // codes keep their capitals, "ko" has the web code "kr", "pt" alone means Brazil, and "ar"
    // falls back to American English.
    struct Case {
        const char* stored;
        const char* language;
        const char* region;
        const char* web;
    } cases[] = {{"de", "de", "de", "de"},         {"en-GB", "en", "gb", "en-GB"},
                 {"ko", "ko", "kr", "kr"},         {"ar", "en", "us", "en"},
                 {"zh-TW", "zh", "tw", "zh-TW"},   {"pt", "pt", "br", "pt"},
                 {"es-419", "es", "419", "es-419"}};
    for (const Case& c : cases) {
        wxString language, region, web;
        ChooseLanguage(c.stored, &language, &region, &web);
        EXPECT_EQ(language, c.language) << c.stored;
        EXPECT_EQ(region, c.region) << c.stored;
        EXPECT_EQ(web, c.web) << c.stored;
    }
}

TEST(Localisation, FilesComeFirstAndTheBuiltInTextsFillTheRest) {
    TempFolder folder;
    WriteLanguageFile(folder, "VUZUzaz",
                      "<key name=\"Processing\"><key name=\"Skip\"><key name=\"Label\">"
                      "<language regioncode=\"en:us\">Leave it</language></key></key></key>");
    // A settings file that does not exist is no error and selects English.
    EXPECT_EQ(StoredLanguage(wxString::FromUTF8(folder.path() + "/missing.cfg")), "en");
    InitLocalization(wxString::FromUTF8(folder.path()),
                     wxString::FromUTF8(folder.path() + "/missing.cfg"));
    EXPECT_EQ(Translation::GetLanguage(), "en");
    EXPECT_EQ(Translation::GetRegion(), "us");
    // The file holds this one key, so its text wins here, while Retry in the same module still
    // comes from the built-in set.
    EXPECT_EQ(Translation::GetString("@VUZUzaz.Processing.Skip.Label"), "Leave it");
    EXPECT_EQ(Translation::GetString("@VUZUzaz.Processing.Retry.Label"), "Retry");
    // Lookup ignores the case of the key, and the %c and %t markers come back unfilled for the
    // caller to replace.
    EXPECT_EQ(Translation::GetString("@vuzuzaz.processing.multipleimages.progress"),
              "Processing Image %c of %t");
    Translation::Cleanup();
}

TEST(Localisation, EveryBuiltInKeyResolvesInEveryLanguageOfTheTable) {
    TempFolder folder;
    const std::vector<std::string> languages = StoredLanguages();
    // Without a fixed count, a table that lost its entries would let the loops below pass with
    // little or nothing checked.
    ASSERT_EQ(languages.size(), 18u);
    for (const std::string& stored : languages) {
        // Each language must start from an empty state, or texts loaded for the previous one could
        // answer the lookups.
        Translation::Cleanup();
        InitLocalization(wxString::FromUTF8(folder.path()),
                         SettingsChoosing(folder, stored.c_str()));
        for (const BuiltInTextSet* set : {&kHostWindowTextSet, &kCommonControlTextSet}) {
            for (std::size_t i = 0; i < set->count; ++i) {
                const wxString key = wxString(set->prefix) + "." + set->texts[i].key;
                // Languages without texts of their own show the English ones.
                EXPECT_EQ(Translation::GetString(key), wxString::FromUTF8(set->texts[i].english))
                    << stored << " " << key;
            }
        }
    }
    Translation::Cleanup();
    // The counts guard the loops above in the same way: 202 + 64 = 266 keys in 18 languages make
    // 4788 lookups.
    EXPECT_EQ(kHostWindowTextSet.count, 202u);
    EXPECT_EQ(kCommonControlTextSet.count, 64u);
}

TEST(Localisation, ALanguageFileOverridesOneKeyAndEnglishFillsTheRest) {
    TempFolder folder;
    // The file's region code "zh:tw" has to match the language and region that the stored "zh-TW"
    // is split into. The text is given as UTF-8 escapes.
    WriteLanguageFile(folder, "VUZUzaz",
                      "<key name=\"DialogButtons\"><key name=\"OK\"><key name=\"Label\">"
                      "<language regioncode=\"zh:tw\">\xE7\xA2\xBA\xE5\xAE\x9A</language>"
                      "</key></key></key>");
    Translation::Cleanup();
    InitLocalization(wxString::FromUTF8(folder.path()), SettingsChoosing(folder, "zh-TW"));
    EXPECT_EQ(Translation::GetWebLanguage(), "zh-TW");
    EXPECT_EQ(Translation::GetString("@VUZUzaz.DialogButtons.OK.Label"),
              wxString::FromUTF8("\xE7\xA2\xBA\xE5\xAE\x9A"));
    EXPECT_EQ(Translation::GetString("@VUZUzaz.DialogButtons.Cancel.Label"), "CANCEL");
    // This module has no language file at all, so its whole set is built in.
    EXPECT_EQ(Translation::GetString("@CommonCtrl.Loupe.UnlockLoupe"),
              "Unlock the Loupe's position");
    Translation::Cleanup();
}

TEST(Localisation, BuiltInDocumentsEscapeMarkupAndCarryEveryLanguage) {
    const BuiltInText texts[] = {{"A.B", "x < y & z"}};
    const std::string document = BuiltInDocument({"@T", texts, 1, true});
    // rfind with position 0 can match only at the start, so this checks that the document begins
    // with the UTF-8 byte order mark and the XML declaration.
    EXPECT_EQ(document.rfind("\xEF\xBB\xBF<?xml", 0), 0u);
    // Each dot in a key becomes one level of nested elements.
    EXPECT_NE(document.find("<key name=\"A\"><key name=\"B\">"), std::string::npos);
    std::size_t languages = 0;
    // The closing tag in the search text ties each match to one language element; stepping one
    // past a match keeps it from being counted twice.
    for (std::size_t at = 0;
         (at = document.find("x &lt; y &amp; z</language>", at)) != std::string::npos; ++at) {
        ++languages;
    }
    EXPECT_EQ(languages, kBuiltInLanguageCount);
    Translation::Cleanup();
    // Loading the document again proves the round trip: the parser must turn the escaped
    // characters back into the original text.
    Translation::Create("es", "419", "es-419", true);
    Translation::Init(document.c_str(), "@T");
    EXPECT_EQ(Translation::GetString("@T.A.B"), "x < y & z");
    Translation::Cleanup();
}

TEST(Localisation, OldPreferencesMoveOnceIntoTheCommonStore) {
    TempFolder folder;
    const wxString at = wxString::FromUTF8(folder.path());
    {
        // The inner scope matters: wxFileConfig writes its changes to disk when destroyed, so the
        // old store is on disk before it is read below.
        wxFileConfig old("old", "Corvia", at + "/com.corvia.ksw3os.app.prefs", wxString(),
                         wxCONFIG_USE_LOCAL_FILE);
        old.Write("MeasurementUnit", 1L);
        old.Write("ShowLoupe", true);
        old.Write("Window/Width", 1200L);
        old.Write("Name", wxString("glossy"));
    }
    // The old file's bytes are kept to show at the end that moving the preferences only reads it.
    const std::string before = folder.read("com.corvia.ksw3os.app.prefs");
    {
        std::unique_ptr<wxFileConfig> common = OpenPreferences(at);
        EXPECT_EQ(common->ReadLong("MeasurementUnit", 0), 1);
        EXPECT_TRUE(common->ReadBool("ShowLoupe", false));
        EXPECT_EQ(common->ReadLong("Window/Width", 0), 1200);
        EXPECT_EQ(common->Read("Name", wxString()), "glossy");
        // The new value differs from the old store's 1, so a second copy would be noticed after
        // reopening. The default of 5 used there would reveal a lost key.
        common->Write("MeasurementUnit", 0L);
    }
    EXPECT_TRUE(folder.has("com.corvia.ksw3os.common.prefs"));
    std::unique_ptr<wxFileConfig> again = OpenPreferences(at);
    EXPECT_EQ(again->ReadLong("MeasurementUnit", 5), 0);  // not copied a second time
    EXPECT_EQ(folder.read("com.corvia.ksw3os.app.prefs"), before);
}

}  // namespace
