/*
 * Runs a LeftPanel on fake browsers, a fake controller and, where a dialog is needed, a fake
 * application, so its behaviour can be checked without a real window. A test builds the panel with
 * make(), emits a button or controller signal, and reads the panel or the recording lists, to
 * which the fixture keeps plain pointers. Sections and lists are numbered differently: sections 1
 * and 2 hold lists 0 and 1. Adding a preset is put off until after the click, so those tests call
 * pump() before they look at the outcome. Settings go through the shared configuration.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "gui/Window.h"
#include "gui/mac/FileOpenDialog.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/MultiSnapPanel.h"
#include "plugin/common/base/UiStateFlags.h"
#include "plugin/common/gui/helpsystem/help_panel.h"
#include "plugin/common/gui/leftpanel/LeftPanel.h"
#include "plugin/common/stylebrowser/PresetTagList.h"
#include "plugin/common/stylebrowser/tests/PresetTestKit.h"

namespace {

namespace gui = lumo::gui;
namespace pc = lumo::plugin_common;
using gui_test_kit::L;
using gui_test_kit::str;

// A list that records the tags it was told to show.
class RecordingList : public pc::LeftPanelBrowsers::PresetList {
public:
    gui::Widget* widget() override { return &view; }
    void showTag(const pc::PresetTag::Ptr& tag) override {
        shown.push_back(tag ? str(tag->name()) : std::string("<none>"));
    }
    void setScrollShadows(int size) override { shadows = size; }
    void exportAllPresets() override { ++exports; }

    gui::Widget view{false, true};
    std::vector<std::string> shown;
    int shadows = 0;
    int exports = 0;
};

class FakeBrowsers : public pc::LeftPanelBrowsers {
public:
    // The vector belongs to the fixture and must outlive this object. It collects plain pointers
    // to the lists that are handed out.
    explicit FakeBrowsers(std::vector<RecordingList*>* lists) : _lists(lists) {}
    std::unique_ptr<gui::Widget> createPresetLibrary(
        const lumo::util::SharedPtr<pc::PresetTagList>& tagList) override {
        // The tag list must exist before the library is asked for.
        EXPECT_TRUE(tagList);
        return std::unique_ptr<gui::Widget>(new gui::Widget(false, true));
    }
    std::unique_ptr<PresetList> createPresetList() override {
        auto* list = new RecordingList;
        // The pointer is noted before ownership passes to the caller, so it stays usable only as
        // long as the owner keeps the list.
        _lists->push_back(list);
        return std::unique_ptr<PresetList>(list);
    }
    std::unique_ptr<gui::Widget> createHistoryBrowser() override {
        return std::unique_ptr<gui::Widget>(new gui::Widget(false, true));
    }

private:
    std::vector<RecordingList*>* _lists;
};

// A controller that keeps its stateful elements, as the product's does.
class StatefulController : public preset_testing::ErrorRecordingController {
public:
    bool registerStatefulUiElement(pc::StatefulUiElement* element) override {
        elements.push_back(element);
        return true;
    }
    // Returns false for an element that was not registered and leaves the rest alone. One call
    // removes one entry, so an element registered twice would still show up afterwards.
    bool unregisterStatefulUiElement(pc::StatefulUiElement* element) override {
        const auto found = std::find(elements.begin(), elements.end(), element);
        if (found == elements.end()) {
            return false;
        }
        elements.erase(found);
        return true;
    }
    // Not owned. An element has to take itself out before it is destroyed, otherwise its pointer
    // would stay here.
    std::vector<pc::StatefulUiElement*> elements;
};

// The user's side of the dialogs: every question is cancelled, each file dialog returns the
// next list of paths (nothing once they run out).
class Answers {
public:
    // One entry per dialog run, taken from the front. An entry that is itself empty stands for a
    // dialog closed without a choice.
    std::deque<std::vector<std::string>> paths;
    // Counts over all windows of one application, since they share this object.
    int questions = 0;
};

class CancellingWindow : public gui::Window {
public:
    explicit CancellingWindow(Answers& answers) : _answers(answers) {}
    int runModal() override {
        ++_answers.questions;
        // Any result but the accepting one would do for a cancel; the file dialog below uses the
        // same 2 when nothing was chosen and 1 when something was.
        return 2;
    }
    void setTitle(const String& title) override { _title = title; }
    String title() const override { return _title; }
    bool canBecomeMainWindow() const override { return true; }
    void makeContextCurrent(void*) override {}

private:
    Answers& _answers;
    String _title;
};

class ChoosingFileDialog : public gui::FileDialog {
public:
    explicit ChoosingFileDialog(Answers& answers) : _answers(answers) {}
    // Moves the next entry into the dialog's own paths and drops it from the queue, even when it
    // is empty. With {"a.lp"} queued the first run returns 1; a new dialog run after that finds
    // the queue empty and returns 2.
    int runOpenModal() override {
        if (!_answers.paths.empty()) {
            for (const std::string& p : _answers.paths.front()) {
                paths.push_back(String(p.c_str()));
            }
            _answers.paths.pop_front();
        }
        return paths.empty() ? 2 : 1;
    }
    // Takes from the same queue as opening does, so a save dialog uses up an entry too.
    void runSaveModal() override { runOpenModal(); }

private:
    Answers& _answers;
};

class AnsweringApplication : public gui::testing::TestApplication {
public:
    explicit AnsweringApplication(Answers& answers) : _answers(answers) {}
    // Each call makes a new window on the same answers, so the questions of several windows add up
    // in one counter.
    gui::Window* createWindow(int, gui::Window*) override { return new CancellingWindow(_answers); }
    gui::FileDialog* createFileOpenDialog(gui::Window*, const String&) override {
        return new ChoosingFileDialog(_answers);
    }

private:
    Answers& _answers;
};

class LeftPanelTest : public preset_testing::PresetTest {
protected:
    // Replaces the controller the base fixture made with one that keeps its elements. The old
    // reference is let go before the new one is stored, and the new controller is made the global
    // instance before data() runs, so that the preset data is set up with the new controller in
    // place.
    void SetUp() override {
        PresetTest::SetUp();
        // Both plain pointers name the one object that controllerRef comes to own below.
        recorder = stateful = new StatefulController;
        controller = recorder;
        controllerRef = lumo::util::SharedPtr<pc::ApplicationController>();
        controllerRef = lumo::util::SharedPtr<pc::ApplicationController>(recorder);
        pc::ApplicationController::setInstance(controllerRef);
        data();
    }
    void TearDown() override {
        // The panel takes its elements off the controller when it is destroyed, so it has to go
        // while the base fixture still keeps the controller alive.
        panel = lumo::util::SharedPtr<pc::LeftPanel>();
        PresetTest::TearDown();
    }
    // Builds a panel on the fakes and keeps it in the fixture. A second call replaces the first
    // panel, which ends the life of the returned reference, and appends two more lists, so
    // lists[0] and lists[1] belong to the current panel only after the first call.
    pc::LeftPanel& make(bool restoreButton = false) {
        panel = lumo::util::SharedPtr<pc::LeftPanel>(
            new pc::LeftPanel(std::unique_ptr<pc::LeftPanelBrowsers>(new FakeBrowsers(&lists))));
        // Must come before createContents(), which builds the buttons according to this setting.
        panel->setShowRestoreButton(restoreButton);
        panel->createContents();
        return *panel;
    }

    // The same object as controller, kept under its own type so that tests can read its elements.
    // Not owned.
    StatefulController* stateful = nullptr;
    std::vector<RecordingList*> lists;
    lumo::util::SharedPtr<pc::LeftPanel> panel;
};

TEST_F(LeftPanelTest, FourSectionsUnderCapitalisedHeadersThePresetLibraryOpenFirst) {
    pc::LeftPanel& left = make();
    ASSERT_EQ(left.sectionStack().panelCount(), 4u);
    const char* titles[] = {"PRESET LIBRARY", "CUSTOM", "IMPORTED", "HISTORY"};
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_NE(left.headerButton(i), nullptr);
        EXPECT_EQ(str(left.headerButton(i)->caption()), titles[i]);
        // Only the custom and imported sections can be added to and exported from; for the library
        // and the history both getters give null.
        EXPECT_EQ(left.addButton(i) != nullptr, i == 1 || i == 2) << titles[i];
        EXPECT_EQ(left.exportButton(i) != nullptr, i == 1 || i == 2) << titles[i];
    }
    EXPECT_EQ(left.openSection(), 0u);
    // A header that shares its row with an add button is narrower, 252 - 24 - 9 = 219, while the
    // history's header takes the full 252.
    EXPECT_EQ(left.headerButton(1)->width(), 252 - 24 - 9);
    EXPECT_EQ(left.headerButton(3)->width(), 252);
    EXPECT_EQ(str(left.addButton(1)->toolTip()),
              "Create a new custom preset based off of the state of the current photo.");
    EXPECT_EQ(str(left.exportButton(2)->caption()), "Export All");
    // Only two of the four sections are made with createPresetList(): the custom one first, then
    // the imported one.
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0]->shadows, 16);
}

TEST_F(LeftPanelTest, TheListsShowTheCustomAndImportedTagsAgainOnEveryChange) {
    make();
    ASSERT_EQ(lists.size(), 2u);
    // The count is taken first because the lists were already filled when the panel was made; the
    // test is about the one further call per signal.
    const size_t before = lists[0]->shown.size();
    controller->presetDataController->presetsChanged.emit();
    ASSERT_EQ(lists[0]->shown.size(), before + 1);
    EXPECT_EQ(lists[0]->shown.back(), "Custom");
    EXPECT_EQ(lists[1]->shown.back(), "Imported");

    // Section 2 is list 1, because the library in section 0 has no PresetList of its own.
    panel->exportButton(2)->OnClick.emit(1);
    EXPECT_EQ(lists[1]->exports, 1);
    EXPECT_EQ(lists[0]->exports, 0);
}

TEST_F(LeftPanelTest, HeaderClicksOpenTheirSectionAndTheOpenSectionIsRemembered) {
    pc::LeftPanel& left = make();
    left.headerButton(3)->OnClick.emit(1);
    EXPECT_EQ(left.openSection(), 3u);

    left.saveStickyState();
    // The default of -1 is no section, so a value that was never written cannot pass for the
    // expected 3.
    EXPECT_EQ(configuration->getPropertyAsInt(L("Sticky UI States"), L("selectedPanel"), -1), 3);
    pc::UiStateFlags flags;
    left.fillUiState(flags);
    EXPECT_EQ(flags.selectedLeftPanelIndex, 3);

    struct Case {
        const char* name;
        int stored;
        size_t opened;
    };
    // With four sections the valid indexes are 0 to 3. Both 9 and -3 fall back to section 0 and
    // are not clamped to the nearest one, which would give 3 for 9.
    const Case cases[] = {
        {"a stored section", 2, 2}, {"an index past the stack", 9, 0}, {"a negative index", -3, 0}};
    for (const Case& c : cases) {
        // Section 1 is opened before each load because no case expects it, so a load that did
        // nothing would be noticed.
        left.openSection(1);
        configuration->setProperty(L("Sticky UI States"), L("selectedPanel"), c.stored, true);
        left.loadStickyState();
        EXPECT_EQ(left.openSection(), c.opened) << c.name;
        left.openSection(1);
        // The same stored number goes through the UI state this time and has to meet the same
        // fallback as the sticky setting.
        flags.selectedLeftPanelIndex = c.stored;
        left.applyUiState(flags);
        EXPECT_EQ(left.openSection(), c.opened) << c.name << " in a UI state";
    }
}

TEST_F(LeftPanelTest, AFirstRunOpensTheFirstSection) {
    pc::LeftPanel& left = make();
    // Moves away from section 0 first. With nothing stored, loading must actively go back to the
    // first section, not just leave the open one as it is.
    left.openSection(2);
    left.loadStickyState();
    EXPECT_EQ(left.openSection(), 0u);
}

TEST_F(LeftPanelTest, TheControllersLeftPanelValueCollapsesAndExpandsIt) {
    pc::LeftPanel& left = make();
    controller->leftPanelCollapsed.set(true);
    EXPECT_TRUE(left.isCollapsed());
    controller->leftPanelCollapsed.set(false);
    EXPECT_FALSE(left.isCollapsed());
    // Collapsing and expanding the panel directly must not cut it off from the controller: the
    // next true still collapses it.
    left.collapse();
    left.expand();
    controller->leftPanelCollapsed.set(true);
    EXPECT_TRUE(left.isCollapsed()) << "even after the user expanded it";
}

TEST_F(LeftPanelTest, ADestroyedPanelIsNoLongerAStatefulElementOfTheController) {
    make();
    // Checked before the release, so that the empty list below shows a removal and not that
    // nothing was ever registered.
    ASSERT_EQ(stateful->elements.size(), 2u) << "the panel and its tag list";
    // The fixture holds the reference that keeps the panel alive, so clearing it destroys the
    // panel here.
    panel = lumo::util::SharedPtr<pc::LeftPanel>();
    EXPECT_TRUE(stateful->elements.empty());
}

TEST_F(LeftPanelTest, TheRestoreButtonIsEnabledOnlyWithAStoredFilterState) {
    EXPECT_EQ(make().restoreButton(), nullptr) << "only for products that ask for it";
    pc::LeftPanel& withButton = make(true);
    ASSERT_NE(withButton.restoreButton(), nullptr);
    EXPECT_FALSE(withButton.restoreButton()->isEnabled());
    EXPECT_EQ(str(withButton.restoreButton()->caption()), "Last Filtered State");

    // Any stored text is enough here, even one without filters in it. The state is then checked on
    // a newly made panel.
    configuration->setProperty(L("Sticky Filter State"), L("filterConfig"), L("<x/>"), true);
    EXPECT_TRUE(make(true).restoreButton()->isEnabled());
}

TEST_F(LeftPanelTest, TheInstantHelpPanelFollowsTheControllersHelpValue) {
    pc::LeftPanel& left = make();
    // Set before the help panel is added, so the first check covers the value taken over at that
    // moment and the second one a later change.
    controller->helpPanelShown.set(true);
    left.addInstantHelpPanel();
    EXPECT_FALSE(left.helpPanel().isCollapsed());
    controller->helpPanelShown.set(false);
    EXPECT_TRUE(left.helpPanel().isCollapsed());
}

TEST_F(LeftPanelTest, AnImportThroughTheAddButtonOpensTheImportedSectionUnlessItIsOpen) {
    Answers answers;
    // Installed before the panel is made, so that the dialogs opened later come from the queued
    // answers.
    replaceApplication(new AnsweringApplication(answers));
    pc::LeftPanel& left = make();
    // Both files lie outside the preset folders and can therefore reach the Imported tag only
    // through the dialog.
    const std::string alpha = writePresetFile("/elsewhere", "a.lp", "Alpha");
    const std::string beta = writePresetFile("/elsewhere", "b.lp", "Beta");

    struct Case {
        const char* name;
        size_t openBefore;
        std::vector<std::string> chosen;
        size_t openAfter;
    };
    const Case cases[] = {
        {"an import from the history", pc::LeftPanel::History, {alpha}, pc::LeftPanel::Imported},
        {"an import while the section is open",
         pc::LeftPanel::Imported,
         {beta},
         pc::LeftPanel::Imported},
        {"a cancelled dialog", pc::LeftPanel::Custom, {}, pc::LeftPanel::Custom},
    };
    for (const Case& c : cases) {
        left.openSection(c.openBefore);
        // The cancelled case queues an empty list, which the dialog takes from the queue and
        // answers with 2.
        answers.paths.push_back(c.chosen);
        left.addButton(pc::LeftPanel::Imported)->OnClick.emit(1);
        // Still one entry means the click has only scheduled the dialog; pump() then lets it run
        // and use the entry up.
        EXPECT_TRUE(answers.paths.size() == 1) << c.name << ": the dialog runs after the click";
        pump();
        EXPECT_EQ(left.openSection(), c.openAfter) << c.name;
        // Keeps an entry that was not used from being answered in the next case.
        answers.paths.clear();
    }
    // The imports of the first two cases add up, and the cancelled one leaves nothing behind.
    EXPECT_EQ(names(data().tagByName(L("Imported"))->presets()),
              (std::vector<std::string>{"Alpha", "Beta"}));
}

TEST_F(LeftPanelTest, TheCustomAddButtonAsksThroughTheControllerAndACancelChangesNothing) {
    Answers answers;
    replaceApplication(new AnsweringApplication(answers));
    pc::LeftPanel& left = make();
    int requests = 0;
    // Declared after the counter it writes to, so it is disconnected before the counter goes out
    // of scope.
    const pc::ScopedConnection counting =
        pc::scoped(controller->createPresetRequested.connect([&] { ++requests; }));
    // Starts from the history, so that a jump to the custom section after the cancelled question
    // would be seen.
    left.openSection(pc::LeftPanel::History);
    const size_t presets = data().allPresets().size();
    left.addButton(pc::LeftPanel::Custom)->OnClick.emit(1);
    EXPECT_EQ(requests, 0) << "asked after the click";
    pump();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(answers.questions, 1) << "the name is asked";
    EXPECT_EQ(data().allPresets().size(), presets);
    EXPECT_EQ(left.openSection(), pc::LeftPanel::History);
}

}  // namespace
