/*
 * Checks the parameter lists of two contrast models row by row through expectRows, which compares
 * names, labels, slider ranges and the value the model's filter holds. Each test makes its own
 * model, so a value set in one cannot affect the other.
 */
#include <gtest/gtest.h>

#include "plugin/brisa/src/common4allHosts/filterModule/ProContrastModels.h"
#include "plugin/brisa/src/common4allHosts/filterModule/tests/ModelRows.h"

namespace lumo {
namespace pluginfilter {
namespace {

using modeltest::expectRows;
using String = lumo::filtermodule::String;

// The effect starts at 0 everywhere; "Dynamic Contrast" shows 0 to 100 as it is.
TEST(ProContrastOption1Model, ParametersLabelsAndRanges) {
    ProContrastOption1Model model;
    expectRows(model, {{"pro_contrast_fixcolor", "Correct Color Cast", 0, 100, 0},
                       {"pro_contrast_fixbrightness", "Correct Contrast", 0, 100, 0},
                       {"totalStrength", "Dynamic Contrast", 0, 1, 100},
                       {"protect_shadows", "Shadows", 0, 100, 0},
                       {"protect_hilights", "Highlights", 0, 100, 0}});
    // The list check only proves the starting 0, so this sets a non-zero value and reads it back
    // from the filter. With a display scale of 1 the filter holds 35 itself, not 0.35.
    model.setValue<float>(String("totalStrength"), 35.0f);
    EXPECT_EQ(model.getFilter()->readLock()->parameterValues(String("totalStrength"))[0], 35.0f);
}

// The internal module shows the correction at its own defaults.
TEST(ProContrastModel, ParametersLabelsAndDefaults) {
    ProContrastModel model;
    expectRows(model, {{"correctColorCast", "Correct Color Cast", 0.5f, 100, 0},
                       {"correctContrast", "Correct Contrast", 0.5f, 100, 0},
                       {"protect_shadows", "Shadows", 0.25f, 100, 0},
                       {"protect_hilights", "Highlights", 0.25f, 100, 0}});
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
