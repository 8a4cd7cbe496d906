/*
 * Drives the caret's blinking with the viewport's fake clock and checks its painting on a
 * recording canvas. The blinking tests activate the caret, advance the time to either side of 0.6
 * s, and read back its visible flag and the number of timer calls still pending. That number has
 * to be one while it blinks and zero after deactivation or destruction.
 */
#include <memory>

#include "gui/testing/RecordingCanvas.h"
#include "gui/widgets/Caret.h"
#include "gui/widgets/tests/WidgetsFixture.h"

namespace caret_test {

using namespace widgets_testing;
using lumo::gui::Caret;

class CaretTest : public WidgetsTest {
protected:
    size_t pendingCalls() const {
        size_t n = 0;
        // Counts by handle, so an entry whose call was cancelled or has run does not matter.
        for (const auto& t : viewport.timers) {
            n += t.handle->isActive() ? 1 : 0;
        }
        return n;
    }
    bool shown(const Caret& c) const { return c.targetState().visible; }
};

TEST_F(CaretTest, BlinksWhileActiveAndRestartsShown) {
    Caret caret(Widget::Color(0, 0, 0, 1));
    EXPECT_FALSE(shown(caret));
    caret.setActive(true);
    EXPECT_FALSE(shown(caret)) << "outside a viewport only the flag is recorded";
    EXPECT_TRUE(caret.isActive());

    root->addChild(&caret);
    caret.setActive(true);
    caret.setActive(true);
    EXPECT_TRUE(shown(caret)) << "shown at once both times";
    EXPECT_EQ(pendingCalls(), 1u);

    // 0.6 s shown, 0.6 s hidden, on the injected clock.
    const bool expected[] = {false, true, false, true};
    // Each delay counts from the moment the previous call ran: the one due at 0.6 runs at 0.61, so
    // the next is due at 1.21, between the checks at 1.20 and 1.22.
    for (bool e : expected) {
        viewport.advanceTime(0.59);
        EXPECT_EQ(shown(caret), !e);
        viewport.advanceTime(0.02);
        EXPECT_EQ(shown(caret), e);
    }
    caret.setActive(false);
    EXPECT_FALSE(shown(caret));
    EXPECT_EQ(pendingCalls(), 0u);
    viewport.advanceTime(5);
    EXPECT_FALSE(shown(caret));
    root->removeChild(&caret);
}

TEST_F(CaretTest, KeepsBlinkingUnderAHiddenAncestorAndStopsWhenDestroyed) {
    Widget pane(false, true);
    root->addChild(&pane);
    // Held by pointer so that the test can destroy it while it is still a child of pane.
    auto caret = std::make_unique<Caret>(Widget::Color(0, 0, 0, 1));
    pane.addChild(caret.get());
    caret->setActive(true);
    pane.hide();
    // With the pane showing, this step would hide the caret, as in the test above.
    viewport.advanceTime(0.61);
    EXPECT_TRUE(shown(*caret)) << "not visible in the viewport: marks itself shown again";
    EXPECT_EQ(pendingCalls(), 1u);
    pane.show();
    EXPECT_TRUE(caret->visible());
    caret.reset();
    EXPECT_EQ(pendingCalls(), 0u);
    viewport.advanceTime(2);  // nothing reaches the destroyed caret (the sanitizers watch)
    root->removeChild(&pane);
}

TEST_F(CaretTest, PaintsOneLineInItsColourAndWidth) {
    Caret caret(Widget::Color(0, 0, 0, 1));
    // Replaces the black given to the constructor; the red channel of 1 shows that painting uses
    // it.
    caret.setColor(Widget::Color(1, 0, 0, 1));
    caret.resize(2, 14);
    lumo::gui::testing::RecordingCanvas canvas;
    caret.paint(canvas);
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].what, "drawLine");
    EXPECT_EQ(canvas.calls[0].points.at(1).y, 14);
    EXPECT_EQ(canvas.calls[0].colors.at(0).r, 1.0f);
}

}  // namespace caret_test
