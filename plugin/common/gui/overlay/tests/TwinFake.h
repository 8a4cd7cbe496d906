#pragma once

#include "gui/Widget.h"
#include "plugin/common/gui/overlay/TwinSource.h"

namespace twin_fake {

// An image or area widget of the edit pane in small: it hands every move, resize and
// visibility change on to its twin.
class TwinFake : public lumo::gui::Widget, public lumo::plugin_common::TwinSource {
public:
    TwinFake() : lumo::gui::Widget(false, false) {}

    lumo::gui::Widget& twinSourceWidget() override { return *this; }
    const lumo::util::SharedPtr<lumo::gui::Widget>& twin() const override { return _twin; }
    void setTwin(const lumo::util::SharedPtr<lumo::gui::Widget>& twin) override { _twin = twin; }

    void onMove() override {
        if (_twin) {
            _twin->setTransform(transform());
        }
    }
    void onResize() override {
        if (_twin) {
            _twin->resize(size());
        }
    }
    void onVisibilityChanged(bool) override {
        if (_twin) {
            _twin->setVisible(currentState().visible);
        }
    }

private:
    lumo::util::SharedPtr<lumo::gui::Widget> _twin;
};

}  // namespace twin_fake
