#pragma once

#include "classic/params/IntRowParam.h"

// An on-image handle: a value `val` with a radius around a position.
struct lumoPlusMinusHandle {
    int32_t val;
    int32_t rad;
    int32_t x;
    int32_t y;
};

// Text "((x,y),rad,val)", block entry val, rad, x, y. It pushes no value to a
// control and has no preference reader.
struct PlusMinusHandleTraits {
    using Value = lumoPlusMinusHandle;
    static constexpr int kType = ParamTypePlusMinusHandle;
    static constexpr int kCount = 4;
    static constexpr const char* kPrefix = "pmh:";
    static constexpr const char* kSubNames[kCount] = {"x", "y", "rad", "val"};
    static constexpr int kEntryOrder[kCount] = {3, 2, 0, 1};
    static constexpr bool kPushesValue = false;
    static constexpr bool kReadsConfig = false;
    static lumoPlusMinusHandle Default() { return lumoPlusMinusHandle{0, 0, -1, -1}; }
    static void ToRow(const lumoPlusMinusHandle& value, int32_t* row) {
        row[0] = value.x;
        row[1] = value.y;
        row[2] = value.rad;
        row[3] = value.val;
    }
    static lumoPlusMinusHandle FromRow(const int32_t* row) {
        return lumoPlusMinusHandle{row[3], row[2], row[0], row[1]};
    }
    static wxString Format(const int32_t* row) {
        return wxString::Format("((%d,%d),%d,%d)", row[0], row[1], row[2], row[3]);
    }
};

class PlusMinusHandleParam : public IntRowParam<PlusMinusHandleTraits, PlusMinusHandleParam> {
public:
    using IntRowParam::IntRowParam;
    using IntRowParam::SetValue;
    // A null handle gives val 0, rad 0, position (-1, -1).
    explicit PlusMinusHandleParam(const lumoPlusMinusHandle* handle)
        : IntRowParam(handle ? *handle : PlusMinusHandleTraits::Default()) {}
    int SetValue(const lumoPlusMinusHandle* handle) {
        return IntRowParam::SetValue(handle ? *handle : PlusMinusHandleTraits::Default());
    }
};
