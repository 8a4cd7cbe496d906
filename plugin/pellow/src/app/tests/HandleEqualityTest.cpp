// Handle and point equality: which fields each kind compares, and how.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "plugin/pellow/src/app/HandleEquality.h"
#include "plugin/pellow/src/app/VelmHandleParam.h"

namespace {

// Zeroes the whole record, then fills the 13 point fields by position, so the values follow the
// declaration order of the struct. Two calls with the same kind give equal handles, which the
// tests then change.
lumoVelmHandle Handle(uint32_t kind) {
    lumoVelmHandle handle{};
    handle.kind = kind;
    handle.active = 1;
    handle.handle = {10, 20, 30.5f, 10.0f, 2, 3, 4, 5, 6, 7, 8, 0, 1};
    return handle;
}

// Changes the second of two equal handles (or both).
using Change = std::function<void(lumoColorHandle& a, lumoColorHandle& b)>;

// The table shows four behaviours. Kind 0 ignores the point fields. Kinds 1 to 4 compare them as
// numbers. Kind 5 looks at x and size but not at hue, brightness, blue, inking or the reserved
// field. Kinds 6 to 8 compare size and hue by their bits but brightness as a number.
TEST(PellowHandleEquality, EachKindComparesItsOwnFields) {
    const float nan = std::nanf("");
    const struct {
        const char* what;
        Change change;
        bool equalFor[9];  // by kind: 0, 1 to 4, 5, 6 to 8
    } rows[] = {
        {"hue 10 to 10.5",
         [](lumoColorHandle&, lumoColorHandle& h) { h.hue = 10.5f; },
         {true, false, false, false, false, true, false, false, false}},
        {"reserved",
         [](lumoColorHandle&, lumoColorHandle& h) { h.unused = 4; },
         {true, false, false, false, false, true, false, false, false}},
        {"x",
         [](lumoColorHandle&, lumoColorHandle& h) { h.x = 11; },
         {true, false, false, false, false, false, false, false, false}},
        {"size",
         [](lumoColorHandle&, lumoColorHandle& h) { h.size = 31; },
         {true, false, false, false, false, false, false, false, false}},
        {"size +0 to -0",
         [](lumoColorHandle& a, lumoColorHandle& b) {
             // Both handles are changed, since the starting size is 30.5. The two zeros are equal
             // as numbers but differ in the sign bit, which separates kinds 1 to 5 from kinds 6 to
             // 8.
             a.size = 0.0f;
             b.size = -0.0f;
         },
         {true, true, true, true, true, true, false, false, false}},
        {"brightness NaN in both",
         [nan](lumoColorHandle& a, lumoColorHandle& b) { a.brightness = b.brightness = nan; },
         {true, false, false, false, false, true, false, false, false}},
        {"hue NaN in both",
         [nan](lumoColorHandle& a, lumoColorHandle& b) { a.hue = b.hue = nan; },
         {true, false, false, false, false, true, true, true, true}},
        {"blue",
         [](lumoColorHandle&, lumoColorHandle& h) { h.blue = 0; },
         {true, false, false, false, false, true, false, false, false}},
        {"inking",
         [](lumoColorHandle&, lumoColorHandle& h) { h.inking = 0; },
         {true, false, false, false, false, true, false, false, false}},
    };
    for (const auto& row : rows) {
        for (uint32_t kind = 0; kind <= 8; ++kind) {
            lumoVelmHandle a = Handle(kind);
            lumoVelmHandle b = Handle(kind);
            row.change(a.handle, b.handle);
            EXPECT_EQ(a == b, row.equalFor[kind]) << row.what << ", kind " << kind;
            // Equality has to give the same answer with the operands swapped.
            EXPECT_EQ(b == a, row.equalFor[kind]) << row.what << ", kind " << kind << " swapped";
        }
    }
}

TEST(PellowHandleEquality, KindAndActiveAlwaysCount) {
    for (uint32_t kind : {0u, 3u, 5u, 7u, 9u, 0xffffffffu}) {
        lumoVelmHandle a = Handle(kind);
        lumoVelmHandle b = Handle(kind);
        // Every field now differs from the starting values, so equality here means that the point
        // was not looked at, as for kind 0 and for kinds above 8.
        b.handle = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        EXPECT_EQ(a == b, kind == 0 || kind > 8) << kind;
        b = a;
        b.active = 0;
        EXPECT_FALSE(a == b) << kind;
        b = a;
        // For 0xffffffff the unsigned sum wraps to 0, which is still a different kind. Kinds 3 and
        // 4 compare the same fields and yet are unequal.
        b.kind = kind + 1;
        EXPECT_FALSE(a == b) << kind;
    }
}

TEST(PellowHandleEquality, NaNsEqualOnlyBitForBitWhereKindsCompareBits) {
    const float nan = std::nanf("");
    lumoVelmHandle a = Handle(7);
    a.handle.saturation = nan;
    // Comparing a handle with itself shows that equality has no shortcut for identical addresses:
    // the fields alone decide.
    EXPECT_TRUE(a == a) << "same NaN bits in a bit-compared field";
    a.handle.brightness = nan;
    EXPECT_FALSE(a == a) << "a NaN brightness equals nothing";
    lumoVelmHandle b = Handle(3);
    b.handle.warmth = nan;
    EXPECT_FALSE(b == b);
}

TEST(PellowHandleEquality, Points) {
    EXPECT_TRUE((lumoPoint{3, 4} == lumoPoint{3, 4}));
    EXPECT_FALSE((lumoPoint{3, 4} == lumoPoint{4, 3}));
    EXPECT_TRUE((lumoPoint{3, 4} != lumoPoint{3, 5}));
}

TEST(PellowHandleEquality, ParametersCompareWithIt) {
    lumoVelmHandle handle = Handle(2);
    handle.handle.size = 0.0f;
    // The parameter keeps its own copy of the handle. If it held the pointer, the later change of
    // hue would reach both sides and they would still be equal.
    const VelmHandleParam param(&handle);
    handle.handle.size = -0.0f;
    // Copy() returns an object the caller owns; the temporary unique_ptr frees it once the whole
    // expression is done.
    EXPECT_TRUE(param.Equals(std::unique_ptr<ParamObject>(VelmHandleParam(&handle).Copy()).get()));
    handle.handle.hue = 10.5f;
    EXPECT_FALSE(param.Equals(std::unique_ptr<ParamObject>(VelmHandleParam(&handle).Copy()).get()));
    handle = Handle(2);
    handle.handle.contrast = std::nanf("");
    const VelmHandleParam unsettled(&handle);
    EXPECT_FALSE(unsettled.Equals(&unsettled)) << "a NaN value never compares equal";
}

}  // namespace
