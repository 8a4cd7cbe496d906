/*
 * Drives the texture view against a real int parameter and checks both directions: a click on an
 * icon must set the mapped value, and a value set from outside must move the selection. The
 * helpers build matching lists of entries, icon names and values, and the fixture supplies the
 * controller and undo history that the view looks up on a click. The remaining tests cover
 * grouping, row captions, undo texts, tooltips and input that does not fit the icon list.
 */
#include "plugin/sorrel/src/common/gui/texture_select_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/widgets/tests/WidgetsFixture.h"
#include "plugin/common/base/tests/TestController.h"
#include "plugin/common/gui/overlay/tests/ControllerWithFactory.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/io/tests/TempSettingsHome.h"

namespace texture_select_test {

using lumo::filtermodule::IntParameter;
using lumo::filtermodule::ParameterDescription;
using lumo::sorrel::TextureButtonListItem;
using lumo::sorrel::TextureSelectView;
using widgets_testing::str;
using widgets_testing::text;
using String = TextureSelectView::String;

// An int parameter with `count` description entries "0", "1", ...
ParameterDescription entries(int count) {
    ParameterDescription d;
    d.components = 1;
    d.minimum[0] = 0;
    d.maximum[0] = float(count - 1);
    // Differs from the names the tests give their parameters, so an undo text shows which of the
    // two was used.
    d.label = str("Texture");
    for (int i = 0; i < count; ++i) {
        d.entries.emplace_back(str(std::to_string(i).c_str()), String(), String(), 0.0f);
    }
    return d;
}

std::vector<String> icons(int count) {
    std::vector<String> parts;
    for (int i = 0; i < count; ++i) {
        parts.push_back(str(("tex_icon_" + std::to_string(i)).c_str()));
    }
    return parts;
}

// The values stand apart from the entry indexes, so that a mix-up shows.
std::vector<int> values(int count) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i) {
        v.push_back(100 + i);
    }
    return v;
}

// The cast is unchecked. It holds because createGrid fills these grids with TextureButtonListItem
// objects alone.
TextureButtonListItem& item(TextureSelectView& view, size_t grid, int index) {
    return static_cast<TextureButtonListItem&>(*view.listViews()[grid]->itemAt(index));
}

// A press and release of the left button over the icon.
void click(TextureButtonListItem& icon) {
    // Goes through the button's own mouse handlers, so the whole path from the press to the
    // parameter's value is under test.
    const lumo::gui::MouseButtonEvent e(lumo::math::GenVec<int, 2>(2, 2), 0, lumo::gui::MbLeft, 1);
    icon.button().onMouseDown(e);
    icon.button().onMouseUp(e);
}

class TextureSelectViewTest : public widgets_testing::WidgetsTest {
protected:
    // Installs the controller as the application's instance before a test builds a view. The view
    // asks for that instance at each choice, not once at construction.
    void SetUp() override {
        WidgetsTest::SetUp();
        controller = lumo::util::SharedPtr<plugin_base_testing::TestController>(
            new plugin_base_testing::TestController);
        controller->commandManager.set(history);
        lumo::plugin_common::ApplicationController::setInstance(controller);
    }
    // Takes things down against the order of their making: the view, then the recorder, then the
    // controller, and the base fixture last.
    void TearDown() override {
        view.reset();
        recorder.reset();
        lumo::plugin_common::ApplicationController::setInstance({});
        controller = {};
        WidgetsTest::TearDown();
    }
    // Builds the recorder, then the view, and puts the view under the fixture's root with its
    // style applied. The icon count also sets the number of mapped values, since the view asserts
    // that the two lists are equally long.
    TextureSelectView& make(IntParameter& p, int iconCount,
                            const std::vector<TextureSelectView::Group>& groups = {},
                            const std::vector<TextureSelectView::RowLabel>& rows = {}) {
        recorder.reset(new overlay_test_kit::UndoRecorder(&p, history));
        view.reset(new TextureSelectView(&p, icons(iconCount), groups, rows, values(iconCount)));
        root->addChild(view.get());
        view->updateStyle();
        return *view;
    }

    lumo::util::SharedPtr<lumo::util::CommandManager> history{new lumo::util::CommandManager};
    lumo::util::SharedPtr<plugin_base_testing::TestController> controller;
    std::unique_ptr<overlay_test_kit::UndoRecorder> recorder;
    std::unique_ptr<TextureSelectView> view;
};

TEST_F(TextureSelectViewTest, OneGridOfIconsThreeToARowSetsTheMappedValue) {
    IntParameter p(str("texture"), entries(5), 101);
    TextureSelectView& v = make(p, 5);
    ASSERT_EQ(v.listViews().size(), 1u);
    const auto& grid = *v.listViews()[0];
    ASSERT_EQ(grid.size(), 5u);
    EXPECT_EQ(grid.itemSize(), lumo::gui::Widget::Vec(68, 68));
    // The starting value 101 is second in the mapping 100, 101, ..., so index 1 is selected before
    // any click.
    EXPECT_EQ(grid.selectedIndex(), 1);
    EXPECT_TRUE(item(v, 0, 1).button().isChecked());
    EXPECT_EQ(text(item(v, 0, 3).button().toolTip()), "");
    // The fourth icon starts the second row.
    EXPECT_EQ(item(v, 0, 3).widget()->position().x, item(v, 0, 0).widget()->position().x);
    EXPECT_GT(item(v, 0, 3).widget()->position().y, item(v, 0, 0).widget()->position().y);

    click(item(v, 0, 3));
    // Icon 3 maps to 103 while the value text is the entry's label, \"3\"; a view that mixed up
    // index and value would fail one of the two.
    EXPECT_EQ(p.value()->get(), 103);
    EXPECT_EQ(text(p.valueText()), "3");
    EXPECT_FALSE(item(v, 0, 1).button().isChecked());

    // The selected icon stays selected when clicked again.
    click(item(v, 0, 3));
    EXPECT_TRUE(item(v, 0, 3).button().isChecked());
    EXPECT_EQ(p.value()->get(), 103);
}

