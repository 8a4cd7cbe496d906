/*
 * Checks how filter parameters and on-image controls are tied together, in both directions. A
 * parameter's value is turned into a percentage of its range and pushed through a setter, while a
 * drag on the control side comes back through signals and is stored in the parameter. The fixture
 * supplies a model, a controller with the undo history and the control factory, and a control
 * whose lifetime bounds the bindings. The tests bind first, then drag or set a value and read the
 * other side. The last test runs the same path through a real overlay and its knob view.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtermodule/FilterModel.h"
#include "filtermodule/ParameterControlInfo.h"
#include "plugin/common/gui/overlay/KnobViews.h"
#include "plugin/common/gui/overlay/blur_zoom_rotate_overlay.h"
#include "plugin/common/gui/overlay/oic_util.h"
#include "plugin/common/gui/overlay/tests/ControllerWithFactory.h"
#include "plugin/common/gui/overlay/tests/FakeContainer.h"
#include "plugin/common/gui/overlay/tests/OverlayTestKit.h"

namespace oic_util_test {

using namespace lumo::plugin_common;
using namespace overlay_test_kit;
using lumo::filtermodule::FloatParameter;
using lumo::filtermodule::IntParameter;
using lumo::filtermodule::SliderControlInfo;
using S = OverlayString;

// The slider scale of 0 to 100 is separate from the value range, and sliderDefault is given on the
// slider scale. So 50 on a range of 0 to 1000 means a default of 500, which a control that is not
// inverted sees as 0.5. Callers hand the returned parameter straight to the model and find it
// again by name.
FloatParameter* slider(const char* name, float min, float max, float value, float sliderDefault) {
    auto* info = new SliderControlInfo;
    info->valueMinimum = min;
    info->valueMaximum = max;
    info->sliderMinimum = 0;
    info->sliderMaximum = 100;
    info->sliderDefault = sliderDefault;
    return new FloatParameter(S(name), info, value);
}

// A model of a few sliders and a two-entry combo box, a control to keep the bindings, and the
// on-image values the bindings drive.
class OicUtil : public widgets_testing::WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // The controller has to be installed before a test body runs: createOnImageControl and the
        // bindings are not passed a factory or an undo history, and the tests look for the results
        // in this one.
        controller = lumo::util::SharedPtr<ControllerWithFactory>(new ControllerWithFactory);
        ApplicationController::setInstance(controller);
        model.addParameter(slider("unit", 0, 1, 0.25f, 50));
        model.addParameter(slider("alpha", 0, 360, 270, 0));
        // The minimum is above zero, so mirroring about the upper end differs from mirroring about
        // the middle. With a minimum of 0, as in "unit" and "alpha", both give the same number.
        model.addParameter(slider("offset", 10, 20, 12, 50));
        // Minimum and maximum are equal, so a percentage cannot be had by dividing by the width of
        // the range.
        model.addParameter(slider("flat", 5, 5, 5, 50));
        // The two centre ranges differ, so swapped components would show: 0.5 is 500 here and 250
        // in "centerY".
        model.addParameter(slider("centerX", 0, 1000, 250, 50));
        model.addParameter(slider("centerY", 0, 500, 100, 50));
        auto* combo = new lumo::filtermodule::ComboBoxControlInfo;
        combo->items.resize(2);
        model.addParameter(new IntParameter(S("mode"), combo, 0));
        // A boolean with its own copy of the info. It covers a name that the model has, but with
        // another type than the float a binding asks for.
        model.addParameter(new lumo::filtermodule::BoolParameter(S("flag"), combo->clone(), false));
    }
    void TearDown() override {
        // The bindings end with the control, so it goes while the model and the controller are
        // still there.
        control.reset();
        controller = {};
        WidgetsTest::TearDown();
    }

    FloatParameter* f(const char* name) { return findFloatParameter(&model, S(name)); }
    // The lambda copies p, so a binding that keeps the setter does not depend on the test's local,
    // which is gone before TearDown drops the control.
    ValueSetter1 setter1(const P1& p) {
        return [p](float v) { p->SetPercentage(v); };
    }
    ValueSetter1 defaultSetter1(const P1& p) {
        return [p](float v) { p->SetDefaultPercentage(v); };
    }
    // Binds to the control the fixture holds at the time of the call; a test that replaces the
    // control has to bind again.
    void bind(const char* name, const P1& p, bool invert) {
        bindParameterToOverlay<float>(S(name), control.get(), setter1(p), defaultSetter1(p),
                                      signalsOf(p), &model, invert);
    }
    // Start and finish bracket the values as a mouse drag would. The percentages are those of the
    // control, so an inverted binding stores their mirror image: 0.1 on "unit" becomes 0.9.
    static void dragTo(const P1& p, std::vector<float> values) {
        p->StartValueChange();
        for (float v : values) {
            p->SetPercentage(v);
        }
        p->FinishValueChange();
    }

    lumo::util::SharedPtr<ControllerWithFactory> controller;
    lumo::filtermodule::FilterModel model{lumo::filtering::SharedFilter(), false};
    std::unique_ptr<OnImageControl> control{new DummyOverlay};
};

TEST_F(OicUtil, ValuesMapThroughTheParameterRange) {
    const struct {
        const char* name;
        bool invert;
        float value;
        float shown;   // the control's percentage for the parameter's value
        float dragTo;  // a control percentage
        float stored;  // the parameter value it gives
        float shownDefault;
    } cases[] = {
        {"unit", false, 0.25f, 0.25f, 0.1f, 0.1f, 0.5f},
        {"unit", true, 0.25f, 0.75f, 0.1f, 0.9f, 0.5f},
        // Mirrored about the upper end: 270 degrees show as 90.
        {"alpha", true, 270, 0.25f, 0.25f, 270, 1},
        // Mirrored about the upper end, not about the middle: 20 - 12 = 8 lies below the range
        // and shows as 0, and the middle of the control stores 20 - 15.
        {"offset", true, 12, 0, 0.5f, 5, 0},
        // An empty range shows 0, and every drag stores its one value.
        {"flat", false, 5, 0, 0.7f, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.invert ? " inverted" : ""));
        P1 p(new OnImageParameter<1>);
        // A fresh control drops the binding of the previous case, so two bindings never act on one
        // parameter here.
        control.reset(new DummyOverlay);
        // Set before binding, so that the percentage checked below is the one the binding pushes
        // when it is made, not a later change.
        f(c.name)->value()->set(c.value);
        bind(c.name, p, c.invert);
        EXPECT_FLOAT_EQ(p->GetPercentage(), c.shown);
        EXPECT_FLOAT_EQ(p->GetDefaultPercentage(), c.shownDefault);
        dragTo(p, {c.dragTo});
        EXPECT_FLOAT_EQ(f(c.name)->value()->get(), c.stored);
    }
}

// Three moves within one drag give one start and one commit, not one for each move.
TEST_F(OicUtil, ASingleValueIsAnnouncedLikeASliderDragAndFollowsItsParameter) {
    P1 p(new OnImageParameter<1>);
    bind("unit", p, false);
    int started = 0, committed = 0;
    f("unit")->changeStarted.connect([&] { ++started; });
    f("unit")->changeCommitted.connect([&](lumo::filtermodule::ParameterBase*) { ++committed; });
    dragTo(p, {0.3f, 0.4f, 0.6f});
    EXPECT_EQ(started, 1);
    EXPECT_EQ(committed, 1);
    // No UndoRecorder watches the parameter here, and a single-value binding adds no command of
    // its own.
    EXPECT_EQ(controller->history->numCommands(), 0u);
    EXPECT_EQ(f("unit")->valueText(), S("60%"));
    // A change from elsewhere moves the control; the binding ends with the control.
    f("unit")->value()->set(0.9f);
    EXPECT_FLOAT_EQ(p->GetPercentage(), 0.9f);
    // p outlives the control, so it can show that the value 0.1 set next no longer arrives: it
    // stays at 0.9.
    control.reset();
    f("unit")->value()->set(0.1f);
    EXPECT_FLOAT_EQ(p->GetPercentage(), 0.9f);
}

// The two combo entries give a range of 0 to 1. Truncation keeps 0.999 at entry 0, where rounding
// would already choose entry 1 from 0.5 on; the last entry needs the full 1.0.
TEST_F(OicUtil, IntegerValuesAreTruncated) {
    P1 p(new OnImageParameter<1>);
    bindParameterToOverlay<int>(S("mode"), control.get(), setter1(p), defaultSetter1(p),
                                signalsOf(p), &model, false);
    IntParameter* mode = findTypedParameter<int>(&model, S("mode"));
    for (float v : {0.0f, 0.5f, 0.999f}) {
        dragTo(p, {v});
        EXPECT_EQ(mode->value()->get(), 0) << v;
    }
    dragTo(p, {1.0f});
    EXPECT_EQ(mode->value()->get(), 1);
}

// Binding pushes 250 of 1000 and 100 of 500 as (0.25, 0.2). Two parameters change on each move,
// yet the whole drag must end up as one command under the given description, and one undo must
// bring back both values and the control.
TEST_F(OicUtil, APairDragIsOneUndoStep) {
    UndoRecorder x(f("centerX"), controller->history);
    UndoRecorder y(f("centerY"), controller->history);
    P2 p(new OnImageParameter<2>);
    int pushes = 0;
    bindParameterPairToOverlay(
        S("centerX"), S("centerY"), control.get(),
        [&](const Vecf& v) {
            ++pushes;
            p->SetPercentage(v);
        },
        [&](const Vecf& v) { p->SetDefaultPercentage(v); }, signalsOf(p), &model, S("CENTER\tMove"),
        false);
    EXPECT_EQ(p->GetPercentage(), Vecf(0.25f, 0.2f));
    EXPECT_EQ(p->GetDefaultPercentage(), Vecf(0.5f, 0.5f));
    // Counted after binding, so the drag's command is the one at this index.
    const size_t before = controller->history->numCommands();

    p->StartValueChange();
    for (float t : {0.3f, 0.4f, 0.5f}) {
        p->SetPercentage(Vecf(t, t));
    }
    p->FinishValueChange();
    EXPECT_FLOAT_EQ(f("centerX")->value()->get(), 500);
    EXPECT_FLOAT_EQ(f("centerY")->value()->get(), 250);
    ASSERT_EQ(controller->history->numCommands(), before + 1);
    EXPECT_EQ(controller->history->commandAt(before)->description(), S("CENTER\tMove"));
    // A press without a move leaves nothing.
    p->StartValueChange();
    p->FinishValueChange();
    EXPECT_EQ(controller->history->numCommands(), before + 1);
    controller->history->undo();
    EXPECT_FLOAT_EQ(f("centerX")->value()->get(), 250);
    EXPECT_FLOAT_EQ(f("centerY")->value()->get(), 100);
    EXPECT_EQ(p->GetPercentage(), Vecf(0.25f, 0.2f));

    // Changing one parameter re-sends both components and leaves the other alone.
    pushes = 0;
    // The count starts again from zero because binding, dragging and undoing have pushed as well.
    // The setter takes a pair, so a change of one parameter has to send the other's current 0.2
    // along.
    f("centerX")->value()->set(1000);
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(p->GetPercentage(), Vecf(1, 0.2f));
    EXPECT_FLOAT_EQ(f("centerY")->value()->get(), 100);
}

// One control value drives several parameters by percentage, not by value: 0.6 stores 600 in one
// and 300 in the other. Before the drag they disagree, 0.25 against 0.2, and the control shows the
// one named last.
TEST_F(OicUtil, AListFollowsOneValueInOneUndoStep) {
    UndoRecorder a(f("centerX"), controller->history);
    UndoRecorder b(f("centerY"), controller->history);
    P1 p(new OnImageParameter<1>);
    bindParametersToOverlay({S("centerX"), S("centerY")}, control.get(), setter1(p),
                            defaultSetter1(p), signalsOf(p), &model, S("Both"), false);
    // The last name's value shows first.
    EXPECT_FLOAT_EQ(p->GetPercentage(), 0.2f);
    const size_t before = controller->history->numCommands();
    dragTo(p, {0.5f, 0.6f});
    EXPECT_FLOAT_EQ(f("centerX")->value()->get(), 600);
    EXPECT_FLOAT_EQ(f("centerY")->value()->get(), 300);
    ASSERT_EQ(controller->history->numCommands(), before + 1);
    EXPECT_EQ(controller->history->commandAt(before)->description(), S("Both"));
}

TEST_F(OicUtil, NamesTheModelLacksBindNothing) {
    LogCapture log;
    P1 p(new OnImageParameter<1>);
    int pushes = 0;
    auto counting = [&](float) { ++pushes; };
    // An absent name, a name that differs in case, and a name whose parameter is not a float are
    // treated alike.
    for (const char* name : {"missing", "CenterX", "flag"}) {
        SCOPED_TRACE(name);
        bindParameterToOverlay<float>(S(name), control.get(), counting, counting, signalsOf(p),
                                      &model, false);
        followParameterWithOverlay<float>(S(name), control.get(), counting, &model, false);
    }
    EXPECT_EQ(pushes, 0);
    // Three names, each tried with both the binding and the follow-only function, make six
    // reports.
    EXPECT_EQ(log.count("\"filter_param\"", lumo::debug::CRITICAL), 6);
    // Dragging the control reaches no parameter.
    dragTo(p, {0.8f});
    EXPECT_FLOAT_EQ(f("centerX")->value()->get(), 250);

    // The first name of the pair exists and the second does not. The pair is bound as a whole or
    // not at all, so moving the control must leave "centerX" at 250.
    P2 pair(new OnImageParameter<2>);
    bindParameterPairToOverlay(
        S("centerX"), S("nope"), control.get(), [&](const Vecf&) { ++pushes; },
        [&](const Vecf&) { ++pushes; }, signalsOf(pair), &model, S("x"), false);
    EXPECT_EQ(log.count("\"filter_param2\""), 1);
    pair->SetPercentage(Vecf(1, 1));
    EXPECT_FLOAT_EQ(f("centerX")->value()->get(), 250);
    EXPECT_EQ(pushes, 0);

    // A null control or a null model is reported under its own name, and neither setter is called.
    bindParameterToOverlay<float>(S("unit"), nullptr, counting, counting, signalsOf(p), &model,
                                  false);
    EXPECT_EQ(log.count("\"overlay\""), 1);
    bindParameterToOverlay<float>(S("unit"), control.get(), counting, counting, signalsOf(p),
                                  nullptr, false);
    EXPECT_EQ(log.count("\"filter_model\""), 1);
    EXPECT_EQ(pushes, 0);
}

// The result is null unless the factory knows the id and the object made has the requested class.
// "TextureMoveControl" is a valid id of another class, while the lower-case id is unknown; both
// end in the same report.
TEST_F(OicUtil, ControlsComeFromTheApplicationsFactory) {
    LogCapture log;
    EXPECT_TRUE(createOnImageControl<BlurZoomRotateOverlay>(S("ZoomRotateControl")));
    // Another class or an unknown id: null and reported.
    EXPECT_FALSE(createOnImageControl<BlurZoomRotateOverlay>(S("TextureMoveControl")));
    EXPECT_FALSE(createOnImageControl<BlurZoomRotateOverlay>(S("zoomrotatecontrol")));
    EXPECT_EQ(log.count("Factory did not create the expected type of on-image control"), 2);
    EXPECT_TRUE(createCombinedOnImageControl<on_image_control::MoveRotateScaleControl>(
        S("MoveRotateScaleCombinedControl")));
    EXPECT_FALSE(createCombinedOnImageControl<on_image_control::MoveRotateScaleControl>(
        S("MoveRotateScale")));
    EXPECT_EQ(log.count("Factory did not create the expected type of combined"), 1);
    // Five create calls, three of which returned null, give five made and five deleted, so nothing
    // counted here outlives its call.
    EXPECT_EQ(controller->count.made, 5);
    EXPECT_EQ(controller->count.deleted, 5);
}

// The zoom-and-rotate blur's control made by the factory and bound as its module binds it: a
// drag of the centre knob moves the filter's centre by the mapping, as one undo step.
TEST_F(OicUtil, ADragOfABoundKnobIsOneStepOfTheFilter) {
    model.addParameter(slider("protectCenter", 0, 1, 0.5f, 50));
    model.addParameter(slider("zoomStrength", 0, 1, 0.5f, 50));
    UndoRecorder x(f("centerX"), controller->history);
    UndoRecorder y(f("centerY"), controller->history);
    // The scale of 0.5 halves image positions into control positions. The image size equals the
    // two centre ranges, so parameter values read directly as image pixels.
    FakeContainer container(1000, 500, 0.5);
    std::unique_ptr<BlurZoomRotateOverlay> zoom =
        createOnImageControl<BlurZoomRotateOverlay>(S("ZoomRotateControl"));
    ASSERT_TRUE(zoom);
    // The container comes first, since the image update and the view transforms depend on it.
    // Binding follows, and its first push places the knob.
    zoom->setContainer(&container);
    zoom->updateFromImage();
    zoom->updateViewTransforms();
    BlurZoomRotateOverlay* c = zoom.get();
    bindParameterPairToOverlay(
        S("centerX"), S("centerY"), c, [c](const Vecf& v) { c->setCenterPosition(v); },
        [c](const Vecf& v) { c->setCenterPositionDefault(v); }, c->centerPositionSignals(), &model,
        S("CENTER\tPosition"), false);
    bindParameterToOverlay<float>(
        S("protectCenter"), c, [c](float v) { c->setInnerRadius(v); },
        [c](float v) { c->setInnerRadiusDefault(v); }, c->innerRadiusSignals(), &model, false);

    // centerX 250 of 0..1000 and centerY 100 of 0..500: image (250, 100), control (125, 50).
    auto* knob = dynamic_cast<CenterBlurKnobView*>(zoom->viewAt(0).get());
    ASSERT_TRUE(knob);
    EXPECT_EQ(knob->knobPosition(), Vec(125, 50));
    const size_t before = controller->history->numCommands();
    // The view is driven directly rather than through the control, whose press handling would
    // activate it, so the test does that itself.
    knob->setActive(true);
    knob->onMouseDown(press(125, 50));
    // The offsets count from the press, not from the previous move, so the drag ends at (125 + 75,
    // 50 + 75) = (200, 125).
    for (double t : {10.0, 40.0, 75.0}) {
        knob->onMouseDrag(drag(125 + t, 50 + t));
    }
    knob->onMouseUp(press(200, 125));
    // Control (200, 125) is image (400, 250): 40 % and 50 % of the ranges.
    EXPECT_NEAR(f("centerX")->value()->get(), 400, 1e-3);
    EXPECT_NEAR(f("centerY")->value()->get(), 250, 1e-3);
    EXPECT_EQ(controller->history->numCommands(), before + 1);
    controller->history->undo();
    EXPECT_NEAR(f("centerX")->value()->get(), 250, 1e-3);
    // The undo changes just the parameters; the knob returns because the binding pushes the
    // restored values back to the overlay.
    EXPECT_EQ(knob->knobPosition(), Vec(125, 50));
    // The inner radius follows its parameter at the same percentage.
    float inner = -1;
    // The start value of -1 lies outside the range of percentages, so the check below can pass
    // only if the signal fired.
    zoom->innerRadiusSignals().connectValueChanged([&](float v) { inner = v; });
    f("protectCenter")->value()->set(0.25f);
    EXPECT_NEAR(inner, 0.25f, 1e-6);
    zoom->setContainer(nullptr);
}

}  // namespace oic_util_test
