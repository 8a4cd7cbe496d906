/*
 * Checks the widgets that the factory functions build for a parameter: sliders, check boxes and
 * combo boxes. A parameter carries control info or a description, the factory picks the widget
 * from it, and from then on values flow both ways: a user's action writes the parameter's value
 * and text inside a gesture, and a value set on the parameter moves the widget. Gesture logs
 * record the order of started, committed and cancelled. Rebinding a slider and destroying
 * parameters before their widgets come at the end.
 */
#include "filtermodule/gui/ParameterSlider.h"

#include <cmath>
#include <memory>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtermodule/gui/PropertyControls.h"
#include "filtermodule/gui/PropertySlider.h"
#include "filtermodule/gui/tests/GuiFixture.h"

namespace filtermodule_gui_testing {

using lumo::filtermodule::CheckboxControlInfo;
using lumo::filtermodule::ComboBoxControlInfo;
using lumo::filtermodule::FloatParameter;
using lumo::filtermodule::IntParameter;
using lumo::filtermodule::ParameterDescription;
using lumo::filtermodule::SliderControlInfo;
namespace detail = lumo::filtermodule::detail;

// Holds two ranges that the slider maps onto each other: the parameter's own and the one shown to
// the user.
inline SliderControlInfo* sliderInfo(float valueMin, float valueMax, float sliderMin,
                                     float sliderMax) {
    auto* info = new SliderControlInfo;
    info->valueMinimum = valueMin;
    info->valueMaximum = valueMax;
    info->sliderMinimum = sliderMin;
    info->sliderMaximum = sliderMax;
    info->sliderDefault = sliderMin;
    info->caption = str("Opacity");
    return info;
}

// applyOnHighlight decides whether moving over an item already writes its index, 0 to 2, to the
// parameter.
inline ComboBoxControlInfo* comboInfo(bool applyOnHighlight) {
    auto* info = new ComboBoxControlInfo;
    info->applyOnHighlight = applyOnHighlight;
    info->items = {{str("Red"), String(), String()},
                   {str("Green"), String(), String()},
                   {str("Blue"), String(), String()}};
    return info;
}

class ParameterWidgetsTest : public widgets_testing::WidgetsTest {
protected:
    // Combo boxes use a font of their own, which is aliased to the default one; the base class has
    // to run first because the style must exist by then.
    void SetUp() override {
        WidgetsTest::SetUp();
        style->fonts["ComboBoxFont"] = style->fonts["Default"];
    }
    // Takes ownership first, then returns null if the factory built another type than W.
    template <class W>
    W* attach(lumo::gui::Widget* made) {
        widgets.emplace_back(made);
        root->addChild(made);
        made->updateStyle();
        return dynamic_cast<W*>(made);
    }
    void TearDown() override {
        widgets.clear();
        WidgetsTest::TearDown();
    }
    // Widgets pile up here until TearDown(), so they outlive the parameters a test declares as
    // locals.
    std::vector<std::unique_ptr<lumo::gui::Widget>> widgets;
};

TEST_F(ParameterWidgetsTest, ASliderMapsTheValueRangeOntoItsOwnAndWritesValueAndText) {
    FloatParameter p(str("strength"), sliderInfo(0, 1, 0, 100), 0.25f);
    auto* s = attach<detail::LabeledSlider>(lumo::filtermodule::createSlider(&p));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(text(s->valueText()), "25");
    EXPECT_EQ(text(s->unitLabel().caption()), "%");
    EXPECT_EQ(text(s->caption()), "Opacity");
    // Position 40 of 0..100 is 0.4 of 0..1; the parameter's text is written along with it and
    // includes the unit.
    s->slider().setValueByUser(40);
    EXPECT_FLOAT_EQ(p.value()->get(), 0.4f);
    EXPECT_EQ(text(p.valueText()), "40%");
}

TEST_F(ParameterWidgetsTest, EqualBoundsMapNothingAndNeverWriteANumberThatIsNone) {
    struct Case {
        float valueMin, valueMax, sliderMin, sliderMax, initial, moveTo, expected;
        double shownMin, shownMax;
    };
    const Case cases[] = {
        // An empty slider range: no mapping, the slider shrinks to its one value.
        {0, 1, 50, 50, 0.5f, 80, 0.5f, 50, 50},
        // An empty value range: the identity, the value stays at its one bound.
        {0.5f, 0.5f, 0, 100, 0.5f, 40, 0.5f, 0, 100},
    };
    for (const Case& c : cases) {
        LogCapture log;
        FloatParameter p(str("p"), sliderInfo(c.valueMin, c.valueMax, c.sliderMin, c.sliderMax),
                         c.initial);
        auto* s = attach<detail::LabeledSlider>(lumo::filtermodule::createSlider(&p));
        EXPECT_EQ(s->minimum(), c.shownMin);
        EXPECT_EQ(s->maximum(), c.shownMax);
        // Dividing by a range of zero width would give infinity or no number, so the mapping has
        // to treat equal bounds apart.
        EXPECT_TRUE(std::isfinite(s->toSliderScale(0.5f)));
        // In the first case 80 is beyond the slider's only value 50 and the parameter keeps 0.5;
        // in the second 40 passes unscaled and is clamped to 0.5.
        s->slider().setValueByUser(c.moveTo);
        EXPECT_FLOAT_EQ(p.value()->get(), c.expected) << c.valueMin << ".." << c.valueMax;
        EXPECT_EQ(text(p.valueText()).find("nan"), std::string::npos) << text(p.valueText());
        EXPECT_EQ(log.count("Value not stored"), 0);
    }
}

TEST_F(ParameterWidgetsTest, ADragWritesEveryStepInsideOneGesture) {
    FloatParameter p(str("p"), sliderInfo(0, 1, 0, 100), 0.1f);
    GestureLog gestures;
    gestures.watch(p);
    std::vector<float> written;
    p.value()->valueChanged().connect([&](float v) { written.push_back(v); });
    auto* s = attach<detail::LabeledSlider>(lumo::filtermodule::createSlider(&p));
    s->slider().OnDragStart.emit();
    // Positions 20, 30 and 40 give three writes, 0.2, 0.3 and 0.4, between one start and one
    // commit.
    for (double x = 20; x <= 40; x += 10) {
        s->slider().setValueByUser(x);
    }
    s->slider().OnDragFinish.emit();
    EXPECT_EQ(gestures.events, (std::vector<std::string>{"started", "committed"}));
    ASSERT_EQ(written.size(), 3u);
    EXPECT_FLOAT_EQ(written[0], 0.2f);
    EXPECT_FLOAT_EQ(written[2], 0.4f);
}

TEST_F(ParameterWidgetsTest, ACheckBoxBuiltForTwoShowsCheckedAndRecordsNoGesture) {
    auto* info = new CheckboxControlInfo;
    info->checkedText = str("on");
    info->uncheckedText = str("off");
    // 2 is neither of the box's states. Building the box counts it as checked and stores 1, and
    // since the log is already watching, the empty event list shows that this correction is no
    // gesture.
    IntParameter p(str("flag"), info, 2);
    GestureLog gestures;
    gestures.watch(p);
    auto* box = attach<detail::Checkbox>(lumo::filtermodule::createCheckbox(&p));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(p.value()->get(), 1);
    EXPECT_EQ(text(p.valueText()), "on");
    EXPECT_TRUE(gestures.events.empty());
    // The press lands at (1, 1), so the box needs a size that contains that point.
    box->resize(18, 18);
    box->onMouseDown(button(1));
    box->onMouseUp(button(1));
    EXPECT_EQ(p.value()->get(), 0);
    EXPECT_EQ(text(p.valueText()), "off");
    EXPECT_EQ(gestures.events, (std::vector<std::string>{"started", "committed"}));
}

TEST_F(ParameterWidgetsTest, AComboBoxCancelsAMenuClosedWithoutAChoice) {
    struct Case {
        bool applyOnHighlight;
        int valueWhileOpen;
    };
    // Without applyOnHighlight the value stays 0 while the menu is open; with it the highlighted
    // index 2 is written at once.
    for (const Case& c : {Case{false, 0}, Case{true, 2}}) {
        IntParameter p(str("colour"), comboInfo(c.applyOnHighlight), 0);
        GestureLog gestures;
        gestures.watch(p);
        auto* box = attach<detail::ComboBox>(lumo::filtermodule::createComboBox(&p));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(text(p.valueText()), "Red");
        box->menuAboutToOpen.emit();
        box->highlighted.emit(2);
        EXPECT_EQ(p.value()->get(), c.valueWhileOpen);
        // false means the menu closed without a choice, which ends the gesture as cancelled
        // instead of committed.
        box->menuClosed.emit(false);
        EXPECT_EQ(gestures.events, (std::vector<std::string>{"started", "cancelled"}));
        p.value()->set(1);
        EXPECT_EQ(box->currentIndex(), 1);
        EXPECT_EQ(box->currentValue(), 1);
    }
}

TEST_F(ParameterWidgetsTest, FactoriesFallThroughToThePropertyControls) {
    ParameterDescription d;
    d.components = 1;
    d.maximum[0] = 1;
    FloatParameter described(str("f"), d, 0);
    std::unique_ptr<lumo::gui::Widget> slider(lumo::filtermodule::createSlider(&described));
    EXPECT_NE(dynamic_cast<lumo::filtermodule::PropertySlider*>(slider.get()), nullptr);
    lumo::filtermodule::BoolParameter flag(str("b"), d, true);
    std::unique_ptr<lumo::gui::Widget> check(lumo::filtermodule::createCheckbox(&flag));
    EXPECT_NE(dynamic_cast<lumo::filtermodule::PropertyCheckBox*>(check.get()), nullptr);
    // Combo box info on a float parameter yields no widget, and neither does a null parameter.
    FloatParameter wrongType(str("f"), comboInfo(false), 0);
    EXPECT_EQ(lumo::filtermodule::createComboBox(&wrongType), nullptr);
    EXPECT_EQ(lumo::filtermodule::createComboBox(nullptr), nullptr);
}

TEST_F(ParameterWidgetsTest, ASliderRebindsToAnotherParameterAndRefusesOtherWidgets) {
    FloatParameter first(str("a"), sliderInfo(0, 1, 0, 100), 0.1f);
    FloatParameter second(str("b"), sliderInfo(0, 2, 0, 10), 1.0f);
    auto* s = attach<detail::LabeledSlider>(lumo::filtermodule::createSlider(&first));
    lumo::filtermodule::rebindSlider(s, &second);
    // The second parameter's 0..2 maps onto 0..10, so its value 1 stands at 5.
    EXPECT_EQ(s->maximum(), 10);
    EXPECT_EQ(s->value(), 5);
    // The old binding must be gone: a change of the first parameter leaves the slider at 5.
    first.value()->set(0.9f);
    EXPECT_EQ(s->value(), 5);
    s->slider().setValueByUser(10);
    EXPECT_FLOAT_EQ(second.value()->get(), 2.0f);
    EXPECT_FLOAT_EQ(first.value()->get(), 0.9f);

    LogCapture log;
    // Both refusals, a widget that is no slider and a parameter that is not a float, log one
    // message each and leave the binding as it was.
    lumo::gui::Widget other(false, true);
    lumo::filtermodule::rebindSlider(&other, &second);
    IntParameter notFloat(str("i"), new CheckboxControlInfo, 0);
    lumo::filtermodule::rebindSlider(s, &notFloat);
    EXPECT_EQ(log.count("false"), 2);
    EXPECT_EQ(s->parameter(), &second);
}

TEST_F(ParameterWidgetsTest, WidgetsOutlivingTheirParametersStayInert) {
    // Held by pointer so that the parameters can be destroyed while the widgets live on.
    auto level = std::make_unique<FloatParameter>(str("l"), sliderInfo(0, 1, 0, 100), 0.1f);
    auto flag = std::make_unique<IntParameter>(str("f"), new CheckboxControlInfo, 0);
    auto colour = std::make_unique<IntParameter>(str("c"), comboInfo(true), 0);
    auto* s = attach<detail::LabeledSlider>(lumo::filtermodule::createSlider(level.get()));
    auto* check = attach<detail::Checkbox>(lumo::filtermodule::createCheckbox(flag.get()));
    auto* box = attach<detail::ComboBox>(lumo::filtermodule::createComboBox(colour.get()));
    level.reset();
    flag.reset();
    colour.reset();
    // These signals would normally write to the parameters; with those gone, the widgets have to
    // drop the writes.
    s->slider().OnDragStart.emit();
    s->slider().setValueByUser(50);
    s->slider().OnDragFinish.emit();
    check->resize(18, 18);
    check->onMouseDown(button(1));
    check->onMouseUp(button(1));
    box->menuAboutToOpen.emit();
    box->highlighted.emit(1);
    box->menuClosed.emit(false);
    // Destroys the widgets inside the test, which runs their destructors after the parameters are
    // already gone.
    widgets.clear();
}

}  // namespace filtermodule_gui_testing
