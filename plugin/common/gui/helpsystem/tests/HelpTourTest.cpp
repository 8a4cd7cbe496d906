/*
 * Tests help tours together with the bubble that presents them. A tour is a list of steps, each
 * connected to a control by its registered id; starting one needs a bubble dialog, no other
 * running tour and a control for every step. The dialog's continueClicked and bubbleClosed signals
 * then move the tour on or end it. Two tests use the recording dialog, two the real one, and the
 * last checks the placement arithmetic alone, without the fixture.
 */
#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/gui/helpsystem/help_tour_manager.h"
#include "plugin/common/gui/helpsystem/tests/HelpTestKit.h"
#include "plugin/common/gui/helpsystem/user_info_provider.h"

namespace help_tour_test {

using namespace help_test_kit;
using Vec = lumo::math::GenVec<double, 2>;
using Rect = lumo::math::GenRect<double>;

class HelpTourTest : public HelpTest {
protected:
    void SetUp() override {
        HelpTest::SetUp();
        tours = controller->helpTourManager.get();
        // The root widget fills its children: the buttons stand in a panel.
        gui::Widget* panel = place(root(), 0, 0, 800, 600);
        // The buttons stand at x = 100, 250 and 400; the pointer checks further down count on
        // these positions.
        for (int i = 0; i < 3; ++i) {
            buttons.push_back(place(panel, 100 + 150 * i, 300, 80, 26));
            registry->registerWidget(buttons.back(), L(ids[i]));
        }
        ASSERT_TRUE(tours->addTour(L("start"), L("Getting Started")));
        for (int i = 0; i < 3; ++i) {
            // An accepted bubble takes over both containers. Its control is then given by id, not
            // by widget pointer.
            tours->addBubble(L("start"), L(steps[i]), text(ids[i]), text("body"), 2);
            tours->connectBubble(L("start"), L(steps[i]), L(ids[i]));
        }
    }
    void TearDown() override {
        // Goes through all the ids, including that of a button which a test has already deleted.
        for (const char* id : ids) {
            registry->unregisterWidget(L(id));
        }
        HelpTest::TearDown();
    }
    const char* ids[3] = {"CommonOkButton", "CommonHelpButton", "CommonCancelButton"};
    const char* steps[3] = {"a", "b", "c"};
    pc::HelpTourManager* tours = nullptr;
    std::vector<gui::Widget*> buttons;
    RecordingBubbles bubbles;
};

TEST_F(HelpTourTest, ATourStepsForwardAndEndsOnTheLastContinue) {
    LogCapture log;
    EXPECT_FALSE(tours->startTour(L("start")));
    EXPECT_TRUE(log.contains("Help tour manager not intialized"));
    ASSERT_TRUE(tours->setBubbleDialog(&bubbles));
    ASSERT_TRUE(tours->startTour(L("start")));
    const pc::HelpTour* tour = tours->tour(L("start"));
    EXPECT_EQ(tour->currentIndex(), 0);
    // Refused even for the tour that is itself running, which keeps its place at step 0.
    EXPECT_FALSE(tours->startTour(L("start")));
    EXPECT_TRUE(log.contains("because another tour is already running"));
    bubbles.continueClicked.emit();
    bubbles.continueClicked.emit();
    EXPECT_EQ(bubbles.shown, (std::vector<std::string>{"CommonOkButton 0/3", "CommonHelpButton 1/3",
                                                       "CommonCancelButton 2/3"}));
    // Step 2 was the last, so this continue has nowhere to go: it ends the tour and the index
    // falls back to -1.
    bubbles.continueClicked.emit();
    EXPECT_FALSE(tour->isRunning());
    EXPECT_EQ(tour->currentIndex(), -1);

    // Closing the bubble ends the tour; the next start begins again at step 0.
    bubbles.shown.clear();
    ASSERT_TRUE(tours->startTour(L("start")));
    bubbles.continueClicked.emit();
    bubbles.bubbleClosed.emit();
    EXPECT_FALSE(tour->isRunning());
    ASSERT_TRUE(tours->startTour(L("start")));
    EXPECT_EQ(bubbles.shown.back(), "CommonOkButton 0/3");
    bubbles.bubbleClosed.emit();

    // A step that cannot be shown ends the tour.
    bubbles.refuse = true;
    // The start reports success although the tour has already ended on return, so only isRunning
    // tells whether it is still going.
    EXPECT_TRUE(tours->startTour(L("start")));
    EXPECT_FALSE(tour->isRunning());
    EXPECT_TRUE(log.contains("Canceling help tour because a bubble could not be shown."));
}

TEST_F(HelpTourTest, ToursNeedEveryControlAndRefuseBadInput) {
    tours->setBubbleDialog(&bubbles);
    LogCapture log;
    EXPECT_FALSE(tours->addTour(L("start"), L("again")));
    EXPECT_FALSE(tours->addBubble(L("start"), L("a"), text("x"), text("y"), 0))
        << "the first bubble keeps its place";
    EXPECT_EQ(tours->tour(L("start"))->stepCount(), 3u);
    // Refused containers stay the caller's.
    std::unique_ptr<pc::InfoTextContainer> x(text("x")), y(text("y"));
    EXPECT_FALSE(tours->addBubble(L("nowhere"), L("x"), x.get(), y.get(), 0));
    EXPECT_TRUE(
        log.contains("Can not add bubble 'x' to help tour 'nowhere': Tour id does not exist."));
    EXPECT_FALSE(tours->addBubble(L("start"), L("x"), nullptr, y.get(), 0));
    EXPECT_TRUE(log.contains("one or more content containers are nullptr."));

    tours->addTour(L("broken"), L("Broken"));
    // This bubble is never connected to a control, and one such step keeps the whole tour from
    // starting.
    tours->addBubble(L("broken"), L("a"), text("x"), text("y"), 0);
    EXPECT_FALSE(tours->isTourPossible(L("broken")));
    EXPECT_FALSE(tours->startTour(L("broken")));
    EXPECT_TRUE(log.contains("Not all bubbles are connected to a widget", lumo::debug::WARNING));
    // A control that goes takes its tour with it.
    EXPECT_TRUE(tours->isTourPossible(L("start")));
    // The panel is first in owned, so this deletes the button registered as CommonOkButton.
    // buttons[0] dangles from here on.
    owned.erase(owned.begin() + 1);
    EXPECT_FALSE(tours->isTourPossible(L("start")));
    // Ids in string order.
    EXPECT_EQ(tours->tourCount(), 2u);
    // "broken" sorts before "start" although it was added second. With two tours the valid indices
    // are 0 and 1, so 2 is logged.
    EXPECT_EQ(str(tours->tourId(0)), "broken");
    EXPECT_EQ(str(tours->tourTitle(L("start"))), "Getting Started");
    EXPECT_EQ(str(tours->tourId(2)), "");
    EXPECT_TRUE(log.contains("Help tour index 2 out of range."));
}

TEST_F(HelpTourTest, AStepSetsOnlyTheStateFieldsItNames) {
    controller->state.collapseLeftPanel = true;
    controller->state.zoomFactor = 3;
    auto* wanted = new pc::RequiredUiState;
    wanted->collapseLeftPanel = false;
    // An accepted state belongs to the manager. A refused one, like the orphan below, stays with
    // the caller, who deletes it.
    ASSERT_TRUE(tours->setRequiredUiState(L("start"), L("a"), wanted));
    pc::HelpBubbleDialog dialog(L("HelpBubble"));
    dialog.attachTo(root());
    tours->setBubbleDialog(&dialog);
    ASSERT_TRUE(tours->startTour(L("start")));
    EXPECT_EQ(controller->statesApplied, 1);
    // Only this field was given a value, so it goes from true to false while zoomFactor keeps its
    // 3.
    EXPECT_FALSE(controller->state.collapseLeftPanel);
    EXPECT_EQ(controller->state.zoomFactor, 3);
    dialog.bubbleClosed.emit();
    auto* orphan = new pc::RequiredUiState;
    EXPECT_FALSE(tours->setRequiredUiState(L("nowhere"), L("a"), orphan));
    delete orphan;
}

TEST_F(HelpTourTest, TheBubbleCountsItsStepsAndTheSpaceBarAdvances) {
    pc::HelpBubbleDialog dialog(L("HelpBubble"));
    dialog.attachTo(root());
    tours->setBubbleDialog(&dialog);
    ASSERT_TRUE(tours->startTour(L("start")));
    const pc::HelpTour* tour = tours->tour(L("start"));
    const auto enabledDots = [&] {
        std::vector<bool> out;
        for (const auto& dot : dialog.dots()) {
            out.push_back(dot->isEnabled());
        }
        return out;
    };
    EXPECT_EQ(str(dialog.continueButton().caption()), "Next");
    EXPECT_EQ(enabledDots(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(dialog.visible());
    // A held space bar repeats; only its release advances, once.
    dialog.onKeyDown(gui::KeyEvent(gui::KcSpace, 0, false));
    dialog.onKeyDown(gui::KeyEvent(gui::KcSpace, 0, true));
    dialog.onKeyDown(gui::KeyEvent(gui::KcSpace, 0, true));
    EXPECT_EQ(tour->currentIndex(), 0);
    // Counts because the bubble saw the press; that press is then used up, so a second release is
    // ignored.
    dialog.onKeyUp(gui::KeyEvent(gui::KcSpace, 0, false));
    EXPECT_EQ(tour->currentIndex(), 1);
    // A release whose press came before the bubble showed does nothing.
    dialog.onKeyUp(gui::KeyEvent(gui::KcSpace, 0, false));
    EXPECT_EQ(tour->currentIndex(), 1);
    dialog.continueButton().OnClick.emit(1);
    EXPECT_EQ(str(dialog.continueButton().caption()), "Close");
    EXPECT_EQ(enabledDots(), (std::vector<bool>{false, false, true}));
    // The pointer aims at the control's centre.
    EXPECT_EQ(dialog.pointerTarget(), Vec(400 + 40, 300 + 13));
    // Moving the control moves the bubble after it.
    buttons[2]->setTransform(gui::GuiTransform::fromTranslation(Vec(420, 350)));
    // Nothing calls the dialog here: it follows the control's new transform by itself.
    EXPECT_EQ(dialog.pointerTarget(), Vec(420 + 40, 350 + 13));
    dialog.continueButton().OnClick.emit(1);
    EXPECT_FALSE(tour->isRunning());
    EXPECT_FALSE(dialog.visible());
    // A hidden control stops the tour and leaves the bubble as it was.
    buttons[0]->hide();
    LogCapture log;
    // A hidden control is still registered, so the start is accepted; the tour then ends as soon
    // as its first step finds the control hidden.
    EXPECT_TRUE(tours->startTour(L("start")));
    EXPECT_FALSE(tour->isRunning());
    EXPECT_TRUE(log.contains("is not visible."));
}

// Sides are numbered 0 left, 1 right, 2 above and 3 below, with -1 when none fits. The bubble
// touches the control on the chosen side and is centred on it along the other axis: for a control
// from 300 to 380, x = 340 - 200 / 2 = 240.
TEST(HelpBubblePlacementTest, ThePreferredSideWinsWhenItFitsElseTheFirstThatDoes) {
    const double margins[4] = {10, 10, 10, 10};
    const Vec bubble(200, 100), inner(180, 80), window(800, 600);
    struct Case {
        const char* name;
        int preferred;
        Rect control;
        int side;
        Vec at;
    };
    // Near the left edge the bubble would start at 20 - 200 = -180, so it goes right. At the
    // bottom, below would end at 590 + 100 = 690, past 600. Left gives x = 300 - 200 = 100, and
    // the centred y of 575 - 50 = 525 is pulled back to 600 - 100 = 500.
    const Case cases[] = {
        {"below", 3, Rect(Vec(300, 200), Vec(380, 226)), 3, Vec(240, 226)},
        {"above", 2, Rect(Vec(300, 200), Vec(380, 226)), 2, Vec(240, 100)},
        {"right", 1, Rect(Vec(300, 200), Vec(380, 226)), 1, Vec(380, 163)},
        {"near the left edge, left does not fit: right", 0, Rect(Vec(20, 200), Vec(100, 226)), 1,
         Vec(100, 163)},
        {"bottom edge: below does not fit, left first", 3, Rect(Vec(300, 560), Vec(380, 590)), 0,
         Vec(100, 500)},
    };
    for (const Case& c : cases) {
        // No expected side is -2, so a side that was never written makes the check fail.
        int side = -2;
        const Vec at =
            pc::helpBubblePosition(c.preferred, c.control, bubble, inner, window, margins, &side);
        EXPECT_EQ(side, c.side) << c.name;
        EXPECT_EQ(at, c.at) << c.name;
    }
    int side = -2;
    EXPECT_EQ(pc::helpBubblePosition(3, Rect(Vec(10, 10), Vec(20, 20)), bubble, inner, Vec(150, 90),
                                     margins, &side),
              Vec(0, 0));
    EXPECT_EQ(side, -1) << "a window too small for every side";
}

}  // namespace help_tour_test
