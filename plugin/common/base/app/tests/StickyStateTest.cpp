/*
 * Tests what the controller carries from one run to the next: colours, preview mode, panels, the
 * last filter stack and the record of help tours already shown. The configuration is the store
 * between runs, so tests either write its properties directly and load, or save through the
 * controller and read them back. The filter state takes its own route: onOk() stores it and
 * applyStickyFilterState() brings it back as a command in the current history. A further group of
 * tests covers UiStateFlags, which registered elements fill and receive together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "plugin/common/base/UiStateFlags.h"
#include "plugin/common/base/app/tests/AppControllerTestKit.h"
#include "plugin/common/gui/PreviewMode.h"
#include "plugin/common/gui/helpsystem/help_tour_manager.h"

namespace sticky_state_test {

using namespace app_controller_testing;
using namespace stack_testing;
using Colors = pc::ApplicationController;

// Writes the two property groups that compete when state is loaded: the last values used, and the
// choice from the settings dialog.
class StickyTest : public ControllerTest {
protected:
    void setUi(const char* key, int value) {
        configuration->setProperty(L("Sticky UI States"), L(key), value, true);
    }
    void setGeneral(const char* key, const char* value) {
        configuration->setProperty(L("General Settings"), L(key), L(value), true);
    }
};

TEST_F(StickyTest, AFreshConfigurationGivesTheDefaults) {
    // Both values start away from their defaults, so the checks below fail if loading leaves them
    // untouched.
    files->backgroundColor.set(Colors::Black);
    files->helpPanelShown.set(false);
    files->loadStickyState();
    EXPECT_EQ(files->backgroundColor.get(), Colors::Gray);
    EXPECT_EQ(files->previewMode.get()->category(), pc::PreviewMode::SingleCategory);
    EXPECT_FALSE(files->leftPanelCollapsed.get());
    EXPECT_FALSE(files->rightPanelCollapsed.get());
    EXPECT_TRUE(files->helpPanelShown.get());
}

TEST_F(StickyTest, TheSettingsDialogsChoiceWinsOverTheLastState) {
    struct Case {
        int storedColor;
        const char* colorOption;
        int color;
        int storedPreview;
        const char* previewOption;
        int category;
    };
    // A known option beats the stored number: "WHITE" gives 0 although 2 is stored. "LAST_SETTING"
    // and unknown names such as "PURPLE" use the stored number. A stored colour out of range, 5,
    // ends as 1, and a stored preview of 7 does no harm when "SINGLE_VIEW" decides.
    for (const Case& c :
         {Case{2, "LAST_SETTING", 2, 1, "SIDE_BY_SIDE_VIEW", 2},
          Case{2, "WHITE", 0, 1, "LAST_SETTING", 1}, Case{0, "PURPLE", 0, 2, "NO_SUCH_VIEW", 2},
          Case{5, "LAST_SETTING", 1, 7, "SINGLE_VIEW", 0},
          Case{1, "BLACK", 2, 0, "SPLIT_VIEW", 1}}) {
        setUi("backgroundColorMode", c.storedColor);
        setGeneral("def_backgroundColorMode", c.colorOption);
        setUi("previewMode", c.storedPreview);
        setGeneral("def_preview_mode", c.previewOption);
        files->loadStickyState();
        EXPECT_EQ(files->backgroundColor.get(), c.color) << c.colorOption;
        EXPECT_EQ(files->previewMode.get()->category(), c.category) << c.previewOption;
    }
}

TEST_F(StickyTest, SavedStateReadsBackInANewRun) {
    files->backgroundColor.set(Colors::White);
    files->previewMode.set(pc::PreviewMode::fromCategory(*files->previewMode.get(), 2));
    files->leftPanelCollapsed.set(true);
    files->helpPanelShown.set(false);
    // Saving has to come before release(), because the next run can learn these values only from
    // what was stored. The right panel is left alone and must still read as open.
    files->saveStickyState();
    release();
    make();
    files->loadStickyState();
    EXPECT_EQ(files->backgroundColor.get(), Colors::White);
    EXPECT_EQ(files->previewMode.get()->category(), 2);
    EXPECT_TRUE(files->leftPanelCollapsed.get());
    EXPECT_FALSE(files->rightPanelCollapsed.get());
    EXPECT_FALSE(files->helpPanelShown.get());
}

TEST_F(StickyTest, TheLastFilterStateComesBackAsOneStepEachTime) {
    files->openImageFiles(paths({"a.tif"}));
    list().appendFilterModuleByName(L("Levels"));
    // 0.9 differs from the model's default of 0.5, so a restored value can't be mistaken for that
    // of a new module.
    setFloat(stack()[0], "amount", 0.9f);
    files->onOk();
    const std::string stored = str(
        configuration->getPropertyAsString(L("Sticky Filter State"), L("filterConfig"), String()));
    EXPECT_NE(stored.find("Levels"), std::string::npos);

    files->openImageFiles(paths({"a.tif"}));
    // Accepting an empty stack must not overwrite the stored text, or the last useful filter state
    // would be lost.
    list().setFilterModules({});
    files->onOk();
    EXPECT_EQ(str(configuration->getPropertyAsString(L("Sticky Filter State"), L("filterConfig"),
                                                     String())),
              stored)
        << "an empty stack keeps the stored state";

    files->openImageFiles(paths({"a.tif"}));
    list().appendFilterModuleByName(L("Levels"));
    const auto commands = files->commandManager.get();
    // The second round shows that the stored state isn't used up by being applied once.
    for (int round = 0; round < 2; ++round) {
        setFloat(stack()[0], "amount", 0.25f);
        // Counted after the amount is set, so a command from that change couldn't affect the
        // result.
        const size_t before = commands->numCommands();
        files->applyStickyFilterState();
        EXPECT_FLOAT_EQ(floatOf(stack()[0], "amount"), 0.9f);
        // Restoring the whole stack must be a single undo step. The assertion also guards the
        // index below: the new command sits at position `before`.
        ASSERT_EQ(commands->numCommands(), before + 1);
        EXPECT_EQ(str(commands->commandAt(before)->description()),
                  "PRESET\tLast Filtered State Applied");
        commands->undo();
        EXPECT_FLOAT_EQ(floatOf(stack()[0], "amount"), 0.25f);
        // Leaves the restored state in place, so the next round again starts by moving the amount
        // from 0.9 to 0.25.
        commands->redo();
    }
}

TEST_F(StickyTest, AStoredFilterStateThatIsNotXmlIsLeftOut) {
    files->openImageFiles(paths({"a.tif"}));
    list().appendFilterModuleByName(L("Levels"));
    configuration->setProperty(L("Sticky Filter State"), L("filterConfig"), L("not <xml"), true);
    // Taken after the module was added, so only a command from the failed restore could raise it.
    const size_t before = files->commandManager.get()->numCommands();
    LogCapture log;
    files->applyStickyFilterState();
    EXPECT_EQ(files->commandManager.get()->numCommands(), before);
    // 0.5 is the default from StackModel: the unreadable text changed neither the history nor the
    // stack.
    EXPECT_FLOAT_EQ(floatOf(stack()[0], "amount"), 0.5f);
}

// Supplies a zoom factor when state is collected and logs each one it is handed, so the number of
// calls can be checked as well as the value.
class Element : public pc::StatefulUiElement {
public:
    void applyUiState(const pc::UiStateFlags& flags) override {
        applied.push_back(flags.zoomFactor);
    }
    void fillUiState(pc::UiStateFlags& flags) override { flags.zoomFactor = zoom; }
    int zoom = 0;
    std::vector<int> applied;
};

TEST_F(StickyTest, ElementsRegisterOnceAndShareTheirState) {
    Element a;
    a.zoom = 3;
    EXPECT_TRUE(files->registerStatefulUiElement(&a));
    LogCapture log;
    // A duplicate is refused and logged, and null is refused too; neither may lead to a second
    // entry.
    EXPECT_FALSE(files->registerStatefulUiElement(&a));
    EXPECT_EQ(log.count("the element was already registered before."), 1);
    EXPECT_FALSE(files->registerStatefulUiElement(nullptr));
    // The controller is itself an element. Registered beside `a`, it contributes its panel and
    // colour to the same flags object.
    EXPECT_TRUE(files->registerStatefulUiElement(files));
    files->leftPanelCollapsed.set(true);
    files->backgroundColor.set(Colors::Black);

    const auto flags = files->collectUiStateFlags();
    EXPECT_EQ(flags->zoomFactor, 3);
    EXPECT_TRUE(flags->collapseLeftPanel);
    EXPECT_EQ(flags->backgroundColorMode, 2);

    pc::UiStateFlags next;
    next.zoomFactor = 9;
    // 3 is outside the colours 0 to 2 and so falls back to gray. The collapse flag isn't set in
    // `next`, which reopens the left panel closed above.
    next.backgroundColorMode = 3;
    next.previewMode = 1;
    files->applyUiStateFlags(next);
    // Exactly one entry: the refused second registration didn't cause a second call.
    EXPECT_EQ(a.applied, std::vector<int>{9});
    EXPECT_EQ(files->backgroundColor.get(), Colors::Gray);
    EXPECT_EQ(files->previewMode.get()->category(), 1);
    EXPECT_FALSE(files->leftPanelCollapsed.get());

    EXPECT_TRUE(files->unregisterStatefulUiElement(&a));
    EXPECT_FALSE(files->unregisterStatefulUiElement(&a));
    EXPECT_EQ(log.count("Unable to unregister stateful ui element: the given element is not "
                        "currently registered.",
                        lumo::debug::ERROR),
              1);
    // `a` is a local registered by address, so it is taken out before it goes out of scope. With
    // the controller gone too, nobody fills the flags and the zoom factor keeps -1.
    EXPECT_TRUE(files->unregisterStatefulUiElement(files));
    EXPECT_EQ(files->collectUiStateFlags()->zoomFactor, -1);
}

TEST_F(StickyTest, TheFlagsReadAsSixteenLabelledLines) {
    pc::UiStateFlags flags;
    flags.zoomFactor = -1;
    const std::string text = str(pc::uiStateFlagsText(flags));
    // The whole text is compared, so the order and spelling of the labels are fixed, and there is
    // no line break after the last line.
    EXPECT_EQ(text,
              "= Begin UI State Flags =\n"
              "collapse left panel: no\n"
              "collapse right panel: no\n"
              "selected left panel index: 0\n"
              "selected filter category: \n"
              "selected preset tag index: 0\n"
              "zoom factor: -1\n"
              "show help panel: no\n"
              "collapse loupe: no\n"
              "preview mode: 0\n"
              "background color mode: 0\n"
              "loup histogram mode: show loupe\n"
              "active histogram channel: 0\n"
              "show preset category page: no\n"
              "orlen camera kit active: no\n"
              "= End UI State Flags=");
    // Mode 0 read as loupe above; 4 must read as histogram. `productFlag` is what drives the
    // camera kit line.
    flags.loupeOrHistogramMode = 4;
    flags.productFlag = true;
    const std::string changed = str(pc::uiStateFlagsText(flags));
    EXPECT_NE(changed.find("loup histogram mode: show histogram"), std::string::npos);
    EXPECT_NE(changed.find("orlen camera kit active: yes"), std::string::npos);
}

TEST_F(StickyTest, AHelpTourStartsOnlyTheFirstTime) {
    // A tour without a name starts nothing and must leave no property behind.
    files->startHelpTourOnce(String());
    EXPECT_TRUE(configuration->getPropertyNames(L("HelpSystem")).empty());
    files->startHelpTourOnce(L("intro"));
    EXPECT_TRUE(
        configuration->getPropertyAsBool(L("HelpSystem"), L("HelpTour_intro_Shown"), false));
    // Put back to false so that the final check can succeed only if the second call writes the
    // property again.
    configuration->setProperty(L("HelpSystem"), L("HelpTour_intro_Shown"), false, true);
    // Even with an empty tour manager the call must go through and mark the tour as shown.
    files->helpTourManager = lumo::util::SharedPtr<pc::HelpTourManager>();
    files->startHelpTourOnce(L("intro"));
    EXPECT_TRUE(
        configuration->getPropertyAsBool(L("HelpSystem"), L("HelpTour_intro_Shown"), false));
}

}  // namespace sticky_state_test
