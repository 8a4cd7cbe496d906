// What the host dialog sets on Pellow's control point: muted sliders, the group through
// "ParentCP", super selection, the control-point handle record and duplicates.
#include <gtest/gtest.h>

#include "classic/controls/ParamType.h"
#include "plugin/pellow/src/filtermodule/LumoHost.h"
#include "plugin/pellow/src/preview/tests/ControlPointTesting.h"

namespace pellow_control_point_binding_test {

using pellow_control_point_testing::CP;

// Joins the gtest fixture with the shared one, which supplies Point, the event record heard and
// the object list.
class ControlPointBindingTest : public ::testing::Test,
                                public pellow_control_point_testing::ControlPointFixture {};

TEST_F(ControlPointBindingTest, MutingCountsAndKeepsTheValues) {
    CP* point = Point();
    point->SetCtrl(5, 30.0);
    // Mutes sliders 4 to 9, six of the ten.
    for (unsigned long i = 4; i < 10; ++i) {
        point->muteSlider(i, true);
    }
    // Sliders are numbered 0 to 9, so 10 and 99 must change neither the count nor any state.
    point->muteSlider(10, true);
    point->muteSlider(99, false);
    EXPECT_EQ(point->numberOfMutedSlider(), 6);
    EXPECT_TRUE(point->IsSliderMuted(5));
    EXPECT_FALSE(point->IsSliderMuted(10));
    EXPECT_EQ(point->GetValue(5), 30.0);
    point->SetAdvancedState(true);
    // In the advanced state muted sliders lose their row: 10 - 6 = 4, and 5 once slider 5 is back.
    EXPECT_EQ(point->VisibleRows(), 4);
    point->muteSlider(5, false);
    EXPECT_EQ(point->numberOfMutedSlider(), 5);
    EXPECT_EQ(point->VisibleRows(), 5);
}

// The last part of the key chooses the target, and the type says how the value pointer is read.
TEST_F(ControlPointBindingTest, DynamicValuesByTypeAndKey) {
    CP* point = Point();
    const long leader = 4, level = 35;
    const double dleader = 4.0, share = 0.3, tilt = -20.0;
    struct Case {
        const char* key;
        int type;
        const void* value;
    } cases[] = {
        {"Tolvar.Handle[2].ParentCP", ParamTypeInt, &leader},
        {"Tolvar.Handle[2].ParentCP", ParamTypeDouble, &dleader},  // no slider of that name
        {"Tolvar.Handle[2].brightness", ParamTypeInt, &level},
        {"Tolvar.Handle[2].size", ParamTypeDouble, &share},
        {"Tolvar.Handle[2].warmth", ParamTypeDouble, &tilt},
        {"Tolvar.Handle[2].contrast", ParamTypeBool, &level},
        {"Tolvar.Handle[2].contrast", ParamTypeInt, nullptr},
    };
    for (const Case& c : cases) {
        point->SetDynamicValue(c.key, c.type, c.value);
    }
    EXPECT_EQ(point->GetGroupLeader(), 4);
    EXPECT_EQ(point->GetValue(0), 35);
    // The size arrives as a share and is kept in hundredths: 0.3 becomes 30.
    EXPECT_EQ(point->GetRadiusValue(), 30);
    EXPECT_EQ(point->GetValue(5), -20);
    // Neither the bool type nor the null value reached the contrast, so it still has its initial
    // 0.
    EXPECT_EQ(point->GetValue(1), 0);
}

TEST_F(ControlPointBindingTest, AHandleRecordSetsPositionRadiusAndItsSliders) {
    CP* point = Point(wxPoint(100, 100), "adjust", wxRect(10, 20, 1000, 600));
    point->SetCtrl(3, 11.0);  // structure and shadow are not in the record
    point->SetCtrl(4, 12.0);
    lumoVelmHandle record{};
    record.kind = 1;
    record.handle = {30, 40, 25.0f, -90.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 0, 0};
    // Kinds 0 and 5 are ignored as a whole, so the point stays where it was created; kind 2 below
    // is applied.
    for (uint32_t kind : {0u, 5u}) {
        record.kind = kind;
        point->SetDynamicValue("Tolvar.Handle[0]", 21, &record);
        EXPECT_EQ(point->GetPos(), wxPoint(100, 100)) << "kind " << kind;
    }
    record.kind = 2;
    point->SetDynamicValue("Tolvar.Handle[0]", 21, &record);
    // The record counts from the rectangle's corner: 30 + 10 = 40 and 40 + 20 = 60.
    EXPECT_EQ(point->GetPos(), wxPoint(40, 60));
    EXPECT_EQ(point->GetRadiusValue(), 25);
    // brightness, contrast, saturation, structure, shadow, warmth, red, green, blue, hue
    const double expected[] = {2, 4, 1, 11, 12, 3, 5, 6, 7, -90};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(point->GetValue(i), expected[i]) << i;
    }
}

TEST_F(ControlPointBindingTest, SuperSelectionIsToldAndDuplicatesStartPlain) {
    CP* point = Point();
    point->SetNr(2);
    point->SetGroupLeader(2);
    point->SetRadius(40);
    point->SetCtrl(9, 120.0);
    point->muteSlider(6, true);
    // Set to another element first, so that the reset to kElementPoint by SuperSelect shows.
    point->superSelectedElement = 4;
    point->SuperSelect(true);
    EXPECT_TRUE(point->superSelected);
    EXPECT_EQ(point->superSelectedElement, CP::kElementPoint);
    EXPECT_EQ(heard.Of(PreviewChildEvent::EventSuperSelected).size(), 1u);
    point->SuperSelect(false);
    EXPECT_FALSE(point->superSelected);
    // Still one event: taking the super selection away is silent.
    EXPECT_EQ(heard.Of(PreviewChildEvent::EventSuperSelected).size(), 1u);

    // Selected again before copying; otherwise the copy's cleared flag would prove nothing.
    point->SuperSelect(true);
    // The copy takes over radius, slider values and position, but not the group, the super
    // selection or the muting.
    auto* copy = dynamic_cast<CP*>(point->Duplicate());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsStandalone());
    EXPECT_FALSE(copy->superSelected);
    EXPECT_EQ(copy->numberOfMutedSlider(), 0);
    EXPECT_EQ(copy->GetRadiusValue(), 40);
    EXPECT_EQ(copy->GetValue(9), 120);
    EXPECT_EQ(copy->GetPos(), point->GetPos());
    // The duplicate has joined the original in the list without a separate call.
    EXPECT_EQ(list.GetCount(), 2u);
}

}  // namespace pellow_control_point_binding_test
