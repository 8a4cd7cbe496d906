/*
 * Checks that addSliderParameter ties a slider of a FilterModel to the filter parameter of the
 * same name. Adding a slider writes its default to the filter at once, and later edits of the
 * parameter follow the same way, down to the filter inside GlobalAdjustments. Values are read back
 * from the filter after each step.
 */
#include <gtest/gtest.h>

#include "filtermodule/FilterModel.h"
#include "filtermodule/Parameter.h"
#include "filtermodule/ParameterControlInfo.h"
#include "plugin/sorrel/src/common/filtering/GlobalAdjustments.h"
#include "plugin/sorrel/src/common/filtering/SliderParameter.h"

namespace lumo {
namespace sorrel {
namespace slidertest {

using lumo::filtering::Filter;
using lumo::filtermodule::String;

TEST(SliderParameter, TheGlobalAdjustmentsSlidersDriveTheirFilterParameters) {
    const lumo::filtering::SharedFilter filter =
        Filter::makeSharedFilter(new GlobalAdjustments(false));
    // An odd starting value, so that the 0 found later must have been written when the slider was
    // added.
    filter->writeLock()->setParameter(String("brightness"), 33.0f);
    lumo::filtermodule::FilterModel model(filter, true);
    addSliderParameter(model, String("strengthFactor"), String("Detail Extraction"),
                       String("Detail Extraction"), String(), 0, 100, 0);
    addSliderParameter(model, String("brightness"), String("Brightness"), String("Brightness"),
                       String("BsSliderBrightness"), -100, 100, 0);
    // A slider of its own scale: positions 0 .. 10 over the range -100 .. 100.
    addSliderParameter(model, String("contrast"), String("Contrast"), String("Contrast"),
                       String("CaSliderContrast"), 0, 10, 7.5f);

    // The filter starts at the default value.
    EXPECT_EQ(filter->readLock()->parameterValues(String("brightness"))[0], 0.0f);
    // Position 7.5 of 10 is three quarters of the way from -100 to 100: -100 + 0.75 * 200 = 50.
    EXPECT_EQ(filter->readLock()->parameterValues(String("contrast"))[0], 50.0f);

    auto* brightness = static_cast<lumo::filtermodule::Parameter<float>*>(
        model.findParameter(String("brightness")));
    // The static cast keeps a null pointer null, so a missing parameter is still caught here.
    ASSERT_TRUE(brightness);
    const auto* info =
        static_cast<const lumo::filtermodule::SliderControlInfo*>(brightness->controlInfo());
    EXPECT_TRUE(info->caption == String("Brightness"));
    EXPECT_TRUE(info->sliderPart == String("BsSliderBrightness"));
    EXPECT_EQ(info->valueMinimum, -100.0f);
    EXPECT_EQ(info->valueMaximum, 100.0f);
    EXPECT_EQ(info->largeStep, 10.0f);
    // The default text gives the value in the filter's units, 50, not the slider position 7.5.
    EXPECT_TRUE(model.findParameter(String("contrast"))->uiinfo().defaultValueAsString ==
                String("50"));

    brightness->value()->set(-20.0f);
    EXPECT_EQ(filter->readLock()->parameterValues(String("brightness"))[0], -20.0f);
    // The outer filter has to hand the value on to its inner adjustment filter, so that one is
    // read too. The temporary locks last until the end of the whole expression.
    EXPECT_EQ(static_cast<const GlobalAdjustments&>(*filter->readLock())
                  .adjustment()
                  ->readLock()
                  ->parameterValues(String("brightness"))[0],
              -20.0f);

    // A name the filter does not have makes no parameter.
    addSliderParameter(model, String("vibrance"), String("Vibrance"), String(), String(), 0, 100,
                       0);
    EXPECT_FALSE(model.findParameter(String("vibrance")));
}

}  // namespace slidertest
}  // namespace sorrel
}  // namespace lumo
