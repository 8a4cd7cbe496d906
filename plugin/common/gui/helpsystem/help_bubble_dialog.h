#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/Style.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/PopupDialog.h"
#include "gui/widgets/ScrollArea.h"
#include "plugin/common/base/ScopedConnection.h"

namespace lumo::plugin_common {

struct HelpBubble;

// The card a tour shows next to one control after another.
class HelpBubbleDialogInterface {
public:
    virtual ~HelpBubbleDialogInterface() = default;
    // False when the bubble's control is missing (the bubble closes) or not visible.
    virtual bool showBubble(const HelpBubble& bubble, uint64_t index, uint64_t count) = 0;
    virtual void hideBubble() = 0;
    virtual void setAvailableSize(int width, int height) = 0;
    virtual void attachTo(gui::Widget* parent) = 0;
    virtual void styleChanged() = 0;
    virtual bool onKeyDown(const gui::KeyEvent& event) = 0;
    virtual bool onKeyUp(const gui::KeyEvent& event) = 0;
    virtual void updatePointer() = 0;

    // The user asked for the next step: the continue button or the space bar.
    util::Signal0 continueClicked;
    // The user dismissed the bubble: its close button or a press outside it.
    util::Signal0 bubbleClosed;
};

// Where a bubble of `bubble` size (its content `inner`, both scaled) stands beside the control
// rectangle in a root widget of size `window`, keeping `margins` (left, top, right, bottom)
// from the edges: the preferred side when it fits, else the first of left, right, top and
// bottom that fits, else (0, 0). `sideTaken` receives the side, or -1.
math::GenVec<double, 2> helpBubblePosition(int preferredSide, const math::GenRect<double>& control,
                                           const math::GenVec<double, 2>& bubble,
                                           const math::GenVec<double, 2>& inner,
                                           const math::GenVec<double, 2>& window,
                                           const double (&margins)[4], int* sideTaken = nullptr);

// The help bubble of the plug-in window: a pop-up with a caption, a scrolling body, one dot per
// step and a continue button, aimed at the step's registered control and following it when it
// moves or changes size.
class HelpBubbleDialog : public HelpBubbleDialogInterface, public gui::PopupDialog {
public:
    explicit HelpBubbleDialog(const String& styleClass);
    ~HelpBubbleDialog() override;

    bool showBubble(const HelpBubble& bubble, uint64_t index, uint64_t count) override;
    void hideBubble() override;
    void setAvailableSize(int width, int height) override;
    void attachTo(gui::Widget* parent) override;
    void styleChanged() override;
    bool onKeyDown(const gui::KeyEvent& event) override;
    bool onKeyUp(const gui::KeyEvent& event) override;
    void updatePointer() override;
    void onAnimationEnded(const gui::WidgetAnimationEvent& event) override;
    // A window that changes size keeps the tour: the bubble takes the new room and follows
    // its control instead of closing.
    void onWindowResized(math::GenVec<int, 2> size) override;

    gui::Button& continueButton() { return _continueButton; }
    const std::vector<std::unique_ptr<gui::Widget>>& dots() const { return _dots; }
    gui::Widget* captionWidget() const { return _captionWidget.get(); }
    gui::Widget* bodyWidget() const { return _bodyWidget.get(); }
    const String& widgetId() const { return _widgetId; }
    Vec pointerTarget() const { return _target; }
    int sideTaken() const { return _sideTaken; }

private:
    Vec placeFor(gui::Widget* control);
    void updatePosition();
    void applySize();
    void tracked(gui::Widget* widget);
    void dropTracking();

    gui::Button _continueButton;
    gui::ScrollArea _scrollArea;
    gui::FrameLayout _content;
    gui::FrameLayout _captionFrame;
    gui::FrameLayout _bodyFrame;
    gui::FrameLayout _bottomBar;
    std::unique_ptr<gui::Widget> _captionWidget;
    std::unique_ptr<gui::Widget> _bodyWidget;
    std::vector<std::unique_ptr<gui::Widget>> _dots;
    String _styleClass;
    String _captionPart, _textPart, _dotPart, _continuePart, _captionFont, _bodyFont;
    gui::Margins _captionMargins, _bodyMargins, _bottomMargins, _windowMargins;
    double _dotGap = 0, _dotWidth = 0, _dotHeight = 0, _contentWidth = 0;
    bool _spaceDown = false;
    std::vector<ScopedConnection> _tracking;
    String _widgetId;
    int _side = 3;
    int _sideTaken = -1;
    Vec _target{0, 0};
};

}  // namespace lumo::plugin_common
