/*
 * Tests single parameters, the control infos that describe their widgets, and the text form of
 * their values. Text is the common path: defaults, history values and typed input are parsed by
 * the traits and then stored in the value object. That object compares before storing, refuses
 * numbers that are not finite, and signals before and after a real change. A parameter takes its
 * label and default from its control info if it has one, otherwise from its description.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtermodule/Parameter.h"
#include "filtermodule/ParameterControlInfo.h"
#include "filtermodule/tests/ModelTestSupport.h"

namespace lumo::filtermodule {
namespace parametertest {

using modeltest::str;
typedef lumo::math::GenVec<float, 2> V2;
typedef lumo::math::GenVec<float, 3> V3;
typedef lumo::math::GenVec<float, 4> V4;

TEST(ParameterControlInfo, DefaultTextsOfEveryKind) {
    SliderControlInfo slider;
    EXPECT_EQ(str(slider.defaultValueAsString()), "0.5");
    slider.valueMaximum = 2.0f;
    slider.sliderMinimum = -100.0f;
    slider.sliderDefault = 0.0f;
    // The slider default 0 lies halfway between -100 and 100, so it maps to the middle of the
    // values 0 to 2, which is 1. The second number, 200, equals the distance between the slider's
    // ends.
    EXPECT_EQ(slider.defaultValue().first, 1.0f);
    EXPECT_EQ(slider.defaultValue().second, 200.0f);
    // A slider without a span has no position to map: the value minimum.
    slider.sliderMinimum = slider.sliderMaximum = 5.0f;
    slider.valueMinimum = 0.25f;
    EXPECT_EQ(str(slider.defaultValueAsString()), "0.25");

    CheckboxControlInfo box;
    box.defaultValue = true;
    NoUiIntControlInfo integer;
    integer.defaultValue = -3;
    NoUiFloatControlInfo real;
    real.defaultValue = 0.1f;
    ComboBoxControlInfo combo;
    combo.defaultIndex = 2;
    EXPECT_EQ(str(box.defaultValueAsString()), "true");
    EXPECT_EQ(str(integer.defaultValueAsString()), "-3");
    EXPECT_EQ(str(real.defaultValueAsString()), "0.1");
    // The index is written as it stands and not checked against the items, of which this combo box
    // has none.
    EXPECT_EQ(str(combo.defaultValueAsString()), "2");

    LogCapture log;
    // The base class has no default to give, so it logs a failed check and returns an empty text.
    EXPECT_TRUE(ParameterControlInfo().defaultValueAsString().empty());
    EXPECT_EQ(log.count("\"false\""), 1);
}

TEST(ParameterControlInfo, CloneCopiesEveryFieldIntoAnIndependentObject) {
    ComboBoxControlInfo combo;
    combo.label = String("Mode");
    combo.items.push_back({String("One"), String(), String()});
    // Cloning goes through the base class, and the cast shows that the copy still has the derived
    // type and its fields.
    std::unique_ptr<ParameterControlInfo> copy(combo.clone());
    auto* typed = dynamic_cast<ComboBoxControlInfo*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(str(typed->label), "Mode");
    typed->items.push_back({String("Two"), String(), String()});
    EXPECT_EQ(combo.items.size(), 1u);

    SliderControlInfo slider;
    slider.unit = String("px");
    std::unique_ptr<ParameterControlInfo> sliderCopy(slider.clone());
    EXPECT_EQ(str(dynamic_cast<SliderControlInfo&>(*sliderCopy).unit), "px");
}

// The text forms that history files and presets hold.
TEST(ParameterText, WritesEveryDigitAFloatNeedsAndReadsTheCLocale) {
    struct Case {
        float value;
        const char* text;
    };
    // Floats near 123456789 are 8 apart, so the literal is stored as 123456792 and that is the
    // text written. Small values switch to an exponent, while 100000 is still written in full.
    const Case cases[] = {{0.5f, "0.5"},
                          {1e-7f, "1e-07"},
                          {0.1f, "0.1"},
                          {1.0f, "1"},
                          {123456789.0f, "123456792"},
                          {-2.25f, "-2.25"},
                          {100000.0f, "100000"}};
    for (const Case& c : cases) {
        EXPECT_EQ(str(floatText(c.value)), c.text);
        EXPECT_EQ(parseFloat(String(c.text)), c.value) << c.text;
    }
    // Every float comes back bit for bit, also where six digits are not enough.
    for (float v : {0.1f + 1e-8f, 3.14159274f, 1.17549435e-38f, 16777217.0f, 0.333333343f}) {
        EXPECT_EQ(parseFloat(floatText(v)), v) << str(floatText(v));
    }
    // The comma is no decimal point here, so reading stops after the 0.
    EXPECT_EQ(parseFloat(String("0,5")), 0.0f);
    // 1e39 is beyond the float range and is limited to the largest float, keeping its sign.
    EXPECT_EQ(parseFloat(String("1e39")), std::numeric_limits<float>::max());
    EXPECT_EQ(parseFloat(String("-1e39")), -std::numeric_limits<float>::max());
    EXPECT_EQ(str(ParameterTraits<V3>::toString(V3(1.0f, 0.5f, 2.0f))), "1:0.5:2");
}

TEST(ParameterText, IgnoresTheUserLocale) {
    // A later setlocale call may overwrite the text this one returns, so it is copied at once for
    // the restore at the end.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // German writes a decimal comma, which would show any dependence on the locale. On a system
    // without that locale the test still runs, but with a decimal point.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        std::setlocale(LC_NUMERIC, "C.UTF-8");
    }
    EXPECT_EQ(str(floatText(0.5f)), "0.5");
    EXPECT_EQ(parseFloat(String("0.25")), 0.25f);
    // The locale belongs to the whole process, so leaving it changed would affect tests that run
    // later.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(ParameterText, ReadsVectorsAndIntegersAsFarAsTheyGo) {
    struct VecCase {
        const char* text;
        V4 expected;
    };
    // Colons separate the components and each is read on its own, up to the first character that
    // does not fit. "a:1::3" gives 0, 1, 0, 3: unreadable and empty parts become 0 and the later
    // ones keep their places. Missing components are 0 and surplus ones are ignored.
    const VecCase cases[] = {{"0.25", V4(0.25f, 0, 0, 0)},
                             {"", V4(0, 0, 0, 0)},
                             {"1.5x:2", V4(1.5f, 2, 0, 0)},
                             {"a:1::3", V4(0, 1, 0, 3)},
                             {"1:2:3:4:5:6", V4(1, 2, 3, 4)}};
    for (const VecCase& c : cases) {
        EXPECT_TRUE(ParameterTraits<V4>::fromString(String(c.text)) == c.expected) << c.text;
    }
    EXPECT_TRUE(ParameterTraits<V2>::fromString(String("0.5")) == V2(0.5f, 0));

    struct IntCase {
        const char* text;
        int expected;
    };
    // Integers beyond the range stop at its ends. The lowest is written as a subtraction because
    // 2147483648 does not fit an int.
    const IntCase ints[] = {{"12abc", 12},
                            {"abc", 0},
                            {"-7", -7},
                            {"99999999999", 2147483647},
                            {"-99999999999", -2147483647 - 1}};
    for (const IntCase& c : ints) {
        EXPECT_EQ(ParameterTraits<int>::fromString(String(c.text)), c.expected) << c.text;
    }
}

// Records the parameter's signals in order.
struct Watched {
    // The handlers keep a pointer to this object, so it must stay in place while the parameter can
    // still signal.
    explicit Watched(ParameterBase& p) {
        p.aboutToChange.connect(lumo::util::Function0<void>([this] { log += "about "; }));
        p.valueChanged.connect(lumo::util::Function0<void>([this] { log += "changed "; }));
    }
    std::string log;
};

TEST(Parameter, ChangesAnnounceThemselvesAndRepeatsDoNot) {
    FloatParameter p(String("strength"), ParameterDescription(), 0.5f);
    Watched w(p);
    p.value()->set(0.5f);
    EXPECT_EQ(w.log, "");
    p.value()->set(0.75f);
    EXPECT_EQ(w.log, "about changed ");
    // The text is parsed before the comparison, so "0.75" counts as the value already stored.
    p.value()->fromString(String("0.75"));
    EXPECT_EQ(w.log, "about changed ");
}

// A number that is not finite never reaches a parameter, from code or from text.
TEST(Parameter, RefusesValuesThatAreNotFinite) {
    LogCapture log;
    FloatParameter real(String("strength"), ParameterDescription(), 0.5f);
    Vec2Parameter vec(String("offset"), ParameterDescription(), V2(1, 2));
    Watched w(real);
    real.value()->set(std::numeric_limits<float>::quiet_NaN());
    real.value()->set(std::numeric_limits<float>::infinity());
    // "1e999" is too large even for a double and is refused, unlike "1e39" above, which parseFloat
    // limits to the largest float.
    for (const char* text : {"nan", "NAN", "inf", "-infinity", "1e999"}) {
        real.value()->fromString(String(text));
        // One bad component refuses the whole vector, so the readable 0.5 in front of it is not
        // stored either.
        vec.value()->fromString(String("0.5:") + String(text));
    }
    EXPECT_EQ(real.value()->get(), 0.5f);
    EXPECT_TRUE(vec.value()->get() == V2(1, 2));
    EXPECT_EQ(w.log, "");
    // Two direct sets and five texts for each of two parameters make 12 refusals.
    EXPECT_GE(log.count("Value not stored"), 12);
}

TEST(Parameter, ResetReadsTheDefaultOfItsControlInfoOrDescription) {
    auto* slider = new SliderControlInfo;
    slider->label = String("Opacity");
    FloatParameter withInfo(String("strength"), slider, 0.9f);
    // The default comes from the slider, whose untouched fields give 0.5. The 0.9 passed to the
    // constructor is just the starting value.
    withInfo.resetToDefault();
    EXPECT_EQ(withInfo.value()->get(), 0.5f);

    ParameterDescription description;
    // The default is kept as text and read in the colon form that vectors use.
    description.defaultValueAsString = String("0.25:0.75");
    Vec2Parameter described(String("offset"), description, V2(0, 0));
    described.resetToDefault();
    EXPECT_TRUE(described.value()->get() == V2(0.25f, 0.75f));

    LogCapture log;
    IntParameter bare(String("count"), ParameterDescription(), 4);
    bare.resetToDefault();
    // With neither a control info nor a default text, the reset logs a failed check and stores
    // what an empty text parses to, 0. The old 4 is not kept.
    EXPECT_EQ(bare.value()->get(), 0);
    EXPECT_EQ(log.count("\"!description.defaultValueAsString.empty()\""), 1);
}

TEST(Parameter, TextsComeFromTheControlInfoOrTheDescription) {
    ParameterDescription description;
    description.label = String("Described");
    description.tooltip = String("tip");
    description.leftLabel = String("low");
    auto* info = new CheckboxControlInfo;
    info->label = String("Box");
    IntParameter withInfo(String("flag"), info, 0);
    // The description is filled in as well, to show that the control info replaces it entirely.
    // The box has no tooltip, so the result is empty and does not fall back to "tip".
    withInfo.uiinfo() = description;
    EXPECT_EQ(str(withInfo.label()), "Box");
    EXPECT_EQ(str(withInfo.caption()), "Box");
    EXPECT_TRUE(withInfo.tooltip().empty());
    EXPECT_TRUE(withInfo.leftLabel().empty());
    withInfo.setValueText(String("on"));
    EXPECT_EQ(str(withInfo.valueText()), "on");
    // The value text went to the control info, and the description behind it stays untouched.
    // Without a control info, as below, the description receives it.
    EXPECT_TRUE(withInfo.uiinfo().valueText.empty());

    IntParameter described(String("flag"), description, 0);
    EXPECT_EQ(str(described.label()), "Described");
    EXPECT_EQ(str(described.tooltip()), "tip");
    EXPECT_EQ(str(described.leftLabel()), "low");
    described.setValueText(String("off"));
    EXPECT_EQ(str(described.uiinfo().valueText), "off");
}

TEST(Parameter, CloneIsIndependentAndKeepsTheValue) {
    auto* info = new ComboBoxControlInfo;
    info->items.push_back({String("a"), String(), String()});
    std::unique_ptr<IntParameter> source(new IntParameter(String("mode"), info, 2));
    std::unique_ptr<ParameterBase> copy(source->clone());
    ASSERT_NE(dynamic_cast<IntParameter*>(copy.get()), nullptr);
    EXPECT_EQ(str(copy->name()), "mode");
    EXPECT_EQ(str(copy->value()->toString()), "2");
    // The clone has a control info of its own, so destroying the copy leaves the source's items
    // usable.
    EXPECT_NE(copy->controlInfo(), source->controlInfo());
    copy.reset();
    EXPECT_EQ(dynamic_cast<const ComboBoxControlInfo*>(source->controlInfo())->items.size(), 1u);

    LogCapture log;
    FloatParameter other(String("x"), ParameterDescription(), 1.0f);
    // The value objects have different types, so the transfer fails with a logged check and the
    // int keeps its 2.
    EXPECT_FALSE(source->value()->setFrom(*other.value(), false));
    EXPECT_EQ(source->value()->get(), 2);
    EXPECT_EQ(log.count("\"val\""), 1);
}

}  // namespace parametertest
}  // namespace lumo::filtermodule
