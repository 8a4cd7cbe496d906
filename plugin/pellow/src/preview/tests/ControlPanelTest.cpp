// Pellow's strip above the preview: its controls and their order, the panel buttons, the
// restored tool and mode, the four tools and the keyboard's preview check box.
#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/stattext.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "classic/controls/ArialFont.h"
#include "classic/controls/ComboBox.h"
#include "classic/panels/CheckBox.h"
#include "classic/panels/IconButtons.h"
#include "classic/panels/RadioButtonBar.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "plugin/pellow/src/preview/PreviewControlPanel.h"
#include "plugin/pellow/src/preview/tests/PellowPreviewTesting.h"

namespace pellow_control_panel_test {

using lumo::guitest::EventLog;
using lumo::guitest::SendMouse;
using Panel = pellow::PreviewControlPanel;
using Settings = std::vector<std::pair<const char*, const char*>>;

// The English texts of the strip's keys.
const char* const kTexts = R"(<?xml version="1.0" encoding="UTF-8"?>
<localization><key name="PreviewControlPanel">
 <key name="Views"><key name="Label"><language regioncode="en:us">Views:</language></key></key>
 <key name="Preview"><key name="Label"><language regioncode="en:us">Preview:</language></key></key>
 <key name="Tools">
  <key name="Arrow"><key name="Tooltip"><language regioncode="en:us">Select Tool (A Key)</language></key></key>
  <key name="LoupePlus"><key name="Tooltip"><language regioncode="en:us">Zoom In Tool (Z Key)</language></key></key>
  <key name="LoupeMinus"><key name="Tooltip"><language regioncode="en:us">Zoom Out Tool (Z Key)</language></key></key>
  <key name="Hand"><key name="Tooltip"><language regioncode="en:us">Pan Tool (H Key)</language></key></key>
  <key name="Light"><key name="Tooltip"><language regioncode="en:us">Change background color</language></key></key>
  <key name="Panel"><key name="Tooltip"><language regioncode="en:us">Hide or view adjustment panels. (Tab Key)</language></key></key>
 </key>
</key></localization>)";

// The three constructor arguments that a test varies; Bench::Make fixes the others. The channel
// list test is the one that departs from these defaults.
struct PanelOptions {
    ColourMode colour = ColourModeRGB;
    int channelType = 1;
    bool channelSelector = false;
};

// The preferences in a file of the test's folder, a shown frame, and the panel with the
// options Pellow's dialog gives it (unless told otherwise).
struct Bench {
    // The settings have to be in the current config before Make runs, because the panel reads its
    // tool and preview mode while it is built.
    explicit Bench(const Settings& settings = {}) {
        preview_testing::MakeDocument(host, 64, 48);
        config = new wxFileConfig("", "", folder.file("prefs.ini"), "", wxCONFIG_USE_LOCAL_FILE);
        // Set hands back the config that was current, which the destructor puts back. That lets a
        // test hold two benches: the later one goes first and restores the config of the earlier
        // one.
        previous = wxConfigBase::Set(config);
        for (const auto& [key, value] : settings) {
            config->Write(key, wxString(value));
        }
        frame.Show();
    }
    ~Bench() {
        // Restored before the delete, so the global config never points at a deleted object. The
        // members, the frame with its panel among them, are destroyed after this body.
        wxConfigBase::Set(previous);
        delete config;
    }
    // Returns a plain pointer, because a wxWindow parent deletes its children: the frame owns the
    // panel. The id 1000 is what Ints filters by.
    Panel* Make(const PanelOptions& o = {}) {
        auto* panel =
            new Panel(frame.frame(), 1000, wxDefaultPosition, wxDefaultSize, "ignored", o.colour,
                      Panel::ViewStyleSplitLine, false, Panel::ChannelModeType(o.channelType),
                      o.channelSelector, true, false, false);
        // Size and layout are set by hand, so the positions that the tests measure are settled as
        // soon as Make returns.
        panel->SetSize(wxSize(900, 24));
        panel->Layout();
        return panel;
    }
    // Builds the preview in the mode the panel has restored and then connects the two. The bench
    // keeps one preview, so a second call would replace the first.
    pellow::Preview* Attach(Panel* panel) {
        pellow_preview_testing::Options options;
        options.mode = panel->GetPreviewMode();
        preview = pellow_preview_testing::MakePreview(frame.frame(), host, options);
        // Placed below the strip, which is 24 pixels high.
        preview->Move(0, 30);
        panel->SetPreview(preview.get());
        return preview.get();
    }
    // Collects the numbers of the panel's own notifications in the order sent. Entries with
    // another id, such as the 1001 of the panel buttons test, are left out.
    std::vector<int> Ints(const EventLog& log) const {
        std::vector<int> out;
        for (const auto& e : log.entries()) {
            if (e.id == 1000) {
                out.push_back(e.integer);
            }
        }
        return out;
    }

