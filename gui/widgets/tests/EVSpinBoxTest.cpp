/*
 * Checks the sequence of exposure values and the spin box that steps through it. The sequence maps
 * an integer index to a text and a float, clamps it to its limits and notifies through changed;
 * the plain tests cover it alone. The fixture then gives a box a pointer to such a sequence, and
 * its tests work the buttons, the wheel and the text field. They compare the sequence's index with
 * the floats that evChanged delivered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/widgets/EVSpinBox.h"
#include "gui/widgets/tests/WidgetsFixture.h"

namespace ev_spin_box_test {

using lumo::gui::EVSpinBox;
using lumo::gui::EVStringSequence;
using lumo::gui::MouseWheelEvent;
using widgets_testing::str;
using widgets_testing::text;

// The UTF-8 bytes of one fraction character each, written as escapes so that the literals do not
// depend on the encoding of the source.
const std::string kThird = "\xE2\x85\x93", kHalf = "\xC2\xBD", kTwoThirds = "\xE2\x85\x94";

TEST(EVStringSequence, IndicesAreStopsInThirdsAndHalves) {
    struct Case {
        int index;
        std::string text;
        float value;
    };
    // Four indices make one stop: 7 is 4 + 3, one stop and the third fraction, and 60 / 4 is 15.
    // Negative indices mirror the positive ones, so -7 is minus one and two thirds. A bare
    // positive fraction has a space in front, where a negative one has its sign.
    const Case cases[] = {{0, "0", 0.0f},
                          {1, " " + kThird, 0.3333333f},
                          {2, " " + kHalf, 0.5f},
                          {3, " " + kTwoThirds, 0.6666666f},
                          {4, "1", 1.0f},
                          {5, "1 " + kThird, 1.3333333f},
                          {6, "1 " + kHalf, 1.5f},
                          {7, "1 " + kTwoThirds, 1.6666666f},
                          {-1, "-" + kThird, -0.3333333f},
                          {-2, "-" + kHalf, -0.5f},
                          {-3, "-" + kTwoThirds, -0.6666666f},
                          {-4, "-1", -1.0f},
                          {-5, "-1 " + kThird, -1.3333333f},
                          {-7, "-1 " + kTwoThirds, -1.6666666f},
                          {60, "15", 15.0f},
                          {-60, "-15", -15.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(text(EVStringSequence::textOf(c.index)), c.text) << c.index;
        // The floats are compared exactly, so their rounding counts: 0.3333333f is not the float
        // closest to one third.
        EXPECT_EQ(EVStringSequence::valueOf(c.index), c.value) << c.index;
    }
}

TEST(EVStringSequence, ClampsNotifiesAndRestoresQuietly) {
    EVStringSequence s(58, -60, 60);
    int changes = 0;
    s.changed.connect([&] { ++changes; });
    for (int i = 0; i < 3; ++i) {
        // The index goes from 58 to 59, to 60, and then stays at 60.
        s.increment();
    }
    EXPECT_EQ(s.index(), 60);
    EXPECT_TRUE(s.isAtMaximum());
    EXPECT_EQ(changes, 3);  // also the step that stayed at the top
    s.setIndex(-100);
    EXPECT_EQ(s.index(), -60);
    EXPECT_TRUE(s.isAtMinimum());
    s.setIndex(0);
    s.saveValue();
    s.increment();
    s.increment();
    // The two increments have notified; counting afresh shows that restoring does not.
    changes = 0;
    s.restoreValue();
    EXPECT_EQ(s.index(), 0);
    EXPECT_EQ(changes, 0);
    // A clone keeps index and limits but none of the slots.
    s.setIndex(7);
    changes = 0;
    // clone hands over a bare pointer that the caller has to delete.
    std::unique_ptr<lumo::gui::SpinnerSequence> copy(s.clone());
    copy->setToMaximum();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(text(copy->text()), "15");
    EXPECT_EQ(s.index(), 7);
}

TEST(EVStringSequence, OnlyWholeStopsInRangeCanBeTyped) {
    EVStringSequence s(0, -60, 60);
    struct Case {
        std::string typed;
        bool valid;
        int index;
    };
    // A typed number counts whole stops, so "3" becomes index 3 * 4 = 12. The empty text and a
    // lone "-" are accepted and give 0. Numbers out of range are refused and not clamped, and a
    // fraction is refused even in the form that textOf writes.
    const Case cases[] = {
        {"3", true, 12},   {"-15", true, -60}, {"15", true, 60},  {"", true, 0},
        {"-", true, 0},    {"16", false, 0},   {"-16", false, 0}, {"1 " + kThird, false, 0},
        {"1.5", false, 0}, {" 2", false, 0},   {"2-", false, 0},  {"99999999999999", false, 0}};
    for (const Case& c : cases) {
        // Starts at 1 because 0 is itself the result of two accepted texts; a refused one has to
        // leave the 1.
        s.setIndex(1);
        EXPECT_EQ(s.isValidText(str(c.typed.c_str())), c.valid) << c.typed;
        EXPECT_EQ(s.setFromText(str(c.typed.c_str())), c.valid) << c.typed;
        EXPECT_EQ(s.index(), c.valid ? c.index : 1) << c.typed;
    }
}

class EVSpinBoxTest : public widgets_testing::WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        style->metrics["SpinBoxLarge/ButtonWidth"] = 12;
        box = new EVSpinBox(str("SpinBoxLarge"), str("EVSpinnerDown"), str("EVSpinnerUp"),
                            str("EVSpinnerTextField"));
        root->addChild(box);
        box->updateStyle();
        // The box works on the fixture's own sequence through this pointer, so tests can read the
        // index from it directly.
        box->setSequence(&sequence);
        // Connected last, so that values holds only what the test itself causes.
        box->evChanged.connect([this](float v) { values.push_back(v); });
    }
    void TearDown() override {
        // The box goes first, while the sequence it points to still exists.
        delete box;
        WidgetsTest::TearDown();
    }
    void wheel(double dy) {
        box->onMouseWheel(MouseWheelEvent({5, 5}, 0, lumo::math::GenVec<double, 3>(0, dy, 0)));
    }

    EVStringSequence sequence{0, -60, 60};
    EVSpinBox* box = nullptr;
    std::vector<float> values;
};

TEST_F(EVSpinBoxTest, StepsReportTheExposureValue) {
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        // Emitting the signal takes the place of holding the button, with no mouse event or timer
        // involved.
        box->upButton().OnRepeat.emit(true, 1.0);
        shown.push_back(text(box->editText()));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{" " + kThird, " " + kHalf, " " + kTwoThirds, "1",
                                               "1 " + kThird}));
    EXPECT_EQ(values.back(), 1.3333333f);
    values.clear();
    // From index 5 the wheel leads to 4, to 3 and back to 4: one step per event, even for a delta
    // of 2.
    wheel(-1);
    wheel(0);  // no delta counts as down
    wheel(2);
    EXPECT_EQ(sequence.index(), 4);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 1.0f);
    box->setIndex(-7);
    EXPECT_EQ(text(box->editText()), "-1 " + kTwoThirds);
    EXPECT_EQ(values.back(), -1.6666666f);
}

TEST_F(EVSpinBoxTest, TypedStopsAreTakenAndOthersRefused) {
    box->textField().setText(str("3"), true);
    // Return commits the typed text: "3" becomes index 12 and is reported once.
    box->textField().pane()->onKeyDown(lumo::gui::KeyEvent(lumo::gui::KcReturn, 0, false));
    EXPECT_EQ(sequence.index(), 12);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], 3.0f);
    box->textField().setText(str("16"), true);
    box->textField().pane()->onKeyDown(lumo::gui::KeyEvent(lumo::gui::KcReturn, 0, false));
    // 16 lies above the top value of 15, so the index and the reports stay as they were.
    EXPECT_EQ(sequence.index(), 12);
    EXPECT_EQ(values.size(), 1u);
}

TEST_F(EVSpinBoxTest, DownButtonReachesOnePixelLower) {
    box->setAutoResize(false);
    // The up button gets 19 / 2 = 9 rows and the down button the remaining 10, starting at y 9.
    // With a width of 12 the down button begins at x 60 - 12 = 48.
    box->resize(60, 19);
    EXPECT_EQ(box->upButton().size(), widgets_testing::Vec(12, 9));
    EXPECT_EQ(box->downButton().size(), widgets_testing::Vec(12, 10));
    EXPECT_EQ(box->downButton().position(), widgets_testing::Vec(48, 9));
}

TEST_F(EVSpinBoxTest, SetIndexWithoutASequenceIsReported) {
    ::LogCapture log;
    box->setSequence(nullptr);
    // Without a sequence the call leaves a message in the log and emits no value.
    box->setIndex(4);
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(log.contains("sequence"));
}

}  // namespace ev_spin_box_test
