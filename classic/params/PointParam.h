#pragma once

#include <wx/gdicmn.h>

#include "classic/params/IntRowParam.h"

// Points and sizes: two 32-bit integers, "(x,y)"; a control receives the parts
// under the sub-names "x" and "y" for both.
struct PointTraits {
    using Value = wxPoint;
    static constexpr int kType = ParamTypePoint;
    static constexpr int kCount = 2;
    static constexpr const char* kPrefix = "pt:";
    static constexpr const char* kSubNames[kCount] = {"x", "y"};
    static constexpr int kEntryOrder[kCount] = {0, 1};
    static constexpr bool kPushesValue = true;
    static constexpr bool kReadsConfig = true;
    static wxPoint Default() { return wxPoint(0, 0); }
    static void ToRow(const wxPoint& value, int32_t* row) {
        row[0] = value.x;
        row[1] = value.y;
    }
    static wxPoint FromRow(const int32_t* row) { return wxPoint(row[0], row[1]); }
    static wxString Format(const int32_t* row) {
        return wxString::Format("(%d,%d)", row[0], row[1]);
    }
};

struct SizeTraits : PointTraits {
    using Value = wxSize;
    static constexpr int kType = ParamTypeSize;
    static constexpr const char* kPrefix = "sz:";
    static wxSize Default() { return wxSize(0, 0); }
    static void ToRow(const wxSize& value, int32_t* row) {
        row[0] = value.x;
        row[1] = value.y;
    }
    static wxSize FromRow(const int32_t* row) { return wxSize(row[0], row[1]); }
};

class PointParam : public IntRowParam<PointTraits, PointParam> {
public:
    using IntRowParam::IntRowParam;
};

class SizeParam : public IntRowParam<SizeTraits, SizeParam> {
public:
    using IntRowParam::IntRowParam;
};
