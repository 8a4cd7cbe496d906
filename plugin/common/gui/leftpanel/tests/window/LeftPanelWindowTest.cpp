/*
 * Shows the left panel and the filter rows in a real X11 window, clicks them with the mouse and
 * checks their state, their place on screen and screenshots of them. Input takes effect only while
 * events are handled, so each clickOn() is followed by a pumpUntil() for the expected change and,
 * where sections move, by waitForSections() before anything is measured. Widgets are attached to
 * the window's root by plain pointer while the fixture or the test owns them, so they must be
 * removed from it before they are destroyed.
 */
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/MultiSnapPanel.h"
#include "gui/widgets/tests/window/WidgetWindowFixture.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/base/tests/TestController.h"
#include "plugin/common/gui/ListView.h"
#include "plugin/common/gui/leftpanel/FilterListItem.h"
#include "plugin/common/gui/leftpanel/FilterNamePanel.h"
#include "plugin/common/gui/leftpanel/LeftPanel.h"
#include "plugin/common/gui/tests/GuiTestKit.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/io/tests/TempSettingsHome.h"
#include "plugin/common/stylebrowser/PresetDataController.h"

namespace left_panel_window_test {

namespace gui = lumo::gui;
namespace pc = lumo::plugin_common;
using gui_test_kit::L;
using gui_test_kit::str;
using Vec = gui::Widget::Vec;
using Rect = gui::Widget::Rect;

// The size of the window, which onScreen() measures against. The panel takes 252 of the width and
// the whole height.
constexpr int kWidth = 420;
constexpr int kHeight = 700;

// A label in the skin's text colour.
gui::Label* line(const std::string& caption) {
    auto* label =
        new gui::Label(L("Default"), gui::Label::TextColor(0.88f, 0.88f, 0.9f, 1), 1, false, false);
    label->setCaption(L(caption.c_str()));
    label->setAutoResize(true);
    return label;
}

// A list that shows its tag's preset names one a line and counts its exports.
class NameList : public pc::LeftPanelBrowsers::PresetList {
public:
    NameList() { frame.setAutoResize(true); }
    // The labels are declared after the frame and so are destroyed before it. Detaching them first
    // keeps the frame from holding pointers to deleted children.
    ~NameList() override { frame.removeAllChildren(); }
    gui::Widget* widget() override { return &frame; }
    void showTag(const pc::PresetTag::Ptr& tag) override {
        // Detach, then delete: the labels are owned by the vector, and the frame only points to
        // them.
        frame.removeAllChildren();
        labels.clear();
        names.clear();
        // A null tag leaves the list empty, since the old rows are already gone.
        if (!tag) {
            return;
        }
        for (const pc::Preset::Ptr& preset : tag->presets()) {
            names.push_back(str(preset->name()));
            // The vector takes ownership of the label; the frame gets the plain pointer in the
            // next line.
            labels.emplace_back(line(names.back()));
            frame.addWidget(labels.back().get(), gui::FrameLayout::Top, 10, 0, 6, 0, 0);
        }
    }
    void setScrollShadows(int) override {}
    void exportAllPresets() override { ++exports; }

    gui::FrameLayout frame{false, true};
    std::vector<std::unique_ptr<gui::Label>> labels;
    std::vector<std::string> names;
    int exports = 0;
};

class Browsers : public pc::LeftPanelBrowsers {
public:
    explicit Browsers(std::vector<NameList*>* lists) : _lists(lists) {}
    std::unique_ptr<gui::Widget> createPresetLibrary(
        const lumo::util::SharedPtr<pc::PresetTagList>&) override {
        return std::unique_ptr<gui::Widget>(line("The preset library"));
    }
    std::unique_ptr<PresetList> createPresetList() override {
        _lists->push_back(new NameList);
        // The caller owns the list from here on. The pointer left in the vector is for the tests
        // to look at.
        return std::unique_ptr<PresetList>(_lists->back());
    }
    std::unique_ptr<gui::Widget> createHistoryBrowser() override {
        return std::unique_ptr<gui::Widget>(line("The history"));
    }

private:
    std::vector<NameList*>* _lists;
};

class LeftPanelWindowTest : public widget_window_fixture::WidgetWindowTest {
protected:
    LeftPanelWindowTest() : WidgetWindowTest(ORVANE_PLUGIN_SKIN, "left panel", {kWidth, kHeight}) {}

