#pragma once

#include <utility>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/Widget.h"
#include "guiext/widgets/ImageWidget.h"
#include "plugin/common/gui/overlay/TwinSource.h"

namespace lumo::plugin_common {

// A widget that takes neither the keyboard focus nor clicks and tells when it was resized or
// moved: the edit pane's image areas, which clip their image.
class NoFocusNoClickWidget : public gui::Widget {
public:
    NoFocusNoClickWidget() : Widget(false, false) {}

    util::Signal0 geometryChanged;

    void onResize() override { geometryChanged.emit(); }
    void onMove() override { geometryChanged.emit(); }
};

// A widget that hands its size, placement and visibility on to a paired widget, so that an
// overlay layer follows its image exactly. Without a twin it only tells its own geometry.
template <class Base>
class TwinWidget : public Base, public TwinSource {
public:
    template <class... A>
    explicit TwinWidget(A&&... args) : Base(std::forward<A>(args)...) {}

    gui::Widget& twinSourceWidget() override { return *this; }
    void setTwin(const util::SharedPtr<gui::Widget>& twin) override { _twin = twin; }
    const util::SharedPtr<gui::Widget>& twin() const override { return _twin; }

    void onResize() override {
        if (_twin) {
            _twin->resize(this->size());
        }
        Base::onResize();
    }
    void onMove() override {
        if (_twin) {
            _twin->setTransform(this->transform());
        }
        Base::onMove();
    }
    void onVisibilityChanged(bool visible) override {
        if (_twin) {
            _twin->setVisible(this->currentState().visible);
        }
        Base::onVisibilityChanged(visible);
    }

private:
    util::SharedPtr<gui::Widget> _twin;
};

// The edit pane's image widget: takes no focus and no clicks, so the pane gets the mouse.
class TwinImageWidget : public TwinWidget<guiext::ImageWidget> {
public:
    TwinImageWidget() : TwinWidget<guiext::ImageWidget>(false, false, false) {}
};

}  // namespace lumo::plugin_common
