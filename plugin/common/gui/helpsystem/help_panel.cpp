/*
 * Shows a caption and a body text for whatever the controller reports through userInfoChanged, and
 * empties both on userInfoCleared. Each text sits in a ContentContainer, which owns the current
 * widget and can slide an overlong one up after a delay. That delay runs on a pool thread, so the
 * step is passed to the GUI thread and guarded by a ticket that cancelScroll revokes. Style
 * changes reread the values, replace the buttons and clear the texts, while the frames keep their
 * nesting.
 */
#include "plugin/common/gui/helpsystem/help_panel.h"

#include <algorithm>
#include <chrono>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "common/libs/stdlib/thread/DelayedExecutor.h"
#include "gui/LinearFadeAnimation.h"
#include "gui/Style.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/gui/helpsystem/style_class_values.h"
#include "plugin/common/util/MainThreadCalls.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;
using Vec = math::GenVec<double, 2>;

String L(const char* text) {
    return String(text);
}

// A steady clock keeps the scroll delay independent of changes to the system time.
int64_t monotonicMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

HelpPanel::ContentContainer::ContentContainer(const util::SharedPtr<thread::IThreadPool>& pool)
    : Widget(false, true), _pool(pool) {}

// Cancelling first matters because the delayed step holds a raw pointer to this container.
HelpPanel::ContentContainer::~ContentContainer() {
    cancelScroll();
    removeAllChildren();
}

void HelpPanel::ContentContainer::cancelScroll() {
    // The executor's end waits for a wait in progress; the ticket drops a step already handed
    // to the GUI thread.
    _scroller.reset();
    _scrollTicket.reset();
}

// Takes ownership of `widget`; null leaves the container empty.
void HelpPanel::ContentContainer::setContent(gui::Widget* widget) {
    if (_content) {
        // A widget that may be under the pointer is parked in _retired instead of being destroyed,
        // and lives until the pointer leaves. The move empties _content, so the reset below has
        // nothing left to delete.
        if (_hovered) {
            // The viewport may hold it as the widget under the pointer.
            _retired.push_back(std::move(_content));
        }
        _content.reset();
    }
    // New text starts at its top, and a scroll still pending for the old text must not move it.
    _scrolled = false;
    cancelScroll();
    removeAllChildren();
    _content.reset(widget);
    if (widget) {
        addChild(widget);
    }
    layout();
}

void HelpPanel::ContentContainer::onHoverLeave() {
    _retired.clear();
    _hovered = false;
}

// Takes the full offered width and only the height from the text; without content the height is 0.
Vec HelpPanel::ContentContainer::preferredSizeFor(const Vec& bounds) {
    return Vec(bounds.x, _content ? _content->preferredSizeFor(bounds).y : 0.0);
}

void HelpPanel::ContentContainer::layout() {
    if (!_content) {
        return;
    }
    const Vec wanted = _content->preferredSizeFor(size());
    const double w = std::min(width(), wanted.x);
    // Content is at least as tall as the container, so the offset below is never positive. In a
    // container 100 high, a text wanting 160 gets 160 and, once scrolled, sits at -60; one wanting
    // 60 is stretched to 100 and stays at 0.
    const double h = std::max(height(), wanted.y);
    _content->resize(w, h);
    _content->setTransform(
        gui::GuiTransform::fromTranslation(Vec(0, _scrolled ? height() - h : 0)));
}

void HelpPanel::ContentContainer::startAutoScroll() {
    if (!_content) {
        return;
    }
    cancelScroll();
    // Only the ticket's lifetime matters, not its value. The callbacks hold it weakly, so
    // releasing this one reference cancels them.
    _scrollTicket = std::make_shared<char>(0);
    const std::weak_ptr<char> ticket = _scrollTicket;
    ContentContainer* self = this;
    _scroller = std::make_unique<thread::DelayedExecutor>(
        util::Function0<void>([self, ticket] {
            gui::MainThreadCaller::call([self, ticket] {
                // Checked on the GUI thread just before `self` is used: the container may have
                // been destroyed or given new text while the call was queued.
                if (!ticket.expired()) {
                    self->scrollStep();
                }
            });
        }),
        0, ScrollDelay, 0.0, _pool, thread::DelayedExecutor::Clock(&monotonicMicros));
    _scroller->trigger();
}

