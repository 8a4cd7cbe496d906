#include <gtest/gtest.h>

#include <fstream>

#include <wx/filename.h>

#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "plugin/keswick/app/Localisation.h"

namespace {

TEST(Localisation, TheStoredLanguagePicksCodes) {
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
    wxFileName::Mkdir(wxString::FromUTF8(folder.path() + "/loc"), 0700, wxPATH_MKDIR_FULL);
    std::ofstream(folder.path() + "/loc/VUZUzaz.loc")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><localization><key name=\"Processing\">"
           "<key name=\"Skip\"><key name=\"Label\"><language regioncode=\"en:us\">Leave it"
           "</language></key></key></key></localization>";
    EXPECT_EQ(StoredLanguage(wxString::FromUTF8(folder.path() + "/missing.cfg")), "en");
    InitLocalization(wxString::FromUTF8(folder.path()),
                     wxString::FromUTF8(folder.path() + "/missing.cfg"));
    EXPECT_EQ(Translation::GetLanguage(), "en");
    EXPECT_EQ(Translation::GetRegion(), "us");
    EXPECT_EQ(Translation::GetString("@VUZUzaz.Processing.Skip.Label"), "Leave it");
    EXPECT_EQ(Translation::GetString("@VUZUzaz.Processing.Retry.Label"), "Retry");
    EXPECT_EQ(Translation::GetString("@vuzuzaz.processing.multipleimages.progress"),
              "Processing Image %c of %t");
    Translation::Cleanup();
}

TEST(Localisation, OldPreferencesMoveOnceIntoTheCommonStore) {
    TempFolder folder;
    const wxString at = wxString::FromUTF8(folder.path());
    {
        wxFileConfig old("old", "Corvia", at + "/com.corvia.ksw3os.app.prefs", wxString(),
                         wxCONFIG_USE_LOCAL_FILE);
        old.Write("MeasurementUnit", 1L);
        old.Write("ShowLoupe", true);
        old.Write("Window/Width", 1200L);
        old.Write("Name", wxString("glossy"));
    }
    const std::string before = folder.read("com.corvia.ksw3os.app.prefs");
    {
        std::unique_ptr<wxFileConfig> common = OpenPreferences(at);
        EXPECT_EQ(common->ReadLong("MeasurementUnit", 0), 1);
        EXPECT_TRUE(common->ReadBool("ShowLoupe", false));
        EXPECT_EQ(common->ReadLong("Window/Width", 0), 1200);
        EXPECT_EQ(common->Read("Name", wxString()), "glossy");
        common->Write("MeasurementUnit", 0L);
    }
    EXPECT_TRUE(folder.has("com.corvia.ksw3os.common.prefs"));
    std::unique_ptr<wxFileConfig> again = OpenPreferences(at);
    EXPECT_EQ(again->ReadLong("MeasurementUnit", 5), 0);  // not copied a second time
    EXPECT_EQ(folder.read("com.corvia.ksw3os.app.prefs"), before);
}

}  // namespace
