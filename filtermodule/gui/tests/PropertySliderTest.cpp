/*
 * Checks the slider that edits a parameter, from the display scale and labels to writes and
 * gestures. The slider works in display units: user input is divided by the display scale before
 * it reaches the parameter, and outside changes are multiplied by it on the way back without
 * causing a write. Parameters with label entries are stepped by index instead. The fixture holds
 * one slider at a time.
 */
#include "filtermodule/gui/PropertySlider.h"

#include <memory>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtermodule/gui/tests/GuiFixture.h"

namespace filtermodule_gui_testing {

using lumo::filtermodule::FloatParameter;
using lumo::filtermodule::IntParameter;
using lumo::filtermodule::ParameterDescription;
using lumo::filtermodule::PropertySlider;

// With the default scale of 100 a range from 0 to 1 is shown as 0 to 100.
inline ParameterDescription range(float minimum, float maximum, float displayScale = 100) {
    ParameterDescription d;
    d.components = 1;
    d.minimum[0] = minimum;
    d.maximum[0] = maximum;
    d.displayScale = displayScale;
    return d;
}

class PropertySliderTest : public widgets_testing::WidgetsTest {
protected:
    PropertySlider* make(lumo::filtermodule::ParameterBase* p) {
        // The new slider is built before the old one is destroyed. When a test calls this in a
        // loop, the old slider's parameter is already gone by then, and pointers returned earlier
        // become invalid.
        slider.reset(new PropertySlider(p, nullptr, str("CaSlider"), str("CaSliderThumb")));
        root->addChild(slider.get());
        slider->updateStyle();
        return slider.get();
    }
    void TearDown() override {
        slider.reset();
        WidgetsTest::TearDown();
    }
    std::unique_ptr<PropertySlider> slider;
};

TEST_F(PropertySliderTest, AScaledFloatShowsItsPercentAndWritesBackItsValueAndText) {
    FloatParameter p(str("strength"), range(0, 1), 0.2f);
    PropertySlider* s = make(&p);
    EXPECT_EQ(s->minimum(), 0);
    EXPECT_EQ(s->maximum(), 100);
    EXPECT_EQ(text(s->unitLabel().caption()), "%");
    EXPECT_EQ(text(s->valueText()), "20");
    // In display units: 35 divided by 100 is stored as 0.35, and the text gets the unit appended.
    s->slider().setValueByUser(35);
    EXPECT_FLOAT_EQ(p.value()->get(), 0.35f);
    EXPECT_EQ(text(p.valueText()), "35%");
    // An outside change moves the slider without a write back.
    p.setValueText(str("unchanged"));
    p.value()->set(0.5f);
    EXPECT_EQ(s->value(), 50);
    EXPECT_EQ(text(p.valueText()), "unchanged");
}

TEST_F(PropertySliderTest, NamesChooseTrackPartsAndUnits) {
    struct Case {
        const char* name;
        const char* part;
        const char* unit;
    };
    // The range is the same in all rows, so the name alone makes the difference. The longer name
    // light_temperature has a track and unit of its own and must not be taken for temperature.
    const Case cases[] = {
        {"hue", "CaSliderRainbow", "\xC2\xB0"},
        {"light_temperature", "CaSliderWarmthFlipped", "K"},
        {"temperature", "CaSliderWarmth", "%"},
        {"rotation", "CaSlider", "\xC2\xB0"},
        {"grainSliderStrength", "CaSlider", ""},
        {"strength", "CaSlider", "%"},
    };
    for (const Case& c : cases) {
        FloatParameter p(str(c.name), range(0, 1), 0.0f);
        PropertySlider* s = make(&p);
        EXPECT_EQ(text(s->slider().trackPart()), c.part) << c.name;
        EXPECT_EQ(text(s->unitLabel().caption()), c.unit) << c.name;
    }
}

TEST_F(PropertySliderTest, NamedValuesAreSteppedByIndexAndShownByLabel) {
    ParameterDescription d;
    d.labelEntries = {{str("Soft"), 0}, {str("Medium"), 1}, {str("Hard"), 2}};
    IntParameter p(str("kind"), d, 1);
    PropertySlider* s = make(&p);
    // Three label entries give the range 0 to 2. The unit label shows the name of the current
    // entry, so the numeric label is hidden.
    EXPECT_EQ(s->minimum(), 0);
    EXPECT_EQ(s->maximum(), 2);
    EXPECT_FALSE(s->valueLabel().visible());
    EXPECT_EQ(text(s->unitLabel().caption()), "Medium");
    s->slider().setValueByUser(2);
    EXPECT_EQ(p.value()->get(), 2);
    EXPECT_EQ(text(p.valueText()), "Hard");
    EXPECT_EQ(text(s->unitLabel().caption()), "Hard");
    LogCapture log;
    // Index 7 is past the three entries: it is logged once, and the label keeps the last valid
    // name.
    p.value()->set(7);
    EXPECT_EQ(log.count("(int)value < (int)prop->uiinfo().labelEntries.size()"), 1);
    EXPECT_EQ(text(s->unitLabel().caption()), "Hard");
}

TEST_F(PropertySliderTest, IntValuesTruncateDefaultsComeFromTextAndRightLabelsStay) {
    ParameterDescription ints = range(0, 10, 1);
    ints.decimals = 1;
    IntParameter count(str("count"), ints, 0);
    make(&count)->slider().setValueByUser(6.7);
    // The fraction is cut off, not rounded: 6.7 becomes 6.
    EXPECT_EQ(count.value()->get(), 6);

    ParameterDescription withDefault = range(0, 1);
    withDefault.sliderMinimum = 0;
    withDefault.sliderMaximum = 100;
    withDefault.defaultValueAsString = str("0.5");
    withDefault.rightLabel = str("Strong");
    FloatParameter amount(str("amount"), withDefault, 0.1f);
    PropertySlider* s = make(&amount);
    // The default text 0.5 is in the parameter's units and is scaled by 100 to the slider's 50.
    // Setting 50 as the user then writes 0.5 again.
    EXPECT_EQ(s->slider().defaultValue(), 50);
    s->slider().setValueByUser(s->slider().defaultValue());
    EXPECT_FLOAT_EQ(amount.value()->get(), 0.5f);
    amount.value()->set(0.9f);
    EXPECT_FALSE(s->valueLabel().visible());
    // A right label takes the place of value and unit, so a change of the value leaves it as it
    // is.
    EXPECT_EQ(text(s->unitLabel().caption()), "Strong");
}

TEST_F(PropertySliderTest, ADragIsOneGestureOfManyWrites) {
    FloatParameter p(str("strength"), range(0, 1), 0.1f);
    GestureLog gestures;
    gestures.watch(p);
    std::vector<float> written;
    // Connected before the slider is built, so a write made during construction would be counted
    // too.
    p.value()->valueChanged().connect([&](float v) { written.push_back(v); });
    PropertySlider* s = make(&p);
    s->slider().OnDragStart.emit();
    for (double x : {20.0, 30.0, 40.0}) {
        s->slider().setValueByUser(x);
    }
    s->slider().OnDragFinish.emit();
    EXPECT_EQ(gestures.events, (std::vector<std::string>{"started", "committed"}));
    // Each step of the drag writes at once, while the gesture around them is started and committed
    // a single time.
    ASSERT_EQ(written.size(), 3u);
    EXPECT_FLOAT_EQ(written.back(), 0.4f);
}

TEST_F(PropertySliderTest, ASliderOutlivingItsParameterNeitherWritesNorSignalsIntoIt) {
    auto p = std::make_unique<FloatParameter>(str("strength"), range(0, 1), 0.1f);
    PropertySlider* s = make(p.get());
    p.reset();
    EXPECT_EQ(s->parameter(), nullptr);
    s->slider().OnDragStart.emit();
    s->slider().setValueByUser(60);
    s->slider().OnDragFinish.emit();
    // The slider still moves on its own; just the way to the parameter is cut.
    EXPECT_EQ(s->value(), 60);
    // Destroyed after its parameter, so the destructor must not try to disconnect from it.
    slider.reset();
}

}  // namespace filtermodule_gui_testing