void HelpPanel::ContentContainer::scrollStep() {
    if (!_content) {
        return;
    }
    // The overflow, which is also the distance to travel. Text that fits has none and does not
    // move.
    const double d = _content->height() - height();
    if (d <= 0) {
        return;
    }
    // Brings the text's bottom edge to the container's. The duration grows with the distance, so
    // long and short texts move at the same speed.
    _content->setTransform(
        gui::GuiTransform::fromTranslation(Vec(0, height() - _content->height())),
        new gui::LinearFadeAnimation(d / ScrollSpeed));
    // Set as soon as the animation starts, so that a later layout() keeps the text at its end
    // instead of returning it to the top.
    _scrolled = true;
}

HelpPanel::HelpPanel(const String& styleClass, const util::SharedPtr<thread::IThreadPool>& pool)
    : SnapPanel(3, L(""), L(""), L("SnapPanelWithoutButton")),
      _styleClass(styleClass),
      _outerFrame(false, true),
      _captionFrame(false, true),
      _bodyFrame(false, true),
      _headerFrame(false, true),
      _contentFrame(false, true),
      _caption(std::make_unique<ContentContainer>(pool)),
      _body(std::make_unique<ContentContainer>(pool)) {
    setFillClient(false);
    setAutoResize(true);
    setCollapsed(true, true);
    // Whole before it has a style; every style change builds it again.
    rebuildLayout();
    const auto apctrl = ApplicationController::getInstance();
    if (apctrl) {
        // A weak reference, so the panel's connections do not keep the controller alive.
        const util::WeakSharedPtr<ApplicationController> owner(apctrl);
        _connections.push_back(util::makeSharedConnection(
            apctrl->userInfoChanged.connect(
                [this](UserInfoContainer* c, UserInfoContainer* b) { showInfo(c, b); }),
            owner));
        _connections.push_back(util::makeSharedConnection(
            apctrl->userInfoCleared.connect([this] { clearInfo(); }), owner));
    }
}

HelpPanel::~HelpPanel() {
    // Goes first, so that no controller signal reaches a panel that is partly taken down.
    _connections.clear();
    _caption->clear();
    _body->clear();
    // The buttons and containers leave their frames before the frames go.
    _closeButton.reset();
    _titleButton.reset();
    _captionFrame.removeAllChildren();
    _bodyFrame.removeAllChildren();
    setClient(nullptr);
    if (_outerFrame.parent()) {
        _outerFrame.parent()->removeChild(&_outerFrame);
    }
}

// Both texts are required: if either is null, the panel keeps what it shows.
void HelpPanel::showInfo(UserInfoContainer* caption, UserInfoContainer* body) {
    LUMO_ASSERT(caption);
    LUMO_ASSERT(body);
    if (!caption || !body) {
        return;
    }
    // The style is set before createWidget so that the new widget is made with it; setContent then
    // takes ownership of the result.
    caption->setStyle(_captionStyle);
    gui::Widget* captionWidget = caption->createWidget();
    LUMO_ASSERT(captionWidget);
    _caption->setContent(captionWidget);
    body->setStyle(_bodyStyle);
    gui::Widget* bodyWidget = body->createWidget();
    LUMO_ASSERT(bodyWidget);
    _body->setContent(bodyWidget);
    // Only the body scrolls by itself. The call follows setContent, which would cancel a scroll
    // started earlier.
    _body->startAutoScroll();
    _contentFrame.resize(0, 0);
    updateAutoSize();
}

void HelpPanel::clearInfo() {
    _caption->clear();
    _body->clear();
}

void HelpPanel::styleChanged() {
    SnapPanel::styleChanged();
    const StyleClassValues v(style(), _styleClass);
    _background = v.text("PanelBackground");
    _panelHeight = v.number("PanelHeight");
    _headerHeight = v.number("HeaderHeight");
    _captionMargins = v.margins("CaptionMargins");
    _bodyMargins = v.margins("BodyMargins");
    _captionStyle = InfoTextStyle{v.text("CaptionTextPart"), v.text("CaptionFontName"), 2};
    _bodyStyle = InfoTextStyle{v.text("BodyTextPart"), v.text("BodyFontName"), 2};
    _closeMargins = v.margins("CloseButtonMargins");
    _closePart = v.text("CloseButtonDrawPart");
    _closeStyle = v.text("CloseButtonStylePart");
    _titlePart = v.text("HeaderIconButtonPart");
    _titleStyle = v.text("HeaderIconButtonStyle");
    // Follows the reading of all values, because the buttons receive their style parts on
    // construction.
    rebuildLayout();
    // The widgets on show were made with the previous text styles, so they are dropped; the next
    // userInfoChanged fills the panel again.
    clearInfo();
}