    void SetUp() override {
        WidgetWindowTest::SetUp();
        // A skip or failure in the base fixture does not end this method by itself. Returning here
        // leaves panel and controller null, which TearDown() checks for.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // Constants and configuration are stored before the controller and the panel are made, so
        // that both are in place for whatever reads them.
        constants = pc::PluginConstantsStore::storeInstance(
            lumo::util::SharedPtr<pc::PluginConstantsStore>(new gui_test_kit::MarlowConstants));
        configuration = pc::GlobalConfiguration::storeInstance(
            lumo::util::SharedPtr<pc::Configuration>(new pc::Configuration));
        controller = new plugin_base_testing::TestController;
        controllerRef = lumo::util::SharedPtr<pc::ApplicationController>(controller);
        pc::ApplicationController::setInstance(controllerRef);
        controller->presetDataController = lumo::util::SharedPtr<pc::PresetDataController>(
            new pc::PresetDataController(*controller));
        // The presets are loaded to the end, and what was queued for the GUI thread meanwhile is
        // run, before the panel is made. Otherwise a late load could change the lists in the
        // middle of a test.
        controller->presetDataController->startLoading();
        controller->presetDataController->waitForLoading();
        pump();

        panel = pc::LeftPanel::create(std::unique_ptr<pc::LeftPanelBrowsers>(new Browsers(&lists)));
        // The root gets a plain pointer; the fixture keeps the ownership and has to detach the
        // panel again.
        window->viewport().rootWidget()->addChild(panel.get());
        panel->resize(252, kHeight);
    }
    void TearDown() override {
        if (panel) {
            // Relies on the panel having a parent, so a test that takes it off the root must put
            // it back.
            panel->parent()->removeChild(panel.get());
            panel = lumo::util::SharedPtr<pc::LeftPanel>();
        }
        if (controller) {
            // The preset data was made with a reference to the controller, so it is released while
            // the controller still exists.
            controller->presetDataController = lumo::util::SharedPtr<pc::PresetDataController>();
        }
        controllerRef = lumo::util::SharedPtr<pc::ApplicationController>();
        configuration = lumo::util::SharedPtr<pc::Configuration>();
        constants = lumo::util::SharedPtr<pc::PluginConstantsStore>();
        WidgetWindowTest::TearDown();
    }
    // Queues a marker for the GUI thread and handles events until it has run, which gives calls
    // queued before it their turn as well.
    void pump() {
        bool ran = false;
        gui::callInGuiThread([&ran] { ran = true; });
        ASSERT_TRUE(pumpUntil([&] { return ran; }));
    }
    void settle(int ms = 300) {
        // Waits until the X server has processed the requests sent so far. The 0 keeps the events
        // that have arrived in the queue, for the loop below to handle.
        XSync(client->display, 0);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        // The condition is only a clock, so this always waits the given time while events go on
        // being handled.
        pumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    }
    // Clicks the middle of the widget. The pointer first goes two pixels to the left, so that the
    // second move is a real motion even if it was already there: for a widget from 0 to 252 it
    // goes to 124 and then to 126. The pauses let enter, move and press be handled one by one.
    // There is none after the release, so the caller has to wait for the effect.
    void clickOn(gui::Widget& w) {
        const Rect r = w.viewportRect();
        const int x = int((r.mins.x + r.maxs.x) / 2), y = int((r.mins.y + r.maxs.y) / 2);
        moveTo(x - 2, y);
        settle(100);
        moveTo(x, y);
        settle(100);
        button1(true);
        settle(100);
        button1(false);
    }
    // Until no section moves any more, however slowly the machine draws.
    void waitForSections() {
        ASSERT_TRUE(pumpUntil([&] {
            for (size_t i = 0; i < panel->sectionStack().panelCount(); ++i) {
                if (panel->sectionStack().panelAt(i)->isAnimating()) {
                    return false;
                }
            }
            return true;
        }));
        // The animation's end is not yet its last picture, so a little more time is given for
        // drawing before a screenshot.
        settle(100);
    }
    // The widget lies inside the window and is shown.
    static bool onScreen(gui::Widget& w) {
        // Compares with the window only, not with the widget's parents. A bottom edge at 700 still
        // counts and one at 701 does not. A height of 1 or less counts as hidden, as for content
        // squeezed together in a closed section.
        const Rect r = w.viewportRect();
        return w.visible() && r.mins.x >= 0 && r.mins.y >= 0 && r.maxs.x <= kWidth &&
               r.maxs.y <= kHeight && r.maxs.y - r.mins.y > 1;
    }

