// The status indicator's animation, held-back texts and binding.
#include <gtest/gtest.h>

#include "classic/controls/ParamType.h"
#include "classic/controls/ProgressBar.h"
#include "classic/controls/Status.h"
#include "classic/controls/testing/GuiTesting.h"

namespace status_test {

// A status indicator whose animation is stepped by hand. Tick calls the timer handler directly, so
// the tests count steps instead of waiting. Bar reads the inner progress bar, where -1 means that
// text is shown instead of a fill.
struct Bench {
    lumo::guitest::TestFrame frame;
    Status* status = new Status(frame.frame(), wxID_ANY, "Image not profiled", -1, *wxRED);
    void Tick() {
        wxTimerEvent tick;
        status->OnTimer(tick);
    }
    double Bar() const { return status->GetBar()->GetProgress(); }
};

TEST(Status, AnimatesToFullAndThenShowsTheHeldBackTextAndColour) {
    Bench b;
    EXPECT_DOUBLE_EQ(b.Bar(), -1.0);
    // The animation starts just above 0 and each tick adds 0.2. After four ticks the fill is at
    // 0.800001, and the fifth reaches the end.
    b.status->SetProgress(1.0);
    EXPECT_TRUE(b.status->IsAnimating());
    EXPECT_DOUBLE_EQ(b.Bar(), 0.000001);
    // During the run to 1.0, text and colour are kept back, and both appear when it ends.
    b.status->SetText("Automatic applied");
    b.status->SetTextColour(wxColour(87, 203, 17));
    EXPECT_EQ(b.status->GetBar()->GetLabel(), "Image not profiled");
    for (double expected : {0.200001, 0.400001, 0.600001, 0.800001}) {
        b.Tick();
        EXPECT_NEAR(b.Bar(), expected, 1e-9);
        double reported = 0;
        // The binding reports the fill as currently shown, not the target of 1.0.
        EXPECT_TRUE(b.status->GetDynamicValue("", ParamTypeDouble, &reported));
        EXPECT_NEAR(reported, expected, 1e-9);
    }
    b.Tick();
    EXPECT_FALSE(b.status->IsAnimating());
    EXPECT_DOUBLE_EQ(b.Bar(), -1.0);  // the fill gives way to the text
    EXPECT_EQ(b.status->GetBar()->GetLabel(), "Automatic applied");
    EXPECT_EQ(b.status->GetBar()->GetColour(), wxColour(87, 203, 17));
    // Out of progress mode, the same value again changes nothing.
    b.status->SetProgress(1.0);
    EXPECT_DOUBLE_EQ(b.Bar(), -1.0);
}

TEST(Status, SmallStepsAndDecreasesJumpAtOnce) {
    Bench b;
    b.status->SetProgress(0.1);
    EXPECT_DOUBLE_EQ(b.Bar(), 0.1);
    b.status->SetProgress(0.2);
    EXPECT_FALSE(b.status->IsAnimating());
    // A rise of 0.4 is animated, while the earlier rise of 0.1 was not. The drop to 0.05 then
    // stops the animation midway.
    b.status->SetProgress(0.6);
    EXPECT_TRUE(b.status->IsAnimating());
    b.status->SetProgress(0.05);
    EXPECT_FALSE(b.status->IsAnimating());
    EXPECT_DOUBLE_EQ(b.Bar(), 0.05);
}

TEST(Status, TextDuringAPartialAnimationShowsAndTheFillComesBack) {
    Bench b;
    b.status->SetProgress(0.5);
    // With a target below 1.0 the text is shown at once. The next tick restores the fill and
    // continues from 0.000001 to 0.200001.
    b.status->SetText("Measuring");
    EXPECT_DOUBLE_EQ(b.Bar(), -1.0);
    EXPECT_EQ(b.status->GetBar()->GetLabel(), "Measuring");
    b.Tick();
    EXPECT_NEAR(b.Bar(), 0.200001, 1e-9);
}

TEST(Status, BindingTakesUtf8TextColourAndProgress) {
    Bench b;
    // The literal is split after each \xBC because the letters that follow, b and f, are hex
    // digits and would otherwise become part of the escape.
    b.status->SetDynamicValue("", ParamTypeString,
                              "Bild nicht \xC3\xBC"
                              "berpr\xC3\xBC"
                              "ft");
    EXPECT_EQ(b.status->GetBar()->GetLabel(), wxString::FromUTF8("Bild nicht überprüft"));
    const wxColour green(0, 200, 0);
    b.status->SetDynamicValue("", ParamTypeColor, &green);
    EXPECT_EQ(b.status->GetBar()->GetColour(), green);
    const double p = 0.1;
    b.status->SetDynamicValue("", ParamTypeDouble, &p);
    EXPECT_DOUBLE_EQ(b.Bar(), 0.1);
    char text[4] = {};
    // Text can be set through the binding but not read back.
    EXPECT_FALSE(b.status->GetDynamicValue("", ParamTypeString, text));
}

}  // namespace status_test
