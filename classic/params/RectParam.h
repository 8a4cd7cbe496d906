#pragma once

#include <wx/gdicmn.h>

#include "classic/params/IntRowParam.h"

// A rectangle: x, y, width, height as 32-bit integers, "(x,y,w,h)".
struct RectTraits {
    using Value = wxRect;
    static constexpr int kType = ParamTypeRect;
    static constexpr int kCount = 4;
    static constexpr const char* kPrefix = "rect:";
    static constexpr const char* kSubNames[kCount] = {"x", "y", "w", "h"};
    static constexpr int kEntryOrder[kCount] = {0, 1, 2, 3};
    static constexpr bool kPushesValue = true;
    static constexpr bool kReadsConfig = true;
    static wxRect Default() { return wxRect(0, 0, 0, 0); }
    static void ToRow(const wxRect& value, int32_t* row) {
        row[0] = value.x;
        row[1] = value.y;
        row[2] = value.width;
        row[3] = value.height;
    }
    static wxRect FromRow(const int32_t* row) { return wxRect(row[0], row[1], row[2], row[3]); }
    static wxString Format(const int32_t* row) {
        return wxString::Format("(%d,%d,%d,%d)", row[0], row[1], row[2], row[3]);
    }
};

class RectParam : public IntRowParam<RectTraits, RectParam> {
public:
    using IntRowParam::IntRowParam;
};
