#pragma once

#include "gui/LogicalImage.h"
#include "gui/Widget.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/EditPaneView.h"

namespace fake_pane {

namespace pc = lumo::plugin_common;

// The edit pane in small: it applies the controller's zoom factor (0 is fit) and reports it,
// as the pane does, over an image of a given size.
class FakePane : public pc::EditPaneView {
public:
    FakePane(pc::ApplicationController& controller, double fit, Vec image = Vec(3000, 2000))
        : _fit(fit), _current(fit), _image(image), _widget(false, true) {
        _connection = pc::scoped(controller.zoomFactor.valueChanged().connect([this](double z) {
            _current = z == 0.0 ? _fit : z;
            zoomChanged.emit();
        }));
    }

    lumo::gui::Widget& paneWidget() override { return _widget; }
    double currentZoom() const override { return _current; }
    double fitZoom() const override { return _fit; }
    bool isZoomedToFit() const override { return _current == _fit; }
    Vec imageSize() const override { return _image; }
    Rect visibleRect() const override { return visible; }
    Vec mouseImagePosition() const override { return mouse; }
    lumo::util::SharedPtr<lumo::gui::LogicalImage> screenScaledFilteredImage() override {
        return image;
    }
    void recentreImages() override { ++recentred; }
    // Zoomed by a gesture: applied and reported without going through the controller.
    void zoomTo(double z) {
        _current = z;
        zoomChanged.emit();
    }

    int recentred = 0;
    Rect visible;
    Vec mouse{-1.0, -1.0};
    lumo::util::SharedPtr<lumo::gui::LogicalImage> image;

private:
    double _fit;
    double _current;
    Vec _image;
    lumo::gui::Widget _widget;
    pc::ScopedConnection _connection;
};

}  // namespace fake_pane
