/*
 * Checks the section header row through its public signals, toggles and accessors. Most cases
 * build a row with the fixture's make, act on one of its parts and compare what the row announced
 * with what its parts then show. Help names are checked against the registry that the base fixture
 * puts into the controller.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "filtermodule/Parameter.h"
#include "plugin/common/gui/panels/PluginTwirlerButton.h"
#include "plugin/common/gui/panels/tests/PanelsTestKit.h"

namespace twirler_button_test {

using namespace panels_testing;
namespace gui = lumo::gui;
using Twirler = pc::PluginTwirlerButton;
using Color = gui::CanvasColor;

class TwirlerTest : public PanelsTest {
protected:
    // Builds a row with a plain checkbox and a reset button. The recorder is connected after
    // construction, so whatever the constructor might emit is not in the list.
    std::unique_ptr<Twirler> make(bool collapsed, bool disclosure = true, uint32_t separators = 0,
                                  const char* resetStyle = "") {
        Twirler::StyleNames styles;
        styles.resetButton = L(resetStyle);
        std::unique_ptr<Twirler> row(
            new Twirler(L("Vignette"), collapsed, true, true, styles, disclosure, separators));
        row->collapsedChanged.connect([this](bool v) { announced.push_back(v); });
        return row;
    }
    // Collects the collapsedChanged values of every row made in a test, in order, so two rows
    // share one list.
    std::vector<bool> announced;
};

TEST_F(TwirlerTest, EitherToggleOpensAndClosesTheSectionOnce) {
    auto row = make(false);
    EXPECT_EQ(str(row->title()), "Vignette");
    row->setCollapsed(true);
    EXPECT_TRUE(row->disclosureToggle().isChecked());
    EXPECT_TRUE(row->titleToggle().isChecked());
    // setCollapsed changed both toggles, yet the list is empty: a state set from code is not
    // announced.
    EXPECT_TRUE(announced.empty());

    row->titleToggle().setChecked(false);
    // Comparing the whole list also shows that bringing the other toggle into line adds no second
    // announcement.
    EXPECT_EQ(announced, std::vector<bool>{false});
    EXPECT_FALSE(row->isCollapsed());
    EXPECT_FALSE(row->disclosureToggle().isChecked());

    row->disclosureToggle().setChecked(true);
    EXPECT_EQ(announced, (std::vector<bool>{false, true}));
    EXPECT_TRUE(row->titleToggle().isChecked());

    // Without a disclosure toggle the title still opens and closes the section.
    auto bare = make(true, false);
    // The toggle object exists even when the row does not show it, so the accessor stays usable;
    // only its parent is null.
    EXPECT_EQ(bare->disclosureToggle().parent(), nullptr);
    bare->titleToggle().setChecked(false);
    // The list still holds the first row's false and true, so only the newest entry is compared.
    EXPECT_EQ(announced.back(), false);
    EXPECT_FALSE(bare->isCollapsed());
}

TEST_F(TwirlerTest, ADisabledRowIgnoresToggles) {
    auto row = make(false);
    row->setEnabled(false);
    EXPECT_FALSE(row->titleToggle().isEnabled());
    EXPECT_FALSE(row->disclosureToggle().isEnabled());
    // setChecked reaches the toggle although it is disabled, so this tests that the row itself
    // drops the change.
    row->titleToggle().setChecked(true);
    EXPECT_FALSE(row->isCollapsed());
    EXPECT_TRUE(announced.empty());
}

TEST_F(TwirlerTest, CheckboxResetAndDeleteReportThroughTheRow) {
    auto row = make(false);
    ASSERT_NE(row->checkbox(), nullptr);
    EXPECT_TRUE(row->isEffectEnabled());
    std::vector<bool> effect, byUser;
    int resets = 0;
    row->effectToggled.connect([&](bool v) { effect.push_back(v); });
    row->effectToggledByUser.connect([&](bool v) { byUser.push_back(v); });
    row->resetClicked.connect([&] { ++resets; });
    row->setEffectEnabled(false);
    // The second argument turns the announcement off. The checkbox goes back to checked, but the
    // list keeps only the earlier false.
    row->setEffectEnabled(true, false);
    EXPECT_EQ(effect, std::vector<bool>{false});
    EXPECT_TRUE(row->isEffectEnabled());
    // Emitted by hand in place of a click. The list ends with this one entry, so the two
    // setEffectEnabled calls above did not count as user actions.
    row->checkbox()->OnUserChecked.emit(true);
    EXPECT_EQ(byUser, std::vector<bool>{true});
    row->resetButton().OnClick.emit(1);
    EXPECT_EQ(resets, 1);

    EXPECT_EQ(str(row->resetButton().toolTip()),
              "Reset all settings in this section to their defaults");
    // The style name of the reset button also selects its tool tip: this one turns the reset into
    // a removal.
    auto stack = make(false, true, 0, "TwirlerButtonDelete");
    EXPECT_EQ(str(stack->resetButton().toolTip()), "Remove this filter from the filter stack");
}

TEST_F(TwirlerTest, AParameterCheckboxShowsItsParameterAndLeavesItAlone) {
    lumo::filtermodule::ParameterDescription d;
    d.components = 1;
    d.maximum[0] = 1;
    lumo::filtermodule::BoolParameter enabled(L("enabled"), d, false);
    // Declared after the parameter and therefore destroyed before it, which matters because the
    // row shows the parameter's own checkbox.
    Twirler row(&enabled, L("Grain"), false, false, Twirler::StyleNames(), true, 0);
    ASSERT_NE(row.checkbox(), nullptr);
    EXPECT_FALSE(row.isEffectEnabled());
    // A plain checkbox starts checked; this makes sure that building the row does not write such a
    // start value into the parameter.
    EXPECT_FALSE(enabled.value()->get());
    enabled.value()->set(true);
    EXPECT_TRUE(row.isEffectEnabled());
}

// Colours go by order of creation, not by edge: with both rules the top one takes the first
// colour, with the bottom rule alone the bottom one takes it and the second colour goes unused.
TEST_F(TwirlerTest, SeparatorsTakeTheirColoursInTheOrderMade) {
    const Color a(1, 0, 0, 1), b(0, 1, 0, 1);
    struct Case {
        uint32_t flags;
        std::vector<Color> before, after;
    };
    const Case cases[] = {
        {Twirler::SeparatorTop | Twirler::SeparatorBottom,
         {Color(0.28f, 0.28f, 0.28f, 1), Color(0.11f, 0.11f, 0.11f, 1)},
         {a, b}},
        {Twirler::SeparatorBottom, {Color(0.11f, 0.11f, 0.11f, 1)}, {a}},
        {0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        auto row = make(false, true, c.flags);
        std::vector<pc::SeparatorLine*> lines;
        // The rules are gathered in child order, which the comparisons below take as the order of
        // creation.
        for (gui::Widget* w : row->children()) {
            if (auto* line = dynamic_cast<pc::SeparatorLine*>(w)) {
                lines.push_back(line);
            }
        }
        // Stops the test on a wrong count, because the loops index the expected colours by line.
        ASSERT_EQ(lines.size(), c.before.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i]->color(), c.before[i]);
        }
        row->setSeparatorColors(a, b);
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i]->color(), c.after[i]);
        }
    }
}

TEST_F(TwirlerTest, PreferredHeightAndHelpNames) {
    auto row = make(false);
    EXPECT_EQ(row->preferredSize().y, 30);
    row->setPreferredHeight(44);
    EXPECT_EQ(row->preferredSize().y, 44);
    EXPECT_EQ(row->checkbox()->size(), gui::Widget::Vec(14, 14));
    EXPECT_EQ(row->disclosureToggle().size(), gui::Widget::Vec(10, 10));

    EXPECT_TRUE(row->registerCheckboxHelp(L("CommonEffectCheckbox")));
    // The name is already taken by this row, so the second attempt reports false and the first
    // registration stays, as the lookup below shows.
    EXPECT_FALSE(row->registerCheckboxHelp(L("CommonEffectCheckbox")));
    EXPECT_TRUE(row->registerResetButtonHelp(L("CommonResetButton")));
    EXPECT_EQ(registry->getWidget(L("CommonEffectCheckbox")), row->checkbox());
    row.reset();
    // Destroying the row removed both names it had registered.
    EXPECT_EQ(registry->size(), 0u);

    // No registry: the row works without its names.
    controller->widgetRegistry = lumo::util::SharedPtr<pc::WidgetRegistryInterface>();
    auto unnamed = make(false);
    EXPECT_FALSE(unnamed->registerResetButtonHelp(L("CommonResetButton")));
}

}  // namespace twirler_button_test
