// The main window built over an application's empty record: its parts, its bar, its size
// rule and its control-point kinds, on a virtual display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/host/PSDim.h"
#include "classic/panels/DialogButtonPanel.h"
#include "classic/panels/FoldPanel.h"
#include "classic/preview/navigator/Navigator.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "plugin/keswick/app/KSW3Host.h"
#include "plugin/keswick/app/Localisation.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/engine/TileCache.h"
#include "plugin/keswick/filter/KSW3FilterObjectPreview.h"
#include "plugin/keswick/host_dialog/VUZUzazDialog.h"
#include "plugin/keswick/host_dialog/VUZUzazFilterNamePanel.h"
#include "plugin/keswick/host_dialog/tests/WindowBench.h"

namespace {

// What the application hands its window, with no image read yet.
class VUZUzazDialogTest : public WindowBench {
protected:
    // The window gets raw pointers to the fixture's parameters, cache and filter and null shell
    // callbacks. The caller owns it and must delete it before TearDown releases the filter and the
    // host.
    VUZUzazDialog* Open(int images) {
        auto* dialog = new VUZUzazDialog(nullptr, &_parameters, _host->Record(), _filter.get(),
                                         &_cache, nullptr, images, nullptr);
        dialog->Show();
        lumo::guitest::Flush();
        return dialog;
    }
};

// The pixels are copied from the display, not from the window, so the window has to be shown and
// painted first, and anything lying over it ends up in the picture.
void SaveScreenshot(wxWindow* window, const char* file) {
    const wxRect rect = window->GetScreenRect();
    wxBitmap bitmap(rect.width, rect.height, 24);
    wxMemoryDC memory(bitmap);
    wxScreenDC display;
    memory.Blit(0, 0, rect.width, rect.height, &display, rect.x, rect.y);
    // A bitmap should not be used elsewhere while a memory DC holds it, so it is released before
    // the conversion below.
    memory.SelectObject(wxNullBitmap);
    // The handler list is global to the program, so the PNG handler is added only when none is
    // registered; wxImage then owns it.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    bitmap.ConvertToImage().SaveFile(file, wxBITMAP_TYPE_PNG);
}

// Each case builds a fresh window over the same store and deletes it before the next, so only the
// image count differs: none disables the button, one enables it, three change its label too.
TEST_F(VUZUzazDialogTest, BuildsItsPartsInsideTheScreenWithTheSaveButtonForItsImages) {
    struct Case {
        int images;
        const char* label;
        bool enabled;
    };
    for (const Case& c :
         {Case{0, "SAVE", false}, Case{1, "SAVE", true}, Case{3, "SAVE ALL", true}}) {
        SCOPED_TRACE(c.images);
        // Set again in each pass, because the previous window left the output filter's name here.
        // Starting from the raw name shows that the window replaces it both in itself and in the
        // store.
        _parameters.SetStringParam("SelectedFilter", "KSW_3_0.RawPresharpening", false);
        VUZUzazDialog* dialog = Open(c.images);
        EXPECT_EQ(dialog->GetSelectedFilter(), "KSW_3_0.OutputSharpening");
        EXPECT_EQ(_parameters.GetStringParam("SelectedFilter"), "KSW_3_0.OutputSharpening");
        ASSERT_NE(dialog->GetPreview(), nullptr);
        ASSERT_NE(dialog->GetNavigator(), nullptr);
        EXPECT_EQ(dialog->GetPreview()->GetId(), 1001);
        EXPECT_EQ(dialog->GetNavigator()->GetId(), 1002);
        // The window takes its share of the display and stays on it (1280 x 800 and larger).
        const wxRect screen = wxGetClientDisplayRect();
        EXPECT_TRUE(screen.Contains(dialog->GetScreenRect()))
            << dialog->GetScreenRect().x << "," << dialog->GetScreenRect().y << " "
            << dialog->GetScreenRect().width << "x" << dialog->GetScreenRect().height;
        EXPECT_GE(dialog->GetClientSize().x, 640);
        EXPECT_GE(dialog->GetClientSize().y, 480);

        // The search starts at the button panel, so a window named "OK" elsewhere in the dialog
        // cannot be found instead.
        wxWindow* save = wxWindow::FindWindowByName("OK", dialog->GetButtonPanel());
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->GetLabel(), c.label);
        EXPECT_EQ(save->IsEnabled(), c.enabled);
        if (c.images == 3) {
            EXPECT_EQ(save->GetToolTipText(), "Click to apply the filter to 3 images");
            // Refresh marks the whole window for repainting and Update paints it at once. The
            // condition below never holds, so the wait runs to its 0.5 limit and the display can
            // catch up before the picture is taken.
            dialog->Refresh();
            dialog->Update();
            lumo::guitest::WaitFor([] { return false; }, 0.5);
            SaveScreenshot(dialog, "VUZUzazDialog.png");
        }
        // The strip's names hold no "Output Keswick": nothing is selected.
        EXPECT_EQ(dialog->GetFilterNamePanel()->GetSelected(), -1);
        // The two known names give a definition; an unknown one gives null, so callers can tell it
        // from a real entry.
        EXPECT_NE(dialog->GetDefinition("selection"), nullptr);
        EXPECT_NE(dialog->GetDefinition("sharpening"), nullptr);
        EXPECT_EQ(dialog->GetDefinition("other"), nullptr);
        EXPECT_NE(dialog->GetMenuBar(), nullptr);
        delete dialog;
        lumo::guitest::Flush();
    }
}

