#pragma once

#include "classic/params/ParamObject.h"

// The kinds that hold one value with one backup and show it whole on a bound
// control (integer, double, Boolean, string, colour, extended colour). `Kind`
// is the kind itself: its copy is made from the value, and a kind whose values
// compare otherwise than by == gives its own static Same.
template <class Kind, class Value, int Type>
class SingleValueParam : public ParamObject {
public:
    int GetType() const override { return Type; }
    void UpdateControl(const wxString& name, DynamicControlInterface* control) const override {
        if (control) {
            control->SetDynamicValue(name, Type, &*_value);
        }
    }
    void BackupVal() override { _value.Backup(); }
    void RestoreVal() override { _value.Restore(); }
    ParamObject* Copy() const override { return new Kind(*_value); }
    bool Equals(const ParamObject* other) const override {
        return other && other->GetType() == Type &&
               Kind::Same(static_cast<const Kind*>(other)->GetValue(), *_value);
    }
    // A missing key reads as the empty text.
    void ReadFromConfig(wxConfigBase* config, const wxString& key) override {
        SetValue(ReadConfigText(config, key), true);
    }
    using ParamObject::SetValue;

    const Value& GetValue() const { return *_value; }

protected:
    explicit SingleValueParam(const Value& value) : _value(value) {}

    static bool Same(const Value& a, const Value& b) { return a == b; }

    BackedUpValue<Value> _value;
};
