#include <gtest/gtest.h>

#include "installer/style/Styler.h"

namespace orvane::installer {
namespace {

TEST(Styler, EveryRectangleHasItsValue) {
    const Styler s;
    const std::pair<Rect, Rect> cases[] = {
        {s.getPageRect(), {181, 0, 420, 417}},
        {s.getDirectoryContentRect(), {10, 49, 166, 332}},
        {s.getMainContentRect(), {0, 49, 418, 332}},
        {s.getButtonPos1Rect(), {305, 12, 110, 30}},
        {s.getButtonPos2Rect(), {195, 12, 110, 30}},
        {s.getButtonPos3Rect(), {305, 60, 110, 30}},
        {s.getButtonPos4Rect(), {195, 60, 110, 30}},
        {s.getButtonPos5Rect(), {13, 52, 22, 30}},
        {s.getButtonPos6Rect(), {43, 52, 22, 30}},
        {s.getButtonPos7Rect(), {305, 60, 110, 30}},
        {s.getTitleTextPosRect(), {5, 385, 405, 16}},
        {s.getVersionRect(), {10, 58, 400, 16}},
        {s.getWelcomeIntroRect(), {10, 325, 400, 16}},
        {s.getWelcomeLabel1Rect(), {10, 284, 400, 16}},
        {s.getWelcomeLabel2Rect(), {10, 173, 400, 96}},
        {s.getScrollViewRect(), {2, 166, 414, 174}},
        {s.getPopupRect(), {10, 330, 402, 30}},
        {s.getTextViewForHTMLRect(), {2, 166, 396, 174}},
        {s.getTextViewRect(), {2, 85, 414, 255}},
        {s.getMessageRect(), {10, 60, 390, 310}},
        {s.getSubtitleTextPosRect(), {10, 339, 400, 32}},
        {s.getSubtitleTextPosLargeRect(), {10, 330, 400, 32}},
        {s.getSubtitleTextPosLargeRect2(), {20, 200, 378, 130}},
        {s.getDestinationPathRect(), {10, 260, 400, 21}},
        {s.getProgressLabelTextRect(), {10, 260, 400, 21}},
        {s.getProgressHostLabelRect(), {10, 225, 400, 16}},
        {s.getProgressBarRect(), {10, 170, 400, 40}},
        {s.getProgressStatusRect(), {355, 150, 50, 16}},
        {s.getFinishTextRect(), {10, 180, 400, 48}},
        {s.getFinishSubTextRect(), {10, 150, 400, 16}},
        {s.getFinishStateIconRect(), {159, 250, 100, 100}},
        {s.getDialogTitleSmallRect(), {10, 118, 350, 16}},
        {s.getDialogTitleBigRect(), {10, 108, 350, 32}},
        {s.getDialogButtonOkRect(), {130, 18, 110, 30}},
        {s.getDialogButtonCancelRect(), {250, 18, 110, 30}},
        {s.getDialogButtonPopUpRect(), {10, 70, 350, 30}},
        {s.getPlugInEntryRect(), {0, 0, 250, 30}},
        {s.getSpaceRequiredRect(), {10, 260, 200, 16}},
        {s.getSpaceAvailableRect(), {10, 230, 200, 16}},
        {s.getErrorMessageSpaceRect(), {10, 140, 400, 32}},
        {s.getTimerRect(), {10, 150, 340, 16}},
        {s.getSelectTitleTextRect(), {5, 335, 405, 32}},
        {s.getSelectSpaceTextRect(), {5, 150, 405, 32}},
        {s.getSelectSelectTextRect(), {5, 105, 405, 32}},
        {s.getSelectSelectScrollRect(), {1, 205, 417, 130}},
        {s.getLicenseTextRect(), {10, 254, 400, 48}},
        {s.getLicenseToSRect(), {10, 234, 400, 16}},
        {s.getLicensePrivacyRect(), {10, 204, 400, 16}},
        {s.getLicenseCheckboxRect(), {10, 161, 25, 16}},
        {s.getLicenseCheckboxTitleRect(), {30, 130, 394, 48}},
        {s.getLicenseHyperlinkRect(), {10, 124, 414, 48}},
        {s.getRemovingLabelRect(), {40, 381, 420, 16}},
        {s.getHostLabelRect(), {40, 301, 50, 16}},
        {s.getHostIconRect(), {100, 291, 40, 32}},
        {s.getHostNameRect(), {150, 301, 310, 16}},
        {s.getFileLabelRect(), {40, 221, 50, 16}},
        {s.getFileNameRect(), {100, 181, 360, 48}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Rect& r = cases[i].first;
        EXPECT_TRUE(r == cases[i].second)
            << "row " << i << ": " << r.x << ", " << r.y << ", " << r.width << ", " << r.height;
    }
    EXPECT_TRUE(s.getMainWindowSize() == (Size{620, 418}));
    EXPECT_TRUE(s.getDialogWindowSize() == (Size{370, 160}));
    EXPECT_TRUE(s.getDirectoryEntrySize() == (Size{130, 16}));
    EXPECT_TRUE(s.getDirectoryBulletSize() == (Size{16, 16}));
}

TEST(Styler, FactoriesDescribeTheirWidgets) {
    const Styler s;
    const Font title = s.getTitleTextFont();
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.size, 12);
    const Label label = s.createLabelWithName("Welcome!", s.getWelcomeIntroRect(), title);
    EXPECT_EQ(label.text, "Welcome!");
    EXPECT_TRUE(label.frame == s.getWelcomeIntroRect());
    EXPECT_FALSE(label.bordered || label.editable || label.drawsBackground);
    const Button button =
        s.createButtonWithName("Continue", s.getButtonPos1Rect(), "continueClicked:");
    EXPECT_EQ(button.action, "continueClicked:");
    EXPECT_FALSE(button.hasTarget);
    EXPECT_EQ(button.bezelStyle, 1);
    EXPECT_EQ(button.buttonType, 7);
    EXPECT_EQ(button.alignment, 2);
    EXPECT_EQ(button.controlTint, 1);
    EXPECT_TRUE(button.bordered && button.enabled);
    const Background background = s.getBackgroundWidgetForRect(s.getMainContentRect());
    EXPECT_TRUE(background.frame == s.getMainContentRect());
    EXPECT_FALSE(background.drawsBackground || background.bordered);
}

}  // namespace
}  // namespace orvane::installer
