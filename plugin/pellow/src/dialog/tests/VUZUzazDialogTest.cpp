// Pellow 2's editing window: its button row, filter choice and size rule, and the window
// built over the built-in module with the control points it restores.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <set>
#include <vector>

#include <wx/config.h>
#include <wx/log.h>
#include <wx/memconf.h>

#include "classic/controls/Slider.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/host/testing/FakeHost.h"
#include "classic/panels/BaseButton.h"
#include "classic/panels/DialogButtonPanel.h"
#include "classic/panels/FoldPanel.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/app/ParameterTable.h"
#include "plugin/pellow/src/builds/PellowBuilds.h"
#include "plugin/pellow/src/controls/CPDetailsdisplay.h"
#include "plugin/pellow/src/controls/VUZUzazFilterControlPointArea.h"
#include "plugin/pellow/src/dialog/VUZUzazDialog.h"
#include "plugin/pellow/src/dialog/VUZUzazDialogLayout.h"
#include "plugin/pellow/src/preview/PellowPreviewBuilds.h"
#include "plugin/pellow/src/preview/Preview.h"
#include "plugin/pellow/src/preview/PreviewChildGenericControlPoint.h"
#include "plugin/pellow/src/preview/PreviewControlPanel.h"

namespace pellow_dialog_test {

using Item = DialogButtonPanelItem;

// Loads `texts` (dotted keys under "@VUZUzaz") as the English texts.
void LoadTexts(const std::vector<std::pair<wxString, wxString>>& texts) {
    Translation::Cleanup();
    Translation::Create("en", "us", true);
    wxString xml = "<localization>";
    for (const auto& [key, text] : texts) {
        // Each dotted part becomes one nested key element: "DialogButtons.MultiOK.Label" opens
        // three, wraps the language element and closes three. Keys with a common prefix are not
        // merged, so the "DialogButtons" element is written again for each text.
        const wxArrayString parts = wxSplit(key, '.');
        for (const wxString& part : parts) {
            xml += "<key name=\"" + part + "\">";
        }
        // Key parts and texts are inserted as they stand, so the texts passed in must not contain
        // characters that XML reserves, such as & or <.
        xml += "<language regioncode=\"en:us\">" + text + "</language>";
        for (size_t i = 0; i < parts.size(); ++i) {
            xml += "</key>";
        }
    }
    xml += "</localization>";
    // The buffer from utf8_str() is a temporary that lives until the end of this statement, so the
    // pointer from data() must not be kept beyond the call.
    Translation::Init(xml.utf8_str().data(), "@VUZUzaz");
}

// The expectations below compare against these exact words, so changing a text here means changing
// the tests too. The MultiOK tooltip carries %t twice to show that replacement goes on after the
// first hit.
void LoadWindowTexts() {
    LoadTexts({{"DialogButtons.MultiOK.Label", "SAVE %t"},
               {"DialogButtons.MultiOK.Tooltip", "Apply to %t images, %t in all"},
               {"DialogButtons.SingleOK.Label", "SAVE"},
               {"DialogButtons.OK.Tooltip", "Apply"},
               {"DialogButtons.Cancel.Label", "CANCEL"},
               {"DialogButtons.Help.Label", "HELP"},
               {"DialogButtons.Settings.Label", "SETTINGS"},
               {"DialogButtons.Previous.Label", "PREVIOUS"},
               {"DialogButtons.Next.Label", "NEXT"},
               {"DialogButtons.ImageNrInfo", "%c of %t Images"},
               {"CtrlPanel.View.Loupe.Title", "LOUPE"},
               {"CtrlPanel.View.Navigator.Title", "NAVIGATOR"},
               {"WarningsErrors.NoFilterModule", "No module"}});
}

// The disabled brush drops its item and closes the gap, which moves all later items one place
// forward. Even for one image the row says "SAVE 1" here; the plain "SAVE" appears only once the
// window has been built, as OneImageHidesThePreviousAndNextButtons shows.
TEST(PellowDialogLayout, TheButtonRowFollowsTheImagesAndTheBrushSetting) {
    LoadWindowTexts();
    const struct {
        int images;
        bool brushDisabled;
        std::vector<int> types;
    } rows[] = {
        {3,
         false,
         {Item::OK, Item::Cancel, Item::Brush, Item::Help, Item::Prefs, Item::SizeGrip, Item::Prev,
          Item::PrevNextText, Item::Next}},
        {1,
         true,
         {Item::OK, Item::Cancel, Item::Help, Item::Prefs, Item::SizeGrip, Item::Prev,
          Item::PrevNextText, Item::Next}},
    };
    for (const auto& row : rows) {
        const auto items = pellow::ButtonRowItems(row.images, row.brushDisabled);
        std::vector<int> types;
        for (const auto& item : items) {
            types.push_back(item->type);
            // The row is made with everything enabled, Prev included. Disabling by position or
            // image count is seen only on the open window.
            EXPECT_TRUE(item->enabled);
        }
        EXPECT_EQ(types, row.types) << row.images;
        EXPECT_EQ(items[0]->id, wxID_OK);
        EXPECT_EQ(items[0]->label, wxString::Format("SAVE %d", row.images));
        EXPECT_EQ(items[0]->toolTip,
                  wxString::Format("Apply to %d images, %d in all", row.images, row.images))
            << "every placeholder is replaced";
    }
    const auto items = pellow::ButtonRowItems(3, false);
    // Index 7 is the PrevNextText item only while the brush is in the row: OK, Cancel, Brush,
    // Help, Prefs, SizeGrip and Prev take 0 to 6. Without the brush it would be index 6.
    EXPECT_EQ(items[7]->label, "1000 of 1000 Images") << "laid out wide enough for any count";
    // Only the total is filled in here. The %c stays in the text so that the current image number
    // can be put in each time it changes.
    EXPECT_EQ(pellow::ImageNumberTextsFor(3).display, "%c of 3 Images");
}

// A stored choice holds only if the module lists it; otherwise the first id is taken. "lumo::Gone"
// is not in the list, so "lumo::Velm" is returned and also replaces the stored value.
TEST(PellowDialogLayout, TheSelectedFilterIsOneTheModuleOffers) {
    const wxArrayString ids = wxSplit("lumo::Velm,lumo::Other", ',');
    const struct {
        const char* stored;  // null: none stored
        const char* selected;
    } rows[] = {
        {nullptr, "lumo::Velm"},
        {"lumo::Other", "lumo::Other"},
        {"lumo::Gone", "lumo::Velm"},
        {"", "lumo::Velm"},
    };
    for (const auto& row : rows) {
        pellow::ParameterStore store;
        // A null row leaves the parameter unset, which is a different case from a parameter that
        // is set to something the module does not offer.
        if (row.stored) {
            store.SetStringParam("SelectedFilter", row.stored, false);
        }
        EXPECT_EQ(pellow::SelectedFilterOf(&store, ids), row.selected);
        EXPECT_EQ(store.GetStringParam("SelectedFilter"), row.selected) << "written back";
    }
    // With no ids there is no first entry to fall back to, so this case is checked apart from the
    // table.
    pellow::ParameterStore store;
    EXPECT_EQ(pellow::SelectedFilterOf(&store, wxArrayString()), "");
}

TEST(PellowDialogLayout, FiltersSortByDisplayNameAndKeepOnePlaceEach) {
    EXPECT_EQ(pellow::SortedByName(wxSplit("b,a,g", ','), wxSplit("Beta,Alpha,Gamma", ',')),
              wxSplit("a,b,g", ','));
    // Two filters may share a display name. Both x and y are called "Same", so they keep the order
    // they were given in and neither is dropped, while z moves to the front as "Also".
    EXPECT_EQ(pellow::SortedByName(wxSplit("x,y,z", ','), wxSplit("Same,Same,Also", ',')),
              wxSplit("z,x,y", ','));
}

// Each axis is raised by itself to the largest of request, content minimum and fixed floor. In the
// last row the width stays at 900, above both 0 and 800, while the height goes from 500 past 600
// to 650.
TEST(PellowDialogLayout, TheWindowIsNeverSmallerThanItsContentOr800By600) {
    const struct {
        wxSize requested, minimum, result;
    } rows[] = {
        {{500, 400}, {300, 200}, {800, 600}},
        {{500, 400}, {1000, 700}, {1000, 700}},
        {{1200, 900}, {1000, 700}, {1200, 900}},
        {{900, 500}, {0, 650}, {900, 650}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(pellow::RaisedFrameSize(row.requested, row.minimum), row.result);
    }
}

TEST(PellowDialogLayout, EveryKeyCombinationHasOneCommand) {
    const std::vector<wxAcceleratorEntry> entries = pellow::AcceleratorEntries();
    // The count is pinned, so adding or removing a shortcut has to be matched here.
    ASSERT_EQ(entries.size(), 28u);
    std::set<std::pair<int, int>> combinations;
    for (const wxAcceleratorEntry& entry : entries) {
        // The set refuses a pair it already holds and then returns false in second, so a repeated
        // combination fails and prints its key code.
        EXPECT_TRUE(combinations.insert({entry.GetFlags(), entry.GetKeyCode()}).second)
            << entry.GetKeyCode();
    }
    // Flags and key codes are compared exactly, so a row must use the same letter case as the
    // table: 'A' for the pointer tool, but 'z' and 's' for the plain zoom and toggle keys.
    const struct {
        int flags, key, command;
    } rows[] = {
        {wxACCEL_CMD | wxACCEL_ALT, '0', pellow::ID_ZOOM_100},
        {wxACCEL_CMD, WXK_NUMPAD0, pellow::ID_ZOOM_FIT},
        {wxACCEL_CMD | wxACCEL_SHIFT, 'A', pellow::ID_ADD_CP},
        {wxACCEL_CMD, 'A', pellow::ID_SELECT_ALL_CP},
        {wxACCEL_NORMAL, 'A', pellow::ID_TOOL_POINTER},
        {wxACCEL_CMD | wxACCEL_SHIFT, 'G', pellow::ID_UNGROUP_CP},
        {wxACCEL_CMD, 'Z', pellow::ID_UNDO},
        {wxACCEL_NORMAL, 'z', pellow::ID_TOOL_ZOOM},
        {wxACCEL_NORMAL, 's', pellow::ID_TOGGLE_ALL_CP},
    };
    for (const auto& row : rows) {
        const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
            return e.GetFlags() == row.flags && e.GetKeyCode() == row.key;
        });
        // This has to be an ASSERT, because the next line dereferences the iterator.
        ASSERT_NE(found, entries.end()) << row.key;
        EXPECT_EQ(found->GetCommand(), row.command) << row.key;
    }
}

