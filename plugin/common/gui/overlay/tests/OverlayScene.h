#pragma once

#include <memory>
#include <vector>

#include "gui/Canvas.h"
#include "plugin/common/gui/overlay/BoundaryShapeViews.h"
#include "plugin/common/gui/overlay/GradientLineView.h"
#include "plugin/common/gui/overlay/KnobViews.h"
#include "plugin/common/gui/overlay/OICContainer.h"
#include "plugin/common/gui/overlay/OnImageControl.h"
#include "plugin/common/gui/overlay/RotatorView.h"
#include "plugin/common/gui/overlay/directional_vector_view.h"
#include "plugin/common/gui/overlay/scale_rect_view.h"
#include "plugin/common/gui/overlay/tests/OverlayTestKit.h"

namespace overlay_scene {

using namespace lumo::plugin_common;
using namespace overlay_test_kit;

// An image of 600 x 400 whose left half is light and right half dark.
class TwoToneImage : public lumo::gui::Widget {
public:
    TwoToneImage() : Widget(false, false) {}
    void paint(lumo::gui::Canvas& canvas) override {
        const lumo::gui::CanvasColor light(0.85f, 0.85f, 0.85f, 1.0f);
        const lumo::gui::CanvasColor dark(0.15f, 0.15f, 0.15f, 1.0f);
        const double half = width() / 2.0;
        canvas.fillRectGradient(Rect(Vec(0, 0), Vec(half, height())), {light, light, light, light});
        canvas.fillRectGradient(Rect(Vec(half, 0), size()), {dark, dark, dark, dark});
    }
};

// One control of every interactive kind, in image pixels of the 600 x 400 image: a knob at
// (60, 60), an ellipse about (150, 200) with radii (100, 50), four rotators about (450, 110) with
// their knobs at 60 pixels, a vector from (300, 60) of length 60, a scale rectangle of 120 x 60
// about (450, 300) and a gradient line 60 below (150, 300).
class SceneControl : public OnImageControl {
public:
    SceneControl()
        : knobCentre(point(60, 60)),
          radii(pair(100, 50, 600, 400)),
          ellipseCentre(point(150, 200)),
          rotatorCentre(point(450, 110)),
          origin(point(300, 60)),
          angle(scalar(0, 0, 1)),
          length(scalar(60, 0, 400)),
          rectCentre(point(450, 300)),
          rectSize(pair(120, 60, 600, 400)),
          lineCentre(point(150, 300)),
          distance(scalar(60, 0, 400)) {
        knobCentre->SetDefaultPercentage(Vecf(0.1f, 0.15f));
        addView(OverlayView::Ptr(new CenterKnobView(knobCentre)));
        addView(OverlayView::Ptr(
            new BoundaryShapeView(radii, ellipseCentre, scalar(0, 0, 1), rotation(0))));
        for (int i = 0; i < 4; ++i) {
            turns.push_back(scalar(0, -1, 1));
            turns.back()->SetPercentage(0.5f);
            turns.back()->SetDefaultPercentage(0.5f);
            addView(OverlayView::Ptr(new RotatorView(rotatorCentre, pair(40, 40, 600, 400),
                                                     pair(60, 60, 600, 400), turns.back(),
                                                     scalar(0.25f * i, 0, 1), rotation(0))));
        }
        addView(OverlayView::Ptr(new DirectionalArrowView(origin, angle, length)));
        addView(OverlayView::Ptr(new DirectionalGrabknobView(origin, angle, length)));
        addView(OverlayView::Ptr(new CombinedAxisScaleRectView(rectCentre, rectSize, rotation(0))));
        addView(OverlayView::Ptr(new GradientLineView(lineCentre, distance, rotation(0))));
    }
    // The ranges stay those of the 600 x 400 image the scene was laid out on.
    void updateFromImage() override {}

    P2 knobCentre, radii, ellipseCentre, rotatorCentre, origin;
    P1 angle, length;
    std::vector<P1> turns;
    P2 rectCentre, rectSize, lineCentre;
    P1 distance;
};

// The image, its frame and the container with the scene's control, under `root`.
struct Scene {
    explicit Scene(lumo::gui::Widget* root) {
        root->addChild(&frame);
        frame.setGeometry(0, 0, 600, 400);
        frame.addChild(&image);
        image.setGeometry(0, 0, 600, 400);
        root->addChild(container.controlWidget());
        container.controlWidget()->setGeometry(0, 0, 600, 400);
        container.setFilteredImage(&image);
        container.setFilteredImageFrame(&frame);
        container.setControls({&control});
        control.setActive(true);
    }
    ~Scene() {
        container.setControls({});
        if (lumo::gui::Widget* parent = container.controlWidget()->parent()) {
            parent->removeChild(container.controlWidget());
        }
        if (frame.parent()) {
            frame.parent()->removeChild(&frame);
        }
    }

    lumo::gui::Widget frame{false, false};
    TwoToneImage image;
    OICContainer container;
    SceneControl control;
};

}  // namespace overlay_scene
