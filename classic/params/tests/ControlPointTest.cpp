/*
 * Tests a control point by itself, without a store: its row of integer values, its radius, its
 * colour and its copies. The last test covers the string pointer array, above all who owns the
 * strings when it is cleared. Each test builds its own objects, so they share no state and can run
 * in any order.
 */
#include "classic/params/ControlPoint.h"

#include <gtest/gtest.h>

#include "classic/params/StringPtrArray.h"

namespace {

TEST(ControlPointTest, ValuesOutsideTheRowAreZeroAndUnchangeable) {
    const int values[2] = {5, -6};
    ControlPoint point(2, wxPoint(1, 2), 37, 200, values);
    EXPECT_EQ(point.GetCtrl(1), -6);
    EXPECT_EQ(point.GetCtrl(2), 0);
    point.SetCtrl(size_t(2), 5);
    EXPECT_EQ(point.GetDblCtrl(2), 0.0);
    // Values are kept as integers and a double is cut towards zero, so 2.9 becomes 2 and -2.9
    // becomes -2.
    point.SetCtrl(size_t(0), 2.9);
    EXPECT_EQ(point.GetCtrl(0), 2);
    point.SetCtrl(size_t(0), -2.9);
    EXPECT_EQ(point.GetCtrl(0), -2);
    EXPECT_EQ(point.GetNr(), -1);
    EXPECT_FALSE(point.ColourValid());
    EXPECT_EQ(ControlPoint().GetNrOfCtrls(), 0u);
    EXPECT_EQ(ControlPoint().GetCtrl(0), 0);
    EXPECT_EQ(ControlPoint(3).GetDblCtrl(2), 0.0);
}

TEST(ControlPointTest, RelativeRadius) {
    ControlPoint point(0, wxPoint(), 37, 200, nullptr);
    EXPECT_DOUBLE_EQ(point.GetRelRadius(), 0.185);
    // The relative radius is the radius over the maximum, 37 / 200 = 0.185. Setting it cuts as
    // well: 0.1999 * 200 = 39.98 gives 39.
    point.SetRelRadius(0.1999);
    EXPECT_EQ(point.GetRadius(), 39);
    EXPECT_EQ(ControlPoint().GetMaxRadius(), 200);
}

TEST(ControlPointTest, ColoursAndDeepCopies) {
    ControlPoint point(1);
    point.SetColour(wxColour(10, 20, 30));
    stExtColourInfo colour;
    point.GetColour(&colour);
    EXPECT_EQ(std::vector<int>({colour.rgb[0], colour.rgb[1], colour.rgb[2], colour.rgb[3],
                                colour.native[0], colour.native[1], colour.native[2],
                                colour.native[3], colour.mode}),
              std::vector<int>({10, 20, 30, 0, 10, 20, 30, 0, 0}));
    EXPECT_TRUE(point.ColourValid());
    point.SetNr(4);
    point.SetRow(4);

    ControlPoint copy(&point);
    EXPECT_EQ(copy.GetNr(), 4);
    EXPECT_EQ(copy.GetRow(), 4u) << "a copy keeps its list row";
    // From here on only the original changes; the copy must keep its own values and colour.
    point.SetCtrl(size_t(0), 9);
    const stExtColourInfo lab{{300, 20, 30, 0}, {50, 1, 2, 0}, 3};
    point.SetColour(&lab);
    EXPECT_EQ(copy.GetCtrl(0), 0);
    copy.GetColour(&colour);
    EXPECT_EQ(colour.mode, 0);
    point.GetColour(&colour);
    EXPECT_EQ(colour.mode, 3);
}

TEST(StringPtrArrayTest, ClearReleasesWhatItOwns) {
    _StringPtrArray array;
    InitStringPtrArray(&array, 0);
    EXPECT_EQ(array.items, nullptr);
    ClearStringPtrArray(&array, true);

    wxString kept("kept");
    InitStringPtrArray(&array, 2);
    // `kept` lives on the stack, so the clear must not delete it.
    array.items[0] = &kept;
    array.used = 1;
    ClearStringPtrArray(&array, false);
    EXPECT_EQ(kept, "kept");
    EXPECT_EQ(array.capacity, 0);

    InitStringPtrArray(&array, 3);
    array.items[0] = new wxString("a");
    array.items[1] = nullptr;
    // The null item counts as used, and deleting it does nothing. The third slot is unset, so
    // `used` must stop before it.
    array.used = 2;
    ClearStringPtrArray(&array, true);  // a string left behind would fail the leak check
    EXPECT_EQ(array.used, 0);
}

}  // namespace