// The result depends on the current tool only for the zoom key, which goes to 2 from elsewhere and
// then alternates between 2 and 1. A command that is no tool shortcut gives -1.
TEST(PellowDialogLayout, ToolShortcutsPickTheirTool) {
    const struct {
        int command, current, tool;
    } rows[] = {
        {pellow::ID_TOOL_POINTER, 3, 0}, {pellow::ID_TOOL_HAND, 0, 3},
        {pellow::ID_TOOL_ZOOM, 0, 2},    {pellow::ID_TOOL_ZOOM, 2, 1},  // Z again zooms out
        {pellow::ID_TOOL_ZOOM, 1, 2},    {pellow::ID_ZOOM_FIT, 0, -1},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(pellow::ToolForShortcut(row.command, row.current), row.tool)
            << row.command << " from " << row.current;
    }
}

// The window over a small RGB document and the built-in module.
class PellowDialogTest : public ::testing::Test {
protected:
    // Builds everything the window needs but does not open it, so that a test can first store
    // points and settings. Tests also call TearDown and SetUp in mid-body to start afresh, so
    // nothing here may rely on newly constructed members.
    void SetUp() override {
        // Set returns the configuration that was active before, which TearDown puts back. While a
        // test runs, preferences go to memory and not to the user's own settings.
        previousPreferences = wxConfigBase::Set(preferences.get());
        UsePellowBuilds();
        pellow::UsePellowPreviewBuilds();
        LoadWindowTexts();
        std::vector<unsigned char> samples(size_t(kWidth) * kHeight * 3);
        for (size_t i = 0; i < samples.size(); ++i) {
            // The cast keeps the low eight bits, so the pattern wraps: sample 37 is 259, stored as
            // 3.
            samples[i] = static_cast<unsigned char>(i * 7);
        }
        host.SetDocument(plugInModeRGBColor, kWidth, kHeight, 3, 1, samples);
        // The rectangle is given as top, left, bottom, right, so the height stands before the
        // width, unlike in the wxSize below.
        host.Record()->bigDocumentData->filterRect32 = {0, 0, kHeight, kWidth};
        // The store survives a repeated SetUp on the same fixture, so points left by the previous
        // round must go before the defaults are written.
        store.Clear();
        pellow::initParameters(&store);
        binding = std::make_unique<VUZUzazDLLHandler>(
            host.Record(), &store, wxSize(kWidth, kHeight), wxRect(0, 0, kWidth, kHeight), 3);
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, which is
        // why TearDown copes with a window that was never opened.
        ASSERT_EQ(binding->LoadZUZ("", true), 0);
    }
    // Takes things down in the reverse order of use: window, then binding, then preferences. It
    // can run twice in a row, since the window pointer is cleared and the binding is reset.
    void TearDown() override {
        if (dialog) {
            // Destroy on a top-level window only queues the deletion, and Flush lets it happen.
            // Without the flush the window could outlive the binding it was given.
            dialog->Destroy();
            dialog = nullptr;
            lumo::guitest::Flush();
        }
        binding.reset();
        wxConfigBase::Set(previousPreferences);
    }
    // Call this after the store has been prepared, because the window restores its points while it
    // is being opened. The window is made with new but must be ended with Destroy, never delete,
    // as wxWidgets deletes it itself.
    pellow::VUZUzazDialog* Open(int images = 1) {
        dialog = new pellow::VUZUzazDialog(nullptr, &store, host.Record(), binding.get(), nullptr,
                                           images, nullptr);
        dialog->Show();
        lumo::guitest::Flush();
        return dialog;
    }
    void StorePoint(int n, unsigned kind, int x, int y, int inking) {
        // Value initialization sets all sliders not named below to 0, so only size and brightness
        // differ from neutral.
        lumoVelmHandle handle{};
        handle.kind = kind;
        handle.active = 1;
        handle.handle.x = x;
        handle.handle.y = y;
        handle.handle.size = 30;
        handle.handle.brightness = 20;
        handle.handle.inking = inking;
        // The last argument is false while points are being prepared; the tests pass true where
        // they expect a bound overlay to follow the change.
        store.SetVelmHandleParam(pellow::HandleName(kFilter, n), &handle, false);
    }
    // Returns borrowed pointers in list order. Fetch them again after a deletion, since the old
    // vector may still name overlays that are gone.
    std::vector<pellow::PreviewChildGenericControlPoint*> Points() {
        std::vector<pellow::PreviewChildGenericControlPoint*> points;
        for (PreviewChildObject* object : *dialog->GetObjectList(0)) {
            // An object of another class would enter the vector as null rather than be skipped, so
            // the size always counts the whole list.
            points.push_back(dynamic_cast<pellow::PreviewChildGenericControlPoint*>(object));
        }
        return points;
    }
    // Returns null when the panel has no such button. That separates an item that was never made,
    // like the disabled brush, from one that exists but is hidden, like Prev for a single image.
    wxWindow* Button(const char* name) {
        return wxWindow::FindWindowByName(name, (wxWindow*)dialog->GetButtonPanel());
    }

