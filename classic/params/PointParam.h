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
    static void ToRow(const wxSize& value, int32_t* row) {
        row[0] = value.x;
        row[1] = value.y;
    }
    static wxSize FromRow(const int32_t* row) { return wxSize(row[0], row[1]); }
};

class PointParam : public IntRowParam<PointTraits> {
public:
    explicit PointParam(const wxPoint& value = wxPoint(0, 0)) : IntRowParam(value) {}
    explicit PointParam(const wxString& text) : IntRowParam(wxPoint(0, 0)) {
        IntRowParam::SetValue(text, false);
    }
    using IntRowParam::SetValue;

    ParamObject* Copy() const override { return new PointParam(GetValue()); }
    bool Equals(const ParamObject* other) const override { return SameRow(other); }
    void ReadFromConfig(wxConfigBase* config, const wxString& key) override {
        SetValue(ReadConfigText(config, key), true);
    }
};

class SizeParam : public IntRowParam<SizeTraits> {
public:
    explicit SizeParam(const wxSize& value = wxSize(0, 0)) : IntRowParam(value) {}
    explicit SizeParam(const wxString& text) : IntRowParam(wxSize(0, 0)) {
        IntRowParam::SetValue(text, false);
    }
    using IntRowParam::SetValue;

    ParamObject* Copy() const override { return new SizeParam(GetValue()); }
    bool Equals(const ParamObject* other) const override { return SameRow(other); }
    void ReadFromConfig(wxConfigBase* config, const wxString& key) override {
        SetValue(ReadConfigText(config, key), true);
    }
};