    FakeHost host;
    TempFolder folder;
    wxFileConfig* config;
    wxConfigBase* previous;
    lumo::guitest::TestFrame frame{wxSize(920, 400)};
    EventLog notes{frame.frame(), wxEVT_COMMAND_ENTER};
    EventLog checks{frame.frame(), wxEVT_COMMAND_CHECKBOX_CLICKED};
    // Declared after the frame and therefore destroyed before it. The preview is owned here, so it
    // must be gone before a parent window deletes the children it still has.
    std::unique_ptr<pellow::Preview> preview;
};

// Press and release fall on the same spot inside the window, which makes a complete click.
void Click(wxWindow* window) {
    SendMouse(window, wxEVT_LEFT_DOWN, 3, 3);
    SendMouse(window, wxEVT_LEFT_UP, 3, 3);
}

bool Pressed(Panel* panel, int tool) {
    return panel->GetToolButton(tool)->IsHeldDown();
}

// Lists all tools held down, by ascending number. Comparing it with a one-element vector therefore
// checks both that the right tool is pressed and that no other is.
std::vector<int> PressedTools(Panel* panel) {
    std::vector<int> out;
    for (int t = 0; t < Panel::kToolCount; ++t) {
        if (Pressed(panel, t)) {
            out.push_back(t);
        }
    }
    return out;
}

