#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "filtermodule/gui/ParameterSliderBase.h"
#include "plugin/common/gui/overlay/OnImageControl.h"
#include "plugin/common/gui/overlay/VignetteOverlay.h"
#include "plugin/common/gui/overlay/blur_zoom_rotate_overlay.h"
#include "plugin/sorrel/src/common/filter_module/tests/window/FilmWindowFixture.h"

namespace film_window_test {

namespace {

using Signals = pc::OverlayParameterSignals<1>;

// A parameter that a slider of the section and a value of the module's control both show.
struct SharedValue {
    const char* parameter;
    std::function<Signals(pc::OICInterface*)> ofControl;
};

struct AgreementCase {
    const char* module;
    const char* control;
    std::vector<SharedValue> values;
};

template <class Control>
std::function<Signals(pc::OICInterface*)> controlValue(Signals (Control::*get)()) {
    return [get](pc::OICInterface* c) { return (dynamic_cast<Control&>(*c).*get)(); };
}

std::vector<AgreementCase> agreementCases() {
    using ZoomRotate = pc::BlurZoomRotateOverlay;
    return {
        {"OrlenMotionBlurZoomRotate",
         "blur_zoom_rotate_control",
         {{"protectCenter", controlValue(&ZoomRotate::innerRadiusSignals)},
          {"zoomStrength", controlValue(&ZoomRotate::outerRadiusSignals)},
          {"rotateStrength", controlValue(&ZoomRotate::rotateAngleSignals)}}},
        {"OrlenLensVignette",
         "vignette_control",
         {{"vigSize", controlValue(&pc::VignetteOverlay::sizeConnector)}}},
    };
}

// The point nearest the control's middle that view `index` claims and no other view does, so
// that a press there grabs that view alone (control pixels); false when there is none.
bool grabPoint(const pc::OnImageControl& control, size_t index, Vec& found) {
    const Vec middle(control.width() / 2, control.height() / 2);
    double best = -1;
    for (double y = 2; y < control.height(); y += 3) {
        for (double x = 2; x < control.width(); x += 3) {
            const Vec p(x, y);
            if (!control.viewAt(index)->hitTest(p)) {
                continue;
            }
            bool alone = true;
            for (size_t i = 0; i < control.viewCount() && alone; ++i) {
                alone = i == index || !control.viewAt(i)->hitTest(p);
            }
            const double d =
                (p.x - middle.x) * (p.x - middle.x) + (p.y - middle.y) * (p.y - middle.y);
            if (alone && (best < 0 || d < best)) {
                best = d;
                found = p;
            }
        }
    }
    return best >= 0;
}

}  // namespace

// For each module whose section has a slider for a value its on-image control also edits:
// every view of the control dragged, then every such slider's thumb dragged; after each drag
// the slider shows the parameter's value and the control holds it as its own.
TEST_F(FilmWindowTest, SliderAndOnImageControlAgreeAfterEveryDrag) {
    if (HasFatalFailure()) {
        return;
    }
    for (const AgreementCase& c : agreementCases()) {
        SCOPED_TRACE(c.module);
        ASSERT_TRUE(show(c.module));
        auto* control =
            dynamic_cast<pc::OnImageControl*>(scene->film().onImageControl(String(c.control)));
        ASSERT_TRUE(control) << c.control;
        // No pointer need come near first: the control stays shown and takes drags.
        control->setAutoHide(false);
        control->setVisible(true);
        control->setActive(true);

        std::map<std::string, fm::ParameterSliderBase*> sliders;
        for (auto* slider : descendants<fm::ParameterSliderBase>(scene->section())) {
            if (slider->parameter()) {
                sliders[slider->parameter()->name().c_str()] = slider;
            }
        }
        fm::FilterModel* model = scene->film().model().get();
        // What the control last said of each value, from its own signal; at first the value
        // the binding handed it.
        std::vector<std::shared_ptr<float>> held;
        std::vector<lumo::util::Connection> listening;
        for (const SharedValue& v : c.values) {
            fm::ParameterBase* p = model->findParameter(String(v.parameter));
            ASSERT_TRUE(p) << v.parameter;
            ASSERT_TRUE(sliders.count(v.parameter)) << "no slider for " << v.parameter;
            held.push_back(
                std::make_shared<float>(pc::percentageOf(*p, scene->value(v.parameter), false)));
            std::shared_ptr<float> last = held.back();
            listening.push_back(
                v.ofControl(control).connectValueChanged([last](float x) { *last = x; }));
        }
        const auto expectAgreement = [&](const std::string& when) {
            for (size_t i = 0; i < c.values.size(); ++i) {
                const char* name = c.values[i].parameter;
                const float value = scene->value(name);
                fm::ParameterSliderBase* slider = sliders[name];
                // The value text and, beside it, its unit.
                EXPECT_EQ(std::string(slider->valueText().c_str()) +
                              slider->unitLabel().caption().c_str(),
                          std::string(slider->formatValueText(value).c_str()))
                    << name << " " << when << ": the slider shows another value";
                EXPECT_NEAR(*held[i],
                            pc::percentageOf(*model->findParameter(String(name)), value, false),
                            1e-4)
                    << name << " " << when << ": the control holds another value";
            }
        };
        expectAgreement("at the start");

        int changedByControl = 0;
        for (size_t view = 0; view < control->viewCount(); ++view) {
            Vec at;
            if (!grabPoint(*control, view, at)) {
                continue;
            }
            const Vec middle(control->width() / 2, control->height() / 2);
            const Vec away = at - middle;
            const double length = std::sqrt(away.x * away.x + away.y * away.y);
            const Vec step = length > 5 ? scaled(away, 30.0 / length) : Vec(25, 18);
            std::vector<float> before;
            for (const SharedValue& v : c.values) {
                before.push_back(scene->value(v.parameter));
            }
            ASSERT_TRUE(dragAndWait(control->mapToViewport(at), control->mapToViewport(at) + step))
                << "the window never handled the release";
            for (size_t i = 0; i < c.values.size(); ++i) {
                changedByControl += scene->value(c.values[i].parameter) != before[i];
            }
            expectAgreement("after dragging view " + std::to_string(view));
        }
        EXPECT_GT(changedByControl, 0) << "no drag on the image reached a slider's value";

        for (const SharedValue& v : c.values) {
            fm::ParameterSliderBase* slider = sliders[v.parameter];
            if (!slider->visible()) {
                continue;
            }
            const float before = scene->value(v.parameter);
            // Towards the longer part of the track.
            const Vec thumb = middleOf(slider->slider().thumb());
            const bool left = thumb.x > middleOf(slider->slider()).x;
            ASSERT_TRUE(dragAndWait(thumb, thumb + Vec(left ? -30 : 30, 0)))
                << "the window never handled the release";
            EXPECT_TRUE(pumpUntil([&] { return scene->value(v.parameter) != before; }))
                << v.parameter << ": the thumb did not move";
            expectAgreement(std::string("after dragging the slider of ") + v.parameter);
        }
        waitForPreview();
        keep(shot(), std::string("agreement-") + c.module);
    }
}

}  // namespace film_window_test
