/*
 * Checks the high key and low key panel models of both generations against the filters behind
 * them. The row tests build a model and hand it to expectRows with the expected parameters in
 * panel order. The other tests follow a value or a text on its way: setValue on the model must
 * show up in the filter that getFilter returns, and labels may pass through the translation
 * catalogue. That catalogue and the global GPU switch are state outside the models, so the tests
 * set them before the work that depends on them.
 */
#include <gtest/gtest.h>

#include "common/libs/stdlib/i18n/Translation.h"
#include "filtering/ComputeImage.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/testing/Samples.h"
#include "plugin/brisa/src/common4allHosts/filterModule/KeyModels.h"
#include "plugin/brisa/src/common4allHosts/filterModule/tests/ModelRows.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/KeyEffect2.h"

namespace lumo {
namespace pluginfilter {
namespace {

using modeltest::expectRows;
using String = lumo::filtermodule::String;

TEST(KeyModels, ParametersLabelsAndDefaults) {
    HighKeyModel high;
    expectRows(high, {{"glow", "Add Glow", 0.5f, 100, 0},
                      {"saturation", "Saturation", 0.5f, 100, 0},
                      {"strength", "Effect Strentgh", 0.33f, 100, 0},
                      {"amplify", "Amplify Whites", 0, 100, 0},
                      {"protect_shadows", "Shadows", 0, 100, 0},
                      {"protect_hilights", "Highlights", 0.25f, 100, 0}});
    LowKeyModel low;
    expectRows(low, {{"glow", "Add Glow", 0.5f, 100, 0},
                     {"saturation", "Saturation", 0.5f, 100, 0},
                     {"strength", "Effect Strentgh", 0.5f, 100, 0},
                     {"amplify", "Amplify Blacks", 0, 100, 0},
                     {"protect_shadows", "Shadows", 0.25f, 100, 0},
                     {"protect_hilights", "Highlights", 0.25f, 100, 0}});
}

// Blacks, Whites and Contrast show their values; the others as percentages.
TEST(KeyModels, SecondGenerationParameters) {
    HighKey2Model high;
    expectRows(high, {{"glow", "Glow", 0.66f, 100, 0},
                      {"strength_gl", "Standard High Key", 0.16f, 100, 0},
                      {"combo_lsc", "Dynamic High Key", 0.41667f, 100, 0},
                      {"saturation", "Saturation", 0.28f, 100, 0},
                      {"strength_bl", "Blacks", 0, 100, 100},
                      {"contrast", "Contrast", 86, 100, 100},
                      {"protect_shadows", "Shadows", 0, 100, 0},
                      {"protect_hilights", "Highlights", 0, 100, 0}});
    LowKey2Model low;
    expectRows(low, {{"glow", "Glow", 0.5f, 100, 0},
                     {"strength_gl", "Standard Low Key", 0.3f, 100, 0},
                     {"combo_lsc", "Dynamic Low Key", 0, 100, 0},
                     {"saturation", "Saturation", 0.7f, 100, 0},
                     {"strength_wh", "Whites", 10, 100, 50},
                     {"contrast", "Contrast", 100, 100, 100},
                     {"protect_shadows", "Shadows", 0, 100, 0},
                     {"protect_hilights", "Highlights", 0, 100, 0}});
    // The row above gives this parameter 50 in its last column, and the maximum read here must be
    // the same number.
    const auto* whites = low.findParameter(String("strength_wh"));
    EXPECT_EQ(whites->uiinfo().maximum[0], 50.0f);
    // The upper end of the range is written, and it has to arrive uncut. The panel's "strength_wh"
    // is found again as "strength" on the graph's tone curve.
    low.setValue<float>(String("strength_wh"), 50.0f);
    // A static_cast checks nothing at run time, so this holds only while the filter of
    // LowKey2Model is a KeyGraphFilter.
    const auto& graph = static_cast<const brisa::KeyGraphFilter&>(*low.getFilter()->readLock());
    EXPECT_EQ(graph.toneCurve()->readLock()->parameterValues(String("strength"))[0], 50.0f);
}

// Only the protections' labels go through the catalogue.
TEST(KeyModels, ProtectionLabelsAreTranslated) {
    lumo::i18n::addTranslation(String("Shadows"), String(), String("Tiefen"));
    // The counterexample: "Add Glow" has a translation too, yet its label must stay English.
    // Without this entry the second check would also pass if every label were looked up.
    lumo::i18n::addTranslation(String("Add Glow"), String(), String("Leuchten"));
    HighKeyModel model;
    EXPECT_STREQ(model.findParameter(String("protect_shadows"))->label().c_str(), "Tiefen");
    EXPECT_STREQ(model.findParameter(String("glow"))->label().c_str(), "Add Glow");
    // The catalogue outlives the test, and the row tests expect the English "Shadows". The checks
    // above are EXPECT, so this line is reached even when one of them fails.
    lumo::i18n::releaseTranslations();
}

// "amplify" reaches the filter and changes no pixel.
TEST(KeyModels, AmplifyIsStoredAndChangesNothing) {
    using namespace lumo::filtering::kit;
    lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    LowKeyModel model;
    // The picture is built once, so both renders start from the same pixels.
    const auto photo =
        toImage<lumo::imaging::PfRGB8>(randomFlat<lumo::imaging::PfRGB8>(21, 13, 9), 8);
    // Each call asks the filter for a new result image, so a render follows the parameters as they
    // stand at that moment.
    const auto render = [&] {
        return toFlat<lumo::imaging::PfRGB8>(
                   lumo::filtering::computeImage(
                       model.getFilter()->readLock()->createResultImage({photo})))
            .samples;
    };
    const auto before = render();
    model.setValue<float>(String("amplify"), 0.8f);
    // Without this check, equal pictures could also mean that the value never arrived.
    EXPECT_EQ(model.getFilter()->readLock()->parameterValues(String("amplify"))[0], 0.8f);
    EXPECT_EQ(render(), before);
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
