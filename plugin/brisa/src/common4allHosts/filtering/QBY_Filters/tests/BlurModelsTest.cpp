/*
 * Checks the models that put blend and blur filters behind sliders. The first test compares labels
 * and formatted values, writing to the filter directly and reading the text a slider would show.
 * The second sets values through the model and compares its render with that of a separately built
 * blur filter, which shows that the model's settings reach the filter it owns.
 */
#include <gtest/gtest.h>

#include <string>

#include "filtermodule/Parameter.h"
#include "filtermodule/gui/ParameterSliderBase.h"
#include "filtermodule/gui/PropertySlider.h"
#include "filters/testing/Samples.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurFilter/BlurFilter/BlurFilterCPUTemplate.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurModels.h"

namespace lumo {
namespace pluginfilter {
namespace {

using lumo::filtermodule::FilterModel;
using String = lumo::filtermodule::String;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::imaging::PfRGB16;
namespace kit = lumo::filtering::kit;

// The text a slider shows for the parameter's current filter value.
std::string shown(FilterModel& model, const char* name) {
    const auto* parameter = model.findParameter(String(name));
    EXPECT_TRUE(parameter);
    // EXPECT_TRUE records the failure but carries on, and the fatal ASSERT macros cannot be used
    // in a function that returns a value, so a missing parameter needs its own return.
    if (!parameter) {
        return std::string();
    }
    const auto& d = parameter->uiinfo();
    const auto locked = model.getFilter()->readLock();
    lumo::filtermodule::SliderScale scale;
    scale.displayScale = d.displayScale;
    // Read from the filter and not from the model, so a value written by setFilter shows up here
    // as well.
    const float value = locked->parameterValues(String(name))[0];
    return std::string(
        scale
            .format(value, d.decimals,
                    lumo::filtermodule::PropertySlider::unitFor(String(name), d.unit))
            .c_str());
}

// The name must belong to the model, as the parameter found is dereferenced at once.
std::string labelOf(FilterModel& model, const char* name) {
    return std::string(model.findParameter(String(name))->uiinfo().label.c_str());
}

// Goes past the model's setValue, so the number reaches the formatting without any conversion by
// the model.
void setFilter(FilterModel& model, const char* name, float value) {
    model.getFilter()->writeLock()->setParameter(String(name), value);
}

TEST(BlurModelsTest, LabelsAndShownValues) {
    BlendModel blend;
    BlurModel blur;
    FastBlurModel fast;
    EXPECT_EQ(labelOf(blend, "blending"), "Blending");
    EXPECT_EQ(shown(blend, "blending"), "50%");
    EXPECT_EQ(labelOf(blur, "blurRadius"), "Radius Relative");
    EXPECT_EQ(labelOf(blur, "blending"), "Blending");
    EXPECT_EQ(labelOf(blur, "absoluteRadius"), "Radius Absolute Sigma");
    // The unit follows the number without a space, whatever its text is.
    EXPECT_EQ(shown(blur, "blurRadius"), "10Radius");
    EXPECT_EQ(shown(blur, "blending"), "50%");
    setFilter(blur, "absoluteRadius", 12.0f);
    EXPECT_EQ(shown(blur, "absoluteRadius"), "12%");
    EXPECT_EQ(labelOf(fast, "blurRadius"), "blurRadius");
    setFilter(fast, "blurRadius", 0.12345f);
    // Three decimals are shown here and one for the absolute radius below, so 0.12345 becomes
    // 0.123 and 7.26 becomes 7.3.
    EXPECT_EQ(shown(fast, "blurRadius"), "0.123%");
    setFilter(fast, "absoluteRadius", 7.26f);
    EXPECT_EQ(shown(fast, "absoluteRadius"), "7.3");
}

// Raising "absoluteRadius" from 0 to 1 switches the blur from the radius to the sigma.
TEST(BlurModelsTest, BlurModelSwitchesToTheAbsoluteSigma) {
    BlurModel model;
    // The model starts at 50%, while the reference filter keeps its own default blending. At 100
    // the two renders can be equal.
    model.setValue<float>(String("blending"), 100.0f);
    const ImagePtr input = kit::toImage(kit::pattern<PfRGB16>(60, 40), 16);
    // One model serves all three calls, so each render also depends on the new value replacing the
    // previous one.
    const auto render = [&](float absolute) {
        model.setValue<float>(String("absoluteRadius"), absolute);
        return kit::toFlat<PfRGB16>(model.getFilter()->writeLock()->createResultImage({input}))
            .samples;
    };
    const auto reference = [&](float absolute) {
        // A new filter for each call, so the reference carries nothing over from an earlier
        // radius.
        const SharedFilter blur = lumo::filtering::Filter::makeSharedFilter(new BlurFilterCPU16());
        blur->writeLock()->setParameter(String("absoluteRadius"), absolute);
        return kit::toFlat<PfRGB16>(blur->writeLock()->createResultImage({input})).samples;
    };
    EXPECT_EQ(render(0.0f), reference(0.0f));
    // A value of 0.5 set through the model renders like 0; the sigma takes over at 1.
    EXPECT_EQ(render(0.5f), reference(0.0f));
    EXPECT_EQ(render(1.0f), reference(1.0f));
    // Without a visible difference between the two references, the equalities above would hold
    // even if the switch never happened.
    EXPECT_NE(reference(1.0f), reference(0.0f));
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
