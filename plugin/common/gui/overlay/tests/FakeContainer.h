#pragma once

#include "gui/GuiTransform.h"
#include "plugin/common/gui/overlay/OICContainerInterface.h"

namespace overlay_test_kit {

// A container that reports a chosen image size and zoom: one image pixel is `zoom` control
// pixels, the image's corner at `offset`. The rectangles are in viewport coordinates, which are
// the control's as long as it sits at the viewport's origin.
class FakeContainer : public lumo::plugin_common::OICContainerInterface {
public:
    using V = lumo::math::GenVec<double, 2>;
    using R = lumo::math::GenRect<double>;
    using T = lumo::gui::GuiTransform;

    FakeContainer(double w, double h, double zoom = 1.0) : size(w, h), zoom(zoom) {}

    T transform() const {
        T t;
        t.postScale(zoom);
        t.postTranslate(offset.x, offset.y);
        return t;
    }
    R imageRect() const { return R(offset, V(offset.x + size.x * zoom, offset.y + size.y * zoom)); }

    V imageSize(lumo::guiext::IOnImageControl*) override { return size; }
    R visibleImageRect(lumo::guiext::IOnImageControl*) override {
        return hasVisible ? visible : imageRect();
    }
    R viewRect(lumo::guiext::IOnImageControl*) override { return imageRect(); }
    T imageToControlTransform(lumo::guiext::IOnImageControl*) override { return transform(); }
    T alternateImageToControlTransform(lumo::guiext::IOnImageControl*) override {
        return originalTransform;
    }
    R originalImageFrameRect(lumo::guiext::IOnImageControl*) override { return originalFrame; }
    T originalImageToControlTransform(lumo::guiext::IOnImageControl*) override {
        return originalTransform;
    }
    void setControls(const Controls&) override {}
    lumo::gui::Widget* controlWidget() override { return nullptr; }
    void hideAutoHideControls() override {}
    void showAutoHideControls() override {}
    void setEventsBlocked(bool) override {}
    void setFilteredImage(lumo::gui::Widget*) override {}
    void setOriginalImage(lumo::gui::Widget*) override {}
    void setFilteredImageFrame(lumo::gui::Widget*) override {}
    void setOriginalImageFrame(lumo::gui::Widget*) override {}
    void controlDestroyed(lumo::plugin_common::OICInterface*) override {}

    V size;
    double zoom;
    V offset{0, 0};
    bool hasVisible = false;
    R visible;
    R originalFrame;
    T originalTransform;
};

}  // namespace overlay_test_kit
