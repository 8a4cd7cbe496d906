/*
 * Compares the light, fog, vignette, portrait and graduated models with the filters they drive. A
 * table of expected parameters feeds one loop, which checks what each model shows, changes the
 * parameters one after another and reads the result back from the filter. What the table can't
 * express has tests of its own: choices with headings or names, and sliders whose shown range
 * differs from the filter's. For those choices the table holds an empty key list, and the loop
 * passes over their entries. Each test builds its own models, so no changed value carries over to
 * another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "filtermodule/Parameter.h"
#include "plugin/brisa/src/common4allHosts/filterModule/ClassicalSoftFocusModel.h"
#include "plugin/brisa/src/common4allHosts/filterModule/DarkenLightenCenterModel.h"
#include "plugin/brisa/src/common4allHosts/filterModule/FloodLight2Model.h"
#include "plugin/brisa/src/common4allHosts/filterModule/FogModels.h"
#include "plugin/brisa/src/common4allHosts/filterModule/GraduatedModels.h"
#include "plugin/brisa/src/common4allHosts/filterModule/PortraitModels.h"
#include "plugin/brisa/src/common4allHosts/filterModule/ReflectorEffectsModel.h"
#include "plugin/brisa/src/common4allHosts/filterModule/VignetteModels.h"
#include "plugin/brisa/src/common4allHosts/filterModule/tests/ModelRows.h"

namespace lumo {
namespace pluginfilter {
namespace lightmodels {
namespace {

using lumo::filtermodule::FilterModel;
using lumo::filtermodule::ParameterBase;
using String = lumo::filtermodule::String;

// One parameter as the panel shows it: name, label, the filter's value, the display scale, and
// for a choice its entries' picture keys (empty for a slider, null for the plain numbered choice
// mirrored from the filter, whose entries count from 0). A choice under group headings is checked
// on its own.
struct Shown {
    const char* name;
    const char* label;
    // Also holds the start of a choice, as a float: 1.0f means the value 1, which is the second
    // entry where values count from 0.
    float initial;
    // Compared for sliders only; in the row of a choice the number is not read.
    float displayScale;
    // The length is the expected number of entries, so a plain choice still needs one null for
    // each entry. The first element alone decides whether the whole list counts as pictured.
    std::vector<const char*> keys;
};

// The model is built by a function rather than stored, so the table can be made without building
// any model, and the loop gets a fresh one that it may change freely.
struct ModelCase {
    // Used only to name the model in failure messages.
    const char* model;
    std::function<std::unique_ptr<FilterModel>()> make;
    // In the order of the model's parameterList, since the two are compared index by index.
    std::vector<Shown> rows;
};

using modeltest::maker;

// Reads the first component straight from the filter, not from the model's own parameter, so it
// shows whether a change got through. Choices come back as floats as well: the last of four
// entries reads 3.0f.
float filterValue(FilterModel& model, const char* name) {
    return model.getFilter()->readLock()->parameterValues(String(name))[0];
}

// Builds the table anew on each call. An empty key list stands for a slider or for a choice
// checked elsewhere; which of the two applies is decided in the loop by whether the model itself
// has entries. The latter are "effect" of ReflectorEffectsModel, "colorSet" of
// GraduatedFiltersModel and "method" of ClassicalSoftFocusModel.
std::vector<ModelCase> cases() {
    // An empty list under a readable name; to the loop it is the same as a bare {}.
    const std::vector<const char*> slider;
    return {
        {"VignetteModel",
         maker<VignetteModel>(),
         {{"vigStrength", "Amount", -50.0f, 1.0f, slider},
          {"vigShape", "Vignette Shape", 2.3f, 100.0f, slider},
          {"vigSize", "Size", 60.0f, 1.0f, slider},
          {"brightness", "Brightness", 0.0f, 1.0f, slider},
          {"vignetteCenterX", "Vignette X", 0.5f, 100.0f, slider},
          {"vignetteCenterY", "Vignette Y", 0.5f, 100.0f, slider}}},
        {"Vignette_Model",
         maker<Vignette_Model>(),
         {{"advancedColor_Red", "Red Color", 0.0f, 100.0f, slider},
          {"advancedColor_Green", "Green Color", 0.0f, 100.0f, slider},
          {"advancedColor_Blue", "Blue Color", 0.0f, 100.0f, slider},
          {"shape",
           "Shape",
           1.0f,
           100.0f,
           {"Vignette-Popup1", "Vignette-Popup2", "Vignette-Popup3", "Vignette-Popup4"}},
          {"adaptEdges", "Adapt Edges", 0.2f, 100.0f, slider},
          {"transition", "Transition", 0.8f, 100.0f, slider},
          {"size", "Size", 0.46f, 100.0f, slider},
          {"opacity", "Opacity", 0.82f, 100.0f, slider},
          {"vignetteCenterX", "Vignette X", 0.5f, 100.0f, slider},
          {"vignetteCenterY", "Vignette Y", 0.5f, 100.0f, slider}}},
        {"Vignette_Pre1Model",
         maker<Vignette_Pre1Model>(),
         {{"shape", "Shape", 1.0f, 100.0f, {nullptr, nullptr, nullptr, nullptr}},
          {"adaptEdges", "Adapt Edges", 0.2f, 100.0f, slider},
          {"transition", "Transition", 0.8f, 100.0f, slider},
          {"size", "Size", 0.46f, 100.0f, slider},
          {"vignetteCenterX", "Vignette X", 0.5f, 100.0f, slider},
          {"vignetteCenterY", "Vignette Y", 0.5f, 100.0f, slider}}},
        {"VignetteBlurModel",
         maker<VignetteBlurModel>(),
         {{"shape",
           "Shape",
           1.0f,
           100.0f,
           {"VignetteBlur-Popup1", "VignetteBlur-Popup2", "VignetteBlur-Popup3"}},
          {"type",
           "Type",
           0.0f,
           100.0f,
           {"VignetteBlur-Popup4", "VignetteBlur-Popup5", "VignetteBlur-Popup6",
            "VignetteBlur-Popup7"}},
          {"transition", "Transition", 0.8f, 100.0f, slider},
          {"size", "Size", 0.6f, 100.0f, slider},
          {"opacity", "Opacity", 1.0f, 100.0f, slider},
          {"vignetteCenterX", "Vignette X", 0.5f, 100.0f, slider},
          {"vignetteCenterY", "Vignette Y", 0.5f, 100.0f, slider}}},
        {"VignetteBlur_Pre1Model",
         maker<VignetteBlur_Pre1Model>(),
         {{"shape", "Shape", 1.0f, 100.0f, {nullptr, nullptr, nullptr}},
          {"transition", "Transition", 0.8f, 100.0f, slider},
          {"size", "Size", 0.6f, 100.0f, slider},
          {"vignetteCenterX", "Vignette X", 0.5f, 100.0f, slider},
          {"vignetteCenterY", "Vignette Y", 0.5f, 100.0f, slider}}},
        {"GlamourGlowModel",
         maker<GlamourGlowModel>(),
         {{"glow", "Glow", 0.27f, 100.0f, slider},
          {"saturation", "Saturation", -0.29f, 100.0f, slider},
          {"warmth", "Glow Warmth", 0.0f, 100.0f, slider},
          {"protect_shadows", "Shadows", 0.41f, 100.0f, slider},
          {"protect_hilights", "Highlights", 0.44f, 100.0f, slider}}},
        {"DynamicSkinSoftenerModel",
         maker<DynamicSkinSoftenerModel>(),
         {{"advancedColor_Red", "Red Color", 200.0f / 255.0f, 100.0f, slider},
          {"advancedColor_Green", "Green Color", 140.0f / 255.0f, 100.0f, slider},
          {"advancedColor_Blue", "Blue Color", 100.0f / 255.0f, 100.0f, slider},
          {"colorReach", "Color Reach", 0.25f, 100.0f, slider},
          {"details_small", "Small Details", 0.2f, 100.0f, slider},
          {"details_medium", "Medium Details", 0.1f, 100.0f, slider},
          {"details_large", "Large Details", 0.05f, 100.0f, slider}}},
        {"ReflectorEffectsModel",
         maker<ReflectorEffectsModel>(),
         {{"effect", "Method", 0.0f, 100.0f, {}},
          {"brightness", "Light Intensity", 0.5f, 100.0f, slider},
          {"falloff", "Light Falloff", 0.5f, 100.0f, slider},
          {"position", "Position", 0.5f, 100.0f, slider},
          {"rotation", "Source Direction", 0.0f, 100.0f, slider}}},
        {"DarkenLightenCenterModel",
         maker<DarkenLightenCenterModel>(),
         {{"shape", "Shape", 0.0f, 100.0f, {"DLC-Popup1", "DLC-Popup2"}},
          {"brightness_center", "Center Luminosity", 0.25f, 100.0f, slider},
          {"brightness_border", "Border Luminosity", -0.5f, 100.0f, slider},
          {"centerSize", "Center Size", 0.55f, 100.0f, slider},
          {"vignetteCenterX", "Vignette X", 0.5f, 100.0f, slider},
          {"vignetteCenterY", "Vignette Y", 0.5f, 100.0f, slider}}},
        {"FogModel",
         maker<FogModel>(),
         {{"method",
           "Method",
           0.0f,
           100.0f,
           {"Fog-Popup1", "Fog-Popup2", "Fog-Popup3", "Fog-Popup4"}},
          {"strength", "Intensity", 0.5f, 100.0f, slider},
          {"protect_shadows", "Shadows", 0.0f, 100.0f, slider},
          {"protect_hilights", "Highlights", 0.0f, 100.0f, slider}}},
        {"GraduatedFogModel",
         maker<GraduatedFogModel>(),
         {{"method",
           "Fog Method",
           0.0f,
           100.0f,
           {"GradFog-Popup1", "GradFog-Popup2", "GradFog-Popup3", "GradFog-Popup4"}},
          {"opacity", "Opacity", 0.8f, 100.0f, slider},
          {"blend", "Blend", 0.25f, 100.0f, slider},
          {"vShift", "Vertical Shift", 0.5f, 100.0f, slider},
          {"rotation", "Rotation", 1.8f, 100.0f, slider},
          {"protect_shadows", "Shadows", 0.0f, 100.0f, slider},
          {"protect_hilights", "Highlights", 0.0f, 100.0f, slider}}},
        {"GraduatedFiltersModel",
         maker<GraduatedFiltersModel>(),
         {{"colorSet", "Color Set", 1.0f, 100.0f, {}},
          {"opacity", "Opacity", 0.75f, 100.0f, slider},
          {"blend", "Blend", 0.33f, 100.0f, slider},
          {"vshift", "Vertical Shift", 0.4f, 100.0f, slider},
          {"rotation", "Rotation", 1.8f, 100.0f, slider},
          {"protect_shadows", "Shadows", 0.0f, 100.0f, slider},
          {"protect_hilights", "Highlights", 0.0f, 100.0f, slider}}},
        {"GraduatedUserModel",
         maker<GraduatedUserModel>(),
         {{"opacity", "Opacity", 0.37f, 100.0f, slider},
          {"blend", "Blend", 1.0f, 100.0f, slider},
          {"vshift", "Vertical Shift", 0.64f, 100.0f, slider},
          {"rotation", "Rotation", 1.8f, 100.0f, slider},
          {"advancedColor_Red", "Red Color", 137.0f / 255.0f, 100.0f, slider},
          {"advancedColor_Green", "Green Color", 0.0f, 100.0f, slider},
          {"advancedColor_Blue", "Blue Color", 0.0f, 100.0f, slider},
          {"protect_shadows", "Shadows", 0.0f, 100.0f, slider},
          {"protect_hilights", "Highlights", 0.0f, 100.0f, slider}}},
        {"GraduatedNeutralDensityModel",
         maker<GraduatedNeutralDensityModel>(),
         {{"upperTon", "Upper Tonality", -0.25f, 100.0f, slider},
          {"lowerTon", "Lower Tonality", 0.0f, 100.0f, slider},
          {"blend", "Blend", 0.25f, 100.0f, slider},
          {"vshift", "Vertical Shift", 0.5f, 100.0f, slider},
          {"rotation", "Rotation", 1.8f, 100.0f, slider},
          {"protect_shadows", "Shadows", 0.0f, 100.0f, slider},
          {"protect_hilights", "Highlights", 0.0f, 100.0f, slider}}},
        {"ClassicalSoftFocusModel",
         maker<ClassicalSoftFocusModel>(),
         {{"method", "Method", 1.0f, 100.0f, {}},
          {"diffuse", "Diffused Detail", 0.0f, 100.0f, slider},
          {"strength", "Strength", 0.5f, 100.0f, slider},
          {"brightness", "Brightness", 0.0f, 100.0f, slider},
          {"protect_shadows", "Shadows", 0.0f, 100.0f, slider},
          {"protect_hilights", "Highlights", 0.0f, 100.0f, slider}}},
    };
}

// Every model: its parameters in panel order with labels, the filter's initial values, display
// scales and choice lists numbered from 0 in entry order; the last entry of each choice and a
// slider change reach the filter.
TEST(LightModels, EveryModelMirrorsItsFilter) {
    // The range-based for keeps the returned table alive for the whole loop, so the reference
    // stays valid.
    for (const ModelCase& mc : cases()) {
        // All models share one test body, so without the trace a failure would not tell which
        // model it belongs to.
        SCOPED_TRACE(mc.model);
        const std::unique_ptr<FilterModel> model = mc.make();
        const std::vector<ParameterBase*>& list = model->parameterList();
        // Must stop the test, because the loop below indexes the rows by the length of the list.
        // It leaves the whole test, so the models after this one are not checked in that run.
        ASSERT_EQ(list.size(), mc.rows.size());
        for (size_t i = 0; i < list.size(); ++i) {
            const Shown& shown = mc.rows[i];
            SCOPED_TRACE(shown.name);
            EXPECT_STREQ(list[i]->name().c_str(), shown.name);
            EXPECT_STREQ(list[i]->label().c_str(), shown.label);
            // Has to come before this parameter is changed below. Parameters earlier in the list
            // already hold changed values by now, so the check also shows that changing them left
            // this one alone. The comparison is exact: a default of 200.0f / 255.0f must be that
            // very float.
            EXPECT_EQ(filterValue(*model, shown.name), shown.initial);
            const auto& entries = list[i]->uiinfo().entries;
            // The row expects no entries but the model has some, so this is a choice with its own
            // test. Name, label and start value have been checked by now. The reverse, keys
            // without entries, is not skipped and fails on the count below.
            if (shown.keys.empty() && !entries.empty()) {
                continue;
            }
            // Stops the test on a mismatch, as the loop over the entries uses the same index for
            // the keys.
            ASSERT_EQ(entries.size(), shown.keys.size());
            // Both lists are empty here, so the parameter is a slider.
            if (entries.empty()) {
                EXPECT_EQ(list[i]->uiinfo().displayScale, shown.displayScale);
                // The new value is the start plus a quarter, and both lines compute it the same
                // way, so the exact comparison is not upset by rounding. It must also arrive
                // unlimited: the opacity of VignetteBlurModel goes from 1 to 1.25.
                model->setValue<float>(String(shown.name), shown.initial + 0.25f);
                EXPECT_EQ(filterValue(*model, shown.name), shown.initial + 0.25f);
                continue;
            }
            // The model gives the choice as an integer, while the filter's value was compared as a
            // float above.
            EXPECT_EQ(model->getValue<int>(String(shown.name))->get(), int(shown.initial));
            const bool pictured = shown.keys[0] != nullptr;
            for (size_t e = 0; e < entries.size(); ++e) {
                // Pictured entries are labelled from 1 although their values count from 0; plain
                // ones carry the value itself. Four shapes therefore read "1" to "4" in
                // Vignette_Model and "0" to "3" in Vignette_Pre1Model.
                EXPECT_STREQ(entries[e].label.c_str(),
                             std::to_string(pictured ? e + 1 : e).c_str());
                // A plain choice has only nulls to compare with, so its text2 is left unchecked.
                if (pictured) {
                    EXPECT_STREQ(entries[e].text2.c_str(), shown.keys[e]);
                }
                // text1 holds a group heading, and the choices that get this far have none.
                EXPECT_TRUE(entries[e].text1.empty());
            }
            // The last entry tests the far end of the numbering: with four entries the value 3 is
            // set and the filter must hold 3.0f.
            model->setValue<int>(String(shown.name), int(entries.size()) - 1);
            EXPECT_EQ(filterValue(*model, shown.name), float(entries.size() - 1));
        }
    }
}

// The shape slider of the vignette spans its filter range 2 to 4.5 as 0 to 100 %, from
// "Circle" to "Rectangle".
TEST(LightModels, TheShapeSliderRunsFromCircleToRectangle) {
    VignetteModel model;
    const ParameterBase* shape = model.findParameter(String("vigShape"));
    // The pointer is used on the next lines, so a missing parameter has to end the test here.
    ASSERT_TRUE(shape);
    // Two ranges belong to one slider: sliderMinimum and sliderMaximum are the numbers shown,
    // minimum and maximum those of the filter.
    EXPECT_EQ(shape->uiinfo().sliderMinimum, 0.0f);
    EXPECT_EQ(shape->uiinfo().sliderMaximum, 100.0f);
    EXPECT_EQ(shape->uiinfo().minimum[0], 2.0f);
    EXPECT_EQ(shape->uiinfo().maximum[0], 4.5f);
    EXPECT_STREQ(shape->leftLabel().c_str(), "Circle");
    EXPECT_STREQ(shape->uiinfo().rightLabel.c_str(), "Rectangle");
    // The colour vignette's opacity reaches 200 %.
    Vignette_Model coloured;
    EXPECT_EQ(coloured.findParameter(String("opacity"))->uiinfo().maximum[0], 2.0f);
}

// The colour sets under their four groups: the spacer row before each group makes the values
// 1 to 4, 6 to 9, 11 to 14 and 16 to 19.
TEST(LightModels, GraduatedColourSetsUnderTheirGroups) {
    GraduatedFiltersModel model;
    // The entries are held by reference and belong to the model's parameter, so the model has to
    // stay alive while they are read.
    const auto& entries = model.findParameter(String("colorSet"))->uiinfo().entries;
    // Sixteen entries keep e / 4 within the four group names below.
    ASSERT_EQ(entries.size(), 16u);
    const char* const groups[] = {"Blue", "Olive", "Coffee", "Orange"};
    for (size_t e = 0; e < entries.size(); ++e) {
        // Labels start again at 1 in each group while the picture numbers run on, and only the
        // first entry of a group carries its name. Entry 5 is thus labelled "2", shows
        // "Graduated-Popup6" and has an empty text1.
        EXPECT_STREQ(entries[e].label.c_str(), std::to_string(e % 4 + 1).c_str());
        EXPECT_STREQ(entries[e].text2.c_str(), ("Graduated-Popup" + std::to_string(e + 1)).c_str());
        EXPECT_STREQ(entries[e].text1.c_str(), e % 4 == 0 ? groups[e / 4] : "");
    }
    // The value is not the entry's index: each group adds one for its spacer row, so index 15 has
    // the value 15 + 3 + 1 = 19. The filter must receive it with the gaps left in.
    model.setValue<int>(String("colorSet"), 19);
    EXPECT_EQ(filterValue(model, "colorSet"), 19.0f);
}

// Sunlight shows its parameters over ranges of their own: the light temperature 51 to 77 in
// kelvin, the brightness -33 to 33 as -100 to 100.
TEST(LightModels, SunlightShowsItsOwnRanges) {
    FloodLight2Model model;
    const struct {
        const char* name;
        const char* label;
        // The start value is in the filter's units, the two limits are in the units shown. For the
        // light temperature that is 53.1 beside 5100 and 7700.
        float value, shownMinimum, shownMaximum;
    } rows[] = {{"strengthFactor", "Light Strength", 20.0f, 0.0f, 100.0f},
                {"light_temperature", "Light Temperature", 53.1f, 5100.0f, 7700.0f},
                {"brightness", "Brightness", 10.0f, -100.0f, 100.0f},
                {"contrast", "Contrast", 40.0f, 0.0f, 100.0f},
                {"saturation", "Saturation", -10.0f, -40.0f, 30.0f}};
    const auto& list = model.parameterList();
    // Guards the fixed count of five used to index both the list and the rows.
    ASSERT_EQ(list.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_STREQ(list[i]->name().c_str(), rows[i].name);
        EXPECT_STREQ(list[i]->label().c_str(), rows[i].label);
        // Read from the model here, not from the filter as in the table test.
        EXPECT_EQ(model.getValue<float>(String(rows[i].name))->get(), rows[i].value);
        EXPECT_EQ(list[i]->uiinfo().sliderMinimum, rows[i].shownMinimum);
        EXPECT_EQ(list[i]->uiinfo().sliderMaximum, rows[i].shownMaximum);
    }
    // The parameter keeps the small range while the slider shows it a hundred times larger: 51
    // against 5100 and 77 against 7700.
    EXPECT_EQ(list[1]->uiinfo().minimum[0], 51.0f);
    EXPECT_EQ(list[1]->uiinfo().maximum[0], 77.0f);
}

// The soft focus methods under their two headings: each heading takes a row, so the looks are
// the values 1 to 3 and 5 to 7.
TEST(LightModels, SoftFocusMethodsUnderTheirHeadings) {
    ClassicalSoftFocusModel model;
    const auto& entries = model.findParameter(String("method"))->uiinfo().entries;
    ASSERT_EQ(entries.size(), 6u);
    // Both headings use the same three pictures, so the keys repeat after the third entry, as do
    // the labels.
    const char* const keys[] = {"CSF-Popup1", "CSF-Popup2", "CSF-Popup3"};
    for (size_t e = 0; e < entries.size(); ++e) {
        EXPECT_STREQ(entries[e].label.c_str(), std::to_string(e % 3 + 1).c_str());
        EXPECT_STREQ(entries[e].text2.c_str(), keys[e % 3]);
        // Only the first entry under a heading carries its text, which here means the indices 0
        // and 3.
        EXPECT_STREQ(entries[e].text1.c_str(), e == 0 ? "Soft Focus" : (e == 3 ? "Diffusion" : ""));
    }
    // The last entry has index 5 and two heading rows before it, which gives 7.
    model.setValue<int>(String("method"), 7);
    EXPECT_EQ(filterValue(model, "method"), 7.0f);
}

// These entries are labelled with names instead of numbers and have no headings, so no row is
// skipped and the value is the plain index: 2 selects "Silver".
TEST(LightModels, ReflectorMethodsByName) {
    ReflectorEffectsModel model;
    const auto& entries = model.findParameter(String("effect"))->uiinfo().entries;
    ASSERT_EQ(entries.size(), 3u);
    const char* const names[] = {"Gold", "Soft Gold", "Silver"};
    for (size_t e = 0; e < 3; ++e) {
        EXPECT_STREQ(entries[e].label.c_str(), names[e]);
        EXPECT_TRUE(entries[e].text1.empty());
    }
    model.setValue<int>(String("effect"), 2);
    EXPECT_EQ(filterValue(model, "effect"), 2.0f);
}

}  // namespace
}  // namespace lightmodels
}  // namespace pluginfilter
}  // namespace lumo
