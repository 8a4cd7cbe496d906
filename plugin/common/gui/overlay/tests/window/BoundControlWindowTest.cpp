/*
 * Runs the path from a mouse drag in a real window through an overlay control to the filter's
 * parameters, and back again by undo. SetUp fills a model with sliders, attaches undo recorders,
 * builds the image scene and binds the control to the model; the test then drags the centre knob
 * and reads the model, the history and the knob. Everything is 600 x 400, so window, image and
 * parameter values can be compared without scaling. TearDown takes the parts down in the order
 * their references demand.
 */
#include <memory>

#include "filtermodule/FilterModel.h"
#include "filtermodule/ParameterControlInfo.h"
#include "gui/widgets/tests/window/WidgetWindowFixture.h"
#include "plugin/common/gui/overlay/KnobViews.h"
#include "plugin/common/gui/overlay/blur_zoom_rotate_overlay.h"
#include "plugin/common/gui/overlay/oic_util.h"
#include "plugin/common/gui/overlay/tests/ControllerWithFactory.h"
#include "plugin/common/gui/overlay/tests/OverlayScene.h"

namespace bound_control_window_test {

namespace gui = lumo::gui;
namespace fm = lumo::filtermodule;
using namespace overlay_scene;
using S = lumo::text::FastString<char>;

// The range starts at 0 and ends at max, so a value's share of the range is value / max: centerX
// at 150 of 600 is 0.25.
fm::FloatParameter* slider(const char* name, float max, float value) {
    auto* info = new fm::SliderControlInfo;
    info->valueMinimum = 0;
    info->valueMaximum = max;
    return new fm::FloatParameter(S(name), info, value);
}

// The zoom-and-rotate blur's control, made by the application's factory and bound to a model of
// the filter's parameters as its module binds it, over a 600 x 400 image shown at one pixel per
// image pixel in a real window, dragged through XTest.
class BoundControlWindowTest : public widget_window_fixture::WidgetWindowTest {
protected:
    BoundControlWindowTest() : WidgetWindowTest(ORVANE_PLUGIN_SKIN, "bound control", {600, 400}) {}

