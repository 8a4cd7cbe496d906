/*
 * Checks the side panel against a controller that also supplies the product's own parts. Module
 * list, image state, pin tool and panel folding are observable values on the controller; a test
 * sets one and looks at what the panel did. Fake modules hand out plain widgets labelled with
 * their id, so the stack can be read back as a list of names. The loupe section is followed
 * through the stored configuration and the UI state flags. Values set before make() are read
 * during setup, later ones arrive as changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "filtermodule/IFilterModule.h"
#include "plugin/common/gui/base/BaseSidePanel.h"
#include "plugin/common/gui/base/SidePanelParts.h"
#include "plugin/common/gui/editpane/tests/PaneTestKit.h"
#include "plugin/common/gui/panels/PluginTwirlerButton.h"

namespace side_panel_test {

namespace pc = lumo::plugin_common;
namespace gui = lumo::gui;
using gui_test_kit::L;
using Controller = pc::ApplicationController;

// A module whose section is a plain widget named after the module.
class SectionModule : public lumo::filtermodule::IFilterModule {
public:
    // The id fills both parts of the name. The vector belongs to the fixture and must outlive each
    // call that creates a widget.
    explicit SectionModule(const char* id, std::vector<gui::Widget*>* made)
        : _name{L(id), L(id)}, _made(made) {}
    gui::Widget* createParameterWidget() override { return make(); }
    lumo::guiext::ControlPointOverlay* createControlPointOverlay() override { return nullptr; }
    void* createAuxiliaryObject() override { return nullptr; }
    lumo::filtermodule::ParameterPanel createParameterPanel() override {
        return lumo::filtermodule::ParameterPanel{make(), {}};
    }
    const lumo::filtermodule::ModuleName& name() const override { return _name; }
    lumo::util::SharedPtr<lumo::filtermodule::FilterModel> model() override { return {}; }
    lumo::util::SharedPtr<const lumo::filtermodule::FilterModel> model() const override {
        return {};
    }

private:
    // The style part carries the id, by which stackFromTop() recognises the section. The height of
    // 50 keeps the sections at different y positions, which that method sorts by. The caller takes
    // over the widget; _made only notes that it was created.
    gui::Widget* make() {
        auto* w = new gui::Widget(false, true);
        w->resize(240, 50);
        w->setStylePart(_name.identifier);
        _made->push_back(w);
        return w;
    }
    lumo::filtermodule::ModuleName _name;
    std::vector<gui::Widget*>* _made;
};

// Controller and parts supplier in one object. The last test installs a controller that is no
// SidePanelParts and gets a panel without a loupe section.
class PartsController : public gui_test_kit::RecordingController, public pc::SidePanelParts {
public:
    pc::PluginTwirlerButton* createLoupeHistogramTwirler() override {
        return new pc::PluginTwirlerButton(L("LOUPE & HISTOGRAM"), false, false, false,
                                           pc::PluginTwirlerButton::StyleNames(), true, 0);
    }
    gui::Widget* createLoupeHistogramWidget() override { return new gui::Widget(false, true); }
    // Null is a valid answer: the panel is then set up without a name panel.
    gui::Widget* createFilterNamePanel() override { return nullptr; }
};

class SidePanelTest : public pane_test_kit::PaneTest {
protected:
    // Swaps the base fixture's controller for this one, dropping the old reference before the new
    // object is constructed. The configuration is emptied so that each test starts as a first run,
    // with no stored loupe state.
    void SetUp() override {
        PaneTest::SetUp();
        controllerRef = lumo::util::SharedPtr<Controller>();
        controller = new PartsController;
        controllerRef = lumo::util::SharedPtr<Controller>(controller);
        Controller::setInstance(controllerRef);
        controller->widgetRegistry = registry;
        configuration->clearAll();
    }
    void TearDown() override {
        // Taking the image away makes the panel clear its stack while panel and controller are
        // both alive. Only then is the panel deleted, and the base fixture goes last.
        if (panel) {
            controller->imageAvailable.set(false);
        }
        panel.reset();
        PaneTest::TearDown();
    }
    // finishSetup() comes last, once the panel has its parent and size. Calling make() again
    // stands for a new run of the program: the new panel is built first, then reset() deletes the
    // old one, so references to the old panel end here.
    pc::BaseSidePanel& make() {
        panel.reset(new pc::BaseSidePanel);
        root()->addChild(panel.get());
        panel->resize(260, 600);
        panel->finishSetup();
        return *panel;
    }
    // A null id gives an empty pointer in the list. Modules are new on each call, even for an id
    // used before.
    Controller::ModuleList modules(std::initializer_list<const char*> ids) {
        Controller::ModuleList list;
        for (const char* id : ids) {
            list.push_back(id ? lumo::filtermodule::IFilterModule::Ptr(new SectionModule(id, &made))
                              : lumo::filtermodule::IFilterModule::Ptr());
        }
        return list;
    }
    // The stack's entries from the top down: the style parts of the sections, "rule" for the
    // separator.
    std::vector<std::string> stackFromTop() {
        // Sorted by y rather than taken in child order, so the tests check what is seen on screen.
        // Rows with equal y would fall back to alphabetical order.
        std::vector<std::pair<double, std::string>> rows;
        for (gui::Widget* w : panel->scrolledLayout().children()) {
            const std::string part =
                w->stylePart().empty() ? "rule" : gui_test_kit::str(w->stylePart());
            rows.emplace_back(w->rectInParent().mins.y, part);
        }
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> out;
        for (const auto& r : rows) {
            out.push_back(r.second);
        }
        return out;
    }

    // Only the number of entries is used. The pointers are never followed, since a widget may be
    // gone once its stack has been cleared.
    std::vector<gui::Widget*> made;
    std::unique_ptr<pc::BaseSidePanel> panel;
};

TEST_F(SidePanelTest, TheStackFollowsTheModuleListOnlyWhileAnImageIsThere) {
    make();
    controller->filterModuleList.set(modules({"A", "B"}));
    // Without an image the new list is only kept: no section is placed, and no module is even
    // asked for a widget.
    EXPECT_TRUE(panel->scrolledLayout().children().empty());
    EXPECT_TRUE(made.empty());

    controller->imageAvailable.set(true);
    // The first module sits just above the rule, the last at the top; empty entries are
    // skipped.
    EXPECT_EQ(stackFromTop(), (std::vector<std::string>{"B", "A", "rule"}));
    controller->filterModuleList.set(modules({"A", nullptr, "B", "C"}));
    EXPECT_EQ(stackFromTop(), (std::vector<std::string>{"C", "B", "A", "rule"}));

    controller->imageAvailable.set(false);
    EXPECT_TRUE(panel->scrolledLayout().children().empty());
    // Earlier builds have already filled made, so the count before and after is compared: a list
    // set without an image must create nothing.
    const size_t madeBefore = made.size();
    controller->filterModuleList.set(modules({"D"}));
    EXPECT_EQ(made.size(), madeBefore);
}

// The reverse order of the test above: list and image are set before the panel exists, so no
// change will reach it and setup has to read the present values.
TEST_F(SidePanelTest, AnImageAlreadyThereBuildsTheStackAtSetup) {
    controller->filterModuleList.set(modules({"A"}));
    controller->imageAvailable.set(true);
    make();
    EXPECT_EQ(stackFromTop(), (std::vector<std::string>{"A", "rule"}));
}

TEST_F(SidePanelTest, TheLoupeSectionIsRememberedAcrossRunsAndInTheUiState) {
    struct Case {
        const char* what;
        bool stored;
        bool value;
        bool collapsed;
    };
    // The stored value says "collapsed", so false means open. With nothing stored the section
    // starts collapsed.
    const Case cases[] = {
        {"first run", false, false, true},
        {"stored open", true, false, false},
        {"stored closed", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        configuration->clearAll();
        if (c.stored) {
            configuration->setProperty(L("Sticky UI States"), L("collapseLoupe"), c.value, true);
        }
        auto& p = make();
        p.loadStickyState();
        // The panel's own answer, the section and the twirler in the header each report a state,
        // and the three must agree.
        EXPECT_EQ(p.isLoupeCollapsed(), c.collapsed);
        EXPECT_EQ(p.loupeSection().isCollapsed(), c.collapsed);
        EXPECT_EQ(p.loupeTwirler()->isCollapsed(), c.collapsed);
    }
    // Closing with the twirler, then saving, writes true.
    configuration->clearAll();
    configuration->setProperty(L("Sticky UI States"), L("collapseLoupe"), false, true);
    auto& p = make();
    p.loadStickyState();
    // Uses the header's own toggle, the way a user closes the section, so the change has to travel
    // from the twirler to the section.
    p.loupeTwirler()->titleToggle().toggle();
    EXPECT_TRUE(p.loupeSection().isCollapsed());
    p.saveStickyState();
    // The default passed here is false, so true can only come from what saveStickyState() wrote.
    EXPECT_TRUE(configuration->getPropertyAsBool(L("Sticky UI States"), L("collapseLoupe"), false));

    pc::UiStateFlags flags;
    flags.collapseLoupe = false;
    p.applyUiState(flags);
    EXPECT_FALSE(p.loupeSection().isCollapsed());
    // Set to the opposite of the panel's state first. The section is open, so fillUiState() has to
    // overwrite true with false; a call that did nothing would fail.
    flags.collapseLoupe = true;
    p.fillUiState(flags);
    EXPECT_FALSE(flags.collapseLoupe);
}

TEST_F(SidePanelTest, ThePinOpensTheLoupeSectionAndTheRightPanelValueFoldsThePanel) {
    auto& p = make();
    p.loadStickyState();
    // The starting point matters: if the section were open already, the pin would prove nothing.
    ASSERT_TRUE(p.loupeSection().isCollapsed());
    controller->pinToolState.set(Controller::FollowMouse);
    // Header and section agree: the loupe that the pin acts on is shown.
    EXPECT_FALSE(p.loupeTwirler()->isCollapsed());
    EXPECT_FALSE(p.loupeSection().isCollapsed());

    EXPECT_FALSE(p.isCollapsed());
    controller->rightPanelCollapsed.set(true);
    EXPECT_TRUE(p.isCollapsed());
    controller->rightPanelCollapsed.set(false);
    EXPECT_FALSE(p.isCollapsed());
}

TEST_F(SidePanelTest, WithoutProductPartsThePanelHasNoLoupeSection) {
    // Same order as in SetUp(). The member controller is redirected too, because TearDown() uses
    // it to take the image away.
    controllerRef = lumo::util::SharedPtr<Controller>();
    auto* plain = new gui_test_kit::RecordingController;
    controller = plain;
    controllerRef = lumo::util::SharedPtr<Controller>(plain);
    Controller::setInstance(controllerRef);
    auto& p = make();
    EXPECT_FALSE(p.loupeTwirler());
    EXPECT_FALSE(p.loupeContent());
    // The section object still exists, so loupeSection() can return a reference, but it has no
    // parent and is not part of the panel.
    EXPECT_EQ(p.loupeSection().parent(), nullptr);
    // No expectation follows: loading and saving must simply run through with neither twirler nor
    // content present.
    p.loadStickyState();
    p.saveStickyState();
}

}  // namespace side_panel_test
