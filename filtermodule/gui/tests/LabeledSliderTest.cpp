/*
 * Checks how a labelled slider keeps three things apart: the number its slider holds, the text its
 * label shows and the number a user commits. Each test builds a slider through make(), which
 * attaches it to the scene root, then drives it by setValue() or through the label's line editor.
 * The slider clamps to its range while the label and the signals may carry the unclamped number,
 * so the two are compared separately.
 */
#include "filtermodule/gui/LabeledSlider.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "filtermodule/gui/tests/GuiFixture.h"

namespace filtermodule_gui_testing {

using lumo::filtermodule::LabeledSlider;

class LabeledSliderTest : public widgets_testing::WidgetsTest {
protected:
    // Resets the one slot the fixture owns, so a second call destroys the slider of the first and
    // leaves its pointer dangling.
    LabeledSlider* make(int decimals, float minimum, float maximum) {
        slider.reset(new LabeledSlider(str("CaSlider"), str("CaSliderThumb"), String(), decimals,
                                       str("%"), minimum, maximum, 0.0f, String()));
        root->addChild(slider.get());
        slider->updateStyle();
        return slider.get();
    }
    // Passing true to setText() makes the text commit at once; closing the editor with
    // finishEditing() is left to the caller.
    void type(const char* typed) {
        slider->valueLabel().startEditing();
        slider->valueLabel().lineEdit()->setText(str(typed), true);
    }
    // The slider has to go before the base class takes down the scene it was added to.
    void TearDown() override {
        slider.reset();
        WidgetsTest::TearDown();
    }
    std::unique_ptr<LabeledSlider> slider;
};

TEST_F(LabeledSliderTest, ValueTextRoundsToTheDecimalsAndPrintsWithoutTrailingZeros) {
    struct Case {
        int decimals;
        double value;
        const char* shown;
    };
    // Halves round away from zero, so -2.5 gives -3 and 2.5 gives 3; a decimals count of -1 prints
    // like zero decimals, 7.6 as 8.
    const Case cases[] = {
        {2, 1.234, "1.23"}, {2, 1234.5678, "1234.57"},
        {1, 100, "100"},    {1, 1.26, "1.3"},
        {0, -2.5, "-3"},    {0, 2.5, "3"},
        {0, 0.4, "0"},      {-1, 7.6, "8"},
    };
    for (const Case& c : cases) {
        LabeledSlider* s = make(c.decimals, -10000, 10000);
        s->setValue(true, c.value);
        EXPECT_EQ(text(s->valueText()), c.shown) << c.decimals << " " << c.value;
    }
}

TEST_F(LabeledSliderTest, TheEditorRefusesTextsTheRangeAndDecimalsCannotHold) {
    struct Case {
        int decimals;
        float minimum;
        float maximum;
        const char* typed;
        bool accepted;
    };
    // The check runs on unfinished input as well: empty text passes, and a lone minus passes for
    // -100..100 but not for 0..100. With one decimal 99.55 has a digit too many, and a comma
    // counts as a decimal point. A decimals count of -1 lets all five decimals of 1.23456 through.
    const Case cases[] = {
        {0, 0, 100, "1.5", false},      {0, 0, 100, "1,", false},
        {0, 0, 100, "-", false},        {0, 0, 100, "100", true},
        {0, 0, 100, "1000", false},     {0, 0, 100, "", true},
        {1, -100, 100, "-", true},      {1, -100, 100, "-99.5", true},
        {1, -100, 100, "99.55", false}, {1, -100, 100, "1000", false},
        {1, -100, 100, "1.2.", false},  {1, -100, 100, "1,5", true},
        {2, 0, 1, "0.25", true},        {2, 0, 1, "12", false},
        {-1, 0, 10, "1.23456", true},   {0, 0, 100, "1e2", false},
        {0, -5, 0, "-5", true},
    };
    for (const Case& c : cases) {
        LabeledSlider* s = make(c.decimals, c.minimum, c.maximum);
        EXPECT_EQ(s->validateValueText(str(c.typed)), c.accepted)
            << c.typed << " in " << c.minimum << ".." << c.maximum << " with " << c.decimals;
    }
}

TEST_F(LabeledSliderTest, TheValueLabelIsSizedForTheWidestTextOfTheRange) {
    LabeledSlider* s = make(1, -100, 100);
    EXPECT_EQ(text(s->valueTemplate()), "000-.0");
    // Six characters of the fixed-width font and the editor's insets.
    EXPECT_GE(s->valueLabel().minimumSize().x, 60.0);
    // This call replaces the slider behind s, so the checks below read the fixture's member
    // instead. The range 0..5 without decimals needs one digit and neither sign nor point.
    make(0, 0, 5);
    EXPECT_EQ(text(slider->valueTemplate()), "0");
    EXPECT_EQ(slider->valueLabel().minimumSize().x, 14.0);
}

TEST_F(LabeledSliderTest, ACommittedNumberIsReportedUnclampedAndShownClamped) {
    LabeledSlider* s = make(0, 0, 100);
    std::vector<double> committed;
    std::vector<double> user;
    s->valueTextCommitted.connect([&](double v) { committed.push_back(v); });
    s->userValueChanged.connect([&](double v) { user.push_back(v); });
    // Both signals carry 150 although the slider stops at 100; the label's text is checked once
    // editing has finished.
    type("150");
    EXPECT_EQ(committed, std::vector<double>{150});
    EXPECT_EQ(user, std::vector<double>{150});
    EXPECT_EQ(s->value(), 100);
    s->valueLabel().finishEditing(true);
    EXPECT_EQ(text(s->valueText()), "100");

    // The number the slider already holds commits nothing.
    type("100");
    s->valueLabel().finishEditing(true);
    EXPECT_EQ(committed.size(), 1u);
}

TEST_F(LabeledSliderTest, SetValueShowsTheGivenValueWhileTheSliderClamps) {
    LabeledSlider* s = make(0, 0, 100);
    s->setValue(true, 250);
    EXPECT_EQ(s->value(), 100);
    EXPECT_EQ(text(s->valueText()), "250");
}

TEST_F(LabeledSliderTest, ATrackPressWhileEditingCommitsTheTypedTextFirst) {
    LabeledSlider* s = make(0, 0, 100);
    std::vector<double> committed;
    s->valueTextCommitted.connect([&](double v) { committed.push_back(v); });
    s->valueLabel().startEditing();
    // Typed without an echo: the commit comes from the press.
    s->valueLabel().lineEdit()->setText(str("42"), false);
    s->slider().OnClick.emit();
    EXPECT_FALSE(s->valueLabel().isEditing());
    EXPECT_EQ(s->value(), 42);
    EXPECT_EQ(text(s->valueText()), "42");
}

TEST_F(LabeledSliderTest, RangesThatAreNoNumbersInfiniteOrInvertedBecomeUsableOnes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double minimum;
        double maximum;
        double expectedMinimum;
        double expectedMaximum;
    };
    // A bound that is not a number takes the other bound, or 0 when both are; infinite bounds
    // shrink to the float limits, and 10..0 is swapped to 0..10.
    const Case cases[] = {
        {nan, 5, 5, 5}, {3, nan, 3, 3}, {nan, nan, 0, 0}, {-inf, inf, -FLT_MAX, FLT_MAX},
        {10, 0, 0, 10},
    };
    for (const Case& c : cases) {
        LabeledSlider* s = make(0, 0, 1);
        s->setRange(c.minimum, c.maximum);
        EXPECT_EQ(s->minimum(), c.expectedMinimum) << c.minimum << ".." << c.maximum;
        EXPECT_EQ(s->maximum(), c.expectedMaximum) << c.minimum << ".." << c.maximum;
        // 7 lies outside 5..5, 3..3 and 0..0, so these rows also show that the value is clamped
        // into the repaired range.
        s->setValue(true, 7);
        EXPECT_TRUE(std::isfinite(s->value()));
        EXPECT_TRUE(s->isInRange(static_cast<float>(s->value())));
    }
    // A shown value beyond 32 bits or not a number prints clamped, never undefined.
    LabeledSlider* s = make(0, 0, 1);
    s->setValue(true, 1e300);
    EXPECT_EQ(text(s->valueText()), "2147483647");
    s->setValue(true, nan);
    EXPECT_EQ(text(s->valueText()), "0");
}

TEST_F(LabeledSliderTest, ClampedCommitRewritesAnOutOfRangeText) {
    LabeledSlider* s = make(0, 0, 100);
    std::vector<double> user;
    s->userValueChanged.connect([&](double v) { user.push_back(v); });
    s->valueLabel().startEditing();
    // Passing false leaves the text uncommitted, so the rewrite to 100 and the user signal both
    // come from commitClampedText().
    s->valueLabel().lineEdit()->setText(str("150"), false);
    s->commitClampedText();
    EXPECT_EQ(text(s->valueText()), "100");
    EXPECT_FALSE(user.empty());
}

}  // namespace filtermodule_gui_testing
