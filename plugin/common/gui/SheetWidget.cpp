/*
 * Moves the content between two roles, plain child while it slides and client of the frame while
 * it rests on show, by animating its transform and waiting for its OnAnimationEnded signal. _slide
 * records which movement is under way, so one slot can finish either, and showSheet and hideSheet
 * first finish a movement still running. setContent has to come before both.
 */
#include "plugin/common/gui/SheetWidget.h"

#include "common/libs/stdlib/debug/Report.h"
#include "gui/GenericViewport.h"
#include "gui/LinearFadeAnimation.h"

namespace lumo::plugin_common {

namespace {

constexpr double kSlideSeconds = 0.8;
// The content's own width, centred; its own height, at the top.
constexpr int kClientFlags = 7;

}  // namespace

SheetWidget::SheetWidget(gui::GenericViewport* viewport, bool focusOnClick, bool acceptsClicks)
    : FrameLayout(focusOnClick, acceptsClicks),
      shown(gui::AutoSignal<util::Signal0>::Queued),
      hidden(gui::AutoSignal<util::Signal0>::Queued),
      _viewport(viewport) {}

SheetWidget::~SheetWidget() {
    dropConnection();
    if (parent()) {
        parent()->removeChild(this);
    }
}

void SheetWidget::setContent(gui::Widget* content) {
    _content = content;
    addChild(content);
}

void SheetWidget::dropConnection() {
    if (_animationConnection.connected()) {
        _animationConnection.disconnect();
    }
}

// The old connection goes first, so one end event can't run two slots. The slot reads _slide when
// the event comes, not now.
void SheetWidget::watchSlide(Slide slide) {
    dropConnection();
    _slide = slide;
    _animationConnection =
        _content->OnAnimationEnded.connect([this](const gui::WidgetAnimationEvent& event) {
            if (event.replacement) {
                return;  // superseded, not finished
            }
            if (_slide == Slide::In) {
                completeShow();
            } else if (_slide == Slide::Out) {
                completeHide();
            }
        });
}

void SheetWidget::finishRunningSlide() {
    if (_slide == Slide::In) {
        completeShow();
    } else if (_slide == Slide::Out) {
        completeHide();
    }
}

void SheetWidget::showSheet() {
    if (!_content || !_viewport) {
        LUMO_FAIL("_content && _viewport");
        return;
    }
    finishRunningSlide();
    if (parent() != _viewport->rootWidget()) {
        _viewport->rootWidget()->addChild(this);
    }
    show();
    // True when the sheet is already on show; hideSheet has otherwise made the content a plain
    // child, the role the slide needs.
    if (clientWidget() == _content) {
        removeChild(_content);
        addChild(_content);
    }
    const double x = (width() - _content->width()) * 0.5;
    // The start position is set without an animation, before the slide is watched. A sheet 800
    // wide with content of 300 by 200 gives x = 250 and a slide from (250, -200) to (250, 0).
    _content->setTransform(gui::GuiTransform::fromTranslation(Vec(x, -_content->height())));
    watchSlide(Slide::In);
    _content->setTransform(gui::GuiTransform::fromTranslation(Vec(x, 0)),
                           new gui::SmoothFadeAnimation(kSlideSeconds));
}

void SheetWidget::completeShow() {
    // The connection stays in place here, so None is what makes the slot ignore later end events.
    _slide = Slide::None;
    removeChild(_content);
    setClientWidget(_content, 0, 0, 0, 0, kClientFlags);
    shown.emit();
}

void SheetWidget::hideSheet() {
    if (!_content) {
        LUMO_FAIL("_content");
        return;
    }
    finishRunningSlide();
    removeChild(_content);
    addChild(_content);
    const double x = (width() - _content->width()) * 0.5;
    _content->setTransform(gui::GuiTransform::fromTranslation(Vec(x, 0)));
    watchSlide(Slide::Out);
    _content->setTransform(gui::GuiTransform::fromTranslation(Vec(x, -_content->height())),
                           new gui::SmoothFadeAnimation(kSlideSeconds));
}

void SheetWidget::completeHide() {
    _slide = Slide::None;
    dropConnection();
    hide();
    if (parent()) {
        parent()->removeChild(this);
    }
    hidden.emit();
}

}  // namespace lumo::plugin_common