    static constexpr int kWidth = 96, kHeight = 64;
    const wxString kFilter = "lumo::Velm";
    std::unique_ptr<wxMemoryConfig> preferences = std::make_unique<wxMemoryConfig>();
    wxConfigBase* previousPreferences = nullptr;
    FakeHost host;
    pellow::ParameterStore store;
    // Takes pointers to the host record and the store, so it is declared after both: members are
    // destroyed in reverse order and it goes first.
    std::unique_ptr<VUZUzazDLLHandler> binding;
    // Not owned by a smart pointer, because wxWidgets deletes the window. A test that destroys it
    // must set this to null, or TearDown would destroy it again.
    pellow::VUZUzazDialog* dialog = nullptr;
};

TEST_F(PellowDialogTest, StoredPointsComeBackAsOverlaysWithTheirInkingCleared) {
    // The count says four but only points 0 to 2 get a handle, so number 3 stands for an entry
    // that is missing from the store.
    store.SetIntParam(pellow::FullName(kFilter, NAME_CONTROLPOINT_COUNT), 4L, false);
    StorePoint(0, 1, 10, 12, 1);
    StorePoint(1, 4, 40, 30, 0);
    StorePoint(2, 9, 50, 30, 0);  // a kind no point has
    store.SetDoubleParam(pellow::HandleName(kFilter, 1) + "." + NAME_CP_STRUCTURE, 25.0, false);
    Open();

    EXPECT_EQ(dialog->GetSelectedFilter(), kFilter);
    EXPECT_EQ(store.GetStringParam("SelectedFilter"), kFilter);
    const auto points = Points();
    ASSERT_EQ(points.size(), 2u) << "the unknown kind and the missing point are left out";
    EXPECT_EQ(points[0]->GetNr(), 0);
    EXPECT_EQ(points[1]->GetNr(), 1);
    EXPECT_EQ(points[0]->GetPosition(), wxPoint(10, 12));
    // Value 0 is the brightness, which StorePoint sets to 20. Value 3 further down is the
    // structure, which is kept as a parameter beside the handle and not inside it.
    EXPECT_DOUBLE_EQ(points[0]->GetValue(0), 20.0);
    EXPECT_FALSE(points[0]->GetAdvancedState());
    EXPECT_TRUE(points[1]->GetAdvancedState()) << "kind 4 shows the full set";
    EXPECT_DOUBLE_EQ(points[1]->GetValue(3), 25.0);
    // The loop runs over point 2 as well: its kind yields no overlay, yet its inking is cleared
    // and its type is written like the others.
    for (int n = 0; n < 3; ++n) {
        const wxString base = pellow::HandleName(kFilter, n);
        EXPECT_EQ(store.GetVelmHandleParam(base).handle.inking, 0) << n;
        EXPECT_EQ(store.GetStringParam(base + "." + NAME_CONTROLPOINT_TYPE), NAME_TOLVAR_CP_TYPE);
    }
    EXPECT_EQ(store.GetIntParam(pellow::FullName(kFilter, NAME_CONTROLPOINT_COUNT)), 4)
        << "nothing stored is lost";

    // The overlay is bound to its handle: a stored change moves it.
    lumoVelmHandle moved = store.GetVelmHandleParam(pellow::HandleName(kFilter, 0));
    moved.handle.x = 30;
    store.SetVelmHandleParam(pellow::HandleName(kFilter, 0), &moved, true);
    EXPECT_EQ(points[0]->GetPosition(), wxPoint(30, 12));
}

