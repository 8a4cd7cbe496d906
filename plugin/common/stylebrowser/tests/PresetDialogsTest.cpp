/*
 * Exercises the functions that apply, export, import, delete, rename and create presets, and the
 * list entries that call them, with no real window on screen. A test queues its replies in one
 * Answers object, which the windows and file dialogs handed out by the test application share by
 * reference, and reads back the titles, start paths and modes recorded there. Replies have to be
 * queued before the call under test, because the modal calls return at once. Applied filters
 * arrive in a recording filter list that runs an empty command per change, so that undo steps can
 * be counted.
 */
#include "plugin/common/stylebrowser/PresetDialogs.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "gui/mac/FileOpenDialog.h"
#include "plugin/common/filtering/filterModule/tests/SerializerTestModules.h"
#include "plugin/common/stylebrowser/PresetFilterList.h"
#include "plugin/common/stylebrowser/PresetWidget.h"
#include "plugin/common/stylebrowser/tests/PresetTestKit.h"

namespace preset_dialogs_test {

using namespace preset_testing;
namespace st = lumo::plugin_common::serializertest;
using Module = pc::PresetFilterList::Module;
using Vec = lumo::gui::Widget::Vec;

// What the user answers: each dialog window takes the next answer (2, cancel, once they run
// out) and records its title; each file dialog returns the next list of paths.
struct Answers {
    // Taken from the front, one per modal window. The tests use 1 for confirming and 2 for
    // cancelling.
    std::deque<int> results;
    std::vector<std::string> titles;
    // One inner list per file dialog. A dialog that finds the outer queue empty ends without
    // paths, which counts as a cancel.
    std::deque<std::vector<std::string>> paths;
    // Gets an entry per dialog run, cancelled ones included, so its length also tells how many
    // file dialogs were opened.
    std::vector<std::string> startPaths;
    std::vector<int> modes;
};

class AnsweringWindow : public lumo::gui::Window {
public:
    explicit AnsweringWindow(Answers& answers) : _answers(answers) {}
    // The title is recorded before the queue is looked at, so a window that is cancelled for lack
    // of an answer still counts as asked.
    int runModal() override {
        _answers.titles.push_back(str(_title));
        if (_answers.results.empty()) {
            return 2;
        }
        const int result = _answers.results.front();
        _answers.results.pop_front();
        return result;
    }
    void setTitle(const String& title) override { _title = title; }
    String title() const override { return _title; }
    bool canBecomeMainWindow() const override { return true; }
    void makeContextCurrent(void*) override {}

private:
    Answers& _answers;
    String _title;
};

class AnsweringFileDialog : public lumo::gui::FileDialog {
public:
    explicit AnsweringFileDialog(Answers& answers) : _answers(answers) {}
    // The return value follows from the dialog's own `paths`: 1 when at least one path was queued
    // for it, 2 otherwise. Start path and mode are noted first, so they are kept for a cancelled
    // dialog as well.
    int runOpenModal() override {
        _answers.startPaths.push_back(str(initialPath));
        _answers.modes.push_back(mode);
        if (!_answers.paths.empty()) {
            for (const std::string& p : _answers.paths.front()) {
                paths.push_back(String(p.c_str()));
            }
            _answers.paths.pop_front();
        }
        return paths.empty() ? 2 : 1;
    }
    // A save dialog returns nothing, so an unanswered one shows only in `paths` staying empty.
    void runSaveModal() override { runOpenModal(); }

private:
    Answers& _answers;
};

class AnsweringApplication : public lumo::gui::testing::TestApplication {
public:
    explicit AnsweringApplication(Answers& answers) : _answers(answers) {}
    // All windows write to the same Answers, so the recorded titles outlast the window that showed
    // them.
    lumo::gui::Window* createWindow(int, lumo::gui::Window*) override {
        return new AnsweringWindow(_answers);
    }
    lumo::gui::FileDialog* createFileOpenDialog(lumo::gui::Window*, const String&) override {
        return new AnsweringFileDialog(_answers);
    }

private:
    Answers& _answers;
};

// The window's filter list as far as presets reach it; each change is one undoable command.
class RecordingFilterList : public pc::PresetFilterList {
public:
    explicit RecordingFilterList(lumo::util::CommandManager& commands) : _commands(commands) {}
    // Records the arguments, then executes a command, because the tests judge by the command count
    // whether a call left an undo step. The last flag is ignored.
    void addFilterModule(const Module& module, bool appendAsNew, bool) override {
        added.push_back(module);
        appended.push_back(appendAsNew);
        _commands.execute_it(new Change);
    }
    // Stores the whole list as one entry and runs one command however many modules it holds, so a
    // style of two filters counts as one change.
    void setFilterModules(const ModuleList& modules, bool append) override {
        stacks.push_back(modules);
        appended.push_back(append);
        _commands.execute_it(new Change);
    }
    String currentPresetName() const override { return _name; }
    void setCurrentPresetName(const String& name) override { _name = name; }