    void SetUp() override {
        WidgetWindowTest::SetUp();
        // A skip or fatal failure in the base's SetUp returns from that function only, so this one
        // has to stop by itself before it touches the window.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        controller = lumo::util::SharedPtr<overlay_test_kit::ControllerWithFactory>(
            new overlay_test_kit::ControllerWithFactory);
        ApplicationController::setInstance(controller);
        // The names must match those given to findParameter and to the bindings below. The two
        // strengths are in the model but are not bound to the control here.
        for (auto* p : {slider("centerX", 600, 150), slider("centerY", 400, 100),
                        slider("protectCenter", 1, 0.1f), slider("zoomStrength", 1, 0.5f),
                        slider("rotateStrength", 1, 0.5f)}) {
            model.addParameter(p);
        }
        // The recorders link the two centre parameters to the controller's history, where the test
        // counts commands and calls undo.
        x.reset(new overlay_test_kit::UndoRecorder(model.findParameter(S("centerX")),
                                                   controller->history));
        y.reset(new overlay_test_kit::UndoRecorder(model.findParameter(S("centerY")),
                                                   controller->history));
        gui::Widget* root = window->viewport().rootWidget();
        root->resize(600, 400);
        scene.reset(new Parts);
        gui::Widget& frame = scene->frame;
        TwoToneImage& image = scene->image;
        OICContainer& container = scene->container;
        root->addChild(&frame);
        frame.setGeometry(0, 0, 600, 400);
        frame.addChild(&image);
        image.setGeometry(0, 0, 600, 400);
        control = createOnImageControl<BlurZoomRotateOverlay>(S("ZoomRotateControl"));
        // Leaves SetUp only; TearDown still runs, with a scene but no control.
        ASSERT_TRUE(control);
        root->addChild(container.controlWidget());
        container.controlWidget()->setGeometry(0, 0, 600, 400);
        container.setFilteredImage(&image);
        container.setFilteredImageFrame(&frame);
        container.setControls({control.get()});
        // The binding lambdas keep this plain pointer, while the fixture goes on owning the
        // control.
        BlurZoomRotateOverlay* c = control.get();
        // Two separate parameters drive one two-part position. The setters carry model values to
        // the control, and the signals carry its drags back.
        bindParameterPairToOverlay(
            S("centerX"), S("centerY"), c, [c](const Vecf& v) { c->setCenterPosition(v); },
            [c](const Vecf& v) { c->setCenterPositionDefault(v); }, c->centerPositionSignals(),
            &model, S("ZOOM\tCenter Position"), false);
        bindParameterToOverlay<float>(
            S("protectCenter"), c, [c](float v) { c->setInnerRadius(v); },
            [c](float v) { c->setInnerRadiusDefault(v); }, c->innerRadiusSignals(), &model, false);
        control->setActive(true);
        // Waits until a pixel of the image's light part is drawn, so that no input is sent to a
        // window that has not painted yet.
        showAndWait([](const gui::testing::Screenshot& s) {
            return widget_window_fixture::near(s, 50, 380, 217, 217, 217);
        });
    }
    void TearDown() override {
        // There is no scene when SetUp stopped early.
        if (scene) {
            // The container was given a plain pointer to the control, so its list is emptied
            // before the control is destroyed.
            scene->container.setControls({});
            control.reset();
            // The frame and the container are members of Parts and die with it, so their widgets
            // are taken from the root before the scene is reset.
            if (gui::Widget* parent = scene->container.controlWidget()->parent()) {
                parent->removeChild(scene->container.controlWidget());
            }
            if (scene->frame.parent()) {
                scene->frame.parent()->removeChild(&scene->frame);
            }
            scene.reset();
        }
        // The recorders were given the controller's history, so they go before the fixture lets go
        // of the controller.
        x.reset();
        y.reset();
        controller = {};
        WidgetWindowTest::TearDown();
    }
    // XSync returns once the server has handled the requests sent so far; the 60 ms of pumping
    // then give the window time to take the resulting events.
    void settle() {
        XSync(client->display, 0);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(60);
        pumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    }
    // The name must be one that SetUp added: the lookup's result is used unchecked, and the cast
    // relies on slider making each parameter a float one.
    float value(const char* name) {
        return static_cast<fm::FloatParameter*>(model.findParameter(S(name)))->value()->get();
    }

    lumo::util::SharedPtr<overlay_test_kit::ControllerWithFactory> controller;
    fm::FilterModel model{lumo::filtering::SharedFilter(), false};
    std::unique_ptr<overlay_test_kit::UndoRecorder> x, y;
    // Made and let go inside the window's life.
    struct Parts {
        gui::Widget frame{false, false};
        TwoToneImage image;
        OICContainer container;
    };
    std::unique_ptr<Parts> scene;
    std::unique_ptr<BlurZoomRotateOverlay> control;
};

// The knob starts at (150, 100), which shows that the model's values reached the view through the
// binding. Three moves with the button held must end as one command, and undoing it must bring
// back both the model's value and the knob.
TEST_F(BoundControlWindowTest, ACentreDragSetsTheFilterCentreInOneUndoStep) {
    if (HasFatalFailure()) {
        return;
    }
    auto* knob = dynamic_cast<CenterBlurKnobView*>(control->viewAt(0).get());
    ASSERT_TRUE(knob);
    EXPECT_EQ(knob->knobPosition(), Vec(150, 100));
    keep(shot(), "bound-before");
    // Compared as a difference, so commands already in the history do not matter.
    const size_t before = controller->history->numCommands();
    moveTo(150, 100);
    settle();
    button1(true);
    settle();
    for (const Vec& p : {Vec(180, 120), Vec(240, 160), Vec(300, 200)}) {
        moveTo(int(p.x), int(p.y));
        settle();
    }
    button1(false);
    settle();
    keep(shot(), "bound-after");
    // One control pixel is one image pixel, and the ranges are the image's.
    EXPECT_NEAR(value("centerX"), 300, 1);
    EXPECT_NEAR(value("centerY"), 200, 1);
    EXPECT_EQ(controller->history->numCommands(), before + 1);
    controller->history->undo();
    EXPECT_NEAR(value("centerX"), 150, 1e-3);
    EXPECT_EQ(knob->knobPosition(), Vec(150, 100));
}

}  // namespace bound_control_window_test
