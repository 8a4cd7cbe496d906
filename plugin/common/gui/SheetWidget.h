#pragma once
// A sheet: a panel that slides down from the top edge of the window over its content and
// slides back up when it is dismissed. While shown the content is the sheet's client.

#include "common/libs/stdlib/util/Signal.h"
#include "gui/AutoSignal.h"
#include "gui/widgets/FrameLayout.h"

namespace lumo::gui {
class GenericViewport;
}

namespace lumo::plugin_common {

class SheetWidget : public gui::FrameLayout {
public:
    SheetWidget(gui::GenericViewport* viewport, bool focusOnClick, bool acceptsClicks);
    ~SheetWidget() override;

    // Queued: their slots run from the main loop after the slide has ended.
    gui::AutoSignal<util::Signal0> shown;
    gui::AutoSignal<util::Signal0> hidden;

    virtual void setContent(gui::Widget* content);
    // A slide still running is completed first, so the content always ends as either the
    // sheet's client or a plain child, never both or neither.
    virtual void showSheet();
    virtual void hideSheet();

private:
    enum class Slide { None, In, Out };

    void finishRunningSlide();
    void completeShow();
    void completeHide();
    void watchSlide(Slide slide);
    void dropConnection();

    gui::GenericViewport* _viewport;
    gui::Widget* _content = nullptr;
    util::Connection _animationConnection;
    Slide _slide = Slide::None;
};

}  // namespace lumo::plugin_common
