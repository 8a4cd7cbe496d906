// The window's images over the application's real image side: new images and their sets,
// switching, failure messages and the save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <wx/config.h>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/host/PSDim.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/keswick/app/KSW3Host.h"
#include "plugin/keswick/app/Localisation.h"
#include "plugin/keswick/app/ParameterTable.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/engine/TileCache.h"
#include "plugin/keswick/filter/KSW3FilterObjectPreview.h"
#include "plugin/keswick/host_dialog/VUZUzazDialog.h"
#include "plugin/keswick/host_dialog/VUZUzazDialogLayout.h"
#include "plugin/keswick/host_dialog/tests/ImageWindowBench.h"

namespace {

// Runs the image window on files opened through the bench and compares two places that hold
// parameters: the live set in _parameters and the block kept in each image's record. Edits reach
// only the live set; opening further images or switching stores it in the record being left, and a
// switch loads the record of the image entered. Loading ends later than the click that starts it,
// so the tests wait for a valid preview before they rely on the new image.
const wxString kStrength = "KSW_3_0.OutputSharpening.MasterStrength";

// Loads the block over a store preset to -1, so -1 means that the block has no such parameter, and
// -2 that the store gave no value at all.
long StoredValue(const ParamBlockBytes& block, const wxString& name) {
    DynamicParametersHostZUZ store;
    store.SetIntParam(name, -1, false);
    store.LoadParams(&block, false);
    long value = -2;
    store.GetIntParam(name, &value);
    return value;
}

using VUZUzazDialogImagesTest = ImageWindowBench;

TEST_F(VUZUzazDialogImagesTest, NewImagesTakeTheSetLastStoredAndTheCurrentOneIsStored) {
    Open({"a.png"});
    OpenWindow();
    EXPECT_EQ(StoredValue(Record(0).parameters, kStrength), 100);
    _parameters.SetIntParam(kStrength, 37, false);  // edited, not stored yet
    // The first new image becomes current. The pending 37 goes to image 0, the one being left,
    // while both new records get 100, the set stored before the edit.
    Open({"b.png", "c.png"});
    EXPECT_EQ(_dialog->GetCurrentImage(), 1);
    EXPECT_EQ(StoredValue(Record(0).parameters, kStrength), 37);
    EXPECT_EQ(StoredValue(Record(1).parameters, kStrength), 100);
    EXPECT_EQ(StoredValue(Record(2).parameters, kStrength), 100);
    ASSERT_TRUE(WaitUntilValid());
    // The first load of an image sets the defaults over its stored set; later loads keep it.
    EXPECT_FALSE(Record(1).needsInit);
    _parameters.SetIntParam(kStrength, 55, false);
    Click(vuzuzaz::IdPreviousImage);
    ASSERT_TRUE(WaitUntilValid());
    EXPECT_EQ(_dialog->GetCurrentImage(), 0);
    EXPECT_EQ(StoredValue(Record(1).parameters, kStrength), 55);
    Click(vuzuzaz::IdNextImage);
    ASSERT_TRUE(WaitUntilValid());
    // Image 0 had 37, so 55 can only have come back from image 1's own record.
    long value = 0;
    _parameters.GetIntParam(kStrength, &value);
    EXPECT_EQ(value, 55);
}

TEST_F(VUZUzazDialogImagesTest, ClicksDuringASwitchAreIgnored) {
    Open({"a.png", "b.png", "c.png"});
    OpenWindow();
    // The first click starts the switch to image 1. The other two arrive before the preview is
    // valid and are dropped, not queued.
    Click(vuzuzaz::IdNextImage);
    Click(vuzuzaz::IdNextImage);
    Click(vuzuzaz::IdNextImage);
    EXPECT_EQ(_dialog->GetCurrentImage(), 1);
    ASSERT_TRUE(WaitUntilValid());
    Click(vuzuzaz::IdNextImage);
    ASSERT_TRUE(WaitUntilValid());
    EXPECT_EQ(_dialog->GetCurrentImage(), 2);
    // No switch starts here, so there is nothing to wait for.
    Click(vuzuzaz::IdNextImage);  // the last image
    EXPECT_EQ(_dialog->GetCurrentImage(), 2);
    // Closing the last image makes the one before it current.
    wxCommandEvent close(wxEVT_MENU, wxID_CLOSE);
    _dialog->GetEventHandler()->ProcessEvent(close);
    EXPECT_EQ(_host->ImageCount(), 2);
    EXPECT_EQ(_dialog->GetCurrentImage(), 1);
    ASSERT_TRUE(WaitUntilValid());
}

TEST_F(VUZUzazDialogImagesTest, SaveWithTheBrushDisabledProcessesAndClosesTheWindow) {
    Open({"a.png"});
    const wxString path = Record(0).path;
    OpenWindow();
    _parameters.SetBoolParam("disable_brush", true, false);
    bool destroyed = false;
    _dialog->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
        // Destroy events are command events and travel up from child windows too, so only the
        // dialog's own event may set the flag.
        if (event.GetEventObject() == _dialog) {
            destroyed = true;
        }
        event.Skip();
    });
    // The save writes to the same path, so the original samples have to be read before the click.
    const orvane::imagefile::ImageFile before =
        orvane::imagefile::readImageFile(path.ToStdString());
    Click(vuzuzaz::IdSave);
    EXPECT_EQ(_dialog->GetDialogResult(), 5100);
    Click(vuzuzaz::IdSave);  // a second save is ignored
    // A closed top-level window goes at the next idle time.
    ASSERT_TRUE(lumo::guitest::WaitFor(
        [&] {
            wxTheApp->ProcessIdle();
            return destroyed;
        },
        60));
    // The window has been destroyed by now, so both pointers to it must be cleared before the
    // teardown could use them.
    _host->SetWindow(nullptr);
    _dialog = nullptr;
    const orvane::imagefile::ImageFile after = orvane::imagefile::readImageFile(path.ToStdString());
    EXPECT_NE(after.samples, before.samples);
}

}  // namespace
