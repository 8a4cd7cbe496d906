#pragma once

#include <string>

namespace orvane::installer {

struct Size {
    double width = 0, height = 0;
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
};

// (x, y, width, height), the origin at the lower-left corner of the containing view.
struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

struct Font {
    bool bold = false;
    double size = 0;  // 0: the system font size of the regular control size
};

// What the window layer makes of a label: a text field without border, editing or background.
struct Label {
    std::string text;
    Rect frame;
    Font font;
    bool bordered = false, editable = false, drawsBackground = false;
};

// A rounded momentary push button whose action, without a target, goes up the responder chain
// to the wizard controller.
struct Button {
    std::string title;
    Rect frame;
    std::string action;
    int bezelStyle = 1, buttonType = 7, controlSize = 0, imagePosition = 0, alignment = 2,
        controlTint = 1;
    bool bordered = true, enabled = true, hasTarget = false;
    Font font;
};

// The empty frame behind a page's controls: a scroll view without background or border.
struct Background {
    Rect frame;
    bool drawsBackground = false, bordered = false;
};

// The look of the installer's windows: every size, control rectangle and the title font, and
// the descriptions of labels, buttons and backgrounds that the window layer makes.
class Styler {
public:
    Size getMainWindowSize() const { return {620, 418}; }
    Size getDialogWindowSize() const { return {370, 160}; }
    Size getDirectoryEntrySize() const { return {130, 16}; }
    Size getDirectoryBulletSize() const { return {16, 16}; }