    // Declared first among these members, so it is constructed before them and destroyed after
    // them.
    TempSettingsHome home;
    lumo::util::SharedPtr<pc::PluginConstantsStore> constants;
    lumo::util::SharedPtr<pc::Configuration> configuration;
    // Not owned; controllerRef keeps the object alive.
    plugin_base_testing::TestController* controller = nullptr;
    lumo::util::SharedPtr<pc::ApplicationController> controllerRef;
    // Filled by Browsers in the order of creation: the custom list, then the imported one. The
    // panel owns them.
    std::vector<NameList*> lists;
    lumo::util::SharedPtr<pc::LeftPanel> panel;
};

// A click on a section's header opens it and shows its content; the preset list sections show
// the user's presets and export them from the button at their foot.
TEST_F(LeftPanelWindowTest, HeaderClicksOpenTheirSectionsWithTheirPresets) {
    if (HasFatalFailure()) {
        return;
    }
    pc::PresetDataController& presets = *controller->presetDataController;
    // Makes the smallest stack a preset can be added with here: one that holds nothing but its
    // name.
    auto stack = [](const char* name) {
        lumo::util::SharedPtr<pc::FilterModuleXMLConfiguration> s(
            new pc::FilterModuleXMLConfiguration);
        s->setProperty(L("general"), L("name"), L(name), true);
        return s;
    };
    ASSERT_TRUE(presets.addPreset(L("Warm Evening"), stack("Warm Evening"), false));
    ASSERT_TRUE(presets.addPreset(L("Cold Morning"), stack("Cold Morning"), false));
    presets.presetsChanged.emit();
    ASSERT_EQ(lists.size(), 2u);
    // The names come sorted, not in the order in which they were added.
    EXPECT_EQ(lists[0]->names, (std::vector<std::string>{"Cold Morning", "Warm Evening"}));

    // Accepts the first picture that arrives; the aim is only to have the window shown before the
    // mouse is used.
    showAndWait([](const gui::testing::Screenshot&) { return true; });
    ASSERT_FALSE(HasFatalFailure());
    settle(500);
    keep(shot(), "left-panel-library");
    EXPECT_EQ(panel->openSection(), 0u);
    // Only one section is open at a time, so all four headers must fit into the window together
    // with it.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(onScreen(*panel->headerButton(i))) << "header " << i;
    }

    clickOn(*panel->headerButton(pc::LeftPanel::Custom));
    // The open section changes as soon as the click is handled, while the movement goes on for
    // longer. Both waits are needed before positions are checked.
    ASSERT_TRUE(pumpUntil([&] { return panel->openSection() == pc::LeftPanel::Custom; }));
    waitForSections();
    // Asserted first because the next line dereferences it; an empty list has no first child.
    ASSERT_TRUE(lists[0]->frame.firstChild());
    EXPECT_TRUE(onScreen(*lists[0]->frame.firstChild())) << "the first custom preset is shown";
    EXPECT_TRUE(onScreen(*panel->exportButton(pc::LeftPanel::Custom)));
    const auto custom = shot();
    keep(custom, "left-panel-custom");
    EXPECT_EQ(widget_window_fixture::fallbackPixels(custom), 0) << "every part is in the skin";

    clickOn(*panel->exportButton(pc::LeftPanel::Custom));
    ASSERT_TRUE(pumpUntil([&] { return lists[0]->exports == 1; }));
    // The button in the custom section must reach its own list only.
    EXPECT_EQ(lists[1]->exports, 0);