// Muted is the opposite of ticked: a restored point has to take over the state of the check boxes
// that sliders 4 to 9 carry in the details display.
TEST_F(PellowDialogTest, SlidersSwitchedOffGloballyAreMutedOnRestoredPoints) {
    store.SetIntParam(pellow::FullName(kFilter, NAME_CONTROLPOINT_COUNT), 1L, false);
    StorePoint(0, 1, 10, 12, 0);
    Open();
    const std::vector<Slider*>& sliders =
        dialog->GetControlPointArea()->GetDetailsDisplay()->AllSliders();
    const auto points = Points();
    ASSERT_EQ(points.size(), 1u);
    for (unsigned long i : {4ul, 5ul, 6ul, 7ul, 8ul, 9ul}) {
        // The index comes from a fixed list, so the size is checked before the slider is read.
        ASSERT_LT(i, sliders.size());
        EXPECT_EQ(points[0]->IsSliderMuted(int(i)), !sliders[i]->IsChecked()) << i;
    }
    EXPECT_FALSE(points[0]->IsSliderMuted(0)) << "brightness has no global switch";
}

TEST_F(PellowDialogTest, OneImageHidesThePreviousAndNextButtons) {
    // Takes away any default that initParameters may have stored, so that the window meets a truly
    // missing parameter.
    store.Delete("disable_brush");
    Open(1);
    ASSERT_NE(Button("OK"), nullptr);
    EXPECT_EQ(Button("OK")->GetLabel(), "SAVE");
    EXPECT_TRUE(Button("OK")->IsEnabled());
    EXPECT_FALSE(Button("Prev")->IsShown());
    EXPECT_FALSE(Button("Next")->IsShown());
    EXPECT_NE(Button("Brush"), nullptr) << "a missing \"disable_brush\" counts as false";
}