    Rect getPageRect() const { return {181, 0, 420, 417}; }
    Rect getDirectoryContentRect() const { return {10, 49, 166, 332}; }
    Rect getMainContentRect() const { return {0, 49, 418, 332}; }
    Rect getButtonPos1Rect() const { return {415.0 - buttonWidth, 12, w(), h()}; }
    Rect getButtonPos2Rect() const { return {305.0 - buttonWidth, 12, w(), h()}; }
    Rect getButtonPos3Rect() const { return {415.0 - buttonWidth, 60, w(), h()}; }
    Rect getButtonPos4Rect() const { return {305.0 - buttonWidth, 60, w(), h()}; }
    Rect getButtonPos5Rect() const { return {13, 52, 22, h()}; }
    Rect getButtonPos6Rect() const { return {43, 52, 22, h()}; }
    Rect getButtonPos7Rect() const { return getButtonPos3Rect(); }
    Rect getTitleTextPosRect() const { return {5, 385, 405, t()}; }
    Rect getVersionRect() const { return {10, 58, 400, t()}; }
    Rect getWelcomeIntroRect() const { return {10, 325, 400, t()}; }
    Rect getWelcomeLabel1Rect() const { return {10, getWelcomeIntroRect().y - t() - 25, 400, t()}; }
    Rect getWelcomeLabel2Rect() const {
        return {10, getWelcomeLabel1Rect().y - 6 * t() - 15, 400, 6 * t()};
    }
    Rect getScrollViewRect() const { return {2, 166, 414, 174}; }
    Rect getPopupRect() const {
        const Rect s = getScrollViewRect();
        return {s.x + 8, 330, s.width - 12, h()};
    }
    Rect getTextViewForHTMLRect() const {
        Rect s = getScrollViewRect();
        s.width -= 18;
        return s;
    }
    Rect getTextViewRect() const { return {2, 85, 414, 255}; }
    Rect getMessageRect() const { return {10, 60, 390, 310}; }
    Rect getSubtitleTextPosRect() const { return {10, 355 - t(), 400, 2 * t()}; }
    Rect getSubtitleTextPosLargeRect() const { return {10, 330, 400, 2 * t()}; }
    Rect getSubtitleTextPosLargeRect2() const { return {20, 200, 378, 130}; }
    Rect getDestinationPathRect() const { return {10, 260, 400, t() + 5}; }
    Rect getProgressLabelTextRect() const { return {10, 260, 400, t() + 5}; }
    Rect getProgressHostLabelRect() const { return {10, 225, 400, t()}; }
    Rect getProgressBarRect() const { return {10, 170, 400, 40}; }
    Rect getProgressStatusRect() const { return {355, 150, 50, t()}; }
    Rect getFinishTextRect() const { return {10, 180, 400, 3 * t()}; }
    Rect getFinishSubTextRect() const { return {10, 150, 400, t()}; }
    Rect getFinishStateIconRect() const { return {159, 250, 100, 100}; }
    Rect getDialogTitleSmallRect() const { return {10, dialogH() - 42, dialogW() - 20, t()}; }
    Rect getDialogTitleBigRect() const { return {10, dialogH() - 52, dialogW() - 20, 2 * t()}; }
    Rect getDialogButtonOkRect() const { return {dialogW() - 2 * w() - 20, 18, w(), h()}; }
    Rect getDialogButtonCancelRect() const { return {dialogW() - w() - 10, 18, w(), h()}; }
    Rect getDialogButtonPopUpRect() const { return {10, 70, dialogW() - 20, h()}; }
    Rect getPlugInEntryRect() const { return {0, 0, 250, h()}; }
    Rect getSpaceRequiredRect() const { return {10, 260, 200, t()}; }
    Rect getSpaceAvailableRect() const { return {10, 230, 200, t()}; }
    Rect getErrorMessageSpaceRect() const { return {10, 140, 400, 2 * t()}; }
    Rect getTimerRect() const { return {10, 150, 340, t()}; }
    Rect getSelectTitleTextRect() const { return {5, 335, 405, 2 * t()}; }
    Rect getSelectSpaceTextRect() const { return {5, 150, 405, 2 * t()}; }
    Rect getSelectSelectTextRect() const { return {5, 105, 405, 2 * t()}; }
    Rect getSelectSelectScrollRect() const { return {1, 205, 417, 130}; }
    Rect getLicenseTextRect() const { return {10, 270 - t(), 400, 3 * t()}; }
    Rect getLicenseToSRect() const { return {10, 250 - t(), 400, t()}; }
    Rect getLicensePrivacyRect() const { return {10, 220 - t(), 400, t()}; }
    Rect getLicenseCheckboxRect() const { return {10, 161, 25, t()}; }
    Rect getLicenseCheckboxTitleRect() const {
        return {getLicenseCheckboxRect().x + 20, 130, 394, 3 * t()};
    }
    Rect getLicenseHyperlinkRect() const {
        return {10, getLicenseCheckboxRect().y - 2 * t() - 5, 414, 3 * t()};
    }
    Rect getRemovingLabelRect() const { return {40, 381, 420, t()}; }
    Rect getHostLabelRect() const { return {40, 301, 50, t()}; }
    Rect getHostIconRect() const { return {100, 291, 40, 2 * t()}; }
    Rect getHostNameRect() const { return {150, 301, 310, t()}; }
    Rect getFileLabelRect() const { return {40, 221, 50, t()}; }
    Rect getFileNameRect() const { return {100, 181, 360, 3 * t()}; }

    Font getTitleTextFont() const { return {true, 12}; }
    Label createLabelWithName(const std::string& text, const Rect& rect, const Font& font) const {
        Label label;
        label.text = text;
        label.frame = rect;
        label.font = font;
        return label;
    }
    Button createButtonWithName(const std::string& title, const Rect& rect,
                                const std::string& action) const {
        Button button;
        button.title = title;
        button.frame = rect;
        button.action = action;
        return button;
    }
    Background getBackgroundWidgetForRect(const Rect& rect) const { return {rect}; }

private:
    double w() const { return buttonWidth; }
    double h() const { return buttonHeight; }
    double t() const { return textHeight; }
    double dialogW() const { return getDialogWindowSize().width; }
    double dialogH() const { return getDialogWindowSize().height; }

    int buttonHeight = 30;
    int buttonWidth = 110;
    int textHeight = 16;
};

}  // namespace orvane::installer
