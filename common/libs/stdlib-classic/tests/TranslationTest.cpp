/*
 * Tests looking up localized texts by dotted key and choosing a language and region from tables.
 * Translation keeps its state in static members, so the fixture cleans up around each test. The
 * usual order is Create to fix the language, then Init for one or more sources, then GetString;
 * sources loaded earlier win over later ones. The table functions at the end work on the strings
 * passed to them.
 */
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"

#include <wx/string.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Two keys in two languages. The German OK equals the English one, so a differing text for it can
// only have come from another source.
const char* const kBuiltIn =
    "<localization>"
    "<key name=\"DialogButtons\"><key name=\"OK\"><key name=\"Label\">"
    "<language regioncode=\"en:us\">OK</language><language regioncode=\"de:de\">OK</language>"
    "</key></key><key name=\"Cancel\"><key name=\"Label\">"
    "<language regioncode=\"en:us\">Cancel</language>"
    "<language regioncode=\"de:de\">Abbrechen</language></key></key></key>"
    "</localization>";

class TranslationTest : public testing::Test {
protected:
    void SetUp() override { Translation::Cleanup(); }
    void TearDown() override { Translation::Cleanup(); }
};

std::string std8(const wxString& text) {
    return std::string(text.utf8_str());
}

}  // namespace

TEST_F(TranslationTest, WithoutTableTextsAreCutAfterTheirLastPoint) {
    EXPECT_EQ(std8(Translation::GetString("@Rinmoor2.DialogButtons.OK.Label")), "Label");
    // The cut is made right after the point, so the following space stays in the result.
    EXPECT_EQ(std8(Translation::GetString(wxString("A plain sentence. Second part"))),
              " Second part");
    EXPECT_EQ(std8(Translation::GetString("no point")), "no point");
    EXPECT_EQ(std8(Translation::GetLanguage()), "en");
    EXPECT_EQ(std8(Translation::GetRegion()), "en");
    // Without a preceding Create, Init has no effect and the text is still cut.
    Translation::Init(kBuiltIn, "@Rinmoor2");
    EXPECT_EQ(std8(Translation::GetString("@Rinmoor2.DialogButtons.OK.Label")), "Label");
}

TEST_F(TranslationTest, FileOverridesBuiltInTextsKeyByKey) {
    const TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string path = folder.file("Rinmoor2.loc");
    {
        // The inner block closes the file before Init reads it. A byte order mark in front and a
        // region code in capitals must both be accepted.
        std::ofstream file(path, std::ios::binary);
        file << "\xEF\xBB\xBF<localization><key name=\"DialogButtons\"><key name=\"OK\">"
                "<key name=\"Label\"><language regioncode=\"DE:de\">Jawohl</language>"
                "</key></key></key></localization>";
        // Writes a null byte and junk behind the document, which the reader must ignore. The
        // length is given because the null byte would end the string early.
        file.write("\0<junk", 6);
    }
    // The language is stored in lower case, while the web language keeps the capitals it was
    // given.
    Translation::Create("DE", "De", true);
    EXPECT_EQ(std8(Translation::GetLanguage()), "de");
    EXPECT_EQ(std8(Translation::GetWebLanguage()), "DE");
    Translation::Init(wxString::FromUTF8(path), wxString("@Rinmoor2"));
    // A missing file leaves the texts loaded so far in place.
    Translation::Init(wxString::FromUTF8(folder.file("missing.loc")), wxString("@Rinmoor2"));
    // A folder, or a file without any tag, adds nothing.
    Translation::Init(wxString::FromUTF8(folder.path()), wxString("@Rinmoor2"));
    const std::string noTag = folder.file("plain.loc");
    // The temporary stream is closed at the end of this statement, before Init opens the file.
    std::ofstream(noTag) << "no document here";
    Translation::Init(wxString::FromUTF8(noTag), wxString("@Rinmoor2"));
    // Once a table is loaded, an unknown key comes back whole instead of being cut after its last
    // point.
    EXPECT_EQ(std8(Translation::GetString("@Rinmoor2.DialogButtons.Cancel.Label")),
              "@Rinmoor2.DialogButtons.Cancel.Label");
    // Init also takes the XML text itself. Loaded second, it supplies the missing Cancel but does
    // not replace the OK text from the file; the lookup below ignores case as well.
    Translation::Init(kBuiltIn, wxString("@Rinmoor2"));
    EXPECT_EQ(std8(Translation::GetString("@rinmoor2.dialogbuttons.ok.label")), "Jawohl");
    EXPECT_EQ(std8(Translation::GetString(wxString("@Rinmoor2.DialogButtons.Cancel.Label"))),
              "Abbrechen");
    EXPECT_EQ(std8(Translation::GetString("@Rinmoor2.Nowhere")), "@Rinmoor2.Nowhere");
    EXPECT_EQ(std8(Translation::GetString("Plain. Text")), "Plain. Text");
}