// At the first image there is nothing to go back to, so Prev is shown but disabled while Next can
// be used.
TEST_F(PellowDialogTest, SeveralImagesStartAtTheFirst) {
    store.SetBoolParam("disable_brush", true, false);
    Open(3);
    EXPECT_EQ(Button("OK")->GetLabel(), "SAVE 3");
    EXPECT_TRUE(Button("Prev")->IsShown());
    EXPECT_FALSE(Button("Prev")->IsEnabled());
    EXPECT_TRUE(Button("Next")->IsEnabled());
    EXPECT_EQ(Button("Brush"), nullptr);
}

TEST_F(PellowDialogTest, WithoutAnImageTheOKButtonIsDisabled) {
    Open(0);
    EXPECT_FALSE(Button("OK")->IsEnabled());
}

TEST_F(PellowDialogTest, TheWindowKeepsItsMinimumSize) {
    Open();
    const wxSize before = dialog->GetSize();
    // In wxWidgets -1 normally means "leave this as it is"; the flag asks for it to be taken as a
    // real size. The window must keep its size even then.
    dialog->SetSize(-1, -1, -1, -1, wxSIZE_ALLOW_MINUS_ONE);
    EXPECT_EQ(dialog->GetSize(), before);
    dialog->SetSize(0, 0, 500, 400);
    lumo::guitest::Flush();
    // The check is "at least", because the content may need more than 800 by 600.
    EXPECT_GE(dialog->GetSize().x, 800);
    EXPECT_GE(dialog->GetSize().y, 600);
}

TEST_F(PellowDialogTest, ToolKeysReachTheToolBarAndZoomCommandsThePreview) {
    Open();
    // ProcessEvent runs the handler at once, and Flush then handles whatever it queued, so the
    // state can be read straight after each call.
    auto send = [&](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        dialog->GetEventHandler()->ProcessEvent(event);
        lumo::guitest::Flush();
    };
    send(pellow::ID_TOOL_HAND);
    EXPECT_EQ(dialog->GetPreviewControlPanel()->GetTool(), 3);
    // From the hand, tool 3, the zoom key gives 2. The same key pressed again gives 1, so the
    // window must pass its current tool to the shortcut rule.
    send(pellow::ID_TOOL_ZOOM);
    EXPECT_EQ(dialog->GetPreviewControlPanel()->GetTool(), 2);
    send(pellow::ID_TOOL_ZOOM);
    EXPECT_EQ(dialog->GetPreviewControlPanel()->GetTool(), 1);
    send(pellow::ID_TOOL_POINTER);
    EXPECT_EQ(dialog->GetPreviewControlPanel()->GetTool(), 0);

    send(pellow::ID_ZOOM_100);
    int num = 0, den = 0;
    dialog->GetPreview()->GetScaleFactor(&num, &den);
    // The scale is a fraction, so 100 percent means equal parts whatever their size.
    EXPECT_EQ(num, den) << "100 percent";
    send(pellow::ID_ZOOM_FIT);
    EXPECT_EQ(dialog->GetPreview()->GetZoomMode(), ::Preview::ZOOM_FIT);
}

// The preview takes over the freed width while the panels are hidden and returns to exactly its
// earlier width when they come back.
TEST_F(PellowDialogTest, HidingThePanelsLeavesThePreviewAlone) {
    Open();
    const int before = dialog->GetPreview()->GetSize().x;
    dialog->ToggleHideShowPanels();
    EXPECT_FALSE(dialog->GetButtonPanel()->IsShown());
    EXPECT_FALSE(dialog->GetViewFoldPanel()->IsShown());
    EXPECT_GT(dialog->GetPreview()->GetSize().x, before);
    dialog->ToggleHideShowPanels();
    EXPECT_TRUE(dialog->GetButtonPanel()->IsShown());
    EXPECT_EQ(dialog->GetPreview()->GetSize().x, before);
}

// Destroys the window right after opening it, with one point restored. There is no value to
// compare: the test passes if the shutdown ends without a crash or a hang.
TEST_F(PellowDialogTest, ClosingWhileThePreviewFiltersIsSafe) {
    store.SetIntParam(pellow::FullName(kFilter, NAME_CONTROLPOINT_COUNT), 1L, false);
    StorePoint(0, 1, 10, 12, 0);
    Open();
    dialog->Destroy();
    dialog = nullptr;
    lumo::guitest::Flush();
    SUCCEED() << "the sanitizers watch the threads and windows going";
}