// The groups cover entries 0-17, 18-25, 26-37 and 38-49.
TEST_F(TextureSelectViewTest, GroupsShowTheGroupOfTheValueAndMapFromTheirStart) {
    IntParameter p(str("texture"), entries(50), 100);
    TextureSelectView& v =
        make(p, 50, {{str("A"), 18}, {str("B"), 8}, {str("C"), 12}, {str("D"), 12}});
    ASSERT_EQ(v.listViews().size(), 4u);
    EXPECT_EQ(v.listViews()[1]->size(), 8u);
    EXPECT_EQ(v.groupPages()->currentIndex(), 0);

    v.groupCombo()->setCurrentIndex(1);
    // Emitted by hand as the combo box's choice, which is what turns the page; the parameter keeps
    // its value until an icon is clicked.
    v.groupCombo()->selectionChanged.emit(1);
    EXPECT_EQ(v.groupPages()->currentIndex(), 1);
    click(item(v, 1, 0));
    // The first icon of the second group is entry 0 + 18, which maps to 118.
    EXPECT_EQ(p.value()->get(), 118);

    // A value set from elsewhere brings its group forward and selects its icon alone.
    p.value()->set(140);
    // Value 140 is entry 40; the last group starts at 38, so its icon 2 is the one to select.
    EXPECT_EQ(v.groupCombo()->currentIndex(), 3);
    EXPECT_EQ(v.groupPages()->currentIndex(), 3);
    EXPECT_EQ(v.listViews()[3]->selectedIndex(), 2);
    EXPECT_EQ(v.listViews()[1]->selectedIndex(), -1);
}

// Four icons need two rows and three need one, so the first grid takes two captions and the second
// grid goes on with the third.
TEST_F(TextureSelectViewTest, RowCaptionsSitAboveTheirRowsAcrossGroups) {
    IntParameter p(str("film"), entries(7), 100);
    TextureSelectView& v = make(p, 7, {{str("Colour"), 4}, {str("Mono"), 3}},
                                {{str("Warm"), 3}, {str("Cold"), 1}, {str("Silver"), 3}});
    const auto& first = *v.listViews()[0];
    const auto& second = *v.listViews()[1];
    ASSERT_EQ(first.rowLabels().size(), 2u);
    ASSERT_EQ(second.rowLabels().size(), 1u);
    EXPECT_EQ(text(first.rowLabels()[1]->caption()), "Cold");
    EXPECT_EQ(text(second.rowLabels()[0]->caption()), "Silver");
    EXPECT_EQ(first.itemSize(), lumo::gui::Widget::Vec(52, 42));
    EXPECT_EQ(first.rowLabels()[0]->position().y, 4);
    // One caption row of 72 further down than the first label at 4.
    EXPECT_EQ(first.rowLabels()[1]->position().y, 76);
}

// Without a command name the view opens no command group, and the one command in the history
// carries the parameter's name. Once named, the view wraps the change in a group with its own
// text.
TEST_F(TextureSelectViewTest, AChoiceIsOneUndoStepOnlyOnceNamed) {
    IntParameter p(str("texture"), entries(4), 100);
    TextureSelectView& v = make(p, 4);
    click(item(v, 0, 2));
    EXPECT_EQ(history->numCommands(), 1u);
    EXPECT_EQ(text(history->commandAt(0)->description()), "texture");

    v.setCommandName({str("LightLeaks"), str("Light Leaks")});
    click(item(v, 0, 1));
    ASSERT_EQ(history->numCommands(), 2u);
    EXPECT_EQ(text(history->commandAt(1)->description()), "LIGHT LEAKS\tTexture\t1");
    history->undo();
    EXPECT_EQ(p.value()->get(), 102);
    // Undo changes only the parameter; the icon follows because the view listens to the value.
    EXPECT_TRUE(item(v, 0, 2).button().isChecked());
}

TEST_F(TextureSelectViewTest, TheDeveloperFormNamesEachIconWithHyphensForUnderscores) {
    TempSettingsHome home;
    const auto configuration = lumo::plugin_common::GlobalConfiguration::Init();
    // Set before the view is made, because the developer check is read while the grid is being
    // filled.
    configuration->setProperty(str("INTERN"), str("showDeveloperOptions"), true, true);
    IntParameter p(str("texture"), entries(3), 100);
    TextureSelectView& v = make(p, 3);
    EXPECT_EQ(text(item(v, 0, 2).button().toolTip()), "tex-icon-2");
}

TEST_F(TextureSelectViewTest, EntriesBeyondTheIconsAndUnknownValuesAreReported) {
    IntParameter p(str("texture"), entries(6), 100);
    // Must exist before the view, whose constructor writes the first reports.
    LogCapture log;
    std::unique_ptr<TextureSelectView> short_(
        new TextureSelectView(&p, icons(4), {}, {}, values(4)));
    EXPECT_EQ(short_->listViews()[0]->size(), 4u);
    // One report each for entries 4 and 5, which have no icon.
    EXPECT_EQ(log.count("List of icon draw parts exceeded"), 2);
    // The mapping ends at 103, so 999 belongs to no icon and the selection is cleared.
    p.value()->set(999);
    EXPECT_EQ(short_->listViews()[0]->selectedIndex(), -1);
    EXPECT_GE(log.count("internal_value != -1"), 1);
}

}  // namespace texture_select_test
