/*
 * Checks the value model behind the overlay controls: a parameter of one or two components that
 * keeps a percentage and derives its absolute value from a range, and the helpers that carry such
 * a percentage into filter parameters and their displayed text. The tests call the setters and
 * then look at the stored numbers, the change signals that reached a listener and the messages
 * held by a LogCapture. A capture is created just before the calls it has to judge, so its counts
 * start there. A rejected range or a NaN must leave a message and the old state behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/util/Exception.h"
#include "filtermodule/Parameter.h"
#include "plugin/common/gui/overlay/FilterParameterConversion.h"
#include "plugin/common/gui/overlay/tests/OverlayTestKit.h"

namespace on_image_parameter_test {

using namespace overlay_test_kit;
using lumo::plugin_common::absoluteToPercentage;
using lumo::plugin_common::percentageToAbsolute;

TEST(OnImageParameterTest, StartsNeutralAndClampsPercentagesIntoItsLimits) {
    OnImageParameter<1> p;
    EXPECT_EQ(p.GetPercentage(), 0.0f);
    EXPECT_EQ(p.GetAbsoluteValue(), 0.0f);
    EXPECT_EQ(p.GetAbsoluteMin(), 0.0f);
    EXPECT_EQ(p.GetAbsoluteMax(), 1.0f);
    EXPECT_EQ(p.GetDefaultPercentage(), 0.0f);

    std::vector<float> emitted;
    // The listener is connected before the limits are set, so the 0.2 that heads the expected list
    // comes from the limit itself: it lifts the stored 0.0 into [0.2, 0.4] and announces that
    // move.
    p.ConnectValueChanged(0, [&](float v) { emitted.push_back(v); });
    p.LimitPercentageRange(0.2f, 0.4f);
    EXPECT_EQ(p.GetPercentage(), 0.2f);
    const struct {
        float in;
        float stored;
    } cases[] = {{0.5f, 0.4f},
                 {0.5f, 0.4f},
                 {-1.0f, 0.2f},
                 {0.3f, 0.3f},
                 {std::numeric_limits<float>::infinity(), 0.4f}};
    for (const auto& k : cases) {
        p.SetPercentage(k.in);
        EXPECT_FLOAT_EQ(p.GetPercentage(), k.stored) << k.in;
    }
    // The repeated 0.5 emitted nothing.
    EXPECT_EQ(emitted, (std::vector<float>{0.2f, 0.4f, 0.2f, 0.3f, 0.4f}));
    // Defaults are clamped into the limits too.
    p.SetDefaultPercentage(0.9f);
    EXPECT_FLOAT_EQ(p.GetDefaultPercentage(), 0.4f);
}

TEST(OnImageParameterTest, AbsoluteValuesFollowTheRangeWithoutSignals) {
    OnImageParameter<1> p;
    int signals = 0;
    p.ConnectValueChanged(0, [&](float) { ++signals; });
    p.SetAbsoluteRange(0.0f, 200.0f);
    p.SetPercentage(0.25f);
    EXPECT_FLOAT_EQ(p.GetAbsoluteValue(), 50.0f);
    // The percentage is what survives a change of range: 0.25 of [0, 200] is 50, and the same 0.25
    // of [100, 300] is 100 + 0.25 * 200 = 150. The absolute value moves without a signal, so the
    // single one counted stems from SetPercentage.
    p.SetAbsoluteRange(100.0f, 300.0f);
    EXPECT_FLOAT_EQ(p.GetAbsoluteValue(), 150.0f);
    EXPECT_EQ(signals, 1);

    LogCapture log;
    // A minimum above the maximum is rejected, so the lower end stays at 100 instead of becoming
    // 10.
    p.SetAbsoluteRange(10.0f, 5.0f);
    EXPECT_EQ(log.count("invalid absolute Range given"), 1);
    EXPECT_EQ(p.GetAbsoluteMin(), 100.0f);
    // Absolute values are clamped into the limits of the range.
    p.LimitAbsoluteValueRange(150.0f, 250.0f);
    // In [100, 300] the limits 150 and 250 are the percentages 0.25 and 0.75. The 400 is cut to
    // 250, which is stored as (250 - 100) / 200 = 0.75.
    p.SetAbsoluteValue(400.0f);
    EXPECT_FLOAT_EQ(p.GetAbsoluteValue(), 250.0f);
    EXPECT_FLOAT_EQ(p.GetPercentage(), 0.75f);
    p.LimitAbsoluteValueRange(250.0f, 150.0f);
    EXPECT_EQ(log.count("LimitAbsoluteValueRange(): Invalid range given.", lumo::debug::ERROR), 1);
}

TEST(OnImageParameterTest, BadInputIsReportedAndChangesNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row names the message it must cause. The NaN pair is expected under the message for an
    // invalid pair, not under the one for a value outside 0 to 1.
    const struct {
        float low;
        float high;
        const char* report;
    } limits[] = {{0.6f, 0.4f, "invalid percentage limit given"},
                  {0.5f, 1.5f, "percentage must be between 0.0 and 1.0"},
                  {-0.1f, 0.5f, "percentage must be between 0.0 and 1.0"},
                  {nan, 0.5f, "invalid percentage limit given"}};
    for (const auto& k : limits) {
        OnImageParameter<1> p;
        p.SetPercentage(0.7f);
        LogCapture log;
        p.LimitPercentageRange(k.low, k.high);
        EXPECT_EQ(log.count(k.report), 1) << k.low << " " << k.high;
        // The stored value alone would not show a limit that slipped in unnoticed. With an upper
        // limit of 0.4 or 0.5 in force, this 0.9 would be cut down to it.
        p.SetPercentage(0.9f);
        EXPECT_FLOAT_EQ(p.GetPercentage(), 0.9f) << "limits unchanged";
    }

    OnImageParameter<2> p;
    p.SetPercentage(Vecf(0.3f, 0.7f));
    LogCapture log;
    // NaN is refused per component while the other component is still written. From (0.3, 0.7)
    // this call gives (0.3, 0.5), and the next one gives (0.1, 0.5), as 0.1 in the initial range
    // [0, 1] is also the percentage 0.1.
    p.SetPercentage(Vecf(nan, 0.5f));
    p.SetAbsoluteValue(Vecf(0.1f, nan));
    p.SetDefaultPercentage(Vecf(nan, nan));
    EXPECT_FLOAT_EQ(p.GetPercentage().x, 0.1f);
    EXPECT_FLOAT_EQ(p.GetPercentage().y, 0.5f);
    EXPECT_EQ(p.GetDefaultPercentage(), Vecf(0, 0));
    // One report per NaN component: one from SetPercentage, one from SetAbsoluteValue and two from
    // SetDefaultPercentage.
    EXPECT_EQ(log.count("isnan"), 4);
    // The components are numbered 0 and 1, so index 2 gets a connection that is not connected, and
    // a message.
    const lumo::util::Connection none = p.ConnectValueChanged(2, [](float) {});
    EXPECT_FALSE(none.connected());
    EXPECT_EQ(log.count("\"false\""), 1);
}

TEST(OnImageParameterTest, TwoComponentsAnnounceOnlyWhatChanged) {
    OnImageParameter<2> p;
    p.SetPercentage(Vecf(0.3f, 0.7f));
    std::vector<std::string> log;
    p.ConnectValueChanged(0, [&](float v) { log.push_back("x " + std::to_string(v)); });
    p.ConnectValueChanged(1, [&](float v) { log.push_back("y " + std::to_string(v)); });
    // Only y differs from the stored (0.3, 0.7), so the x listener must stay silent.
    p.SetPercentage(Vecf(0.3f, 0.3f));
    EXPECT_EQ(log, (std::vector<std::string>{"y 0.300000"}));
    // Inverting means 1 - v per component: 0.25 becomes 0.75, and 2.0 becomes -1, which is clamped
    // to 0.
    p.SetInvertedPercentage(Vecf(0.25f, 2.0f));
    EXPECT_FLOAT_EQ(p.GetPercentage().x, 0.75f);
    EXPECT_FLOAT_EQ(p.GetPercentage().y, 0.0f);
    EXPECT_FLOAT_EQ(p.GetInvertedPercentage().x, 0.25f);
}

TEST(OnImageParameterTest, ChangeBracketsNestAndFinishOnTheLast) {
    P1 p(new OnImageParameter<1>);
    Brackets<1> b(p);
    std::vector<float> finished;
    p->ConnectValueChangeFinished([&](float v) { finished.push_back(v); });
    p->StartValueChange();
    // The second start only deepens the nesting. Listeners hear one start and one finish for the
    // whole bracket, and the finish waits until every start has been matched.
    p->StartValueChange();
    p->SetPercentage(0.5f);
    p->FinishValueChange();
    EXPECT_TRUE(p->isChanging());
    EXPECT_EQ(b.finishes, 0);
    p->FinishValueChange();
    EXPECT_FALSE(p->isChanging());
    EXPECT_EQ(b.starts, 1);
    EXPECT_EQ(finished, std::vector<float>{0.5f});

    LogCapture log;
    // With no bracket open the call is only reported. It must not reach the finish listeners, so
    // the count of finishes stays at 1.
    p->FinishValueChange();
    EXPECT_EQ(log.count("Tried to finish value change that was not started!", lumo::debug::ERROR),
              1);
    EXPECT_EQ(b.finishes, 1);
    // A start after the stray finish opens a new bracket as usual.
    p->StartValueChange();
    p->FinishValueChange();
    EXPECT_EQ(b.starts, 2);
    EXPECT_EQ(b.finishes, 2);
}

TEST(OnImageParameterTest, ConversionsClampAndReportInvertedRanges) {
    // The last row has an empty range, where (value - min) / (max - min) would divide by zero; the
    // expected answer is 0.
    const struct {
        float value;
        float min;
        float max;
        float percentage;
    } toPercent[] = {{50, 0, 200, 0.25f}, {-5, 0, 10, 0.0f}, {15, 0, 10, 1.0f}, {7, 3, 3, 0.0f}};
    for (const auto& k : toPercent) {
        EXPECT_FLOAT_EQ(absoluteToPercentage(k.value, k.min, k.max), k.percentage) << k.value;
    }
    EXPECT_FLOAT_EQ(percentageToAbsolute(0.25f, 100, 300), 150.0f);
    EXPECT_FLOAT_EQ(percentageToAbsolute(1.5f, 100, 300), 300.0f);
    LogCapture log;
    // With the minimum above the maximum each direction has its own fallback: 0 for the
    // percentage, and for the absolute value a result equal to the percentage passed in.
    EXPECT_FLOAT_EQ(absoluteToPercentage(7, 3, 1), 0.0f);
    EXPECT_FLOAT_EQ(percentageToAbsolute(0.5f, 3, 1), 0.5f);
    EXPECT_EQ(log.count("invalid range for absolute value given"), 2);
}

using lumo::filtermodule::FloatParameter;
using lumo::filtermodule::ParameterDescription;
using lumo::filtermodule::SliderControlInfo;
using String = lumo::text::FastString<char>;

// The length is passed along with the data, so the copy does not depend on a terminating zero.
std::string valueText(const lumo::filtermodule::ParameterBase& p) {
    const String t = p.valueText();
    return std::string(t.data(), t.length());
}

TEST(OnImageParameterTest, FilterParametersShowTheirValuesWithTheirUnits) {
    const struct {
        const char* name;
        float value;
        const char* text;
    } cases[] = {{"hue", 0.5f, "50\xC2\xB0"},
                 {"rotation_angle", 0.25f, "25\xC2\xB0"},
                 {"light_temperature_k", 0.5f, "50K"},
                 {"grainSliderStrength", 0.125f, "13"},
                 {"amount", 0.333f, "33%"}};
    // All rows share the range [0, 1] and the same control description, so the differing suffixes
    // follow from the name. The number is the value times 100, rounded to a whole: 0.125 is 12.5
    // and reads 13, 0.333 reads 33.
    for (const auto& k : cases) {
        ParameterDescription d;
        d.minimum[0] = 0.0f;
        d.maximum[0] = 1.0f;
        FloatParameter p(String(std::string(k.name)), d, 0.0f);
        lumo::plugin_common::setFilterParameterFromPercentage(&p, false, k.value);
        EXPECT_EQ(valueText(p), k.text) << k.name;
        EXPECT_FLOAT_EQ(p.value()->get(), k.value) << k.name;
    }

    auto* slider = new SliderControlInfo;
    slider->valueMinimum = -1.0f;
    slider->valueMaximum = 1.0f;
    slider->sliderMinimum = -100.0f;
    slider->sliderMaximum = 100.0f;
    slider->decimals = 1;
    slider->unit = String(std::string(" px"));
    FloatParameter s(String(std::string("radius")), slider, 0.0f);
    // The range comes from the value limits of the slider, -1 to 1, and not from its display
    // limits of -100 to 100.
    const auto range = lumo::plugin_common::filterParameterRange(s);
    EXPECT_EQ(range.first, -1.0f);
    EXPECT_EQ(range.second, 1.0f);
    // Inverted: the percentage 0.25 of [-1, 1] is -0.5, shown from the other end.
    lumo::plugin_common::setFilterParameterFromPercentage(&s, true, 0.25f);
    EXPECT_FLOAT_EQ(s.value()->get(), 1.5f);
    EXPECT_EQ(valueText(s), "150 px");

    auto* checkbox = new lumo::filtermodule::CheckboxControlInfo;
    FloatParameter c(String(std::string("flag")), checkbox, 0.0f);
    LogCapture log;
    // A checkbox has no range to offer, so asking for one throws, whereas a null parameter in the
    // next call is only logged.
    EXPECT_THROW(lumo::plugin_common::filterParameterRange(c), lumo::Exception);
    lumo::plugin_common::refreshParameterValueText(nullptr);
    EXPECT_EQ(log.count("\"filter_param\""), 1);
}

// A control handing back the parameter's own value, give or take float rounding, writes
// nothing: no change is announced, so nothing lands in the history. A real move does.
TEST(OnImageParameterTest, AnEchoOfTheOwnValueWritesNothing) {
    for (const bool invert : {false, true}) {
        ParameterDescription d;
        d.minimum[0] = 0.0f;
        d.maximum[0] = 100.0f;
        FloatParameter p(String(std::string("zoomStrength")), d, 30.0f);
        int changes = 0;
        p.value()->changed().connect([&changes] { ++changes; });
        // The value 30 in [0, 100] is the percentage 0.3, or 0.7 when counted from the other end.
        const float own = invert ? 0.7f : 0.3f;
        // Floats near 0.3 are about 3e-8 apart, so the sum lands on the next float and an exact
        // comparison of percentages would see a change. Near 0.7 the spacing is about 6e-8 and the
        // sum rounds back to 0.7.
        lumo::plugin_common::setFilterParameterFromPercentage(&p, invert, own + 2e-8f);
        EXPECT_EQ(p.value()->get(), 30.0f) << invert;
        EXPECT_EQ(changes, 0) << invert;
        // Plain, 0.301 gives 30.1; inverted, 0.701 gives 100 - 70.1 = 29.9. The counter has run
        // since before the echo, so a total of 1 belongs to this move alone.
        lumo::plugin_common::setFilterParameterFromPercentage(&p, invert, own + 0.001f);
        EXPECT_NEAR(p.value()->get(), invert ? 29.9f : 30.1f, 1e-4) << invert;
        EXPECT_EQ(changes, 1) << invert;
    }
}

}  // namespace on_image_parameter_test
