// Where the dialog base restores its rectangle, and what it saves.
#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/DialogBase.h"

namespace dialog_base_test {

// Builds a configuration in memory from "key=value" lines. wxFileConfig reads the stream in its
// constructor, so the local stream may end with this function. An empty text gives a configuration
// without entries.
std::unique_ptr<wxFileConfig> Config(const char* text) {
    wxStringInputStream in(text);
    return std::make_unique<wxFileConfig>(in);
}

// A single display at the origin, whose size is also the main display size.
DialogBase::Displays One(int w, int h) {
    return {wxSize(w, h), {wxRect(0, 0, w, h)}};
}

TEST(DialogBase, RestoredRectangleOverATableOfStoredAndCurrentDisplays) {
    struct Case {
        const char* what;
        const char* stored;
        DialogBase::Displays displays;
        wxSize minSize;
        // Default size, used when no usable rectangle is stored. Two values up to 1 are fractions:
        // 0.8 of 1440x900 is 1152x720, centred at (144, 90). With 0.8 and 600 both count as
        // pixels, so the width becomes 0, is raised to the minimum of 600, and x is (1440 - 600) /
        // 2 = 420.
        double dw, dh;
        wxRect expected;
    };
    // The second display begins where the first ends, so a rectangle from x 100 to 2600 is covered
    // by the two together although it is wider than the main one.
    const DialogBase::Displays twoSideBySide{
        wxSize(1920, 1080), {wxRect(0, 0, 1920, 1080), wxRect(1920, 0, 1920, 1080)}};
    // Scaling uses one factor for both directions. From 2560x1440 to 1920x1200 the ratios are 0.75
    // and 0.833; the larger turns 1200x900 into 1000x750 and x 100 into 83. From 1440x900 to
    // 1920x1080 they are 1.333 and 1.2; the smaller turns 800x600 into 960x720. If one dimension
    // grew and the other shrank, the stored rectangle is kept as it is.
    const Case cases[] = {
        {"no entries: fractions of the display", "", One(1440, 900), wxSize(600, 400), 0.8, 0.8,
         wxRect(144, 90, 1152, 720)},
        {"pixel defaults: 0.8 pixels is 0", "", One(1440, 900), wxSize(600, 400), 0.8, 600,
         wxRect(420, 150, 600, 600)},
        {"display became smaller: larger ratio",
         "DialogX=100\nDialogY=60\nDialogWidth=1200\nDialogHeight=900\nDisplayWidth=2560\n"
         "DisplayHeight=1440\n",
         One(1920, 1200), wxSize(100, 100), 0.8, 0.8, wxRect(83, 50, 1000, 750)},
        {"display became larger: smaller ratio",
         "DialogX=100\nDialogY=50\nDialogWidth=800\nDialogHeight=600\nDisplayWidth=1440\n"
         "DisplayHeight=900\n",
         One(1920, 1080), wxSize(100, 100), 0.8, 0.8, wxRect(120, 60, 960, 720)},
        {"one dimension each way: no scaling",
         "DialogX=10\nDialogY=10\nDialogWidth=800\nDialogHeight=600\nDisplayWidth=1920\n"
         "DisplayHeight=1080\n",
         One(1600, 1200), wxSize(100, 100), 0.8, 0.8, wxRect(10, 10, 800, 600)},
        {"no display entries: no scaling, minimum applies",
         "DialogX=10\nDialogY=10\nDialogWidth=50\nDialogHeight=600\n", One(1600, 1200),
         wxSize(100, 100), 0.8, 0.8, wxRect(10, 10, 100, 600)},
        {"wider than the main display, inside the two displays",
         "DialogX=100\nDialogY=10\nDialogWidth=2500\nDialogHeight=600\n", twoSideBySide,
         wxSize(100, 100), 0.8, 0.8, wxRect(100, 10, 2500, 600)},
        {"sticking out: cut and pulled in",
         "DialogX=1500\nDialogY=10\nDialogWidth=2500\nDialogHeight=600\n", One(1920, 1080),
         wxSize(100, 100), 0.8, 0.8, wxRect(0, 10, 1920, 600)},
        {"a full-height strip outside every display: default",
         "DialogX=1800\nDialogY=0\nDialogWidth=400\nDialogHeight=500\n",
         DialogBase::Displays{wxSize(1920, 1080),
                              {wxRect(0, 0, 1920, 1080), wxRect(2000, 0, 1920, 1080)}},
         wxSize(100, 100), 0.5, 0.5, wxRect(480, 270, 960, 540)},
        {"display size 0 counts as absent",
         "DialogX=10\nDialogY=10\nDialogWidth=800\nDialogHeight=600\nDisplayWidth=0\n"
         "DisplayHeight=900\n",
         One(1920, 1080), wxSize(100, 100), 0.8, 0.8, wxRect(10, 10, 800, 600)},
        {"negative display size counts as absent",
         "DialogX=10\nDialogY=10\nDialogWidth=800\nDialogHeight=600\nDisplayWidth=-5\n"
         "DisplayHeight=-5\n",
         One(1920, 1080), wxSize(100, 100), 0.8, 0.8, wxRect(10, 10, 800, 600)},
        {"negative stored size is refused",
         "DialogX=10\nDialogY=10\nDialogWidth=-800\nDialogHeight=600\n", One(1000, 1000),
         wxSize(100, 100), 0.5, 0.5, wxRect(250, 250, 500, 500)},
        {"huge stored values stay in range",
         "DialogX=2000000000\nDialogY=10\nDialogWidth=800\nDialogHeight=600\nDisplayWidth=1\n"
         "DisplayHeight=1\n",
         One(1920, 1080), wxSize(100, 100), 0.8, 0.8, wxRect(0, 0, 1920, 1080)},
    };
    for (const Case& c : cases) {
        auto config = Config(c.stored);
        // PlaceRect takes the displays as an argument, so the rows do not depend on the screen of
        // the machine running them. EXPECT lets the remaining rows run after a failure, and the
        // row's text tells which one it was.
        EXPECT_EQ(DialogBase::PlaceRect(config.get(), "", c.minSize, c.dw, c.dh, c.displays),
                  c.expected)
            << c.what;
    }
}

TEST(DialogBase, SavesTheCachedRectangleAndClearsAnExistingState) {
    lumo::guitest::TestFrame frame;
    auto* dialog = new DialogBase(frame.frame(), wxID_ANY, wxNullBitmap, "d", DialogBase::TypeChild,
                                  wxPoint(30, 40), wxSize(300, 200));
    // The state entry exists before saving, under the same prefix that is passed to SavePosition,
    // so the test can see it being cleared.
    auto config = Config("p.DialogState=1\n");
    dialog->SavePosition(config.get(), "p.");
    // The saved numbers are compared with the cached rectangle and not with the 30, 40, 300 and
    // 200 above, because a window manager may place or size the window differently.
    const wxRect cached = dialog->GetCachedRect();
    EXPECT_EQ(config->ReadLong("p.DialogWidth", -1), cached.width);
    EXPECT_EQ(config->ReadLong("p.DialogX", -1), cached.x);
    // The display size is stored along with the rectangle; it is what PlaceRect needs later to
    // work out its scaling ratios.
    EXPECT_EQ(config->ReadLong("p.DisplayWidth", -1), wxGetDisplaySize().x);
    // The default is true, so reading false proves that the entry is present and was set to 0.
    EXPECT_FALSE(config->ReadBool("p.DialogState", true));
    auto fresh = Config("");
    dialog->SavePosition(fresh.get(), "");
    // Where no state entry existed, saving does not create one.
    EXPECT_FALSE(fresh->HasEntry("DialogState"));
    // Starting from 1 shows that the borders are really written as 0. A null pointer is allowed
    // for a side the caller does not want, so the third element is left out of the sum.
    int borders[4] = {1, 1, 1, 1};
    dialog->GetBorders(&borders[0], &borders[1], nullptr, &borders[3]);
    EXPECT_EQ(borders[0] + borders[1] + borders[3], 0);
    dialog->Destroy();
}

// The native dialogs never shrink to a title bar, so a "DialogState" left by a painted one is
// read only when asked for.
TEST(DialogBase, TheSizeBeforeShrinkingIsReadOnlyWhenAskedFor) {
    const auto config = Config(
        "DialogX=10\nDialogY=20\nDialogWidth=300\nDialogHeight=22\nDialogState=1\n"
        "DialogOWidth=300\nDialogOHeight=400\n");
    // The minimum height of 10 lies below the stored 22; a larger minimum would raise the height
    // and hide which entry had been read.
    const wxSize minSize(100, 10);
    EXPECT_EQ(DialogBase::PlaceRect(config.get(), "", minSize, 0.5, 0.5, One(1280, 800)),
              wxRect(10, 20, 300, 22));
    // The extra argument swaps in DialogOWidth and DialogOHeight, so the height goes from 22 to
    // 400 while the position stays at (10, 20).
    EXPECT_EQ(DialogBase::PlaceRect(config.get(), "", minSize, 0.5, 0.5, One(1280, 800), true),
              wxRect(10, 20, 300, 400));
}

}  // namespace dialog_base_test