TEST_F(VUZUzazDialogTest, ASizeBelowTheContentsMinimumIsRaisedToIt) {
    VUZUzazDialog* dialog = Open(1);
    // 200 by 150 lies below the 640 by 480 client area in both directions, so width and height
    // must each be raised.
    dialog->SetSize(10, 10, 200, 150);
    lumo::guitest::Flush();
    EXPECT_GE(dialog->GetClientSize().x, 640);
    EXPECT_GE(dialog->GetClientSize().y, 480);
    // With wxSIZE_ALLOW_MINUS_ONE, wxWidgets takes -1 as a real coordinate instead of "keep the
    // current one". An unchanged position therefore shows that the window itself drops the
    // request.
    const wxPoint place = dialog->GetPosition();
    dialog->SetSize(-1, -1, -1, -1, wxSIZE_ALLOW_MINUS_ONE);  // ignored
    EXPECT_EQ(dialog->GetPosition(), place);
    delete dialog;
    lumo::guitest::Flush();
}

TEST(VUZUzazFilterNamePanel, SelectsTheOutputEntryByNameOnly) {
    lumo::guitest::TestFrame frame;
    auto* panel = new VUZUzazFilterNamePanel(frame.frame(), -1, wxDefaultPosition, wxDefaultSize,
                                             wxTAB_TRAVERSAL, "FilterNamePanel");
    EXPECT_EQ(panel->GetName(), "FilterNamePanel");
    EXPECT_NE(wxWindow::FindWindowByName("staticBitmap", panel), nullptr);
    wxArrayString ids, names;
    ids.Add("a");
    ids.Add("b");
    names.Add("Raw Presharpening");
    names.Add("Output Keswick");
    // The arrays run in parallel: index 1 is id "b" with the name "Output Keswick". Filling the
    // strip already selects that entry, with no further call.
    panel->SetFilterData(ids, names);
    EXPECT_EQ(panel->GetSelected(), 1);
    // Entry 1 is selected at this point, so the move to 0 comes from the name given.
    panel->SetFilterName("Raw Presharpening");
    EXPECT_EQ(panel->GetSelected(), 0);
    panel->SetFilterName("raw presharpening");  // exact names only
    EXPECT_EQ(panel->GetSelected(), 0);
    panel->SetFilterID("b");  // the id is not looked at
    EXPECT_EQ(panel->GetSelected(), 1);
}

}  // namespace
