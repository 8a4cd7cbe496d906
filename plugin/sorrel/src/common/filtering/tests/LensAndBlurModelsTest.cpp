/*
 * Checks the parameter models of the lens distortion, vignette, zoom-and-rotate, bokeh and
 * multi-directional blur filters against literal tables. A row names a parameter key, and the
 * helpers look that key up twice: in the model, for label, unit, control info and stored value,
 * and in the filter behind the model, for the number that arrived there. Slider rows also carry a
 * position and the filter value expected at it, which pins points of the mapping without rendering
 * a picture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "filtermodule/ParameterControlInfo.h"
#include "plugin/sorrel/src/common/filtering/BlurModels.h"
#include "plugin/sorrel/src/common/filtering/BokehModel.h"
#include "plugin/sorrel/src/common/filtering/DiscreteSliderControlInfo.h"
#include "plugin/sorrel/src/common/filtering/LensModels.h"

namespace lumo {
namespace sorrel {
namespace lensblurtest {

using lumo::filtermodule::FilterModel;
using lumo::filtermodule::SliderControlInfo;
using lumo::filtermodule::String;

// Null means either that the key is unknown or that the parameter has no control info of the
// slider type, since dynamic_cast turns both a null pointer and another type into null. Tests that
// go on to use the slider in a loop assert on it first.
const SliderControlInfo* sliderOf(FilterModel& model, const char* key) {
    const auto* p = model.findParameter(String(key));
    return p ? dynamic_cast<const SliderControlInfo*>(p->controlInfo()) : nullptr;
}

// The value a slider gives at `position`, by the same mapping as its default.
float valueAt(const SliderControlInfo& info, float position) {
    // Works on a copy, so that moving the default leaves the model's own control info as it was.
    // Example: vigShape moved to position 50 gives 3.25, halfway between the 2.0 it starts with
    // and the 4.5 at position 100.
    SliderControlInfo moved(info);
    moved.sliderDefault = position;
    return moved.defaultValue().first;
}

// Reads the first component without a null check, so the name must be one the filter declares. The
// temporary from readLock() lives until the end of the return expression, so the float is copied
// out before it goes.
float filterValue(FilterModel& model, const char* name) {
    return model.getFilter()->readLock()->parameterValues(String(name))[0];
}

// Keeps the order of the parameter list, so comparing the result with a literal vector checks
// order as well as presence.
std::vector<std::string> keys(FilterModel& model) {
    std::vector<std::string> out;
    for (const auto* p : model.parameterList()) {
        out.push_back(p->name().c_str());
    }
    return out;
}

// One point of a slider's mapping. The position is on the slider's scale, while initial and
// valueThere are in the filter's range: rotateStrength at 180 gives 50 and at -360 gives -100. A
// key may appear in several rows to pin several points.
struct SliderCase {
    const char* key;
    const char* label;
    const char* unit;
    float initial;  // in the model and the filter after construction
    float position;
    float valueThere;
};

// The factory gives a fresh model per case. The key list must be complete and in order, whereas
// the slider rows are a selection.
struct ModelCase {
    const char* name;
    std::function<std::unique_ptr<FilterModel>()> make;
    std::vector<std::string> keys;
    std::vector<SliderCase> sliders;
};

// Has static lifetime because the slider rows keep just the pointer from c_str(), which has to
// stay valid after models() returns.
const std::string kDegree = "\xc2\xb0";

// The three "strength" rows lie on the line value = 2 * position - 100, on which the initial 40
// belongs to position 70. So an initial value here is a filter value, not a slider position.
std::vector<ModelCase> models() {
    return {
        {"lens distortion",
         [] { return std::unique_ptr<FilterModel>(new LensDistortionModel()); },
         {"defocus_radius", "strength", "ChromaStrength", "ChromaType"},
         {{"defocus_radius", "Defocus", "", 0, 100, 100},
          {"strength", "Distortion", "%", 40, 0, -100},
          {"strength", "Distortion", "%", 40, 50, 0},
          {"strength", "Distortion", "%", 40, 100, 100},
          {"ChromaStrength", "Chromatic Shift", "%", 0.3f, -100, -1}}},
        {"lens vignette",
         [] { return std::unique_ptr<FilterModel>(new LensVignetteModel()); },
         {"vignetteCenterX", "vignetteCenterY", "vigStrength", "vigSize", "vigShape"},
         {{"vignetteCenterX", "", "%", 0.5f, 0, 0},
          {"vigStrength", "Amount", "%", -40, 100, 100},
          {"vigStrength", "Amount", "%", -40, -100, -100},
          {"vigSize", "Size", "%", 40, 0, 0},
          {"vigShape", "Shape", "%", 2.0f, 100, 4.5f},
          {"vigShape", "Shape", "%", 2.0f, 50, 3.25f}}},
        {"zoom and rotate",
         [] { return std::unique_ptr<FilterModel>(new MotionblurZoomrotateModel()); },
         {"centerX", "centerY", "protectCenter", "zoomStrength", "rotateStrength"},
         {{"centerY", "", "%", 0.5f, 100, 1},
          {"protectCenter", "Protect Center", "%", 15, 100, 100},
          {"zoomStrength", "Zoom Strength", "%", 50, 0, 0},
          {"rotateStrength", "Rotate Strength", kDegree.c_str(), 0, -360, -100},
          {"rotateStrength", "Rotate Strength", kDegree.c_str(), 0, 180, 50}}},
        {"bokeh",
         [] { return std::unique_ptr<FilterModel>(new BokehModel()); },
         {"radius_mode", "dezorazaType", "alpha", "dezorazaRotation", "radius", "outerRadiusFactor",
          "dezorazaParameter", "gamma", "centerX", "centerY", "innerRadiusX", "innerRadiusY",
          "upperRadiusPositive", "lowerRadiusPositive", "upperRadiusNegative",
          "lowerRadiusNegative"},
         {{"alpha", "Rotation", kDegree.c_str(), 0, 360, 360},
          {"dezorazaRotation", "Dezoraza Rotation", kDegree.c_str(), 0, 180, 180},
          {"radius", "Blur Strength", "%", 0.03f, 100, 0.1f},
          {"outerRadiusFactor", "Transition", "%", 1.99f, 0, 1.5f},
          {"dezorazaParameter", "Dezoraza Variation", "%", 0, 0, -1},
          {"gamma", "Boost Highlights", "%", 3.5f, 0, 1.8f},
          {"innerRadiusY", "", "%", 0.1f, 100, 1},
          {"lowerRadiusNegative", "", "%", 0.07f, 0, 0}}},
    };
}

TEST(LensAndBlurModels, SlidersStartAtTheirDefaultsAndMapPositionsOntoTheFilterRange) {
    for (const ModelCase& m : models()) {
        SCOPED_TRACE(m.name);
        const std::unique_ptr<FilterModel> model = m.make();
        // Compares the whole list, so adding, dropping or moving a parameter in one of these
        // models means updating its table too.
        EXPECT_EQ(keys(*model), m.keys);
        for (const SliderCase& s : m.sliders) {
            SCOPED_TRACE(s.key);
            const SliderControlInfo* info = sliderOf(*model, s.key);
            // An assertion rather than an expectation, because info is dereferenced below. A
            // failure ends the whole test, including the models still to come.
            ASSERT_TRUE(info);
            EXPECT_EQ(std::string(model->findParameter(String(s.key))->label().c_str()), s.label);
            EXPECT_EQ(std::string(info->unit.c_str()), s.unit);
            // Both reads come before the first write to this key, so they show that construction
            // gave model and filter the same start value.
            EXPECT_FLOAT_EQ(model->getValue<float>(String(s.key))->get(), s.initial);
            EXPECT_FLOAT_EQ(filterValue(*model, s.key), s.initial);
            EXPECT_FLOAT_EQ(valueAt(*info, s.position), s.valueThere);
            // Writes through the model and reads from the filter, which covers the forwarding
            // between them.
            model->setValue<float>(String(s.key), s.valueThere);
            EXPECT_FLOAT_EQ(filterValue(*model, s.key), s.valueThere);
            // Puts the start value back, because the next row may use the same key and expects the
            // initial value again, as the rows for "strength" do.
            model->setValue<float>(String(s.key), s.initial);
        }
    }
}

TEST(LensAndBlurModels, BokehShapesAreWholeNumbersOverTheFilterRange) {
    BokehModel model;
    const struct {
        const char* key;
        const char* label;
        int maximum;
    } shapes[] = {{"radius_mode", "Bokeh Shape", 2}, {"dezorazaType", "Dezoraza Shape", 10}};
    for (const auto& s : shapes) {
        const auto* p = model.findParameter(String(s.key));
        ASSERT_TRUE(p) << s.key;
        // These parameters carry integer bounds instead of a slider mapping, so sliderOf() would
        // give null for them.
        const auto* info = dynamic_cast<const IntMinMaxControlInfo*>(p->controlInfo());
        ASSERT_TRUE(info) << s.key;
        EXPECT_EQ(info->minimum, 0);
        EXPECT_EQ(info->maximum, s.maximum);
        EXPECT_EQ(model.getValue<int>(String(s.key))->get(), 0);
        EXPECT_EQ(std::string(p->label().c_str()), s.label);
    }
    // Uses the top of the range, 2. The model stores an int and the filter a float, and such a
    // small whole number converts exactly, so plain equality is enough.
    model.setValue<int>(String("radius_mode"), 2);
    EXPECT_EQ(filterValue(model, "radius_mode"), 2.0f);
    // "Rotation" and "Transition" label their sliders but leave the caption empty.
    EXPECT_EQ(sliderOf(model, "alpha")->caption.length(), 0u);
    EXPECT_EQ(std::string(sliderOf(model, "radius")->caption.c_str()), "Blur Strength");
    EXPECT_EQ(
        std::string(model.findParameter(String("alpha"))->uiinfo().defaultValueAsString.c_str()),
        "0");
}

TEST(LensAndBlurModels, TheColourPairIsAListForDevelopersOnly) {
    LensDistortionModel model;
    const auto* pair = model.findParameter(String("ChromaType"));
    ASSERT_TRUE(pair);
    // The absence of control info is the expected state here: the choices are found in
    // uiinfo().entries instead.
    EXPECT_FALSE(pair->controlInfo());
    const auto& entries = pair->uiinfo().entries;
    // Must stop the test on a wrong size, since entries[1] is read next.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(std::string(entries[1].label.c_str()), "[developer] green/purple");
    EXPECT_EQ(std::string(pair->label().c_str()), "Chromatic Aberration");
    model.setValue<int>(String("ChromaType"), 2);
    EXPECT_EQ(filterValue(model, "ChromaType"), 2.0f);
    const auto* distortion = sliderOf(model, "strength");
    EXPECT_EQ(std::string(distortion->caption.c_str()), "Pincushion");
    EXPECT_EQ(std::string(distortion->fixedText.c_str()), "Barrel");
}

TEST(LensAndBlurModels, MotionBlurVectorsHaveNumberedKeysAndStartOff) {
    MultiDirectionalBlurModel model;
    const std::vector<std::string> all = keys(model);
    // 44 is 5 shared parameters, 4 for vector 0 (angle, length, centerX, centerY) and 5 for each
    // of vectors 1 to 7, which add an onoff switch: 5 + 4 + 35.
    ASSERT_EQ(all.size(), 44u);
    const std::vector<std::string> head(all.begin(), all.begin() + 10);
    EXPECT_EQ(head, (std::vector<std::string>{"radius", "alpha", "innerRadiusX", "innerRadiusY",
                                              "outerRadiusFactor", "angle0", "length0", "centerX0",
                                              "centerY0", "onoff1"}));
    EXPECT_EQ(all.back(), "centerY7");
    EXPECT_FALSE(model.findParameter(String("onoff0")));
    EXPECT_EQ(std::string(multiDirectionalBlurKey("angle", 7).c_str()), "angle7");
    EXPECT_EQ(std::string(multiDirectionalBlurKey("centerX", 0).c_str()), "centerX0");
    // Starts at 1 because there is no onoff0. With 0, findParameter would give null and the
    // dereference below would fail.
    for (int n = 1; n < MultiDirectionalBlurModel::kVectorCount; ++n) {
        const String key = multiDirectionalBlurKey("onoff", n);
        EXPECT_EQ(model.getValue<int>(key)->get(), 0);
        const auto* combo = dynamic_cast<const lumo::filtermodule::ComboBoxControlInfo*>(
            model.findParameter(key)->controlInfo());
        ASSERT_TRUE(combo);
        EXPECT_EQ(std::string(combo->items[1].label.c_str()), "On");
    }
    model.setValue<int>(String("onoff3"), 1);
    EXPECT_EQ(filterValue(model, "onoff3"), 1.0f);

    // Keys as labels stay untranslated; the others are captions of the catalogue.
    const struct {
        const char* key;
        const char* label;
    } labels[] = {{"radius", "radius"},    {"innerRadiusX", "innerRadiusX"},
                  {"alpha", "Rotation"},   {"outerRadiusFactor", "Transition"},
                  {"angle7", "angle7"},    {"length2", "length2"},
                  {"centerX5", "centerX5"}};
    for (const auto& l : labels) {
        EXPECT_EQ(std::string(model.findParameter(String(l.key))->label().c_str()), l.label);
    }
    // The outerRadiusFactor rows span 1.5 to 5.0; on a straight line between them the initial
    // 2.025 is position 15. centerY6 reaches 1 at position 1, not 100: its slider runs in the
    // filter's own units.
    const struct {
        const char* key;
        float initial;
        float position;
        float valueThere;
    } sliders[] = {{"innerRadiusX", 0.4f, 100, 1},
                   {"innerRadiusY", 0.2f, 0, 0},
                   {"outerRadiusFactor", 2.025f, 100, 5.0f},
                   {"outerRadiusFactor", 2.025f, 0, 1.5f},
                   {"angle4", 45, 360, 360},
                   {"length4", 0.5f, 100, 1},
                   {"centerY6", 0.5f, 1, 1}};
    for (const auto& s : sliders) {
        const SliderControlInfo* info = sliderOf(model, s.key);
        ASSERT_TRUE(info) << s.key;
        EXPECT_FLOAT_EQ(filterValue(model, s.key), s.initial) << s.key;
        EXPECT_FLOAT_EQ(valueAt(*info, s.position), s.valueThere) << s.key;
    }
    // Goes with those unscaled centre sliders: three decimals and no unit, where the centres of
    // the zoom and vignette models show a percent sign.
    EXPECT_EQ(sliderOf(model, "centerX2")->decimals, 3);
    EXPECT_EQ(std::string(sliderOf(model, "centerX2")->unit.c_str()), "");
}

}  // namespace lensblurtest
}  // namespace sorrel
}  // namespace lumo
