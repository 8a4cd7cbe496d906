/*
 * Builds one shared description of ten sliders on first request and hands out the same object
 * until it is released. The slider table fixes the order, and the index constants used for
 * snapping values and for the advanced section rely on that order.
 */
#include "plugin/pellow/src/controls/TolvarCPDefinition.h"

#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/pellow/src/app/ParameterNames.h"

namespace {

// Owned here; null means not built yet or released.
ControlPointDefinition* tolvarCPDefinition = nullptr;

struct TolvarSlider {
    const wxString& name;
    const char* key;  // after "@VUZUzaz.Toolbar.ControlPoints."; the abbreviation adds "Abbrev"
    double minimum;
    double maximum;
    const wchar_t* unit;
    int tickDivisions;
};

const std::vector<int> kPercentStickyPoints = {-100, -75, -50, -25, -10, 0, 10, 25, 50, 75, 100};
// Shadow lifts only: no negative snapping values although the range begins at -100.
const std::vector<int> kShadowStickyPoints = {0, 10, 25, 50, 75, 100};
// Degrees, matching the -180 to 180 range of the hue slider.
const std::vector<int> kHueStickyPoints = {-180, -120, -60, 0, 60, 120, 180};

// Positions in the slider table counted from 0; inserting or moving a row there means adjusting
// these too.
constexpr int kShadowIndex = 4;
constexpr int kHueIndex = 9;
constexpr int kFirstAdvancedIndex = 4;

}  // namespace

// The caller must not delete the result, nor use it after ReleaseTolvarCPDefinition.
ControlPointDefinition* GetTolvarCPDefinition() {
    if (tolvarCPDefinition != nullptr) {
        return tolvarCPDefinition;
    }
    tolvarCPDefinition = new ControlPointDefinition(NAME_TOLVAR_CP_TYPE, wxString());
    const TolvarSlider sliders[] = {
        {NAME_PARAM_BRIGHTNESS, "Brightness", -100, 100, L"%", 20},
        {NAME_PARAM_CONTRAST, "Contrast", -100, 100, L"%", 20},
        {NAME_PARAM_SATURATION, "Saturation", -100, 100, L"%", 20},
        {NAME_PARAM_STRUCTURE, "Structure", -100, 100, L"%", 20},
        {NAME_PARAM_SHADOW, "FillLight", -100, 100, L"%", 20},
        {NAME_PARAM_WARMTH, "Warmth", -100, 100, L"%", 20},
        {NAME_PARAM_RED, "Red", -100, 100, L"%", 20},
        {NAME_PARAM_GREEN, "Green", -100, 100, L"%", 20},
        {NAME_PARAM_BLUE, "Blue", -100, 100, L"%", 20},
        {NAME_PARAM_HUE, "Hue", -180, 180, L"\u00B0", 18},
    };
    const wxString keyStem = "@VUZUzaz.Toolbar.ControlPoints.";
    for (const TolvarSlider& slider : sliders) {
        // The row with key "FillLight" looks up "@VUZUzaz.Toolbar.ControlPoints.FillLight" for its
        // label and the same with "Abbrev" appended for the short form.
        const wxString label = Translation::GetString(keyStem + slider.key);
        const wxString abbreviation = Translation::GetString(keyStem + slider.key + "Abbrev");
        tolvarCPDefinition->AddSlider(slider.name, abbreviation, label, slider.minimum,
                                      slider.maximum, slider.unit, wxString(), wxString(), true,
                                      1.0, slider.tickDivisions);
    }
    tolvarCPDefinition->SetAdvancedIndex(kFirstAdvancedIndex);
    // Runs after all sliders are added, as it reaches them by index.
    for (int index = 0; index < tolvarCPDefinition->GetSliderCount(); ++index) {
        _SliderDefinition* slider = tolvarCPDefinition->GetSliderDefinition(index);
        const std::vector<int>& points = index == kHueIndex      ? kHueStickyPoints
                                         : index == kShadowIndex ? kShadowStickyPoints
                                                                 : kPercentStickyPoints;
        // Appends to the list, which is harmless to repeat calls because an existing definition
        // returns early above.
        slider->stickyPoints.insert(slider->stickyPoints.end(), points.begin(), points.end());
    }
    return tolvarCPDefinition;
}

// Clearing the pointer lets a later request build a new definition, with texts looked up again,
// and makes a second release do nothing, since deleting null has no effect.
void ReleaseTolvarCPDefinition() {
    delete tolvarCPDefinition;
    tolvarCPDefinition = nullptr;
}
