/*
 * Shows one tour step as a pop-up beside a control found by id in the widget registry, and keeps
 * it there. showBubble applies the window state the step needs, fills in texts and dots, sizes the
 * pop-up and then places it; placement reads the size, so sizing comes first. Showing, tracked
 * moves and window resizes of a visible bubble go through updatePosition, which looks the control
 * up again by _widgetId instead of keeping a pointer. The user's answer leaves through
 * continueClicked or bubbleClosed, and the listener decides what follows.
 */
#include "plugin/common/gui/helpsystem/help_bubble_dialog.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/GenericViewport.h"
#include "gui/LinearAccelerationAnimation.h"
#include "gui/LinearFadeAnimation.h"
#include "gui/Style.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/gui/helpsystem/help_bubble.h"
#include "plugin/common/gui/helpsystem/style_class_values.h"
#include "plugin/common/gui/helpsystem/user_info_provider.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"

namespace lumo::plugin_common {

using Vec = math::GenVec<double, 2>;
using String = text::FastString<char>;

namespace {

String L(const char* text) {
    return String(text);
}

// Null both when there is no registry and when the id is not registered; callers treat the two
// alike.
gui::Widget* lookUp(const String& id) {
    const auto registry = widgetRegistry();
    return registry ? registry->getWidget(id) : nullptr;
}

}  // namespace

// With a control from (100, 200) to (140, 220), a bubble of 300 x 150 with inner size 280 x 130, a
// 1000 x 600 window and margins of 10, side 3 fits: 1000 >= 300 and 600 - 220 > 160. Centring
// gives x = 100 - 130 = -30, which is raised to 10 - 10 = 0, so the bubble stands at (0, 220).
Vec helpBubblePosition(int preferredSide, const math::GenRect<double>& control, const Vec& bubble,
                       const Vec& inner, const Vec& window, const double (&m)[4], int* sideTaken) {
    const double x0 = control.mins.x, y0 = control.mins.y, x1 = control.maxs.x, y1 = control.maxs.y;
    const double cw = x1 - x0, ch = y1 - y0;
    const double bw = bubble.x, bh = bubble.y, iw = inner.x, ih = inner.y;
    const double W = window.x, H = window.y;
    // The frame's thickness on one side, taking it as equal on both. Subtracting it from a margin
    // lets the frame reach into the margin while the content stays clear of it.
    const double dx = (bw - iw) / 2, dy = (bh - ih) / 2;
    // Each side needs room in two directions: the whole bubble plus one margin between control and
    // window edge, and the inner size plus both margins along the other axis. Only the right side
    // accepts an exact fit between control and edge.
    const auto fits = [&](int side) {
        switch (side) {
            case 0:
                return H >= ih + m[1] + m[3] && x0 > bw + m[0];
            case 1:
                return H >= ih + m[1] + m[3] && W - x1 >= bw + m[2];
            case 2:
                return W >= iw + m[0] + m[2] && y0 > bh + m[1];
            case 3:
                return W >= iw + m[0] + m[2] && H - y1 > bh + m[3];
            default:
                return false;
        }
    };
    // Centres the bubble on the control along the free axis, then clamps it to the margins. Since
    // fits has already checked the inner size plus both margins, the lower clamp bound cannot
    // exceed the upper one on that axis.
    const auto at = [&](int side) {
        const double y = std::min(std::max(y0 - (bh - ch) / 2, m[1] - dy), H - ih - m[3] - dy);
        const double x = std::min(std::max(x0 - (bw - cw) / 2, m[0] - dx), W - iw - m[2] - dx);
        switch (side) {
            case 0:
                return Vec(x0 - bw, y);
            case 1:
                return Vec(x1, y);
            case 2:
                return Vec(x, y0 - bh);
            case 3:
                return Vec(x, y1);
            default:
                return Vec(m[0], m[1]);
        }
    };
    int side = -1;
    // A preferred side outside 0 to 3 never fits, so it falls through to the search instead of
    // reaching the default branch of `at`.
    if (fits(preferredSide)) {
        side = preferredSide;
    } else {
        for (int s = 0; s < 4 && side < 0; ++s) {
            if (fits(s)) {
                side = s;
            }
        }
    }
    if (sideTaken) {
        *sideTaken = side;
    }
    return side < 0 ? Vec(0, 0) : at(side);
}

HelpBubbleDialog::HelpBubbleDialog(const String& styleClass)
    : PopupDialog(L(""), true, styleClass, false),
      _continueButton(L(""), L(""), false),
      _scrollArea(false, true, L("HelpBubbleScrollBar"), L(""), L(""), L(""),
                  L("HelpBubbleVScrollBarThumb"), L(""), L("HScrollBarButtonRight"),
                  L("HScrollBarButtonLeft"), L("HScrollBarBack"), L("HScrollBarThumb"),
                  L("HScrollBarBackground")),
      _content(false, true),
      _captionFrame(false, true),
      _bodyFrame(false, true),
      _bottomBar(false, true),
      _styleClass(styleClass) {
    hide();
    setAutoResize(true);
    // Cleanup hangs on the closing signal rather than on one button, so a closed bubble stops
    // following its control and a half-finished space press is forgotten.
    OnClosing.connect([this] {
        dropTracking();
        _spaceDown = false;
    });
    // Hides first and emits last: a listener may show the next step from inside the signal, and
    // hiding afterwards would close that new bubble.
    _continueButton.OnClick.connect([this](int) {
        hideBubble();
        continueClicked.emit();
    });
    closeButton().OnClick.connect([this](int) { bubbleClosed.emit(); });
    OnClosedByOutsideEvent.connect([this](gui::Widget*) { bubbleClosed.emit(); });
}

// The frames, texts and dots are members, so they are destroyed before the PopupDialog base.
// Everything is taken out of its parent first, so that no widget is left holding a child that is
// already gone.
HelpBubbleDialog::~HelpBubbleDialog() {
    // The slots capture `this`; they must be gone before the members they use.
    dropTracking();
    for (auto& dot : _dots) {
        _bottomBar.removeChild(dot.get());
    }
    _dots.clear();
    if (parent()) {
        parent()->removeChild(this);
    }
    _captionFrame.removeAllChildren();
    _bodyFrame.removeAllChildren();
    _captionWidget.reset();
    _bodyWidget.reset();
    _scrollArea.setClientWidget(nullptr);
    _bottomBar.removeAllChildren();
    _content.removeAllChildren();
    removeChild(&_content);
}

void HelpBubbleDialog::dropTracking() {
    _tracking.clear();
}

// `index` counts from 0. A false return can come after the window state has already been changed,
// because visibility is judged only in the new state.
bool HelpBubbleDialog::showBubble(const HelpBubble& bubble, uint64_t index, uint64_t count) {
    gui::Widget* control = lookUp(bubble.widgetId);
    if (!control) {
        LUMO_LOGF(ERROR,
                  "Can not show help bubble at index %*: bubble has no connected widget. Bubble "
                  "was meant to be connected to widget with id '%*'.") %
            index % bubble.widgetId;
        hideBubble();
        return false;
    }
    LUMO_ASSERT(bubble.requiredUiState);
    const auto controller = ApplicationController::getInstance();
    if (bubble.requiredUiState && controller) {
        const auto current = controller->collectUiStateFlags();
        // Without collected flags the step's requirements are laid over default flags.
        const UiStateFlags now = current ? *current : UiStateFlags();
        controller->applyUiStateFlags(bubble.requiredUiState->appliedTo(now));
    }
    // Tested after the state is applied, since that may be what reveals the control, for instance
    // by opening a collapsed panel.
    if (!control->visible()) {
        LUMO_LOGF(ERROR,
                  "Can not show help bubble at index %*: connected widget with id '%*' is not "
                  "visible.") %
            index % bubble.widgetId;
        return false;
    }
    // placeFor, updatePosition and tracked work from these two fields, so they are set before
    // anything is placed.
    _widgetId = bubble.widgetId;
    _side = bubble.side;
    // The content: new text widgets from the step's containers.
    _captionFrame.removeAllChildren();
    // Both frames are emptied before the resets below destroy the previous step's widgets. A null
    // container leaves its frame empty.
    _bodyFrame.removeAllChildren();
    if (bubble.caption) {
        bubble.caption->setStyle(InfoTextStyle{_captionPart, _captionFont, 2});
        _captionWidget.reset(bubble.caption->createWidget());
        _captionFrame.setClientWidget(_captionWidget.get(), 0, 0, 0, 0, 0);
    }
    if (bubble.body) {
        bubble.body->setStyle(InfoTextStyle{_textPart, _bodyFont, 2});
        _bodyWidget.reset(bubble.body->createWidget());
        _bodyFrame.setClientWidget(_bodyWidget.get(), 0, 0, 0, 0, 0);
    }
    // The progress row.
    _continueButton.setCaption(i18n::translate(L(index + 1 < count ? "Next" : "Close")));
    // The dots leave the bar before clear() destroys them; the row is then rebuilt, as the number
    // of steps can differ between calls.
    for (auto& dot : _dots) {
        _bottomBar.removeChild(dot.get());
    }
    _dots.clear();
    for (uint64_t i = 0; i < count; ++i) {
        auto* dot = new gui::Widget(false, true);
        dot->setAutoResize(false);
        dot->resize(_dotWidth, _dotHeight);
        dot->setStylePart(_dotPart);
        _bottomBar.addWidget(dot, Left, 0, int(_dotGap), 0, 0, 12);
        // Only the current step's dot is enabled: index 1 of 3 gives disabled, enabled, disabled.
        dot->setEnabled(i == index);
        // _dots takes ownership of the widget here; the bar only shows it.
        _dots.emplace_back(dot);
    }
    // Settles width and height for the new texts, which placeFor uses to choose a side.
    applySize();
    const Vec at = placeFor(control);
    showAt(new gui::SmoothFadeAnimation(0.3), at.x, at.y);
    // showAt only puts the bubble in place; this call also works out _target and aims the pointer
    // at it.
    updatePosition();
    // A focused button of the bubble would take the space bar as its own click (the close
    // button's would end the tour): the keys go to the bubble itself.
    if (gui::GenericViewport* vp = viewport()) {
        gui::Widget* focus = vp->focusWidget();
        if (focus && (focus == this || isAncestorOf(focus))) {
            vp->setFocusWidget(nullptr);
        }
    }
    if (gui::GenericViewport* vp = viewport()) {
        // Connections from an earlier step are dropped first, otherwise a bubble shown twice
        // without closing would react twice to each move.
        dropTracking();
        _tracking.push_back(
            scoped(vp->OnWidgetMoved.connect([this](gui::Widget* w) { tracked(w); })));
        _tracking.push_back(
            scoped(vp->OnWidgetResized.connect([this](gui::Widget* w) { tracked(w); })));
    }
    return true;
}

// Grows to the allowed maximum first and then lets auto-sizing settle the final size, so it needs
// setAvailableSize to have run for the current window.
void HelpBubbleDialog::applySize() {
    // Before the window's size is known the maximum is unbounded: keep the size then.
    const Vec most = maximumSize();
    if (most.x < 1e5 && most.y < 1e5) {
        resize(most);
    }
    updateAutoSize();
}

void HelpBubbleDialog::hideBubble() {
    close(nullptr);
}

// The width comes from the style alone; the window decides only the height. With a content width
// of 300, frame margins of 15 a side, window margins of 10 a side and a height of 600, the maximum
// is 330 x 610: the content gets 580 and the frame overlaps the window margins. The height never
// drops below the minimum size.
void HelpBubbleDialog::setAvailableSize(int width, int height) {
    const double frameW = margin(Left) + margin(Right);
    const double frameH = margin(Top) + margin(Bottom);
    const double w = frameW + _contentWidth;
    const double h =
        std::max(minimumSize().y, height - _windowMargins.top - _windowMargins.bottom + frameH);
    (void)width;
    setMaximumSize(Vec(w, h));
}

void HelpBubbleDialog::attachTo(gui::Widget* parent) {
    LUMO_ASSERT(parent);
    if (!parent) {
        return;
    }
    parent->addChild(this);
}

void HelpBubbleDialog::styleChanged() {
    PopupDialog::styleChanged();
    // Everything is reset before reading, so a missing style or an empty style class leaves no
    // values from the previous style behind.
    _captionPart = _textPart = _dotPart = _continuePart = _captionFont = _bodyFont = String();
    _captionMargins = _bodyMargins = _bottomMargins = _windowMargins = gui::Margins();
    _dotGap = _dotWidth = _dotHeight = _contentWidth = 0;
    const util::SharedPtr<gui::Style> s = style();
    if (s && !_styleClass.empty()) {
        const StyleClassValues v(s, _styleClass);
        _captionMargins = v.margins("CaptionMargins");
        _bodyMargins = v.margins("BodyMargins");
        _bottomMargins = v.margins("BottombarMargins");
        _windowMargins = v.margins("ContentToWindowMargins");
        _dotGap = v.number("CounterHorizontalGap");
        _dotWidth = v.number("CounterWidth");
        _dotHeight = v.number("CounterHeight");
        _contentWidth = v.number("FixedContentWidth");
        _captionFont = v.text("CaptionFontname");
        _bodyFont = v.text("BodyFontname");
        _dotPart = v.text("CounterDrawPart");
        _captionPart = v.text("CaptionStylePart");
        _textPart = v.text("TextStylePart");
        _continuePart = v.text("ContinueButtonDrawPart");
        if (_contentWidth == 0) {
            LUMO_LOGF(ERROR,
                      "No content width specified for help bubble dialog! Make sure "
                      "theparameter 'FixedContentWidth' is set in your style class widget");
        }
    }
    // The nesting is built on the first style change only; later ones just refresh margins, parts
    // and sizes below.
    if (_content.parent() != this) {
        setClientWidget(&_content, 0, 0, 0, 0, 0);
        _content.addWidget(&_captionFrame, Top, 0, 0, 0, 0, 4);
        _content.setClientWidget(&_scrollArea, 0, 0, 0, 0, 0);
        _content.addWidget(&_bottomBar, Bottom, 0, 0, 0, 0, 8);
        _bottomBar.addWidget(&_continueButton, Right, 0, 0, 0, 0, 10);
        _scrollArea.setClientWidget(&_bodyFrame);
    }
    // The pop-up sizes itself to its content's preferred size: a content that kept its own
    // size would hand back the pop-up's minimum and leave the body no height.
    _content.setAutoResize(true);
    _captionFrame.setMargins(_captionMargins);
    _captionFrame.setAutoResize(true);
    _bodyFrame.setAutoResize(true);
    _scrollArea.setAutoResize(true);
    _scrollArea.setFitClientToView(true, false);
    _scrollArea.setMargins(_bodyMargins.left, _bodyMargins.right, _bodyMargins.top,
                           _bodyMargins.bottom);
    // Holds the body at the style's fixed width, so that long text grows in height and scrolls
    // vertically.
    _scrollArea.setMinimumSize(Vec(_contentWidth, 0));
    _bottomBar.setMargins(_bottomMargins);
    _bottomBar.setAutoResize(true);
    _continueButton.setStylePart(_continuePart);
    _continueButton.setAutoResize(true);
    closeButton().bringToFront();
    // Without a viewport the window size is unknown, and the limit stays as it was until a later
    // style change or resize.
    if (gui::GenericViewport* vp = viewport()) {
        if (vp->rootWidget()) {
            setAvailableSize(int(vp->rootWidget()->width()), int(vp->rootWidget()->height()));
        }
    }
    // Comes last because it uses the maximum size and margins set above.
    applySize();
}

// Works in viewport coordinates, where control and window can be compared, and returns the result
// in the parent's coordinates, which the bubble's transform expects. It also records the chosen
// side in _sideTaken.
Vec HelpBubbleDialog::placeFor(gui::Widget* control) {
    gui::GenericViewport* vp = viewport();
    if (!control || !vp || !vp->rootWidget() || !parent()) {
        LUMO_LOGF(ERROR,
                  "Unable to retrieve connected widget with id '%*' for help bubble. Can not "
                  "calculate pop up position, placing the bubble at (0,0) instead.") %
            _widgetId;
        return Vec(0, 0);
    }
    gui::Widget* root = vp->rootWidget();
    const double scale = root->globalTransform().scale().x;
    const double frameW = margin(Left) + margin(Right);
    const double frameH = margin(Top) + margin(Bottom);
    const Vec inner((width() - frameW) * scale, (height() - frameH) * scale);
    const double m[4] = {_windowMargins.left * scale, _windowMargins.top * scale,
                         _windowMargins.right * scale, _windowMargins.bottom * scale};
    // Mapping two opposite corners takes in the transforms of the control's ancestors, which its
    // plain size would miss.
    const Vec origin = control->mapToViewport(Vec(0, 0));
    const Vec far = control->mapToViewport(control->size());
    const Vec at = helpBubblePosition(_side, math::GenRect<double>(origin, far), size(), inner,
                                      root->size(), m, &_sideTaken);
    return parent()->mapFromViewport(at);
}

// If the control has left the registry, the bubble stays where it is and keeps its last _target.
void HelpBubbleDialog::updatePosition() {
    gui::Widget* control = lookUp(_widgetId);
    if (!control || !parent()) {
        LUMO_LOGF(ERROR,
                  "Unable to retrieve connected widget with id '%*' for help bubble. Can not "
                  "update bubble position.") %
            _widgetId;
        return;
    }
    const Vec at = placeFor(control);
    // The bubble glides to its place instead of jumping; onAnimationEnded aims the pointer again
    // once it has arrived.
    setTransform(gui::GuiTransform::fromTranslation(at), new gui::LinearAccelerationAnimation(0.5));
    bringToFront();
    const Vec origin = parent()->mapFromViewport(control->mapToViewport(Vec(0, 0)));
    // The centre of the control in the parent's coordinates: an origin of (100, 200) and a size of
    // 40 x 20 give (120, 210).
    _target = Vec(origin.x + control->width() / 2, origin.y + control->height() / 2);
    LUMO_LOGF(TRACE, "Pointing help bubble to pos x=%* y=%* on parent widget") % _target.x %
        _target.y;
    pointTo(_target.x, _target.y);
}

// Called for widgets anywhere in the viewport, so it filters before doing any work.
void HelpBubbleDialog::tracked(gui::Widget* widget) {
    if (!widget) {
        return;
    }
    const auto registry = widgetRegistry();
    gui::Widget* control = registry ? registry->getWidget(_widgetId) : nullptr;
    if (!control) {
        LUMO_LOGF(ERROR,
                  "Unable to retrieve connected widget with id '%*' for help bubble. Can not "
                  "check for updated bubble position.") %
            _widgetId;
        return;
    }
    // An ancestor counts too, because moving a panel carries the control along without the control
    // itself being reported. Siblings and unrelated widgets are ignored.
    if (widget == control || widget->isAncestorOf(control)) {
        updatePosition();
    }
}

// While visible the bubble consumes every key, so none reaches the controls behind it. Space is
// only noted here and acts on release.
bool HelpBubbleDialog::onKeyDown(const gui::KeyEvent& event) {
    if (!visible()) {
        return false;
    }
    if (event.keyCode == gui::KcSpace && !event.isRepeat) {
        _spaceDown = true;
    }
    return true;
}

bool HelpBubbleDialog::onKeyUp(const gui::KeyEvent& event) {
    if (!visible()) {
        return false;
    }
    // Needs a press noted by onKeyDown: releasing a space bar that was pressed before the bubble
    // appeared does not skip a step.
    if (event.keyCode == gui::KcSpace && _spaceDown) {
        _spaceDown = false;
        hideBubble();
        continueClicked.emit();
    }
    return true;
}

// A hidden bubble still takes the new limit, so its next showing is sized for the current window.
void HelpBubbleDialog::onWindowResized(math::GenVec<int, 2> size) {
    setAvailableSize(size.x, size.y);
    if (visible()) {
        applySize();
        updatePosition();
    }
}

// Reuses the stored target, so it works without a registry lookup but does not notice a moved
// control.
void HelpBubbleDialog::updatePointer() {
    pointTo(_target.x, _target.y);
}

void HelpBubbleDialog::onAnimationEnded(const gui::WidgetAnimationEvent& event) {
    PopupDialog::onAnimationEnded(event);
    updatePointer();
}

}  // namespace lumo::plugin_common
