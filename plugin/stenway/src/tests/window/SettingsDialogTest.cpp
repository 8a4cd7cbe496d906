// The palette's settings dialog: the choices shown for the stored preferences, what OK
// stores, Reset and Cancel, its size, and the palette's Apply following it.
#include "classic/controls/LumoWXCocoaComboBox.h"
#include "plugin/stenway/src/PaletteConfiguration.h"
#include "plugin/stenway/src/SettingsDialog.h"
#include "plugin/stenway/src/tests/window/PaletteWindowTesting.h"

namespace {

using namespace palette_testing;

// Drives the dialog from the settings file inward: a test writes the file, loads it, works the
// dialog and then compares the choices, the file and the palette's loaded settings.
class PaletteSettings : public StenwayWindow {
protected:
    // Reloads right after writing, so the palette's loaded settings don't still hold the previous
    // case's values.
    void store(const std::string& lines) {
        prefs.write(kPaletteSettingsFile, lines);
        ReadPaletteSettings();
    }
    // Reads the file again rather than the loaded settings, so a value changed in memory but not
    // written shows up as a difference.
    std::map<std::string, std::string> stored() const {
        return ReadSettingsFile(prefs.file(kPaletteSettingsFile));
    }
    // The order launch, stamp, apply is the one that Case::shown and the literal lists rely on.
    static std::vector<int> selections(const stenway::SettingsDialog& dialog) {
        return {dialog.GetLaunchChoice()->GetSelection(),
                dialog.GetStampVisibleChoice()->GetSelection(),
                dialog.GetApplyChoice()->GetSelection()};
    }
};

// A choice's index is not always the stored value: PSLaunch=1 is index 0 and PSLaunch=0 is index
// 1, while StampVisible and Apply store their index. A missing Apply shows 1, but the out-of-range
// Apply=7 shows 0, and OK writes that 0 back.
TEST_F(PaletteSettings, ShowsTheStoredChoicesAndOKStoresThem) {
    struct Case {
        std::string file;
        std::vector<int> shown;
        std::map<std::string, std::string> afterOK;
    } cases[] = {
        {"", {0, 0, 1}, {{"PSLaunch", "1"}, {"StampVisible", "0"}, {"Apply", "1"}}},
        {"Apply=7\n", {0, 0, 0}, {{"PSLaunch", "1"}, {"StampVisible", "0"}, {"Apply", "0"}}},
        {"PSLaunch=5\nStampVisible=-1\n",
         {0, 0, 1},
         {{"PSLaunch", "1"}, {"StampVisible", "0"}, {"Apply", "1"}}},
        {"PSLaunch=0\nStampVisible=1\nApply=0\n",
         {1, 1, 0},
         {{"PSLaunch", "0"}, {"StampVisible", "1"}, {"Apply", "0"}}},
    };
    for (const Case& c : cases) {
        store(c.file);
        stenway::SettingsDialog dialog(nullptr);
        EXPECT_EQ(selections(dialog), c.shown) << c.file;
        // Must be armed before ShowModal, which does not return until the dialog ends; the watch's
        // timer fires inside that modal loop.
        PressInNextModal(wxID_OK);
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
        EXPECT_EQ(stored(), c.afterOK) << c.file;
        // The fallback -1 matches none of the expected values, so a setting that was never loaded
        // fails here.
        EXPECT_EQ(Palette().setting("Apply", -1), std::stol(c.afterOK.at("Apply")));
    }
}

TEST_F(PaletteSettings, ResetChoosesTheDefaultsAndCancelStoresNothing) {
    store("PSLaunch=0\nStampVisible=1\nApply=0\n");
    stenway::SettingsDialog dialog(nullptr);
    // Reset moves all three choices away from the stored ones, so the unchanged file after Cancel
    // proves that neither step writes.
    wxCommandEvent reset(wxEVT_BUTTON, stenway::SettingsDialog::kResetId);
    dialog.GetEventHandler()->ProcessEvent(reset);
    EXPECT_EQ(selections(dialog), (std::vector<int>{0, 0, 1}));
    PressInNextModal(wxID_CANCEL);
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(stored(), (std::map<std::string, std::string>{
                            {"PSLaunch", "0"}, {"StampVisible", "1"}, {"Apply", "0"}}));
    // At least 460 x 550, and on the screen.
    EXPECT_GE(dialog.GetSize().x, 460);
    EXPECT_GE(dialog.GetSize().y, 550);
    EXPECT_LE(dialog.GetSize().x, 1280);
    EXPECT_LE(dialog.GetSize().y, 800);
}

TEST_F(PaletteSettings, OKChangesWhatThePalettesApplyDoes) {
    store("Apply=0\n");
    make(twoProducts());
    click(window->GetFilterButtons()[0]);
    click(window->GetTool(5));
    // The settings button opens the dialog; Reset then OK chooses a separate layer.
    OnNextModal([](wxDialog* dialog) {
        // Reset has to come first, since OK ends the dialog with the choices as they stand.
        for (int id : {int(stenway::SettingsDialog::kResetId), int(wxID_OK)}) {
            wxCommandEvent press(wxEVT_BUTTON, id);
            dialog->GetEventHandler()->ProcessEvent(press);
        }
    });
    wxCommandEvent settings(wxEVT_BUTTON, 1006);
    window->GetEventHandler()->ProcessEvent(settings);
    // Apply ended the first brushing, so a second run is needed before the Apply tool works again.
    click(window->GetFilterButtons()[0]);
    click(window->GetTool(5));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"run 0 0", "apply after merged", "run 0 0",
                                                "apply after separate"}));
}

}  // namespace