// Four points at x 10, 20, 30 and 40; point 1 heads the group of points 1 and 2, and point
// 2 has a structure value of its own.
class PellowDialogDeleteTest : public PellowDialogTest {
protected:
    void SetUp() override {
        // The base must run first, since it clears the store and would wipe points written
        // earlier.
        PellowDialogTest::SetUp();
        store.SetIntParam(pellow::FullName(kFilter, NAME_CONTROLPOINT_COUNT), 4L, false);
        // A parent of -1 means no group. A head names itself and a member names its head, so
        // points 1 and 2 both store 1.
        const long parents[] = {-1, 1, 1, -1};
        for (int n = 0; n < 4; ++n) {
            StorePoint(n, 1, 10 * (n + 1), 12, 0);
            store.SetIntParam(pellow::HandleName(kFilter, n) + "." + NAME_CONTROLPOINT_PARENTCP,
                              parents[n], false);
        }
        store.SetDoubleParam(pellow::HandleName(kFilter, 2) + "." + NAME_CP_STRUCTURE, 22.0, false);
        Open();
        ASSERT_EQ(Points().size(), 4u);
    }
    // Identifies a point by its x, which stays with it when its number changes, so a list of these
    // shows both who is left and in which order.
    struct Stored {
        int x;
        long parent;
        bool operator==(const Stored& other) const {
            return x == other.x && parent == other.parent;
        }
        // Lets gtest print readable values when two lists differ.
        friend std::ostream& operator<<(std::ostream& out, const Stored& s) {
            return out << "(x " << s.x << ", parent " << s.parent << ")";
        }
    };
    // Reads as many points as the stored count says, so a deletion that forgets to lower the count
    // shows up as an extra entry.
    std::vector<Stored> StoredPoints() {
        std::vector<Stored> points;
        const long count = store.GetIntParam(pellow::FullName(kFilter, NAME_CONTROLPOINT_COUNT));
        for (int n = 0; n < count; ++n) {
            const wxString base = pellow::HandleName(kFilter, n);
            points.push_back({store.GetVelmHandleParam(base).handle.x,
                              store.GetIntParam(base + "." + NAME_CONTROLPOINT_PARENTCP)});
        }
        return points;
    }
    // Gives the overlays in the same form as StoredPoints, so one expected list can check that the
    // store and the window agree.
    std::vector<Stored> Overlays() {
        std::vector<Stored> overlays;
        for (auto* point : Points()) {
            overlays.push_back({point->GetPosition().x, point->GetGroupLeader()});
        }
        return overlays;
    }
};

TEST_F(PellowDialogDeleteTest, DeletingRenumbersPointsParametersAndGroups) {
    // Heads are renumbered with their points. Deleting 0 turns head 1 into 0, so the two at x 20
    // and 30 now store 0. Deleting 1 leaves its member, once 2 and now 1, heading itself. Numbers
    // 4 and -1 name no point, so the call returns false and changes nothing.
    const struct {
        int n;
        bool deleted;
        std::vector<Stored> after;  // stored points, in number order, and overlays alike
    } rows[] = {
        {0, true, {{20, 0}, {30, 0}, {40, -1}}},
        {1, true, {{10, -1}, {30, 1}, {40, -1}}},  // the member left heads the group
        {3, true, {{10, -1}, {20, 1}, {30, 1}}},
        {4, false, {{10, -1}, {20, 1}, {30, 1}, {40, -1}}},
        {-1, false, {{10, -1}, {20, 1}, {30, 1}, {40, -1}}},
    };
    for (const auto& row : rows) {
        // Each row needs the full set of four points again, so the fixture is torn down and
        // rebuilt inside the test.
        TearDown();
        SetUp();
        EXPECT_EQ(dialog->DeleteLumoVelm(kFilter, row.n), row.deleted) << row.n;
        EXPECT_EQ(StoredPoints(), row.after) << row.n;
        EXPECT_EQ(Overlays(), row.after) << row.n;
        std::vector<int> numbers;
        for (auto* point : Points()) {
            numbers.push_back(point->GetNr());
        }
        std::vector<int> expected(row.after.size());
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(numbers, expected) << "numbers without gaps after deleting " << row.n;
        const wxString last = pellow::HandleName(kFilter, int(row.after.size()));
        // Looks for any parameter under the first unused number. After one deletion that is number
        // 3, whose old entries must have been moved down or removed.
        EXPECT_EQ(store.begin(last), store.end()) << "nothing is left past the count";
    }
}

TEST_F(PellowDialogDeleteTest, EveryParameterOfAPointMovesWithIt) {
    // The old point 2, which has the structure value 22, is number 1 after this. Its parameters
    // outside the handle have to be renamed along with it.
    ASSERT_TRUE(dialog->DeleteLumoVelm(kFilter, 0));
    EXPECT_DOUBLE_EQ(store.GetDoubleParam(pellow::HandleName(kFilter, 1) + "." + NAME_CP_STRUCTURE),
                     22.0);
    EXPECT_EQ(store.GetStringParam(pellow::HandleName(kFilter, 1) + "." + NAME_CONTROLPOINT_TYPE),
              NAME_TOLVAR_CP_TYPE);
    // The renamed binding still reaches the overlay.
    lumoVelmHandle moved = store.GetVelmHandleParam(pellow::HandleName(kFilter, 1));
    moved.handle.x = 33;
    store.SetVelmHandleParam(pellow::HandleName(kFilter, 1), &moved, true);
    EXPECT_EQ(Points()[1]->GetPosition().x, 33);
}

TEST_F(PellowDialogDeleteTest, AnOverlayOfAnotherNumberIsLoggedAndNothingIsDeleted) {
    // A buffer takes over as log target so that the message can be read. SetActiveTarget hands
    // back the old target, which must be active again before the buffer is deleted.
    wxLogBuffer* log = new wxLogBuffer;
    wxLog* old = wxLog::SetActiveTarget(log);
    // Makes overlay and store disagree about the number. The deletion has to notice this before it
    // touches either side, as the counts at the end confirm.
    Points()[2]->SetNr(5);
    EXPECT_FALSE(dialog->DeleteLumoVelm(kFilter, 2));
    EXPECT_NE(log->GetBuffer().Find("not deleted"), wxNOT_FOUND) << log->GetBuffer();
    wxLog::SetActiveTarget(old);
    delete log;
    EXPECT_EQ(StoredPoints().size(), 4u);
    EXPECT_EQ(Points().size(), 4u);
}

