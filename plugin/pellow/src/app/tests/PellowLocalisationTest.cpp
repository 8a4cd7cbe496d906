// Pellow's languages, language files and preferences.
#include <gtest/gtest.h>

#include <fstream>

#include <wx/filename.h>

#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "plugin/pellow/src/app/PellowLocalisation.h"

namespace {

// The stored text may join language and region with an underscore or a hyphen. The web code is a
// value of its own and does not follow from the other two: "ko" gives "kr" while "pt_BR" gives
// "pt". "es-419" and the unknown "xx" both fall back to US English.
TEST(PellowLocalisation, TheStoredLanguagePicksItsCodes) {
    const struct {
        const char* stored;
        const char* language;
        const char* region;
        const char* web;
    } rows[] = {{"ko", "ko", "kr", "kr"},
                {"pt_BR", "pt", "br", "pt"},
                {"en-GB", "en", "gb", "en-GB"},
                {"es-419", "en", "us", "en"},
                {"xx", "en", "us", "en"}};
    for (const auto& row : rows) {
        wxString language, region, web;
        ChooseLanguage(row.stored, &language, &region, &web, pellow::kLanguageTable);
        EXPECT_EQ(language, row.language) << row.stored;
        EXPECT_EQ(region, row.region) << row.stored;
        EXPECT_EQ(web, row.web) << row.stored;
    }
}

// A language file below "loc" overrides single texts. The nested keys Processing, Skip and Label
// become one dotted name, asked for with "@VUZUzaz." in front.
TEST(PellowLocalisation, TheWindowsLanguageFileReplacesBuiltInTexts) {
    TempFolder folder;
    wxFileName::Mkdir(wxString::FromUTF8(folder.path() + "/loc"), 0700, wxPATH_MKDIR_FULL);
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before InitLocalization reads it.
    std::ofstream(folder.path() + "/loc/CCPHost.loc")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><localization><key name=\"Processing\">"
           "<key name=\"Skip\"><key name=\"Label\"><language regioncode=\"en:us\">Pass"
           "</language></key></key></key></localization>";
    // The texts are shared by the whole process. Clearing them first keeps texts loaded by another
    // test out of this one, and the call at the end does the same for later tests.
    Translation::Cleanup();
    InitLocalization(wxString::FromUTF8(folder.path()),
                     wxString::FromUTF8(folder.path() + "/missing.cfg"), pellow::kNames);
    EXPECT_EQ(Translation::GetLanguage(), "en") << "no settings file gives English";
    EXPECT_EQ(Translation::GetString("@VUZUzaz.Processing.Skip.Label"), "Pass");
    EXPECT_FALSE(Translation::GetString("@VUZUzaz.Processing.Retry.Label").StartsWith("@"))
        << "the built-in texts supply the rest";
    Translation::Cleanup();
}

// Opens the preferences twice. The first time they take over the values of the earlier store; the
// second time they must return the 5 written in between and not the earlier 3.
TEST(PellowLocalisation, PreferencesAreFilledOnceFromTheEarlierStore) {
    TempFolder folder;
    const wxString where = wxString::FromUTF8(folder.path());
    {
        // The block matters: wxFileConfig writes its changes out when it is destroyed, and the
        // file has to be complete before OpenPreferences looks for it.
        wxFileConfig earlier("Pellow2 Stand-Alone\\Settings", "Corvia",
                             where + "/com.corvia.Pellow2.app.prefs", wxString(),
                             wxCONFIG_USE_LOCAL_FILE);
        earlier.Write("/Dialog/ZoomDefault", 3L);
        earlier.Write("/lumo::Velm[Look].lumo::Velm.GlobalHue", 12.5);
    }
    {
        // Held in a block for the same reason, so that the 5 is on disk before the preferences are
        // opened again.
        auto preferences = OpenPreferences(where, pellow::kNames);
        EXPECT_EQ(preferences->ReadLong("/Dialog/ZoomDefault", 0), 3);
        EXPECT_EQ(preferences->ReadDouble("/lumo::Velm[Look].lumo::Velm.GlobalHue", 0), 12.5);
        preferences->Write("/Dialog/ZoomDefault", 5L);
    }
    EXPECT_TRUE(wxFileName::FileExists(where + "/com.corvia.Pellow2.common.prefs"));
    auto again = OpenPreferences(where, pellow::kNames);
    EXPECT_EQ(again->ReadLong("/Dialog/ZoomDefault", 0), 5) << "copied once, then its own";
}

}  // namespace