    clickOn(*panel->headerButton(pc::LeftPanel::History));
    ASSERT_TRUE(pumpUntil([&] { return panel->openSection() == pc::LeftPanel::History; }));
    waitForSections();
    EXPECT_TRUE(onScreen(*panel->headerButton(pc::LeftPanel::History)));
    keep(shot(), "left-panel-history");
}

// The filter name panel over a filter list of three rows: a click on a row's star marks it,
// a click on another row's name selects that row, each seen as the user clicks.
TEST_F(LeftPanelWindowTest, FilterRowsTakeTheirStarAndSelectionFromTheMouse) {
    if (HasFatalFailure()) {
        return;
    }
    // Makes room for the widgets of this test, which would otherwise share the place and the
    // clicks with the panel.
    window->viewport().rootWidget()->removeChild(panel.get());
    // This panel and the list live on the stack, so both must be off the root before the test
    // returns.
    pc::FilterNamePanel name;
    pc::ListView list(false, true, 0, 252, 30);
    gui::Widget* root = window->viewport().rootWidget();
    root->addChild(&name);
    root->addChild(&list);
    name.resize(name.preferredSize());
    // The list covers the heights from 80 to 200, which leaves the top of the window to the name
    // panel.
    list.setTransform(gui::GuiTransform::fromTranslation(Vec(0, 80)));
    list.resize(252, 120);
    std::vector<lumo::util::SharedPtr<pc::FilterListItem>> rows;
    std::vector<bool> stars;
    int selections = 0;
    // The handlers write to the locals above by reference. Being declared after them, the
    // connections are gone before those locals are.
    std::vector<pc::ScopedConnection> connections;
    for (const char* filter : {"Bokeh Blur", "Film Grain", "Vignette"}) {
        rows.push_back(pc::FilterListItem::create({L(filter), L(filter)}, true, true,
                                                  L("FilterListItemButton")));
        list.addItem(rows.back());
        // All rows report into the same vector and counter, so a signal from a wrong row would be
        // counted too.
        connections.push_back(pc::scoped(
            rows.back()->favouriteChanged.connect([&](bool on) { stars.push_back(on); })));
        connections.push_back(pc::scoped(rows.back()->selected.connect([&] { ++selections; })));
    }

    showAndWait([](const gui::testing::Screenshot&) { return true; });
    ASSERT_FALSE(HasFatalFailure());
    settle(300);
    EXPECT_EQ(name.opener().cursorId(), 6u) << "the pointing hand over the name panel";
    for (const auto& row : rows) {
        EXPECT_TRUE(onScreen(row->captionButton()));
        EXPECT_TRUE(onScreen(row->favouriteButton()));
        EXPECT_FALSE(row->previewButton()->visible()) << "no presets for the filter";
    }

    clickOn(rows[1]->favouriteButton());
    ASSERT_TRUE(pumpUntil([&] { return !stars.empty(); }));
    // Exactly one entry: one click must give one change, and no other row may report anything.
    EXPECT_EQ(stars, std::vector<bool>{true});
    EXPECT_TRUE(rows[1]->isFavourite());

    clickOn(rows[2]->captionButton());
    // The selection is counted over all rows, so the line below checks that it was the clicked
    // one.
    ASSERT_TRUE(pumpUntil([&] { return selections == 1; }));
    EXPECT_TRUE(rows[2]->isSelected());
    // Sets the caption's look directly, so that the picture and the skin check cover this state as
    // well.
    rows[2]->setCaptionStyleState(L("activated"));
    settle(200);
    const auto s = shot();
    keep(s, "filter-list-rows");
    EXPECT_EQ(widget_window_fixture::fallbackPixels(s), 0) << "every part is in the skin";

    // Taken apart in this order: no handler may run while the rows are cleared, and both widgets
    // leave the root before they go out of scope.
    connections.clear();
    list.clear();
    root->removeChild(&list);
    root->removeChild(&name);
    // TearDown() asks the panel for its parent, so it has to be back on the root.
    root->addChild(panel.get());
}

}  // namespace left_panel_window_test
