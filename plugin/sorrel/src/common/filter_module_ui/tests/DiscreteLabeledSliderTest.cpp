/*
 * Tests the discrete slider together with real parameters: the mapping between positions and
 * values, changes in both directions, the signals of a drag, and the cases where no slider is
 * made. The usual setup is positions 1 to 5 with offset -1, so the values run from 0 to 4 and a
 * mix-up of position and value shows as a difference of one.
 */
#include "plugin/sorrel/src/common/filter_module_ui/discrete_labeled_slider.h"

#include <memory>

#include "gui/widgets/tests/WidgetsFixture.h"

namespace {

using lumo::filtermodule::FloatParameter;
using lumo::filtermodule::IntParameter;
using lumo::sorrel::DiscreteSliderControlInfo;
using lumo::sorrel::detail::DiscreteLabeledSlider;
using widgets_testing::str;
using widgets_testing::text;

DiscreteSliderControlInfo* positions(int minimum, int maximum, int offset, int start) {
    auto* info = new DiscreteSliderControlInfo;
    info->minimumPosition = minimum;
    info->maximumPosition = maximum;
    info->valueOffset = offset;
    info->defaultPosition = start;
    info->caption = str("Variation Type");
    return info;
}

class DiscreteLabeledSliderTest : public widgets_testing::WidgetsTest {
protected:
    DiscreteLabeledSlider* make(lumo::filtermodule::ParameterBase* p) {
        // The downcast holds because `create` returns either this type or null. The reset also
        // destroys the slider of an earlier call, so a test has one slider at a time.
        slider.reset(static_cast<DiscreteLabeledSlider*>(DiscreteLabeledSlider::create(p)));
        if (slider) {
            root->addChild(slider.get());
            slider->updateStyle();
        }
        return slider.get();
    }
    void TearDown() override {
        slider.reset();
        WidgetsTest::TearDown();
    }
    std::unique_ptr<DiscreteLabeledSlider> slider;
};

TEST_F(DiscreteLabeledSliderTest, PositionsAreValuesMinusTheOffsetBothWays) {
    IntParameter seed(str("random_seed"), positions(1, 5, -1, 1), 0);
    DiscreteLabeledSlider* s = make(&seed);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->minimum(), 1);
    EXPECT_EQ(s->maximum(), 5);
    EXPECT_EQ(s->value(), 1);
    EXPECT_EQ(text(s->caption()), "Variation Type");
    EXPECT_EQ(text(s->unitLabel().caption()), "");

    // Position 4 plus the offset -1 is value 3, while the parameter's text shows the position.
    s->slider().setValueByUser(4);
    EXPECT_EQ(seed.value()->get(), 3);
    EXPECT_EQ(text(seed.valueText()), "4");

    // Between two notches the slider settles on the nearer one, halves upwards.
    s->slider().setValueByUser(2.5);
    EXPECT_EQ(seed.value()->get(), 2);

    // The double click's default is a position: the first one, value 0.
    s->slider().setValueByUser(s->slider().defaultValue());
    EXPECT_EQ(s->value(), 1);
    EXPECT_EQ(seed.value()->get(), 0);
}

TEST_F(DiscreteLabeledSliderTest, AnOutsideChangeMovesTheSliderWithoutWritingBack) {
    IntParameter seed(str("random_seed"), positions(1, 5, -1, 1), 0);
    DiscreteLabeledSlider* s = make(&seed);
    int writes = 0;
    seed.valueChanged.connect([&] { ++writes; });
    // A marker: a user's move writes the position into this text, so it would be lost if the
    // slider wrote back.
    seed.setValueText(str("untouched"));
    seed.value()->set(4);
    EXPECT_EQ(s->value(), 5);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(text(seed.valueText()), "untouched");
}

TEST_F(DiscreteLabeledSliderTest, ADragIsOneGesture) {
    IntParameter seed(str("random_seed"), positions(1, 5, -1, 1), 0);
    DiscreteLabeledSlider* s = make(&seed);
    std::vector<std::string> events;
    seed.changeStarted.connect([&] { events.push_back("started"); });
    seed.changeCommitted.connect(
        [&](lumo::filtermodule::ParameterBase*) { events.push_back("committed"); });
    s->slider().OnDragStart.emit();
    // Three moves lie between start and finish, yet only one pair of signals is expected; the last
    // move, to position 4, leaves value 3.
    for (double x : {2.0, 3.0, 4.0}) {
        s->slider().setValueByUser(x);
    }
    s->slider().OnDragFinish.emit();
    EXPECT_EQ(events, (std::vector<std::string>{"started", "committed"}));
    EXPECT_EQ(seed.value()->get(), 3);
}

TEST_F(DiscreteLabeledSliderTest, AnEmptyPositionRangeShowsValuesAsTheyAre) {
    struct Case {
        int minimum;
        int maximum;
        int value;
    };
    for (const Case& c : {Case{3, 3, 3}, Case{0, 0, 0}}) {
        // The offset -1 must have no effect here: were it used, value 3 would map to position 4.
        IntParameter p(str("fixed"), positions(c.minimum, c.maximum, -1, c.minimum), c.value);
        DiscreteLabeledSlider* s = make(&p);
        EXPECT_EQ(s->value(), c.value) << c.minimum;
        s->slider().setValueByUser(c.minimum);
        EXPECT_EQ(p.value()->get(), c.minimum) << c.minimum;
    }
}

TEST_F(DiscreteLabeledSliderTest, OnlyIntParametersWithDiscreteInfoGetOne) {
    // The float parameter has the right control info but the wrong type, the next one the right
    // type but the wrong info, so each cast in `create` is tested by itself.
    FloatParameter amount(str("amount"), positions(1, 5, -1, 1), 0.0f);
    auto* other = new lumo::sorrel::IntMinMaxControlInfo;
    other->maximum = 4;
    IntParameter ranged(str("ranged"), other, 0);
    EXPECT_EQ(make(&amount), nullptr);
    EXPECT_EQ(make(&ranged), nullptr);
    EXPECT_EQ(make(nullptr), nullptr);
}

}  // namespace