TEST_F(PellowDialogDeleteTest, DeletingAllRemovesOverlaysAndParameters) {
    dialog->DeleteAllControlPoints(kFilter);
    EXPECT_TRUE(Points().empty());
    // The bracket narrows the search to numbered entries, leaving out other parameters whose names
    // merely start with the same base.
    EXPECT_EQ(store.begin(pellow::FullName(kFilter, NAME_CONTROLPOINT_BASE) + "["), store.end());
    EXPECT_EQ(store.GetIntParam(pellow::FullName(kFilter, NAME_CONTROLPOINT_COUNT)), 4)
        << "the count is the caller's";
}

TEST_F(PellowDialogDeleteTest, TheSelectionDecidesButtonsSuperSelectionAndGroupDrawing) {
    // Grouping needs at least two selected points that do not all belong to one group already;
    // ungrouping needs a grouped point in the selection. Hence {0, 1} allows both and {1, 2} only
    // ungrouping. Without a valid super selection the first selected point gets it.
    const struct {
        std::vector<int> selected;
        bool group, ungroup;
        int super;                  // number of the super-selected point, -1 none
        std::vector<long> parents;  // stored heads afterwards
        bool memberShown;           // the member of the group is drawn
    } rows[] = {
        {{0}, false, false, 0, {-1, 1, 1, -1}, false},
        {{0, 3}, true, false, 3, {-1, 1, 1, -1}, false},  // a valid super selection stays
        {{0, 1}, true, true, 0, {-1, 1, 1, -1}, true},
        {{1, 2}, false, true, 1, {-1, 1, 1, -1}, true},
        {{2}, false, true, 2, {-1, 2, 2, -1}, true},  // the selected member heads the group
        {{1, 3}, true, true, 3, {-1, 1, 1, -1}, true},
        {{}, false, false, -1, {-1, 1, 1, -1}, false},
    };
    for (const auto& row : rows) {
        TearDown();
        SetUp();
        const auto points = Points();
        points[3]->superSelected = true;  // left over: kept only while point 3 is selected
        for (int n : row.selected) {
            points[size_t(n)]->Select(true);
        }
        dialog->DecideSelectionDependentStates();
        const wxString label = wxString::Format("%zu selected", row.selected.size());
        EXPECT_EQ(dialog->IsGroupingAllowed(), row.group) << label;
        EXPECT_EQ(dialog->GetControlPointArea()->GetGroupButton()->IsEnabled(), row.group) << label;
        EXPECT_EQ(dialog->GetControlPointArea()->GetUngroupButton()->IsEnabled(), row.ungroup)
            << label;
        // The pointer may be null, as in the last row where nothing is selected; that is mapped to
        // -1.
        auto* super = dialog->getSuperSelectedControlPoint();
        EXPECT_EQ(super ? super->GetNr() : -1, row.super) << label;
        // Counts the flags on the overlays themselves, so a second one left set is noticed even if
        // the getter returns the right point.
        int superCount = 0;
        for (auto* point : points) {
            superCount += point->superSelected ? 1 : 0;
        }
        EXPECT_LE(superCount, 1) << label;
        std::vector<long> parents;
        for (const Stored& stored : StoredPoints()) {
            parents.push_back(stored.parent);
        }
        EXPECT_EQ(parents, row.parents) << label;
        bool shown = false;
        for (auto* point : points) {
            // Only real members count here; the head of a group does not make this true.
            shown = shown || (point->IsGroupMember() && point->showAsGroupMember);
        }
        EXPECT_EQ(shown, row.memberShown) << label;
        EXPECT_EQ(
            store.GetIntParam(pellow::FullName(kFilter, "Detailsdisplay.DetailsGlobalSelective")),
            row.selected.empty() ? 0 : 1)
            << label;
    }
}

// When head and member are both selected, the head takes the super selection and the member's
// chosen element falls back to the point itself. A member selected alone becomes the head instead,
// as the {2} row above shows.
TEST_F(PellowDialogDeleteTest, AMemberHandsItsSuperSelectionToItsSelectedHead) {
    const auto points = Points();
    points[2]->superSelected = true;
    points[2]->superSelectedElement = 4;
    points[1]->Select(true);
    points[2]->Select(true);
    dialog->DecideSelectionDependentStates();
    EXPECT_TRUE(points[1]->superSelected);
    EXPECT_FALSE(points[2]->superSelected);
    EXPECT_EQ(points[2]->superSelectedElement,
              pellow::PreviewChildGenericControlPoint::kElementPoint);
}

