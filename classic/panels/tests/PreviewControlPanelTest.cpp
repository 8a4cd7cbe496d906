// The preview control panel: the settings it restores and saves, the tools,
// the view buttons and the preview check box, the background switch, the
// filter-browser and second check box notifications, and its channel selector
// (entry lists, choices, the inking entries and a new colour mode).
#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "classic/controls/ComboBox.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/host/testing/FakeHost.h"
#include "classic/panels/CheckBox.h"
#include "classic/panels/IconButtons.h"
#include "classic/panels/PreviewControlPanel.h"
#include "classic/panels/RadioButtonBar.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "platform/hostapi/Types.h"

namespace preview_control_panel_test {

using lumo::guitest::EventLog;
using lumo::guitest::SendMouse;
using Panel = PreviewControlPanel;

// The background the preview paints for each appearance.
wxColour Background(int appearance) {
    // Indexes the table directly, so the appearance must be 0 (light), 1 (medium) or 2 (dark).
    // Nothing checks the range.
    const wxColour colours[] = {{177, 177, 177}, {129, 129, 129}, {48, 46, 52}};
    return colours[appearance];
}

// The constructor arguments a test may vary. Make() casts the plain ints to the panel's own enums,
// so a table of cases can hold simple numbers.
struct PanelOptions {
    int style = Panel::ViewStyleSplitLine;
    bool filterBrowser = false;
    int channelType = 0;
    ColourMode colour = ColourModeRGB;
    bool channelSelector = true;
    bool previewCheckBox = true;
    bool browserImages = false;
    bool secondCheckBox = false;
    // Notifications to the parent carry this id, which is why the tests look for 1000 in the
    // logged events.
    int id = 1000;
};

using Settings = std::vector<std::pair<const char*, const char*>>;

// The preferences in a file of the test's folder as the process-wide store, and
// a shown frame whose panel is the control panel's parent.
struct Bench {
    // The members, including the frame and the logs, are already built when this body runs. The
    // settings go into the store here because a panel reads them while it is constructed, so a
    // value written after Make() would come too late.
    explicit Bench(const Settings& settings = {}) {
        MakeDocument();
        config = new wxFileConfig("", "", folder.file("prefs.ini"), "", wxCONFIG_USE_LOCAL_FILE);
        previous = wxConfigBase::Set(config);
        // Values are written as text, even the numeric ones, so that a case can also store
        // something unparsable such as "abc" or "junk".
        for (const auto& [key, value] : settings) {
            config->Write(key, wxString(value));
        }
        frame.Show();
    }
    ~Bench() {
        // The process-wide pointer is put back before the store is deleted, or it would be left
        // dangling. The delete also comes before the members are destroyed, so the temporary
        // folder still exists when the file store flushes itself.
        wxConfigBase::Set(previous);
        delete config;
    }
    // The parent window owns the result, so tests hold a plain pointer. Construction already
    // announces the restored tool, and the filter-browser choice if there is a bar. A test that
    // counts later events must therefore clear the log or allow for those entries.
    Panel* Make(const PanelOptions& o = {}) {
        auto* panel = new Panel(parent, o.id, wxDefaultPosition, wxDefaultSize, "ignored", o.colour,
                                Panel::ViewButtonStyle(o.style), o.filterBrowser,
                                Panel::ChannelModeType(o.channelType), o.channelSelector,
                                o.previewCheckBox, 0, "", "", o.browserImages, o.secondCheckBox);
        // Laid out across the frame, as the dialog's sizer would.
        panel->SetSize(wxSize(880, 24));
        panel->Layout();
        return panel;
    }
    // The decorated preview as the dialog creates it from what the panel
    // restored: in `mode` (the panel's by default), not yet attached; the frame
    // owns it.
    Preview* MakePreview(Panel* panel, int mode = -1) {
        // A negative mode means "whatever the panel restored". A test passes an explicit one when
        // it needs a mode that the panel itself would not have set.
        const Preview::PreviewMode start =
            mode < 0 ? panel->GetPreviewMode() : Preview::PreviewMode(mode);
        return new Preview(parent, wxID_ANY, 1, 1, start, host.Record(), nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, 0, wxPoint(0, 30), wxSize(160, 60), true,
                           panel->GetZoomMode(), false, panel->GetPreviewBG(), nullptr, "", "");
    }
    // The fallback of -99 is a value no test expects, so a missing key fails a comparison instead
    // of looking like a stored 0 or 1.
    long Read(const char* key) const { return config->Read(key, -99L); }
    // Reduces a log to its integers in order of arrival, so one comparison checks the number of
    // events, their order and their values.
    std::vector<int> Ints(const EventLog& log) const {
        std::vector<int> out;
        for (const auto& e : log.entries()) {
            out.push_back(e.integer);
        }
        return out;
    }

    // A small 8-bit RGB document whose filter rectangle is the whole image.
    void MakeDocument() {
        const int w = 16;
        const int h = 12;
        // Three interleaved bytes per pixel, 16 * 12 * 3 = 576 in all, each set to 90. The cast
        // makes the product a size_t from its first factor on.
        host.SetDocument(plugInModeRGBColor, w, h, 3, 1,
                         std::vector<unsigned char>(size_t(w) * h * 3, 90));
        FilterRecord* record = host.Record();
        // The record holds the rectangle twice, in 16-bit and in 32-bit form. Both are filled
        // alike, top and left first, so the bottom is 12 and the right is 16.
        record->filterRect = {0, 0, int16(h), int16(w)};
        record->bigDocumentData->filterRect32 = {0, 0, h, w};
    }

