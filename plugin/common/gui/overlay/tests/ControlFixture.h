/*
 * Drives on-image controls through real mouse dispatch: a fixture builds a small widget tree, lays
 * a container over it and hands it test controls, each with a single draggable knob. The press,
 * move and release helpers send events through the viewport, so container and control take part as
 * they would in a window. Counters in each control record how often it was told of a new image or
 * layout. The controls belong to the fixture; the container is only given plain pointers.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plugin/common/gui/overlay/KnobViews.h"
#include "plugin/common/gui/overlay/OICContainer.h"
#include "plugin/common/gui/overlay/OnImageControl.h"
#include "plugin/common/gui/overlay/tests/OverlayTestKit.h"

namespace control_fixture {

using namespace lumo::plugin_common;
using namespace overlay_test_kit;

// A control of one knob on a centre parameter whose range is the container's image.
class KnobControl : public OnImageControl {
public:
    // The knob is built from the centre parameter, which works because centre is declared before
    // it and so is initialised first.
    KnobControl() : centre(point(50, 50)), knob(new CenterKnobView(centre)) { addView(knob); }

    void updateFromImage() override {
        ++imageUpdates;
        // Without a container the call is still counted, but the centre keeps its old range.
        if (container()) {
            const Vec size = container()->imageSize(this);
            centre->SetAbsoluteRange(Vecf(0, 0), toFloat(size));
        }
    }
    void layoutChanged() override { ++layouts; }

    static Vecf toFloat(const Vec& v) { return Vecf(float(v.x), float(v.y)); }

    P2 centre;
    OverlayView::Ptr knob;
    int imageUpdates = 0;
    int layouts = 0;
};

// A viewport of 400 x 300 with a filtered image widget of 300 x 200 at (50, 40) in a frame of
// the same place, and a container over the whole root.
class ControlTest : public widgets_testing::WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        root->resize(400, 300);
        frame = new lumo::gui::Widget(false, false);
        root->addChild(frame);
        frame->setGeometry(50, 40, 300, 200);
        image = new lumo::gui::Widget(false, false);
        frame->addChild(image);
        // Relative to the frame, so viewport point (60, 50) is (10, 10) in the image.
        image->setGeometry(0, 0, 300, 200);
        container.reset(new OICContainer);
        root->addChild(container->controlWidget());
        container->controlWidget()->setGeometry(0, 0, 400, 300);
        container->setFilteredImage(image);
        container->setFilteredImageFrame(frame);
    }
    void TearDown() override {
        // The container goes while the controls it was given still exist, and the image goes
        // before its parent frame.
        container.reset();
        controls.clear();
        delete image;
        delete frame;
        WidgetsTest::TearDown();
    }

public:
    KnobControl* addControl() {
        controls.emplace_back(new KnobControl);
        // The object sits behind a unique_ptr, so this pointer stays valid when later calls make
        // the vector grow.
        return controls.back().get();
    }
    void show(const std::vector<KnobControl*>& list) {
        OICContainer::Controls c(list.begin(), list.end());
        container->setControls(c);
    }
    // Through the viewport, in viewport pixels.
    void pressAt(int x, int y, int clicks = 1) {
        viewport.dispatchMouseDown(lumo::gui::MouseButtonEvent({x, y}, lumo::gui::ModLeftButton,
                                                               lumo::gui::MbLeft, clicks));
    }
    void moveTo(int x, int y) {
        viewport.dispatchMouseMove(lumo::gui::MouseEvent({x, y}, lumo::gui::ModLeftButton));
    }
    void releaseAt(int x, int y) {
        viewport.dispatchMouseUp(lumo::gui::MouseButtonEvent({x, y}, 0, lumo::gui::MbLeft, 1));
    }

    lumo::gui::testing::FakeViewport& vp() { return viewport; }

    lumo::gui::Widget* frame = nullptr;
    lumo::gui::Widget* image = nullptr;
    std::unique_ptr<OICContainer> container;
    std::vector<std::unique_ptr<KnobControl>> controls;
};

}  // namespace control_fixture