    std::vector<Module> added;
    std::vector<ModuleList> stacks;
    // Filled by both methods in the order of the calls, so entries for single modules and for
    // whole stacks share one sequence.
    std::vector<bool> appended;

private:
    // The bodies are empty because the tests look at the number and description of the commands
    // and undo none of them.
    struct Change : lumo::util::ICommand {
        void execute() override {}
        void undo() override {}
        void redo() override {}
    };
    // Held by reference, so the manager has to outlive every use of the list.
    lumo::util::CommandManager& _commands;
    String _name;
};

class PresetDialogsTest : public PresetTest {
protected:
    void SetUp() override {
        PresetTest::SetUp();
        replaceApplication(new AnsweringApplication(answers));
        commands =
            lumo::util::SharedPtr<lumo::util::CommandManager>(new lumo::util::CommandManager);
        // The controller and the list get the same manager. The changes the list makes and the
        // named step seen by the tests therefore end up in one history, and numCommands() covers
        // both.
        controller->commandManager.set(commands);
        controller->filterModuleSerializer = registry.filterModuleSerializer();
        list = lumo::util::SharedPtr<RecordingFilterList>(new RecordingFilterList(*commands));
        data().setFilterList(list);
    }
    void TearDown() override {
        // The serializer came from `registry`, a member of this fixture, so the controller lets go
        // of it before the base teardown and before the members are destroyed.
        controller->filterModuleSerializer = pc::BaseFilterModuleSerializer::Ptr();
        PresetTest::TearDown();
    }
    // A user preset holding the filters of `modules`.
    pc::Preset::Ptr userPreset(const char* name, const std::vector<Module>& modules,
                               const char* expanded = nullptr) {
        const auto stored = registry.filterModuleSerializer()->serializeModuleList(modules, false);
        const Stack s = stored.dynamic_cast_to<pc::FilterModuleXMLConfiguration>();
        // A null `expanded` leaves the property absent, which is not the same as storing 0. The
        // text "0" goes through std::stoi and is stored as the integer 0.
        if (expanded) {
            s->setProperty(L("general"), L("expanded"), std::stoi(expanded), true);
        }
        return data().addPreset(L(name), s, false);
    }
    // Falls back to "unset", so a test can tell a key that was never stored from one that was.
    std::string sticky(const char* key) {
        return str(configuration->getPropertyAsString(L("Sticky UI States"), L(key), L("unset")));
    }

