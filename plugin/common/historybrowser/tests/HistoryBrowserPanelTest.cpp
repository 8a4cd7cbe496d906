/*
 * Drives a history browser through a command manager and a fake comparison list, then reads back
 * its rows, selection and slider. The fixture puts list and manager into the controller before it
 * builds the browser, so each test starts with the presets A and B and no commands. Commands go in
 * through run() or the manager itself. Results come out as text from rows(), or as the indices the
 * fake list was asked for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "plugin/common/base/IHistoryComparisonList.h"
#include "plugin/common/gui/PreviewMode.h"
#include "plugin/common/gui/tests/GuiTestKit.h"
#include "plugin/common/historybrowser/HistoryBrowser.h"

namespace history_browser_panel_test {

using namespace gui_test_kit;
using Browser = pc::HistoryBrowser;
using Rows = std::vector<std::string>;

// A command that only has its history text.
class Named : public lumo::util::ICommand {
public:
    explicit Named(const char* description) : _description(description) {}
    void execute() override {}
    void undo() override {}
    void redo() override {}
    String description() const override { return _description; }

private:
    String _description;
};

// The comparison presets, and the before states asked of them.
class Comparisons : public pc::IHistoryComparisonList {
public:
    // Only records the request, so a test can check the index asked for and, by the size, whether
    // anything was asked at all.
    void setBeforeState(int index) override { chosen.push_back(index); }
    void initFirstEntry() override {}
    void recordState() override {}
    // A non-zero extra makes the list claim entries that have no name, so its count can disagree
    // with the rows already built.
    size_t numberOfStaticEntries() const override { return names.size() + extra; }
    String stateName(size_t index) const override {
        return index < names.size() ? L(names[index].c_str()) : String();
    }
    std::vector<std::string> names{"A", "B"};
    size_t extra = 0;
    std::vector<int> chosen;
};

class HistoryBrowserPanelTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // The shared pointer set below owns the list; the raw member only lets the tests reach it
        // and must not be deleted.
        comparisons = new Comparisons;
        controller->historyComparisonList.set(
            lumo::util::SharedPtr<pc::IHistoryComparisonList>(comparisons));
        controller->commandManager.set(manager);
        browser.reset(new Browser);
    }
    void TearDown() override {
        browser.reset();
        PanelTest::TearDown();
    }
    // The tab separates group from entry: "Film\tGrain" gives the row Grain below a group row
    // Film, which the next Film command shares.
    void run(const char* description) { manager->execute_it(new Named(description)); }
    // Every row in column order, a "*" marking the selected entry and a "~" the undone rows.
    Rows rows() const {
        std::vector<const pc::HistoryItem*> all;
        for (const auto& r : browser->groupLabels()) {
            all.push_back(r.get());
        }
        for (const auto& r : browser->descriptionLabels()) {
            all.push_back(r.get());
        }
        // Groups and entries come in two separate lists, but index() is the row in the common
        // column, so writing by index merges them. This relies on the indices running from 0
        // without gaps; a larger one would write past the end.
        Rows out(all.size());
        for (const pc::HistoryItem* r : all) {
            out[size_t(r->index())] = (r->isSelected() ? "*" : "") +
                                      std::string(r->isUndone() ? "~" : "") + str(r->mainText());
        }
        return out;
    }

    Comparisons* comparisons = nullptr;
    lumo::util::SharedPtr<lumo::util::CommandManager> manager{new lumo::util::CommandManager};
    std::unique_ptr<Browser> browser;
};

TEST_F(HistoryBrowserPanelTest, ShowsComparisonsHeadingStartAndGroupedCommands) {
    // The start entry has an empty label by default, so its selected row shows as a bare "*".
    EXPECT_EQ(rows(), (Rows{"A", "B", "INITIAL STATE", "*"}));
    EXPECT_EQ(browser->slider().maxKnobY(), 3 * 18) << "the knob reaches rows 0 to 3";

    run("Film\tGrain");
    run("Film\tTone");
    run("Vignette\tAmount");
    EXPECT_EQ(rows(), (Rows{"A", "B", "INITIAL STATE", "", "Film", "Grain", "Tone", "Vignette",
                            "*Amount"}));
    // The start entry is a description label as well, hence four labels for three commands.
    EXPECT_EQ(browser->descriptionLabels().size(), manager->numCommands() + 1);

    // An empty preset name is replaced by a numbered text. The fake list announces no change, so
    // the rows are read only after the start label has been set.
    comparisons->names = {"", "B"};
    controller->startStateLabel.set(L("Opened"));
    EXPECT_EQ(rows()[0], "Static Entry 0");
    EXPECT_EQ(rows()[3], "Opened");
}

TEST_F(HistoryBrowserPanelTest, UndoMarksLaterRowsAndANewCommandReplacesThem) {
    run("Film\tGrain");
    run("Film\tTone");
    run("Vignette\tAmount");
    manager->undo();
    manager->undo();
    // Vignette is marked because its only command is undone; Film stays unmarked because Grain
    // below it still stands.
    EXPECT_EQ(rows(), (Rows{"A", "B", "INITIAL STATE", "", "Film", "*Grain", "~Tone", "~Vignette",
                            "~Amount"}));
    // Entries count from the start state as 0, so 1 is Grain, which sits in row 5 of the column.
    EXPECT_EQ(browser->selectedIndex(), 1);
    EXPECT_EQ(browser->slider().maxKnobY(), 5 * 18) << "down to command 1's entry";

    // Film is still the last group standing, so Curve joins it without a second Film row.
    run("Film\tCurve");
    EXPECT_EQ(rows(), (Rows{"A", "B", "INITIAL STATE", "", "Film", "Grain", "*Curve"}));
    EXPECT_EQ(browser->descriptionLabels().size(), manager->numCommands() + 1);
}

TEST_F(HistoryBrowserPanelTest, ClickingAnEntryUndoesOrRedoesToIt) {
    run("Film\tGrain");
    run("Film\tTone");
    run("Vignette\tAmount");
    // An entry's number is the count of commands applied when it is current: 0 undoes all three, 3
    // redoes them.
    browser->onEntryClicked(0);
    EXPECT_EQ(manager->redoOffset(), 0u);
    EXPECT_EQ(rows()[3], "*");
    browser->onEntryClicked(3);
    EXPECT_EQ(manager->redoOffset(), 3u);
    EXPECT_EQ(rows().back(), "*Amount");
}

TEST_F(HistoryBrowserPanelTest, SliderRowsMapToComparisonIndices) {
    run("Film\tGrain");
    run("Film\tTone");
    run("Vignette\tAmount");
    // Rows: A, B, heading, start, Film, Grain, Tone, Vignette, Amount.
    struct Case {
        int row;
        int index;
    };
    // Headings and group rows take no index. Row 8 has three of them above it (the heading, Film
    // and Vignette), so it maps to 8 - 3 = 5. Row 0 comes last because the repeat below needs it
    // as the current row.
    const Case cases[] = {{3, 2}, {5, 3}, {6, 4}, {8, 5}, {1, 1}, {0, 0}};
    for (const Case& c : cases) {
        browser->onSliderRowChanged(c.row);
        ASSERT_FALSE(comparisons->chosen.empty());
        EXPECT_EQ(comparisons->chosen.back(), c.index) << "row " << c.row;
    }
    const size_t asked = comparisons->chosen.size();
    browser->onSliderRowChanged(0);
    EXPECT_EQ(comparisons->chosen.size(), asked) << "the same row again asks nothing";
}

TEST_F(HistoryBrowserPanelTest, HeadingsAreCountedOnlyAsFarAsThereAreHeadings) {
    run("Film\tGrain");
    run("Vignette\tAmount");
    // The names stay at two, so the list answers 5. The failed check is logged once, not once per
    // surplus entry, and the selection still arrives at entry 2.
    comparisons->extra = 3;  // the list now claims more fixed states than the rows show
    LogCapture log;
    browser->updateSelection();
    EXPECT_EQ(log.count("k < _groupLabels.size()", lumo::debug::CRITICAL), 1);
    EXPECT_EQ(browser->selectedIndex(), 2);
}

TEST_F(HistoryBrowserPanelTest, TheSliderPanelShowsInComparingModesAndAfterCompare) {
    const pc::PreviewMode::Ptr single = pc::PreviewMode::defaultPreviewMode();
    controller->previewMode.set(pc::PreviewMode::fromCategory(*single, 1));
    EXPECT_FALSE(browser->sliderPanel().isCollapsed());
    // Collapsing the panel again first means that only the compare button can account for the last
    // check.
    controller->previewMode.set(pc::PreviewMode::fromCategory(*single, 0));
    EXPECT_TRUE(browser->sliderPanel().isCollapsed());
    controller->compareButtonPressed.set(true);
    EXPECT_FALSE(browser->sliderPanel().isCollapsed());
}

}  // namespace history_browser_panel_test