// Safe to repeat: buttons are created anew each time, frames are nested once, and sizes and
// margins are simply set again. Heights of 0 leave the existing limits alone.
void HelpPanel::rebuildLayout() {
    setAutoResize(true);
    setAnimated(true);
    if (_panelHeight > 0) {
        setMaximumSize(Vec(maximumSize().x, _panelHeight));
    }
    // The caption takes the height of its text; the body takes what the frame leaves it, so
    // that a longer text has somewhere to scroll.
    _caption->setAutoResize(true);

    _closeButton.reset();
    _closeButton = std::make_unique<gui::Pusher>(L(""), _closePart, _closeStyle, false);
    _closeButton->OnClick.connect([](int) {
        if (const auto apctrl = ApplicationController::getInstance()) {
            // Changes only the shared state, the same one the help menu's entry toggles; the panel
            // is not collapsed here.
            apctrl->instantHelpOpen.set(false);
        }
    });
    _closeButton->setAutoResize(false);

    _titleButton.reset();
    _titleButton = std::make_unique<gui::Pusher>(text::upcase(i18n::translate(L("INSTANT HELP"))),
                                                 _titlePart, _titleStyle, false);
    _titleButton->setAutoResize(true);
    if (_headerHeight > 0) {
        // Equal minimum and maximum fix the header's height, while its width stays free.
        _titleButton->setMinimumSize(Vec(0, _headerHeight));
        _titleButton->setMaximumSize(Vec(_titleButton->maximumSize().x, _headerHeight));
    }

    // Passes the margins in the order left, right, top, bottom and cuts fractions off, so 7.9
    // becomes 7.
    const auto dock = [](gui::FrameLayout& frame, gui::Widget* w, int side, const gui::Margins& m,
                         int flags) {
        frame.addWidget(w, static_cast<gui::FrameLayout::Side>(side), int(m.left), int(m.right),
                        int(m.top), int(m.bottom), flags);
    };
    _headerFrame.setClientWidget(_titleButton.get(), 0, 0, 0, 0, 0);
    dock(_headerFrame, _closeButton.get(), gui::FrameLayout::Right, _closeMargins, 12);

    // The caption's parent shows whether the nesting has been done; the containers and frames
    // outlive a style change, so it is needed only once.
    if (_caption->parent() != &_captionFrame) {
        _captionFrame.setClientWidget(_caption.get(), 0, 0, 0, 0, 0);
        _bodyFrame.setClientWidget(_body.get(), 0, 0, 0, 0, 0);
        _contentFrame.addWidget(&_captionFrame, gui::FrameLayout::Top, 0, 0, 0, 0, 0);
        _contentFrame.setClientWidget(&_bodyFrame, 0, 0, 0, 0, 0);
        _outerFrame.addWidget(&_headerFrame, gui::FrameLayout::Top, 0, 0, 0, 0, 0);
        _outerFrame.setClientWidget(&_contentFrame, 0, 0, 0, 0, 0);
    }
    // The docked frames follow their content's height, so the frames around them lay out
    // again when a text or a style changes it.
    _headerFrame.setAutoResize(true);
    _captionFrame.setAutoResize(true);
    _captionFrame.setMargins(_captionMargins);
    _bodyFrame.setMargins(_bodyMargins);
    _outerFrame.setStylePart(_background);
    if (_panelHeight > 0) {
        // Pins the frame to the panel's height, so a long body has to scroll instead of stretching
        // the panel.
        _outerFrame.setMinimumSize(Vec(0, _panelHeight));
        _outerFrame.setMaximumSize(Vec(_outerFrame.maximumSize().x, _panelHeight));
    }
    if (client() != &_outerFrame) {
        setClient(&_outerFrame);
    }
}

}  // namespace lumo::plugin_common