TEST_F(PellowDialogDeleteTest, EffectInkingAndSliderSetSwitches) {
    // Reads one field of all four stored handles, in number order, so each switch is judged by
    // what reached the store.
    auto handles = [&](auto field) {
        std::vector<long> values;
        for (int n = 0; n < 4; ++n) {
            values.push_back(long(field(store.GetVelmHandleParam(pellow::HandleName(kFilter, n)))));
        }
        return values;
    };
    auto active = [](const lumoVelmHandle& h) { return h.active; };
    auto inking = [](const lumoVelmHandle& h) { return h.handle.inking; };
    auto kind = [](const lumoVelmHandle& h) { return h.kind; };
    auto send = [&](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        dialog->GetEventHandler()->ProcessEvent(event);
    };

    send(pellow::ID_TOGGLE_ALL_CP);
    EXPECT_EQ(handles(active), (std::vector<long>{0, 0, 0, 0})) << "any on: all off";
    // With true the call switches the point's effect; with false, as further down, it switches its
    // inking. Only point 3 is on now, and that is enough for the next toggle to turn all off
    // rather than on.
    dialog->HandleToggleInking(3, true);
    send(pellow::ID_TOGGLE_ALL_CP);
    EXPECT_EQ(handles(active), (std::vector<long>{0, 0, 0, 0})) << "one on is enough";
    send(pellow::ID_TOGGLE_ALL_CP);
    EXPECT_EQ(handles(active), (std::vector<long>{1, 1, 1, 1}));

    dialog->HandleToggleInking(1, false);  // the head: its member follows
    EXPECT_EQ(handles(inking), (std::vector<long>{0, 1, 1, 0}));
    dialog->HandleToggleInking(2, false);  // a member alone
    EXPECT_EQ(handles(inking), (std::vector<long>{0, 1, 0, 0}));
    // No point has number 9, so this call has nothing to switch and must simply return.
    dialog->HandleToggleInking(9, false);
    dialog->HandleAllInking(true);
    EXPECT_EQ(handles(inking), (std::vector<long>{1, 1, 1, 1}));

    const bool full = dialog->GetControlPointArea()->GetDetailsDisplay()->ShowsAllSliders();
    send(pellow::ID_EXPAND_COLLAPSE);
    EXPECT_NE(dialog->GetControlPointArea()->GetDetailsDisplay()->ShowsAllSliders(), full);
    // Collapsing from the full set gives kind 3, expanding gives kind 4. The points started as
    // kind 1, so the switch rewrites the kind of each one.
    const long expected = full ? 3 : 4;
    // The parentheses matter: this makes four copies of the value, whereas braces would make a
    // list of two numbers.
    EXPECT_EQ(handles(kind), (std::vector<long>(4, expected)));
    for (auto* point : Points()) {
        EXPECT_EQ(point->GetAdvancedState(), !full);
    }
    dialog->HandleToggleAdvancedState(2);
    EXPECT_EQ(handles(kind), (std::vector<long>(4, expected))) << "mode 2 keeps each point's set";
}

TEST_F(PellowDialogDeleteTest, GlobalCheckBoxesMuteTheEffectsEverywhere) {
    const std::vector<Slider*>& sliders =
        dialog->GetControlPointArea()->GetDetailsDisplay()->AllSliders();
    ASSERT_GE(sliders.size(), 10u);
    for (unsigned long i : {4ul, 5ul, 6ul, 7ul, 8ul, 9ul}) {
        // Unticks sliders 4 and 6 and ticks the other four, so both states are present in one
        // update.
        sliders[i]->SetState(i != 6 && i != 4);
    }
    dialog->UpdateGlobalMute();
    // Despite their names these parameters hold 1 for a ticked effect and 0 for a muted one, the
    // reverse of IsSliderMuted.
    const struct {
        const char* mute;
        long value;
    } rows[] = {{"MuteHue", 1},  {"MuteRed", 0},    {"MuteGreen", 1},
                {"MuteBlue", 1}, {"MuteWarmth", 1}, {"MuteShadow", 0}};
    for (const auto& row : rows) {
        EXPECT_EQ(store.GetIntParam(pellow::FullName(kFilter, row.mute)), row.value) << row.mute;
    }
    for (auto* point : Points()) {
        EXPECT_TRUE(point->IsSliderMuted(6));
        EXPECT_TRUE(point->IsSliderMuted(4));
        EXPECT_FALSE(point->IsSliderMuted(9));
    }
    sliders[6]->SetState(true);
    dialog->UpdateGlobalMute();
    EXPECT_FALSE(Points()[0]->IsSliderMuted(6)) << "ticked again: shown again";
}

// The command also has to pick a super-selected point, not only mark the four as selected.
TEST_F(PellowDialogDeleteTest, SelectAllSelectsEveryPointOfTheFilter) {
    wxCommandEvent event(wxEVT_MENU, pellow::ID_SELECT_ALL_CP);
    dialog->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(dialog->getSelectedControlPoints(kFilter).size(), 4u);
    EXPECT_NE(dialog->getSuperSelectedControlPoint(), nullptr);
    dialog->DeselectAllControlPoints();
    EXPECT_TRUE(dialog->getSelectedControlPoints(kFilter).empty());
}

// Needs no fixture, because the factory gives up before a window exists. The caller gets null and
// must check for it; the reason goes to the log, which the buffer catches here.
TEST(PellowDialogStart, WithoutAFilterModuleTheWindowIsNotMadeAndTheUserIsTold) {
    LoadWindowTexts();
    wxLogBuffer* log = new wxLogBuffer;
    wxLog* old = wxLog::SetActiveTarget(log);
    pellow::ParameterStore store;
    const pellow::WindowContext context{&store, nullptr, nullptr, nullptr, 1, nullptr};
    EXPECT_EQ(pellow::VUZUzazDialog::MakeHostWindow(context), nullptr);
    EXPECT_NE(log->GetBuffer().Find("No module"), wxNOT_FOUND);
    wxLog::SetActiveTarget(old);
    delete log;
}

}  // namespace pellow_dialog_test