TEST_F(TranslationTest, FirstCreateFixesLanguageUntilCleanup) {
    Translation::Create("en", "us", "en-web", false);
    // Ignored as a whole, including the web language, because a language is already set.
    Translation::Create("de", "de", "de-web", true);
    EXPECT_EQ(std8(Translation::GetLanguage()), "en");
    EXPECT_EQ(std8(Translation::GetRegion()), "us");
    EXPECT_EQ(std8(Translation::GetWebLanguage()), "en-web");
    Translation::Cleanup();
    // Cleanup lets the next Create succeed but leaves the old web language readable until then.
    EXPECT_EQ(std8(Translation::GetWebLanguage()), "en-web");
    Translation::Create("de", "de", true);
    EXPECT_EQ(std8(Translation::GetRegion()), "de");
    // Without a separate argument the web language is taken from the language.
    EXPECT_EQ(std8(Translation::GetWebLanguage()), "de");
}

TEST_F(TranslationTest, UseCombinationFromTheClassicTable) {
    struct Case {
        const char* language;
        const char* region;
        const char* table;
        const char* use;
        bool exact;
    };
    // A table entry reads language:region:language:region:web, the first two fields being matched
    // and the rest returned. Empty fields are skipped, so x::y:a:b:c matches x and y and gives a b
    // c. Entries with fewer than five fields do not count: x:y:g:h is passed over, and the later
    // of the two entries for x alone supplies d e f, which is not exact. Without a match the
    // result is en us en.
    const Case cases[] = {
        {"ko", "ko", Translation::kLanguageTable, "ko kr kr", false},
        {"pt_BR", "pt_BR", Translation::kLanguageTable, "pt br pt", true},
        {"pt-BR", "pt-BR", Translation::kLanguageTable, "en us en", false},
        {"en-GB", "en-GB", Translation::kLanguageTable, "en gb en-GB", true},
        {"es-419", "es-419", Translation::kLanguageTable, "es 419 es-419", true},
        {"DE", "DE", Translation::kLanguageTable, "en us en", false},
        {"en", "en", "", "en us en", true},
        {"x", "y", ";;x:z:a:b:c;;x:w:d:e:f;x:y:g:h", "d e f", false},
        {"x", "y", "x::y:a:b:c;x:y:g:h:i", "a b c", true},
        {"x", "y", "x:y:g:h;x:y:d:e:f:extra", "d e f", true},
    };
    for (const Case& c : cases) {
        wxString language, region, web;
        const bool exact =
            Translation::GetUseCombination(c.language, c.region, c.table, language, region, web);
        EXPECT_EQ(std8(language + " " + region + " " + web), c.use) << c.language;
        EXPECT_EQ(exact, c.exact) << c.language;
    }
}

TEST_F(TranslationTest, ValidCombinationCorrectsInPlace) {
    struct Case {
        const char* language;
        const char* region;
        const char* combinations;
        const char* result;
        bool valid;
    };
    // For de and at no pair fits, so the last entry with the same language wins, giving de ch. An
    // unlisted language becomes en en, even though the list offers en:us, and an empty list
    // accepts en en as it is.
    const Case cases[] = {
        {"de", "at", "en:us;de:de;de:ch", "de ch", false},
        {"de", "de", "en:us;;de:de", "de de", true},
        {"fr", "fr", "en:us;de", "en en", false},
        {"en", "en", "", "en en", true},
    };
    for (const Case& c : cases) {
        // Copies, because ValidCombination writes the corrected pair back into its first two
        // arguments.
        wxString language = c.language;
        wxString region = c.region;
        EXPECT_EQ(Translation::ValidCombination(language, region, c.combinations), c.valid);
        EXPECT_EQ(std8(language + " " + region), c.result) << c.combinations;
    }
}

TEST_F(TranslationTest, WindowsLocaleIdentifiers) {
    // Windows numbers its locales: 1031 is German, 1041 Japanese, 1033 US English and 1036 French.
    // The number may come as text or as a long, and text that is not a number falls back to en.
    EXPECT_EQ(std8(Translation::GetLanguage(wxString("1031"))), "de");
    // The region repeats the language code, ja and not jp, which the selection tables have to
    // allow for.
    EXPECT_EQ(std8(Translation::GetRegion(1041L)), "ja");
    EXPECT_EQ(std8(Translation::GetLanguage(wxString("german"))), "en");
    EXPECT_EQ(std8(Translation::GetLanguage(1033L)), "en");
    wxString language, region;
    Translation::GetLanguageAndRegionFromLCID(wxString("1036"), language, region);
    EXPECT_EQ(std8(language + region), "frfr");
}