TEST(PellowControlPanel, TheStripReadsViewsPreviewThenToolsBackgroundAndPanels) {
    // The texts are loaded before the panel exists, because its labels and tooltips are checked
    // right after it is built.
    Translation::Create("en", "us", true);
    Translation::Init(kTexts, "@CommonCtrl");
    {
        // The inner block ends the bench, and with it the panel, before the translation is cleaned
        // up.
        Bench bench;
        Panel* panel = bench.Make();
        // The name handed over by Make, "ignored", has no effect.
        EXPECT_EQ(panel->GetName(), "toppanel");
        auto* views = dynamic_cast<wxStaticText*>(wxWindow::FindWindowByName("staticText", panel));
        ASSERT_NE(views, nullptr);
        EXPECT_EQ(views->GetLabel(), "Views:");
        EXPECT_EQ(views->GetFont().GetFaceName(), ArialFont(panel->GetFont(), 13).GetFaceName());
        // With the options of Make the strip has no channel selector, no filter browser bar and no
        // second check box.
        EXPECT_EQ(panel->GetChannelSelector(), nullptr);
        EXPECT_EQ(panel->GetFilterBrowserBar(), nullptr);
        EXPECT_EQ(panel->GetSecondCheckBox(), nullptr);

        // What is shown, from the left.
        std::vector<std::pair<int, wxWindow*>> shown;
        // The order is taken from the positions on screen, not from the order of creation. Hidden
        // children are skipped, or the unused one of the two panel buttons would count as well.
        for (wxWindow* child : panel->GetChildren()) {
            if (child->IsShown()) {
                shown.emplace_back(child->GetPosition().x, child);
            }
        }
        std::sort(shown.begin(), shown.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<wxWindow*> order;
        for (const auto& entry : shown) {
            order.push_back(entry.second);
        }
        // The tools do not stand in the order of their numbers: from the left they are 0, 3, 2 and
        // 1.
        const std::vector<wxWindow*> expected = {
            views,
            panel->GetViewBar(),
            panel->GetPreviewCheckBox(),
            panel->GetToolButton(Panel::ToolSelect),
            panel->GetToolButton(Panel::ToolPan),
            panel->GetToolButton(Panel::ToolZoomIn),
            panel->GetToolButton(Panel::ToolZoomOut),
            panel->FindWindow(Panel::IdBackground),
            panel->GetHidePanelsButton(),
        };
        EXPECT_EQ(order, expected);
        EXPECT_FALSE(panel->GetShowPanelsButton()->IsShown());
        // The tools sit at the right, 10 pixels in from the edge.
        const wxRect hide = panel->GetHidePanelsButton()->GetRect();
        // GetRight is the last pixel inside the rectangle, hence the added 1. On the 900 pixel
        // strip the button ends at 889, and 889 + 1 + 10 = 900.
        EXPECT_EQ(hide.GetRight() + 1 + 10, panel->GetSize().x);
        // The 1 taken off is for the same inclusive edge: a pan button ending at 700 puts the next
        // one at 709, with 8 free pixels between them.
        EXPECT_EQ(panel->GetToolButton(Panel::ToolZoomIn)->GetPosition().x -
                      panel->GetToolButton(Panel::ToolPan)->GetRect().GetRight() - 1,
                  8);

        const std::pair<int, const char*> tips[] = {
            {Panel::IdSelectTool, "Select Tool (A Key)"},
            {Panel::IdZoomInTool, "Zoom In Tool (Z Key)"},
            {Panel::IdZoomOutTool, "Zoom Out Tool (Z Key)"},
            {Panel::IdPanTool, "Pan Tool (H Key)"},
            {Panel::IdBackground, "Change background color"},
            {Panel::IdHidePanels, "Hide or view adjustment panels. (Tab Key)"},
            {Panel::IdShowPanels, "Hide or view adjustment panels. (Tab Key)"},
        };
        // Both panel buttons carry the same tip, so the swap does not change what the user reads.
        for (const auto& [id, tip] : tips) {
            EXPECT_EQ(panel->FindWindow(id)->GetToolTipText(), tip) << id;
        }
    }
    Translation::Cleanup();
}

// English takes the Arial face at 13 pixels, Japanese the panel's own face at 12.
TEST(PellowControlPanel, ThePreviewCheckBoxFontFollowsTheLanguage) {
    for (const char* language : {"en", "ja"}) {
        SCOPED_TRACE(language);
        // The language is set anew in each pass before the bench is built, since the check box has
        // its font by the time Make returns. Wrapping "ja" in std::string compares the text
        // instead of two pointers.
        Translation::Create(language, language == std::string("ja") ? "jp" : "us", true);
        Bench bench;
        Panel* panel = bench.Make();
        const wxFont font = panel->GetPreviewCheckBox()->GetFont();
        if (language == std::string("ja")) {
            EXPECT_EQ(font.GetPixelSize().y, 12);
            EXPECT_EQ(font.GetFaceName(), panel->GetFont().GetFaceName());
        } else {
            EXPECT_EQ(font.GetPixelSize().y, 13);
            EXPECT_EQ(font.GetFaceName(), ArialFont(panel->GetFont(), 13).GetFaceName());
        }
        Translation::Cleanup();
    }
}

// A click swaps the two buttons, lays the strip out and sends a notification through the preview;
// ToggleShowHidePanelButton does the swap alone.
TEST(PellowControlPanel, ThePanelButtonsAlternateAndOnlyAClickAsksTheDialog) {
    Bench bench;
    Panel* panel = bench.Make();
    bench.Attach(panel);
    ToolBarButton* hide = panel->GetHidePanelsButton();
    ToolBarButton* show = panel->GetShowPanelsButton();
    // Noted while the hide button is still shown, to check that its counterpart takes over the
    // same place.
    const wxPoint hidePlace = hide->GetPosition();
    // Building the panel has already sent a notification for the restored tool, so the log is
    // emptied before counting.
    bench.notes.clear();

    Click(hide);
    EXPECT_FALSE(hide->IsShown());
    EXPECT_TRUE(show->IsShown());
    EXPECT_EQ(show->GetPosition(), hidePlace);  // laid out in its place
    ASSERT_EQ(bench.notes.size(), 1u);
    // The sender is 1001 and not the panel's 1000: the request reaches the dialog in the preview's
    // name.
    EXPECT_EQ(bench.notes.entries()[0].id, 1001);
    EXPECT_EQ(bench.notes.entries()[0].integer, pellow::Preview::NOTIFY_TOGGLE_PANELS);
    Click(show);
    EXPECT_TRUE(hide->IsShown());
    EXPECT_FALSE(show->IsShown());
    // The log was not cleared between the clicks, so 2 means one notification for each.
    EXPECT_EQ(bench.notes.size(), 2u);

    // The Tab key's path: the buttons swap, nothing is laid out and nobody is told.
    bench.notes.clear();
    // Read while the show button is hidden; finding it unchanged after the swap shows that no
    // layout took place.
    const wxPoint showPlace = show->GetPosition();
    panel->ToggleShowHidePanelButton();
    EXPECT_TRUE(show->IsShown());
    EXPECT_FALSE(hide->IsShown());
    EXPECT_EQ(show->GetPosition(), showPlace);
    EXPECT_EQ(bench.notes.size(), 0u);
    panel->ToggleShowHidePanelButton();
    EXPECT_TRUE(hide->IsShown());

    // Without a preview the click only swaps the buttons.
    Bench alone;
    Panel* bare = alone.Make();
    alone.notes.clear();
    Click(bare->GetHidePanelsButton());
    EXPECT_TRUE(bare->GetShowPanelsButton()->IsShown());
    EXPECT_EQ(alone.notes.size(), 0u);
}

// Each case stores at most one setting, builds a panel and checks everything derived from it, so
// the defaults of the other setting are tested as well.
TEST(PellowControlPanel, RestoresTheSavedToolAndPreviewMode) {
    struct Case {
        Settings stored;
        int tool, mode, viewButton;
        bool boxEnabled;
    };
    // Tools 0 to 3 are valid; 4 and -1 fall back to 0. Preview modes 0 and 5 fall back to 1, while
    // 4 and 8 are kept, select view buttons 2 and 1 and disable the check box.
    const Case cases[] = {
        {{}, 0, 1, 0, true},
        {{{"Tool", "3"}}, 3, 1, 0, true},
        {{{"Tool", "2"}}, 2, 1, 0, true},
        {{{"Tool", "1"}}, 1, 1, 0, true},
        {{{"Tool", "4"}}, 0, 1, 0, true},
        {{{"Tool", "-1"}}, 0, 1, 0, true},
        {{{"PreviewMode", "5"}}, 0, 1, 0, true},
        {{{"PreviewMode", "4"}}, 0, 4, 2, false},
        {{{"PreviewMode", "8"}}, 0, 8, 1, false},
        {{{"PreviewMode", "0"}}, 0, 1, 0, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        Bench bench(c.stored);
        Panel* panel = bench.Make();
        EXPECT_EQ(panel->GetTool(), c.tool);
        EXPECT_EQ(PressedTools(panel), std::vector<int>{c.tool});
        EXPECT_EQ(bench.Ints(bench.notes), std::vector<int>{c.tool});  // told while built
        EXPECT_EQ(panel->GetPreviewMode(), c.mode);
        EXPECT_EQ(panel->GetViewBar()->GetSelection(), c.viewButton);
        EXPECT_EQ(panel->GetPreviewCheckBox()->IsEnabled(), c.boxEnabled);
        // The filter preview stays on in all cases, even where the side-by-side view disables its
        // box.
        EXPECT_TRUE(panel->FilterPreview());
    }
}

// Clicks reach the tool, the pressed button, the preview's mouse mode and the log together. The
// second half calls SelectTool directly with values that no button sends.
TEST(PellowControlPanel, TheFourToolsSetTheMouseModesAndNotify) {
    Bench bench;
    Panel* panel = bench.Make();
    pellow::Preview* preview = bench.Attach(panel);
    struct Case {
        int buttonId, tool;
        ::Preview::MouseMode mode;
    };
    // The select tool comes last because it is the starting tool: by then the pan tool is active
    // and the click has something to change.
    const Case cases[] = {
        {Panel::IdZoomOutTool, 1, ::Preview::MOUSE_LOUPE_OUT},
        {Panel::IdZoomInTool, 2, ::Preview::MOUSE_LOUPE},
        {Panel::IdPanTool, 3, ::Preview::MOUSE_PAN},
        {Panel::IdSelectTool, 0, ::Preview::MOUSE_POINTER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttonId);
        // Emptied for each case, so that the log check below sees this click alone.
        bench.notes.clear();
        Click(panel->FindWindow(c.buttonId));
        EXPECT_EQ(panel->GetTool(), c.tool);
        EXPECT_EQ(PressedTools(panel), std::vector<int>{c.tool});
        EXPECT_TRUE(panel->GetToolButton(c.tool)->GetVisualMode() != 0);
        EXPECT_EQ(preview->GetMouseMode(), c.mode);
        EXPECT_EQ(bench.Ints(bench.notes), std::vector<int>{c.tool});
    }

    // None: every button released, the tool and the mode kept, and still told.
    panel->SelectTool(Panel::ToolZoomOut);
    // Emptied after the zoom-out tool was chosen, so the sequence checked at the end starts with
    // ToolNone.
    bench.notes.clear();
    panel->SelectTool(Panel::ToolNone);
    EXPECT_TRUE(PressedTools(panel).empty());
    EXPECT_EQ(panel->GetTool(), Panel::ToolZoomOut);
    EXPECT_EQ(preview->GetMouseMode(), ::Preview::MOUSE_LOUPE_OUT);
    // Without an argument the remembered tool is pressed again, which shows that ToolNone did not
    // forget it.
    panel->SelectTool();
    EXPECT_EQ(PressedTools(panel), std::vector<int>{Panel::ToolZoomOut});
    // A value outside the tools presses nothing, leaves mode and tool and is passed on.
    panel->SelectTool(7);
    EXPECT_TRUE(PressedTools(panel).empty());
    EXPECT_EQ(panel->GetTool(), Panel::ToolZoomOut);
    EXPECT_EQ(preview->GetMouseMode(), ::Preview::MOUSE_LOUPE_OUT);
    // One entry per call since the log was emptied: -1 for ToolNone, 1 for the remembered tool and
    // 7 passed on as given.
    EXPECT_EQ(bench.Ints(bench.notes), (std::vector<int>{-1, 1, 7}));

    // The saved tool is the remembered one, the pan tool included.
    panel->SelectTool(Panel::ToolPan);
    panel->SaveSettings();
    // The default -9 is no tool number, so a missing key could not pass for a saved value.
    EXPECT_EQ(bench.config->Read("Tool", -9L), 3);
}

// setPreviewCheckbox moves box, panel mode and preview mode together, but not while a side-by-side
// view has the box disabled.
TEST(PellowControlPanel, TheKeyboardSetsThePreviewCheckBoxWithoutAnEvent) {
    Bench bench;
    Panel* panel = bench.Make();
    pellow::Preview* preview = bench.Attach(panel);
    // Starts from a known mode, so the change to the original below can only come from the check
    // box call.
    preview->SetMode(::Preview::MODE_FILTERED);
    panel->setPreviewCheckbox(false);
    EXPECT_FALSE(panel->GetPreviewCheckBox()->IsChecked());
    EXPECT_FALSE(panel->FilterPreview());
    EXPECT_EQ(panel->GetPreviewMode(), ::Preview::MODE_ORIGINAL);
    EXPECT_EQ(preview->GetMode(), ::Preview::MODE_ORIGINAL);
    panel->setPreviewCheckbox(true);
    EXPECT_TRUE(panel->GetPreviewCheckBox()->IsChecked());
    EXPECT_EQ(preview->GetMode(), ::Preview::MODE_FILTERED);
    // The box was changed twice by now without a click event, so code that listens for that event
    // is not told.
    EXPECT_EQ(bench.checks.size(), 0u);

    // Side by side: the box is disabled and the keyboard changes nothing.
    Bench side(Settings{{"PreviewMode", "4"}});
    Panel* sidePanel = side.Make();
    pellow::Preview* sidePreview = side.Attach(sidePanel);
    sidePanel->setPreviewCheckbox(false);
    EXPECT_TRUE(sidePanel->GetPreviewCheckBox()->IsChecked());
    EXPECT_TRUE(sidePanel->FilterPreview());
    EXPECT_EQ(sidePanel->GetPreviewMode(), ::Preview::MODE_DOUBLE_AUTO);
    EXPECT_EQ(sidePreview->GetMode(), ::Preview::MODE_DOUBLE_AUTO);
}

// With a selector, its entries follow the image's colour mode and the inking switch; without one,
// both calls must leave the strip alone.
TEST(PellowControlPanel, ChannelListsFollowTheColourModeOnlyWithASelector) {
    // A type-0 selector for a grey image: inking disabled takes "Gray" back.
    {
        Bench bench;
        PanelOptions options;
        options.colour = ColourModeGray;
        options.channelType = 0;
        options.channelSelector = true;
        Panel* panel = bench.Make(options);
        ComboBox* selector = panel->GetChannelSelector();
        ASSERT_NE(selector, nullptr);
        EXPECT_EQ(selector->GetId(), Panel::IdChannels);
        EXPECT_EQ(selector->GetCount(), 5u);
        // The last entry is chosen first, so that disabling it has to move the selection, here
        // back to entry 0.
        selector->SetSelection(4);
        panel->EnableInking(false);
        EXPECT_FALSE(selector->GetState(4));
        EXPECT_EQ(selector->GetSelection(), 0);

        // RGB to CMYK: a new selector of twelve entries under the same id, first entry shown.
        panel->UpdateColourMode(ColourModeRGB);
        panel->UpdateColourMode(ColourModeCMYK);
        // Fetched again because the colour mode change builds a new selector; the earlier pointer
        // must not be used from here on.
        ComboBox* rebuilt = panel->GetChannelSelector();
        EXPECT_EQ(rebuilt->GetId(), Panel::IdChannels);
        EXPECT_EQ(rebuilt->GetCount(), 12u);
        // Both sides go through the same lookup, so the check does not depend on which texts are
        // loaded.
        EXPECT_EQ(rebuilt->GetValue(), Translation::GetString("@CommonCtrl.Colour.CMYK"));
    }
    // Pellow's own panel has no selector: both change nothing on the strip.
    Bench bench;
    Panel* panel = bench.Make();
    // An unchanged number of children shows that no selector was added on the way.
    const size_t children = panel->GetChildren().size();
    panel->EnableInking(false);
    panel->UpdateColourMode(ColourModeCMYK);
    EXPECT_EQ(panel->GetChildren().size(), children);
    EXPECT_EQ(panel->GetChannelSelector(), nullptr);
}

}  // namespace pellow_control_panel_test