    Answers answers;
    st::TestController registry;
    lumo::util::SharedPtr<lumo::util::CommandManager> commands;
    lumo::util::SharedPtr<RecordingFilterList> list;
    TempFolder folder;
};

TEST_F(PresetDialogsTest, APresetIsAppliedAsOneNamedStepAndRemembered) {
    // Two filters go in, so that the check for a single added module below can tell "first only"
    // from "all".
    const pc::Preset::Ptr sepia = userPreset("Sepia", {st::pointsModule(), st::pointsModule()});
    ASSERT_TRUE(sepia);

    pc::applyPreset(sepia, false);
    EXPECT_TRUE(list->added.empty()) << "no image, nothing applied";
    EXPECT_EQ(commands->numCommands(), 0u);

    controller->imageAvailable.set(true);
    pc::applyPreset(sepia, false);
    ASSERT_EQ(list->added.size(), 1u) << "only the first filter of a preset is used";
    EXPECT_EQ(str(list->added[0]->name().identifier), "Points");
    EXPECT_EQ(list->appended, std::vector<bool>{false});
    ASSERT_EQ(commands->numCommands(), 1u);
    // The preset's name stands between two tabs after the word PRESET, and the step shows this
    // text instead of anything from the recorded change.
    EXPECT_EQ(str(commands->commandAt(0)->description()), "PRESET\tSepia\t");

    pump();
    EXPECT_EQ(names(data().tagByName(L("RecentlyUsed"))->presets()),
              std::vector<std::string>{"Sepia"});

    // A preset of no filter the factory knows leaves no step behind.
    const pc::Preset::Ptr empty = userPreset("Blank", {});
    // Both counts stay at 1, the values left by the Sepia step. A preset that yields no filter
    // must not open an undo step that would then be empty.
    pc::applyPreset(empty, true);
    EXPECT_EQ(list->added.size(), 1u);
    EXPECT_EQ(commands->numCommands(), 1u);
}

TEST_F(PresetDialogsTest, AStyleReplacesTheStackAndSetsTheExpandedFilterOnlyWhenStored) {
    controller->imageAvailable.set(true);
    // 7 is a marker that neither style stores. It survives the first style, which has no expanded
    // property, and gives way to 0 with the second, so a stored 0 is not mistaken for "nothing
    // stored".
    controller->expandedFilterSection.set(7);
    const pc::Preset::Ptr plain = userPreset("Two", {st::pointsModule(), st::pointsModule()});
    pc::applyStyle(plain, false);
    ASSERT_EQ(list->stacks.size(), 1u);
    // Both filters arrive together in one call, unlike applyPreset, which hands over just the
    // first.
    EXPECT_EQ(list->stacks[0].size(), 2u);
    EXPECT_EQ(controller->expandedFilterSection.get(), 7);
    EXPECT_EQ(str(list->currentPresetName()), "Two");

    const pc::Preset::Ptr expanded = userPreset("Open", {st::pointsModule()}, "0");
    pc::applyStyle(expanded, true);
    EXPECT_EQ(controller->expandedFilterSection.get(), 0);
    // The second argument of applyStyle reaches the list as its append flag: false for "Two", true
    // for "Open".
    EXPECT_EQ(list->appended, (std::vector<bool>{false, true}));
    EXPECT_EQ(commands->numCommands(), 2u);
    // Styles are not recently used presets.
    pump();
    // Pumping beforehand gives a late entry its chance to appear, so the empty list really means
    // that none was made.
    EXPECT_TRUE(data().tagByName(L("RecentlyUsed"))->presets().empty());

    const pc::Preset::Ptr empty = userPreset("Blank", {});
    pc::applyStyle(empty, false);
    EXPECT_EQ(list->stacks.size(), 2u);
    EXPECT_EQ(commands->numCommands(), 2u);
}

TEST_F(PresetDialogsTest, ExportWritesNumberedFilesAndRefusesAFileThatNoLongerLoads) {
    // Two presets share the name "Sepia" on purpose: their files would collide in the chosen
    // folder, which forces the numbered name Sepia_1.lp.
    const pc::Preset::Ptr first = userPreset("Sepia", {st::pointsModule()});
    const pc::Preset::Ptr second = userPreset("Sepia", {st::pointsModule()});
    const pc::Preset::Ptr damaged = userPreset("Broken", {st::pointsModule()});
    ASSERT_TRUE(first && second && damaged);
    // Cuts the stored file off in the middle of a tag while the preset in memory stays intact, so
    // the refusal has to come from looking at the file.
    std::ofstream(str(damaged->filePath()), std::ios::trunc) << "<Marlow2_preset><gen";

    answers.paths.push_back({folder.path()});
    // The damaged preset stands between the two good ones. Sepia_1.lp can exist only if the export
    // goes on after the warning, whose window gets the default answer 2.
    pc::exportPresetsWithDialog({first, damaged, second});
    EXPECT_TRUE(lumo::filesystem::exists(String(folder.file("Sepia.lp").c_str())));
    EXPECT_TRUE(lumo::filesystem::exists(String(folder.file("Sepia_1.lp").c_str())));
    EXPECT_FALSE(lumo::filesystem::exists(String(folder.file("Broken.lp").c_str())));
    EXPECT_EQ(answers.titles, std::vector<std::string>{"Warning"});
    // A single entry shows that one dialog serves all three presets.
    EXPECT_EQ(answers.modes, std::vector<int>{2});
    pc::FilterModuleXMLConfiguration written;
    ASSERT_TRUE(written.loadFromFile(String(folder.file("Sepia.lp").c_str())));
    EXPECT_EQ(written.filterCount(), 1u);

    // No folder chosen: nothing written, nothing asked.
    pc::exportPresetsWithDialog({first});
    // The one title is still the warning from the export before.
    EXPECT_EQ(answers.titles.size(), 1u);
}

TEST_F(PresetDialogsTest, ASingleExportRemembersItsFolderAndRefusesAMissingOne) {
    const pc::Preset::Ptr preset = userPreset("Warm/Cold", {st::pointsModule()});
    ASSERT_TRUE(preset);
    // The folder "missing" is never created, so the save is refused with an error, and the failed
    // path must not be remembered either.
    answers.paths.push_back({folder.file("missing/out.lp")});
    pc::exportPresetWithDialog(preset);
    EXPECT_EQ(recorder->errors, std::vector<std::string>{"Directory to save to does not exist."});
    EXPECT_EQ(sticky("ExportPresetFileOpenerPath"), "unset");

    answers.paths.push_back({folder.file("out.lp")});
    pc::exportPresetWithDialog(preset);
    EXPECT_TRUE(lumo::filesystem::exists(String(folder.file("out.lp").c_str())));
    // What is stored is the folder without the file name, and it is stored after a save that
    // worked.
    EXPECT_EQ(sticky("ExportPresetFileOpenerPath"), folder.path());
    // The next dialog proposes the remembered folder and the name made safe for a file.
    pc::exportPresetWithDialog(preset);
    ASSERT_EQ(answers.startPaths.size(), 3u);
    // The slash in "Warm/Cold" would read as a subfolder, so it becomes an underscore: the
    // proposal ends in "/Warm_Cold".
    EXPECT_EQ(answers.startPaths[2], folder.path() + "/Warm_Cold");
}

TEST_F(PresetDialogsTest, DeletingAsksUnlessToldNotToAndNoKeepsThePreset) {
    struct Case {
        const char* showAgain;  // null: not stored
        std::deque<int> answers;
        bool deleted;
        int asked;
    };
    // Answer 2 keeps the preset, answer 1 deletes it, and a stored false deletes it without
    // opening a window, hence the empty queue and zero titles.
    const Case cases[] = {
        {nullptr, {2}, false, 1}, {nullptr, {1}, true, 1}, {"false", {}, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showAgain ? c.showAgain : "default");
        // Clears what an earlier turn stored, so that a null `showAgain` really means "not
        // stored".
        configuration->removeGroup(L("Sticky UI States"));
        if (c.showAgain) {
            // The text in `showAgain` serves only as a switch and a trace label; the stored value
            // is false whenever it is not null.
            configuration->setProperty(L("Sticky UI States"), L("ShowAgainDeletePreset"), false,
                                       true);
        }
        const pc::Preset::Ptr preset = userPreset("Gone", {st::pointsModule()});
        // Read before the deletion, so the path can still be tested once the preset is gone from
        // the data.
        const std::string file = str(preset->filePath());
        answers.titles.clear();
        answers.results = c.answers;
        pc::deletePresetWithConfirmation(preset);
        EXPECT_EQ(int(answers.titles.size()), c.asked);
        EXPECT_EQ(lumo::filesystem::exists(String(file.c_str())), !c.deleted);
        EXPECT_EQ(!data().findPreset(L("Gone")), c.deleted);
        // An unticked box is never stored.
        EXPECT_EQ(configuration->hasProperty(L("Sticky UI States"), L("ShowAgainDeletePreset")),
                  c.showAgain != nullptr);
        if (!c.deleted) {
            // A preset that was kept is removed here. Otherwise the next turn would find this
            // "Gone" after deleting its own, and the lookup would fail the check.
            data().deletePreset(preset);
        }
    }
}

TEST_F(PresetDialogsTest, TheNameIsAskedAgainWhileEmptyAndCancelCreatesNothing) {
    const size_t before = data().allPresets().size();
    // The window enters no text, so the name stays empty. Confirming twice brings the dialog back
    // each time and the 2 ends it, which makes three titles.
    answers.results = {1, 1, 2};
    EXPECT_FALSE(pc::createPresetFromCurrentState(pc::presetNameDialogTexts(), false));
    EXPECT_EQ(answers.titles,
              (std::vector<std::string>{"Custom Preset", "Custom Preset", "Custom Preset"}));
    EXPECT_EQ(data().allPresets().size(), before);
    // Without an image there is no state to store.
    EXPECT_FALSE(pc::createPresetNamed(L("Mine"), pc::recipeNameDialogTexts(), false));
    EXPECT_EQ(data().allPresets().size(), before);
}

TEST_F(PresetDialogsTest, ImportTakesEachChosenFileAndRemembersTheFirstFolder) {
    const std::string a = writePresetFile("/elsewhere", "a.lp", "Alpha");
    const std::string b = writePresetFile("/elsewhere", "b.lp", "Beta");
    const std::string foreign = writePresetFile("/other", "c.lp", "Gamma", "Another_preset");

    // With no path queued the dialog is cancelled: the result is false and no folder is
    // remembered.
    EXPECT_FALSE(pc::importPresetsWithDialog());
    EXPECT_EQ(sticky("ImportPresetFileOpenerPath"), "unset");

    // Drops the last slash and the file name, leaving the folder in the form in which it is
    // expected to be remembered.
    const std::string elsewhere = a.substr(0, a.rfind('/'));
    // Good and refused paths alternate, so "Beta" is imported only if the loop goes on after a
    // refusal. The call still returns true with two of the four paths refused.
    answers.paths.push_back({a, foreign, b, elsewhere});
    EXPECT_TRUE(pc::importPresetsWithDialog());
    EXPECT_EQ(names(data().tagByName(L("Imported"))->presets()),
              (std::vector<std::string>{"Alpha", "Beta"}));
    // The file of another product and a folder are refused, each with the same message.
    EXPECT_EQ(recorder->errors.size(), 2u);
    EXPECT_EQ(sticky("ImportPresetFileOpenerPath"), elsewhere);
    // The next dialog opens there.
    pc::importPresetsWithDialog();
    EXPECT_EQ(answers.startPaths.back(), elsewhere);

    // Nothing follows the last slash, so there is no file name to import, and the message differs
    // from the one for a folder given without the slash.
    answers.paths.push_back({elsewhere + "/"});
    EXPECT_FALSE(pc::importPresetsWithDialog());
    EXPECT_EQ(recorder->errors.back(), "No file name provided");
}

TEST_F(PresetDialogsTest, RenamingFollowsTheCurrentPresetNameOnlyWhenItWasThatPreset) {
    const pc::Preset::Ptr preset = userPreset("Old", {st::pointsModule()});
    // The current name belongs to some other preset, so the rename must change the preset and
    // leave this name alone.
    list->setCurrentPresetName(L("Other"));
    pc::renamePresetChecked(L("New"), preset);
    EXPECT_EQ(str(list->currentPresetName()), "Other");
    EXPECT_EQ(str(preset->name()), "New");

    // Now the current name equals the preset's name before the rename, so it has to follow to
    // "Newer".
    list->setCurrentPresetName(L("New"));
    pc::renamePresetChecked(L("Newer"), preset);
    EXPECT_EQ(str(list->currentPresetName()), "Newer");
}

// The entries of a preset list apply what they show through the same operations.
using PresetEntryTest = PresetDialogsTest;

TEST_F(PresetEntryTest, AClickAppliesOnceAndMakesTheEntryCurrent) {
    controller->imageAvailable.set(true);
    pc::ListView listView(false, true, 15, 214, 148);
    // The raw pointers stay valid because the list view holds a reference to each entry from
    // addItem on.
    auto* first = new pc::PresetWidget(userPreset("Sepia", {st::pointsModule()}), true,
                                       pc::presetWidgetTexts(false), false);
    auto* second = new pc::PresetWidget(userPreset("Cool", {st::pointsModule()}), true,
                                        pc::presetWidgetTexts(false), false);
    listView.addItem(pc::ListView::ItemRef(first));
    listView.addItem(pc::ListView::ItemRef(second));
    root()->addChild(&listView);
    listView.resize(Vec(500, 200));

    const lumo::gui::MouseButtonEvent e({5, 5}, 0, 1, 1);
    // Press and release together make one click, and the single command afterwards shows that the
    // two events do not each apply the preset.
    first->onMouseDown(e);
    first->onMouseUp(e);
    pump();
    EXPECT_EQ(commands->numCommands(), 1u);
    EXPECT_EQ(str(commands->commandAt(0)->description()), "PRESET\tSepia\t");
    EXPECT_TRUE(first->isHighlighted());
    EXPECT_TRUE(first->ListViewItem::isSelected());
    EXPECT_EQ(listView.selectedIndex(), 0);

    // Selecting by program only highlights; the entry left behind loses its highlight.
    second->select(0);
    EXPECT_EQ(commands->numCommands(), 1u);
    EXPECT_TRUE(second->isHighlighted());
    EXPECT_FALSE(first->isHighlighted());
    second->select(1);
    EXPECT_EQ(commands->numCommands(), 2u);
    EXPECT_EQ(list->appended, (std::vector<bool>{false, false}));
    EXPECT_EQ(str(pc::presetWidgetTexts(true).apply), "Apply Recipe %*");
    // The list view lives on the stack, so it has to leave the root widget before the function
    // ends.
    root()->removeChild(&listView);
}

TEST_F(PresetEntryTest, AStyleEntryWithoutAnImageIsOnlySelected) {
    pc::PresetWidget entry(userPreset("Look", {st::pointsModule()}), false,
                           pc::presetWidgetTexts(true), true);
    // imageAvailable is never set in this test, so the entry takes the highlight but no stack
    // reaches the list and no undo step appears.
    entry.select();
    EXPECT_TRUE(entry.isHighlighted());
    EXPECT_TRUE(list->stacks.empty());
    EXPECT_EQ(commands->numCommands(), 0u);
    EXPECT_EQ(str(entry.toolTip()), "Apply Recipe Look");
}

}  // namespace preset_dialogs_test