    FakeHost host;  // outlives the frame and the preview in it
    TempFolder folder;
    wxFileConfig* config;
    wxConfigBase* previous;
    lumo::guitest::TestFrame frame{wxSize(900, 100)};
    // Created as a child of the frame, which deletes it, so the destructor above leaves it alone.
    // It must be declared before the logs, whose initialisers take it.
    wxPanel* parent = new wxPanel(frame.frame());
    // Each log listens on the parent for one event type: tool choices here, then filter-browser
    // choices, channel entries and second check box changes. An empty log therefore shows that the
    // panel kept a change to itself.
    EventLog tools{parent, wxEVT_COMMAND_ENTER};
    EventLog radios{parent, wxEVT_COMMAND_RADIOBOX_SELECTED};
    EventLog channels{parent, wxEVT_COMMAND_COMBOBOX_SELECTED};
    EventLog checks{parent, wxEVT_COMMAND_CHECKBOX_CLICKED};
};

// Press and release fall on the same point near the top left corner, so the control sees one
// complete click.
void Click(wxWindow* window) {
    SendMouse(window, wxEVT_LEFT_DOWN, 3, 3);
    SendMouse(window, wxEVT_LEFT_UP, 3, 3);
}

// Setting the selection does not notify anybody, as other tests here rely on, so the event a
// user's choice would cause is built by hand. Processing it at the selector lets it travel up to
// the panel as a command event does.
void Choose(ComboBox* selector, int index) {
    selector->SetSelection(index);
    wxCommandEvent event(wxEVT_COMMAND_COMBOBOX_SELECTED, selector->GetId());
    event.SetInt(index);
    event.SetEventObject(selector);
    selector->GetEventHandler()->ProcessEvent(event);
}

// Each case gets its own store and panel, because settings are read once, during construction. The
// rows cover missing keys, valid values, out-of-range values and text that is no number.
TEST(PreviewControlPanel, RestoresTheStoredSettings) {
    struct Case {
        Settings stored;
        int style;
        // With the zoom set to fit (1) the scale reads 0/0, whatever is stored. With a fixed zoom
        // (0) a missing part counts as 1, so ScaleNum 4 alone gives 4/1.
        int zoom, num, denom;  // as GetZoomMode and GetScaleFactor give them
        // The button depends on the style as well as on the mode: mode 6 belongs to button 1 in
        // the split line style and to button 2 in the other. A mode the style does not take falls
        // back to 1, as 3 does there.
        int mode, viewButton;
        // In these rows the check box is enabled exactly when the resulting mode is 1.
        bool boxEnabled;
        int appearance, tool;
    };
    const int line = Panel::ViewStyleSplitLine;
    const int vh = Panel::ViewStyleSplitVertHoriz;
    // For each setting the "Default" key is looked at first. PreviewModeDefault 5 hides the stored
    // 8, is then rejected itself, and the result is mode 1. A default of -1, or one that is not a
    // number such as "abc", lets the user's own key through.
    const Case cases[] = {
        {{}, line, 1, 0, 0, 1, 0, true, 1, 0},
        {{{"Zoom", "0"}, {"ScaleNum", "3"}, {"ScaleDenom", "2"}}, line, 0, 3, 2, 1, 0, true, 1, 0},
        // A default other than -1 wins and the user's keys are not read.
        {{{"ZoomDefault", "0"}, {"ScaleNum", "3"}, {"ScaleDenom", "2"}},
         line,
         0,
         1,
         1,
         1,
         0,
         true,
         1,
         0},
        {{{"ZoomDefault", "1"}, {"Zoom", "0"}}, line, 1, 0, 0, 1, 0, true, 1, 0},
        {{{"ZoomDefault", "-1"}, {"Zoom", "0"}}, line, 0, 1, 1, 1, 0, true, 1, 0},
        {{{"ZoomDefault", "abc"}, {"Zoom", "0"}, {"ScaleNum", "4"}},
         line,
         0,
         4,
         1,
         1,
         0,
         true,
         1,
         0},
        {{{"Zoom", "7"}, {"ScaleNum", "3"}}, line, 1, 0, 0, 1, 0, true, 1, 0},
        {{{"PreviewModeDefault", "5"}, {"PreviewMode", "8"}}, line, 1, 0, 0, 1, 0, true, 1, 0},
        {{{"PreviewModeDefault", "4"}, {"PreviewMode", "6"}}, line, 1, 0, 0, 4, 2, false, 1, 0},
        {{{"PreviewMode", "0"}}, line, 1, 0, 0, 1, 0, true, 1, 0},
        {{{"PreviewMode", "2"}}, line, 1, 0, 0, 2, 2, false, 1, 0},
        {{{"PreviewMode", "3"}}, line, 1, 0, 0, 3, 2, false, 1, 0},
        {{{"PreviewMode", "6"}}, line, 1, 0, 0, 6, 1, false, 1, 0},
        {{{"PreviewMode", "8"}}, line, 1, 0, 0, 8, 1, false, 1, 0},
        {{{"PreviewMode", "5"}}, line, 1, 0, 0, 1, 0, true, 1, 0},
        {{{"PreviewMode", "3"}}, vh, 1, 0, 0, 1, 0, true, 1, 0},
        {{{"PreviewMode", "6"}}, vh, 1, 0, 0, 6, 2, false, 1, 0},
        {{{"PreviewMode", "7"}}, vh, 1, 0, 0, 7, 1, false, 1, 0},
        {{{"PreviewMode", "8"}}, vh, 1, 0, 0, 8, 0, false, 1, 0},
        {{{"PreviewMode", "junk"}}, vh, 1, 0, 0, 1, 0, true, 1, 0},
        {{{"Appearance", "2"}}, line, 1, 0, 0, 1, 0, true, 2, 0},
        {{{"Appearance", "0"}}, line, 1, 0, 0, 1, 0, true, 0, 0},
        {{{"Appearance", "9"}}, line, 1, 0, 0, 1, 0, true, 0, 0},
        {{{"AppearanceDefault", "0"}, {"Appearance", "2"}}, line, 1, 0, 0, 1, 0, true, 0, 0},
        {{{"AppearanceDefault", "-1"}, {"Appearance", "2"}}, line, 1, 0, 0, 1, 0, true, 2, 0},
        {{{"Tool", "1"}}, line, 1, 0, 0, 1, 0, true, 1, 1},
        {{{"Tool", "2"}}, line, 1, 0, 0, 1, 0, true, 1, 2},
        {{{"Tool", "3"}}, line, 1, 0, 0, 1, 0, true, 1, 0},
        {{{"Tool", "-1"}}, line, 1, 0, 0, 1, 0, true, 1, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        Bench bench(c.stored);
        PanelOptions options;
        options.style = c.style;
        Panel* panel = bench.Make(options);
        // Starting from -5 shows that GetScaleFactor() writes both values even when the answer is
        // 0/0.
        int num = -5;
        int denom = -5;
        panel->GetScaleFactor(&num, &denom);
        EXPECT_EQ(panel->GetZoomMode(), c.zoom);
        EXPECT_EQ(num, c.num);
        EXPECT_EQ(denom, c.denom);
        EXPECT_EQ(panel->GetPreviewMode(), c.mode);
        EXPECT_EQ(panel->GetViewBar()->GetSelection(), c.viewButton);
        EXPECT_TRUE(panel->GetPreviewCheckBox()->IsChecked());
        EXPECT_EQ(panel->GetPreviewCheckBox()->IsEnabled(), c.boxEnabled);
        // The filter preview stays on in the split modes too, where the check box is disabled but
        // still checked.
        EXPECT_TRUE(panel->FilterPreview());
        EXPECT_EQ(panel->GetPreviewBG(), c.appearance);
        EXPECT_EQ(panel->GetTool(), c.tool);
        for (int i = 0; i < 3; ++i) {
            // Comparing all three buttons with the one expected tool shows that exactly one is
            // held down and marked.
            EXPECT_EQ(panel->GetToolButton(i)->IsHeldDown(), i == c.tool);
            EXPECT_EQ(panel->GetToolButton(i)->VisualFocusMode(), i == c.tool);
        }
        // The restored tool is announced once, with the panel's id.
        ASSERT_EQ(bench.tools.size(), 1u);
        EXPECT_EQ(bench.tools.entries()[0].id, 1000);
        EXPECT_EQ(bench.tools.entries()[0].integer, c.tool);
        // The view button is restored without telling the parent, and these panels have no
        // filter-browser bar that could announce anything.
        EXPECT_TRUE(bench.radios.entries().empty());
    }
}

// The first half checks the raw keys after a single action. The second half makes a panel, saves
// it, destroys it and reads everything back through a new one, so that the saving and the
// restoring must agree.
TEST(PreviewControlPanel, SavesItsSettingsAndRestoresThemAgain) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*act)(Panel*);
        // Keys that must hold these values after saving. Keys left out of a row are not compared;
        // the fresh row lists all six.
        std::vector<std::pair<const char*, long>> written;
    };
    // A fresh panel stores scale 1/1 although GetScaleFactor() reports 0/0 while the zoom is fit.
    // Unchecking the preview gives mode 0, yet 1 is stored, so the next panel starts with the
    // filter shown.
    const Case cases[] = {
        {"fresh",
         [](Panel*) {},
         {{"Zoom", 1},
          {"ScaleNum", 1},
          {"ScaleDenom", 1},
          {"PreviewMode", 1},
          {"Appearance", 1},
          {"Tool", 0}}},
        {"fixed scale",
         [](Panel* p) {
             p->SetZoomMode(Preview::ZOOM_FIXED);
             // Numerator and denominator differ, so a swap of the two keys would show.
             p->SetScaleFactor(2, 3);
         },
         {{"Zoom", 0}, {"ScaleNum", 2}, {"ScaleDenom", 3}}},
        {"original only is saved as filtered",
         [](Panel* p) { Click(p->GetPreviewCheckBox()); },
         {{"PreviewMode", 1}}},
        {"split view", [](Panel* p) { p->GetViewBar()->Select(1); }, {{"PreviewMode", 8}}},
        {"hand", [](Panel* p) { p->SelectTool(Panel::ToolHand); }, {{"Tool", 2}}},
        {"no tool keeps the last",
         [](Panel* p) {
             // The loupe comes first so that the last real tool is not the default. If ToolNone
             // reset the stored tool, 0 would be saved instead of 1.
             p->SelectTool(Panel::ToolLoupe);
             p->SelectTool(Panel::ToolNone);
         },
         {{"Tool", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            Bench bench;
            Panel* panel = bench.Make();
            c.act(panel);
            panel->SaveSettings();
            for (const auto& [key, value] : c.written) {
                EXPECT_EQ(bench.Read(key), value) << key;
            }
            // The settings dialog's defaults and the browser state are not the panel's.
            for (const char* key :
                 {"ZoomDefault", "PreviewModeDefault", "AppearanceDefault", "ShowFilterbrowser"}) {
                // The browser key is absent because Make() builds no bar by default.
                EXPECT_FALSE(bench.config->HasEntry(key)) << key;
            }
        }
    }

    // What one panel saves, the next one shows.
    Bench bench;
    PanelOptions options;
    options.filterBrowser = true;
    Panel* first = bench.Make(options);
    // The preview has to be attached before the light bulb is clicked, since the bulb does nothing
    // without one.
    first->SetPreview(bench.MakePreview(first));
    // From here on every setting is moved away from its default: fixed zoom, 1/4, the third view
    // button, the hand, the dark background and a browser choice of 0. The second panel can only
    // get these values from the store.
    first->SetZoomMode(Preview::ZOOM_FIXED);
    first->SetScaleFactor(1, 4);
    first->GetViewBar()->Select(2);
    Click(first->GetToolButton(Panel::ToolHand));
    Click(first->FindWindow(Panel::IdLightBulb));
    first->GetFilterBrowserBar()->Select(0);
    first->SaveSettings();
    // One click on the bulb moves the background from the default 1 to 2.
    EXPECT_EQ(bench.Read("Appearance"), 2);
    EXPECT_EQ(bench.Read("ShowFilterbrowser"), 0);
    first->Destroy();
    Panel* second = bench.Make(options);
    int num = 0;
    int denom = 0;
    second->GetScaleFactor(&num, &denom);
    EXPECT_EQ(second->GetZoomMode(), Preview::ZOOM_FIXED);
    EXPECT_EQ(num, 1);
    EXPECT_EQ(denom, 4);
    // The third view button means the double view in the split line style, saved as mode 4.
    EXPECT_EQ(second->GetPreviewMode(), Preview::MODE_DOUBLE_AUTO);
    EXPECT_EQ(second->GetViewBar()->GetSelection(), 2);
    EXPECT_EQ(second->GetTool(), Panel::ToolHand);
    EXPECT_EQ(second->GetPreviewBG(), Preview::APPEARANCE_DARK);
    EXPECT_EQ(second->GetFilterBrowserBar()->GetSelection(), 0);
}

TEST(PreviewControlPanel, WithoutAConfigurationItStartsFromTheDefaultsAndSavesNothing) {
    Bench bench(Settings{{"PreviewMode", "8"}});
    // Set() hands back the store that was installed, so it can be put in place again below. The
    // stored mode 8 would show up here if the panel reached this store by some other way.
    wxConfigBase* installed = wxConfigBase::Set(nullptr);
    Panel* panel = bench.Make();
    EXPECT_EQ(panel->GetPreviewMode(), Preview::MODE_FILTERED);
    EXPECT_EQ(panel->GetZoomMode(), Preview::ZOOM_FIT);
    EXPECT_EQ(panel->GetPreviewBG(), Preview::APPEARANCE_MEDIUM);
    panel->SaveSettings();
    wxConfigBase::Set(installed);
    // The helper reads the test's own store object. Finding the old 8 and no Zoom key shows that
    // SaveSettings() wrote nothing.
    EXPECT_EQ(bench.Read("PreviewMode"), 8);
    EXPECT_FALSE(bench.config->HasEntry("Zoom"));
}

// One panel and one preview go through all the steps, so each expectation depends on the tool
// chosen just before it.
TEST(PreviewControlPanel, ToolsSetThePreviewsMouseModeAndAreAnnounced) {
    Bench bench;
    Panel* panel = bench.Make();
    Preview* preview = bench.MakePreview(panel);
    const Preview::MouseMode initial = preview->GetTmpMouseMode();
    // Drops the announcement made while restoring, so that the log holds only what the test does.
    bench.tools.clear();
    // Before a preview is attached only the panel changes.
    panel->SelectTool(Panel::ToolLoupe);
    EXPECT_EQ(preview->GetTmpMouseMode(), initial);
    panel->SetPreview(preview);
    struct Case {
        int tool;
        int stored;
        Preview::MouseMode mouse;  // no tool leaves the mode of the tool before
    };
    // The order matters. ToolNone comes right after the loupe, so the stored tool stays 1 and the
    // mouse mode stays the loupe's, while the buttons are all released.
    const Case cases[] = {
        {Panel::ToolHand, 2, Preview::MOUSE_PAN},
        {Panel::ToolArrow, 0, Preview::MOUSE_POINTER},
        {Panel::ToolLoupe, 1, Preview::MOUSE_LOUPE},
        {Panel::ToolNone, 1, Preview::MOUSE_LOUPE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        bench.tools.clear();
        panel->SelectTool(c.tool);
        EXPECT_EQ(panel->GetTool(), c.stored);
        EXPECT_EQ(preview->GetTmpMouseMode(), c.mouse);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(panel->GetToolButton(i)->IsHeldDown(), i == c.tool);
            EXPECT_EQ(panel->GetToolButton(i)->VisualFocusMode(), i == c.tool);
        }
        // The announcement carries the requested tool, not the stored one: for ToolNone the parent
        // gets that value although GetTool() still returns 1.
        EXPECT_EQ(bench.Ints(bench.tools), std::vector<int>{c.tool});
    }
    // SelectTool() applies the stored tool again; the buttons choose theirs.
    bench.tools.clear();
    // The preview's mode is changed behind the panel's back, so the call without an argument has
    // something to correct.
    preview->SetMouseMode(Preview::MOUSE_PAN);
    panel->SelectTool();
    EXPECT_EQ(preview->GetTmpMouseMode(), Preview::MOUSE_LOUPE);
    Click(panel->GetToolButton(Panel::ToolHand));
    EXPECT_EQ(preview->GetTmpMouseMode(), Preview::MOUSE_PAN);
    Click(panel->GetToolButton(Panel::ToolArrow));
    EXPECT_EQ(preview->GetTmpMouseMode(), Preview::MOUSE_POINTER);
    // The call without an argument announces the stored loupe as 1, then the two clicks give 2 and
    // 0. The direct change of the preview's mouse mode adds no entry.
    EXPECT_EQ(bench.Ints(bench.tools), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(bench.tools.entries()[2].id, 1000);
}

// The steps of a case run on one panel, because a step's result can depend on what the check box
// was left at several steps earlier.
TEST(PreviewControlPanel, ViewButtonsAndThePreviewCheckBoxSetTheMode) {
    struct Step {
        int button;  // -1: the preview check box is clicked
        int mode;
        bool boxEnabled;
    };
    struct Case {
        int style;
        std::vector<Step> steps;
    };
    // Button 0 shows what the check box says. In the split line case the box is unchecked (mode
    // 0), button 1 switches to mode 8, and going back to button 0 gives 0 again, not 1. Checking
    // the box returns to mode 1.
    const Case cases[] = {
        {Panel::ViewStyleSplitLine,
         {{2, 4, false},
          {1, 8, false},
          {2, 4, false},
          {0, 1, true},
          {-1, 0, true},
          {1, 8, false},
          {0, 0, true},
          {-1, 1, true},
          {0, 1, true}}},
        {Panel::ViewStyleSplitVertHoriz,
         {{2, 6, false}, {1, 7, false}, {0, 1, true}, {-1, 0, true}, {2, 6, false}, {0, 0, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Bench bench;
        PanelOptions options;
        options.style = c.style;
        Panel* panel = bench.Make(options);
        Preview* preview = bench.MakePreview(panel);
        panel->SetPreview(preview);
        int n = 0;
        for (const Step& s : c.steps) {
            SCOPED_TRACE(n++);
            if (s.button < 0) {
                // In the tables a click on the box only follows a step that selected button 0, as
                // the box is disabled in the split modes.
                Click(panel->GetPreviewCheckBox());
            } else {
                panel->GetViewBar()->Select(s.button);
            }
            EXPECT_EQ(panel->GetPreviewMode(), s.mode);
            // Panel and preview are compared at every step, so neither may lag behind the other.
            EXPECT_EQ(preview->GetMode(), s.mode);
            EXPECT_EQ(panel->GetPreviewCheckBox()->IsEnabled(), s.boxEnabled);
        }
        // None of it reaches the parent.
        EXPECT_TRUE(bench.radios.entries().empty());
        EXPECT_TRUE(bench.checks.entries().empty());
    }
}

// Neither a preview nor a check box exists here, so the mode changes must cope with both being
// null. Without a box, button 0 always leads to the filtered mode.
TEST(PreviewControlPanel, ModesChangeWithoutAPreviewOrACheckBox) {
    Bench bench;
    PanelOptions options;
    options.previewCheckBox = false;
    Panel* panel = bench.Make(options);
    EXPECT_EQ(panel->GetPreviewCheckBox(), nullptr);
    panel->GetViewBar()->Select(1);
    EXPECT_EQ(panel->GetPreviewMode(), Preview::MODE_SPLIT);
    panel->GetViewBar()->Select(0);
    EXPECT_EQ(panel->GetPreviewMode(), Preview::MODE_FILTERED);
}

TEST(PreviewControlPanel, LightBulbCyclesTheBackgroundOnlyWithAPreview) {
    // Starting from the light background makes the full round visible: three clicks give 1, 2 and
    // back to 0.
    Bench bench(Settings{{"Appearance", "0"}});
    Panel* panel = bench.Make();
    wxWindow* bulb = panel->FindWindow(Panel::IdLightBulb);
    Preview* preview = bench.MakePreview(panel);
    // The preview exists but is not attached yet, so this click must leave both the panel and the
    // preview at the light background.
    Click(bulb);
    EXPECT_EQ(panel->GetPreviewBG(), Preview::APPEARANCE_LIGHT);
    EXPECT_EQ(preview->GetBackgroundColour(), Background(0));
    panel->SetPreview(preview);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Click(bulb);
        seen.push_back(panel->GetPreviewBG());
        // The preview takes its new background at each click, without any further call.
        EXPECT_EQ(preview->GetBackgroundColour(), Background(seen.back()));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(bench.tools.size(), 1u);  // only the restore's tool
}

TEST(PreviewControlPanel, FilterBrowserAndSecondCheckBoxNotifyTheParent) {
    struct Case {
        Settings stored;
        bool images;
        int announced;
    };
    // Without a stored choice the browser counts as shown and 1 is announced; a stored 0 is
    // announced as 0. The button images are switched along with it, so the notifications are
    // checked with and without them.
    const Case cases[] = {{{}, false, 1}, {{{"ShowFilterbrowser", "0"}}, true, 0}};
    for (const Case& c : cases) {
        Bench bench(c.stored);
        PanelOptions options;
        options.filterBrowser = true;
        options.browserImages = c.images;
        options.secondCheckBox = true;
        Panel* panel = bench.Make(options);
        RadioButtonBar* bar = panel->GetFilterBrowserBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetSelection(), c.announced);
        EXPECT_EQ(bench.Ints(bench.radios), std::vector<int>{c.announced});
        EXPECT_EQ(bench.radios.entries()[0].id, 1000);

        bench.radios.clear();
        // Setting the bar from the program moves the selection but sends nothing; otherwise the
        // parent would hear its own change come back.
        panel->SelectFilterbrowserMode(1 - c.announced);
        EXPECT_EQ(bar->GetSelection(), 1 - c.announced);
        EXPECT_TRUE(bench.radios.entries().empty());
        // The point lies on the first button, so 0 is expected in both cases. In the first case
        // that button is already selected, and the click is announced all the same.
        SendMouse(bar, wxEVT_LEFT_DOWN, 3, 3);
        SendMouse(bar, wxEVT_LEFT_UP, 3, 3);
        EXPECT_EQ(bench.Ints(bench.radios), std::vector<int>{0});

        Click(panel->GetSecondCheckBox());
        Click(panel->GetSecondCheckBox());
        // The integer is the new state of the box: checked by the first click, unchecked by the
        // second.
        EXPECT_EQ(bench.Ints(bench.checks), (std::vector<int>{1, 0}));
        EXPECT_EQ(bench.checks.entries()[0].id, 1000);
    }
    // Without the bar the browser operations have nothing to do.
    Bench bench;
    Panel* panel = bench.Make();
    EXPECT_EQ(panel->GetFilterBrowserBar(), nullptr);
    EXPECT_EQ(panel->GetSecondCheckBox(), nullptr);
    // Both calls must accept the missing bar, and no browser key may be written for it.
    panel->SelectFilterbrowserMode(1);
    panel->SaveSettings();
    EXPECT_FALSE(bench.config->HasEntry("ShowFilterbrowser"));
}

// The panel's notifications carry its own id. If that id equals a child's, a panel that handled
// its own notification would take it for the child's, and could repeat it or change the mode. The
// test looks for exactly one event of each kind and for an unchanged preview.
TEST(PreviewControlPanel, OwnIdsOfItsChildrenDoNotLoopBack) {
    for (int id : {4, 5, 6, 7, 8}) {
        SCOPED_TRACE(id);
        Bench bench;
        PanelOptions options;
        options.id = id;
        options.filterBrowser = true;
        options.secondCheckBox = true;
        Panel* panel = bench.Make(options);
        // A mode the panel never sets: any mode change would show.
        Preview* preview = bench.MakePreview(panel, Preview::MODE_SPLIT_FREE);
        panel->SetPreview(preview);
        EXPECT_EQ(bench.radios.size(), 1u);
        Choose(panel->GetChannelSelector(), 3);
        Click(panel->GetSecondCheckBox());
        // A single entry shows that the choice was passed on once and did not come round again.
        EXPECT_EQ(bench.Ints(bench.channels), std::vector<int>{3});
        EXPECT_EQ(bench.Ints(bench.checks), std::vector<int>{1});
        EXPECT_EQ(preview->GetMode(), Preview::MODE_SPLIT_FREE);
        EXPECT_EQ(panel->GetPreviewMode(), Preview::MODE_FILTERED);
    }
}

TEST(PreviewControlPanel, TextsComeFromTheTranslationsOrTheKeysLastPart) {
    {
        // No translation is loaded yet, so each text falls back to the last part of its key.
        // "Label" and "Tooltip" are such parts.
        Bench bench;
        Panel* panel = bench.Make();
        EXPECT_EQ(panel->GetName(), "toppanel");
        auto* label = dynamic_cast<wxStaticText*>(wxWindow::FindWindowByName("staticText", panel));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetLabel(), "Label");
        EXPECT_EQ(label->GetForegroundColour(), wxColour(173, 173, 173));
        EXPECT_EQ(panel->GetToolButton(0)->GetToolTipText(), "Tooltip");
        EXPECT_EQ(panel->GetChannelSelector()->GetString(3), "Green");
    }
    // The texts must be loaded before the panel of the second half is made, as the test changes
    // nothing on the panel afterwards.
    Translation::Create("en", "us", true);
    Translation::Init(wxString(ORVANE_COMMON_CTRL_TEXTS), wxString("@CommonCtrl"));
    {
        Bench bench;
        Panel* panel = bench.Make();
        auto* label = dynamic_cast<wxStaticText*>(wxWindow::FindWindowByName("staticText", panel));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetLabel(), "View:");
        EXPECT_EQ(panel->GetToolButton(Panel::ToolHand)->GetToolTipText(), "Move the image");
        EXPECT_EQ(panel->GetChannelSelector()->GetValue(), "RGB");
        EXPECT_EQ(panel->GetChannelSelector()->GetString(9), "Selection (contrast)");
    }
    // Translations are process-wide, and later tests expect the fallback texts. The second bench
    // has ended by now, so no panel is left when they are removed.
    Translation::Cleanup();
}

// Checks the list without a window. Its texts and ModeOf() must agree entry by entry, since the
// selector shows the former and the preview gets its channel from the latter.
TEST(PreviewChannelSelector, ListsAndTheModesTheirEntriesSelect) {
    struct Case {
        int type;
        ColourMode colour;
        std::vector<int> modes;  // per entry; -1 marks a separator
        // The entry selected at the start or after a reset, and the index of the first inking
        // entry. Separators count in both: in the RGB list the first inking entry is number 9,
        // which selects mode 15.
        int first, firstInking;
    };
    const int s = -1;
    // Type 3 starts with two entries that both select mode 0, and its first entry is the second of
    // them. Type 5 gives the same CMYK list as type 0.
    const Case cases[] = {
        {0, ColourModeRGB, {0, s, 1, 2, 3, s, 11, 14, s, 15, 16}, 0, 9},
        {0, ColourModeCMYK, {0, s, 4, 5, 6, 7, s, 11, 14, s, 15, 16}, 0, 10},
        {0, ColourModeLab, {0, s, 8, 9, 10, s, 11, 14, s, 15, 16}, 0, 9},
        {0, ColourModeGray, {0, s, 11, s, 15}, 0, 4},
        {5, ColourModeCMYK, {0, s, 4, 5, 6, 7, s, 11, 14, s, 15, 16}, 0, 10},
        {1, ColourModeGray, {0, s, 18, 15}, 0, 2},
        {2, ColourModeLab, {0, s, 18, 15}, 0, 2},
        {3, ColourModeRGB, {0, 0, s, 18, 15}, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.colour);
        const PreviewChannelList list = PreviewChannelList::Build(c.type, c.colour);
        ASSERT_EQ(list.texts.size(), c.modes.size());
        EXPECT_EQ(list.first, c.first);
        EXPECT_EQ(list.firstInking, c.firstInking);
        for (size_t i = 0; i < c.modes.size(); ++i) {
            // A separator is an entry with an empty text, and asking for its mode gives 0, like an
            // index outside the list.
            EXPECT_EQ(list.texts[i].empty(), c.modes[i] == s) << i;
            EXPECT_EQ(PreviewChannelList::ModeOf(c.type, c.colour, int(i)),
                      c.modes[i] == s ? 0 : c.modes[i])
                << i;
        }
        // One below the range, the first index past the end, and one far outside.
        for (int outside : {-1, int(c.modes.size()), 99}) {
            EXPECT_EQ(PreviewChannelList::ModeOf(c.type, c.colour, outside), 0) << outside;
        }
    }
}

TEST(PreviewChannelSelector, ChoicesSetThePreviewsChannelAndAreAnnounced) {
    struct Case {
        ColourMode colour;
        // The index counts separators, so it differs from the mode: in the RGB list entry 3 comes
        // after "all", a separator and mode 1, and selects mode 2.
        int index;
        int mode;
        const char* text;
    };
    const Case cases[] = {{ColourModeRGB, 3, 2, "Green"},
                          {ColourModeCMYK, 3, 5, "Magenta"},
                          {ColourModeLab, 2, 8, "LabL"},
                          {ColourModeGray, 2, 11, "Luminance"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Bench bench;
        PanelOptions options;
        options.colour = c.colour;
        Panel* panel = bench.Make(options);
        Preview* preview = bench.MakePreview(panel);
        ComboBox* selector = panel->GetChannelSelector();
        ASSERT_NE(selector, nullptr);
        EXPECT_EQ(selector->GetId(), Panel::IdChannelSelector);
        EXPECT_EQ(selector->GetSelection(), 0);
        EXPECT_EQ(selector->GetString(c.index), c.text);
        Choose(selector, c.index);  // no preview yet: announced all the same
        EXPECT_EQ(preview->GetChannelMode(), ChannelModeAll);
        panel->SetPreview(preview);
        // The same entry is chosen again once the preview is attached. It must still be applied
        // and announced, even though the selection does not change.
        Choose(selector, c.index);
        EXPECT_EQ(preview->GetChannelMode(), c.mode);
        EXPECT_EQ(bench.Ints(bench.channels), (std::vector<int>{c.index, c.index}));
        EXPECT_EQ(bench.channels.entries()[1].id, 1000);
    }

    // SelectChannel only tells the preview.
    Bench bench;
    Panel* panel = bench.Make();
    Preview* preview = bench.MakePreview(panel);
    // Without a preview the call has no effect, and it is not remembered: attaching the preview
    // later does not apply it, so it is made again.
    panel->SelectChannel(4);
    EXPECT_EQ(preview->GetChannelMode(), ChannelModeAll);
    panel->SetPreview(preview);
    panel->SelectChannel(4);
    EXPECT_EQ(preview->GetChannelMode(), 3);
    // An index outside the list selects all channels. The selector stays at 0 throughout, because
    // this call does not touch it.
    panel->SelectChannel(99);
    EXPECT_EQ(preview->GetChannelMode(), ChannelModeAll);
    EXPECT_EQ(panel->GetChannelSelector()->GetSelection(), 0);
    EXPECT_TRUE(bench.channels.entries().empty());
}

TEST(PreviewChannelSelector, SwitchingTheInkingEntries) {
    struct Case {
        const char* what;
        int type;
        ColourMode colour;
        int chosen;
        std::vector<int> disabled;
        int shown;
        bool backToAll;  // else the preview keeps the chosen entry's channel
    };
    // If the selected entry gets disabled, the selection goes to the list's first entry, which is
    // 1 for type 3, and the preview shows all channels. Entry 6 of the RGB list is luminance, not
    // inking, so it stays. The effect list in grey disables entry 2 but leaves entry 3 usable.
    const Case cases[] = {
        {"grey, inking chosen", 0, ColourModeGray, 4, {4}, 0, true},
        {"RGB, inking colour chosen", 0, ColourModeRGB, 10, {9, 10}, 0, true},
        {"RGB, luminance stays", 0, ColourModeRGB, 6, {9, 10}, 6, false},
        {"CMYK, contrast chosen", 0, ColourModeCMYK, 10, {10, 11}, 0, true},
        {"soft proof list, mask chosen", 3, ColourModeRGB, 4, {3, 4}, 1, true},
        {"effect list in grey", 1, ColourModeGray, 2, {2}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench bench;
        PanelOptions options;
        options.channelType = c.type;
        options.colour = c.colour;
        Panel* panel = bench.Make(options);
        Preview* preview = bench.MakePreview(panel);
        panel->SetPreview(preview);
        ComboBox* selector = panel->GetChannelSelector();
        // The entry chosen earlier, and the channel the preview shows for it.
        selector->SetSelection(c.chosen);
        const ChannelMode chosen = PreviewChannelList::ModeOf(c.type, c.colour, c.chosen);
        ASSERT_NE(chosen, ChannelModeAll);
        preview->SetChannelMode(chosen);
        panel->EnableInking(false);
        for (int i = 0; i < int(selector->GetCount()); ++i) {
            const bool off = std::find(c.disabled.begin(), c.disabled.end(), i) != c.disabled.end();
            EXPECT_EQ(selector->GetState(i), !off) << i;
        }
        EXPECT_EQ(selector->GetSelection(), c.shown);
        EXPECT_EQ(preview->GetChannelMode(), c.backToAll ? ChannelModeAll : chosen);
        // The change of selection is not announced, even when the chosen entry had to be given up.
        EXPECT_TRUE(bench.channels.entries().empty());
        panel->EnableInking(true);
        for (int i = 0; i < int(selector->GetCount()); ++i) {
            EXPECT_TRUE(selector->GetState(i)) << i;
        }
        // Enabling the entries again does not bring back the earlier choice.
        EXPECT_EQ(selector->GetSelection(), c.shown);
    }
}

TEST(PreviewChannelSelector, ANewColourModeBuildsANewSelector) {
    Bench bench;
    Panel* panel = bench.Make();
    Preview* preview = bench.MakePreview(panel);
    panel->SetPreview(preview);
    panel->Layout();
    // After the colour mode changes this pointer is used only to compare addresses; the old
    // selector may be gone by then.
    ComboBox* old = panel->GetChannelSelector();
    const int x = old->GetPosition().x;
    old->SetSelection(6);
    preview->SetChannelMode(ChannelModeLuminance);  // the chosen entry's channel
    // Entries are disabled in the old selector to show that the new one starts with its own
    // enabled, as the check of entry 9 confirms.
    panel->EnableInking(false);
    panel->UpdateColourMode(ColourModeLab);
    ComboBox* now = panel->GetChannelSelector();
    ASSERT_NE(now, old);
    EXPECT_EQ(panel->FindWindow(Panel::IdChannelSelector), now);
    EXPECT_EQ(now->GetCount(), 11u);
    EXPECT_EQ(now->GetValue(), "Lab");
    EXPECT_EQ(now->GetSelection(), 0);
    EXPECT_TRUE(now->GetState(9));
    // The new selector must take the old one's place in the row rather than be added at the end.
    EXPECT_EQ(now->GetPosition().x, x);
    // Rebuilding the list does not touch the preview: the selector shows the first entry while the
    // preview keeps the luminance channel until the next choice.
    EXPECT_EQ(preview->GetChannelMode(), ChannelModeLuminance);
    EXPECT_TRUE(bench.channels.entries().empty());
    // Entry 3 of the Lab list selects mode 9. In the RGB list the same entry would give 2, so this
    // shows that the new colour mode is used for the lookup.
    Choose(now, 3);
    EXPECT_EQ(preview->GetChannelMode(), 9);
    now->SetSelection(2);
    // Setting the second check box state puts the selector back to its first entry, even though
    // this panel has no such box.
    panel->SetSecondCBChecked(false);
    EXPECT_EQ(now->GetSelection(), 0);

    // Other lists keep their selector and only take the colour mode.
    PanelOptions options;
    options.channelType = 1;
    Panel* effects = bench.Make(options);
    ComboBox* kept = effects->GetChannelSelector();
    effects->UpdateColourMode(ColourModeGray);
    EXPECT_EQ(effects->GetChannelSelector(), kept);
    EXPECT_EQ(kept->GetCount(), 4u);
    kept->SetSelection(2);
    effects->EnableInking(false);  // grey: only the overlay entry
    EXPECT_FALSE(kept->GetState(2));
    EXPECT_TRUE(kept->GetState(3));

    // Without a selector the channel operations have nothing to change.
    options.channelSelector = false;
    // Still of type 1, but without a selector. The calls below must cope with the null pointer.
    Panel* plain = bench.Make(options);
    EXPECT_EQ(plain->GetChannelSelector(), nullptr);
    plain->UpdateColourMode(ColourModeCMYK);
    plain->EnableInking(false);
    plain->SetSecondCBChecked(true);
    plain->SetPreview(preview);
    plain->SelectChannel(2);
    // The lookup needs only the list type and the colour mode, so the preview gets the mode of
    // entry 2 even though no selector shows it.
    EXPECT_EQ(preview->GetChannelMode(), 18);
}

TEST(PreviewControlPanel, MinimumWidthLeavesRoomForTheLongestEntry) {
    Bench bench;
    PanelOptions options;
    options.channelSelector = false;
    const int without = bench.Make(options)->GetMinSize().x;
    Panel* panel = bench.Make();
    ComboBox* selector = panel->GetChannelSelector();
    // The sizer counts the selector at its present width, so the missing part is added. A selector
    // 60 wide that may need 100 would raise the minimum by 40.
    EXPECT_EQ(panel->GetMinSize().x,
              panel->GetSizer()->GetMinSize().x + selector->GetMaxWidth() - selector->GetSize().x);
    // More is added than the selector itself, so there is also some space around it.
    EXPECT_GT(panel->GetMinSize().x, without + selector->GetMaxWidth());
    EXPECT_EQ(panel->GetMinSize().y, 23);
}

}  // namespace preview_control_panel_test
