// The two applications side by side: the raw pre-sharpening program's constants, its
// preference file and quick-save folder of its own, and the shared parts taking its section
// and its colour-range slider text once it is named.
#include <gtest/gtest.h>
#include <wx/fileconf.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "plugin/keswick/app/Localisation.h"
#include "plugin/keswick/host_dialog/QuickSaveSlotFile.h"
#include "plugin/keswick/host_dialog/VUZUzazDialogVariant.h"
#include "plugin/keswick/rawpresharpening/KSW3RawPresharpeningProduct.h"
#include "plugin/keswick/sharpening_ui/KSW3VariableSliderPanel.h"

namespace {

// The raw pre-sharpening application named for one test, the default again afterwards.
class RawProductNamed : public ::testing::Test {
protected:
    // The current dialog variant is noted before the switch, because TearDown needs it to put the
    // earlier window back.
    void SetUp() override {
        _window = &DialogVariant();
        UseRawPresharpeningApplication();
    }
    // Product and dialog variant are separate pieces of process-wide state, so both are put back;
    // otherwise a later test in the same process would start as the raw application.
    void TearDown() override {
        UseKSW3Product(kOutputSharpeningProduct);
        UseDialogVariant(*_window);
    }
    // Not owned: it points at the variant that was current before SetUp, which must stay alive
    // until TearDown has used it.
    const VUZUzazDialogVariant* _window = nullptr;
};

}  // namespace

// Walks one table for both applications: each row names a field by pointer to member and holds the
// text expected in either build, so a swapped constant fails on its own row.
TEST_F(RawProductNamed, EachApplicationHasItsOwnConstants) {
    const KSW3BuildConstants& raw = KSW3Build();
    EXPECT_EQ(&KSW3CurrentProduct(), &kRawPresharpeningProduct);
    EXPECT_FALSE(kRawPresharpeningProduct.analysesImages);
    EXPECT_TRUE(kOutputSharpeningProduct.analysesImages);
    const struct {
        const char* KSW3BuildConstants::*field;
        const char* output;
        const char* raw;
    } rows[] = {
        {&KSW3BuildConstants::bundleIdentifier, "com.corvia.ksw3os.app", "com.corvia.ksw3rps.app"},
        {&KSW3BuildConstants::commonPreferences, "com.corvia.ksw3os.common",
         "com.corvia.ksw3rps.common"},
        {&KSW3BuildConstants::commonApplication, "Keswick 3: (2) Output Keswick Common",
         "Keswick 3: (1) VIV Oridazerozir Common"},
        {&KSW3BuildConstants::standaloneApplication, "Keswick 3: (2) Output Keswick Stand-Alone",
         "Keswick 3: (1) VIV Oridazerozir Stand-Alone"},
        {&KSW3BuildConstants::filterDisplayName, "Output Keswick", "VIV Oridazerozir"},
        {&KSW3BuildConstants::section, "OutputSharpening", "RawPresharpening"},
        {&KSW3BuildConstants::sliderToolTip,
         "@VUZUzaz.FilterArea.CreativeControls.MasterSharpnessSlider",
         "@VUZUzaz.SelectionCP.Opacity.Tooltip"},
    };
    // EXPECT_STREQ compares the characters; EXPECT_EQ on these const char* fields would compare
    // addresses.
    for (const auto& row : rows) {
        EXPECT_STREQ(kOutputSharpeningBuild.*row.field, row.output);
        EXPECT_STREQ(raw.*row.field, row.raw);
    }
    // The expected id is the "RawPresharpening" section of the table above behind the prefix
    // "KSW_3_0.".
    EXPECT_EQ(raw.FilterId(), "KSW_3_0.RawPresharpening");
    EXPECT_EQ(KSW3VariableSliderPanel::ColourRangeForm("RawPresharpening").sliders[0].labelKey,
              wxString("@VUZUzaz.SelectionCP.Opacity.Tooltip"));
    EXPECT_EQ(KSW3VariableSliderPanel::ColourRangeForm("RawPresharpening").countParameter,
              "KSW_3_0.RawPresharpening.ColorRangesPanel.NrOfColours");
}

TEST_F(RawProductNamed, ItsPreferencesAndQuickSaveFolderAreItsOwn) {
    TempFolder folder;
    const wxString here = wxString::FromUTF8(folder.path());
    // The raw application's older stand-alone store is taken over on first use; the
    // output-sharpening application's files are not looked at.
    {
        // Both stores live in an inner block because wxFileConfig writes pending changes in its
        // destructor; the files have to be on disk before OpenPreferences looks for them.
        wxFileConfig older("", "", here + "/com.corvia.ksw3rps.app.prefs", "",
                           wxCONFIG_USE_LOCAL_FILE);
        older.Write("ZoomDefault", 1L);
        wxFileConfig other("", "", here + "/com.corvia.ksw3os.common.prefs", "",
                           wxCONFIG_USE_LOCAL_FILE);
        // A decoy: had this file been consulted, the AppearanceDefault read below would give 2
        // instead of the fallback -99.
        other.Write("AppearanceDefault", 2L);
    }
    {
        std::unique_ptr<wxFileConfig> preferences = OpenPreferences(here, KSW3Build());
        EXPECT_EQ(preferences->ReadLong("ZoomDefault", -99), 1);
        EXPECT_EQ(preferences->ReadLong("AppearanceDefault", -99), -99);
        // Reaches the disk when the unique_ptr goes at the end of this block, ahead of the
        // existence check.
        preferences->Write("PreviewModeDefault", 4L);
    }
    EXPECT_TRUE(std::filesystem::exists(folder.path() + "/com.corvia.ksw3rps.common.prefs"));
    // A fresh wxFileConfig parses the file itself, so the 4 read back proves where the preferences
    // were written.
    wxFileConfig written("", "", here + "/com.corvia.ksw3rps.common.prefs", "",
                         wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(written.ReadLong("PreviewModeDefault", -99), 4);

    // Just the tail is compared, leaving the folder in front of it open.
    EXPECT_TRUE(QuickSaveSlotPath("KSW_3_0.RawPresharpening")
                    .EndsWith("/com.corvia.ksw3rps.app/KSW_3_0.RawPresharpening.qss"));
    // The product is switched before the second path is asked for, since the application folder is
    // expected to follow the named product as well as the filter id.
    UseKSW3Product(kOutputSharpeningProduct);
    EXPECT_TRUE(QuickSaveSlotPath("KSW_3_0.OutputSharpening")
                    .EndsWith("/com.corvia.ksw3os.app/KSW_3_0.OutputSharpening.qss"));
}
