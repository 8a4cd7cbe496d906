#pragma once

#include <algorithm>
#include <cstdint>

#include <wx/config.h>

#include "classic/params/ByteOrder.h"
#include "classic/params/ParamObject.h"
#include "classic/params/ParamTokens.h"
#include "classic/params/ParamWriter.h"

// The kinds whose value is a short row of 32-bit integers: point, size,
// rectangle and plus-minus handle. `Traits` gives the value type, its type code,
// the row in text order, the sub-names a control receives the parts under, the
// text the value is written as (descriptor value and preference entry alike),
// the order of the row in the block entry and the default value. `Kind` is the
// kind itself, whose copies this makes.
template <class Traits, class Kind>
class IntRowParam : public ParamObject {
public:
    using Value = typename Traits::Value;
    static constexpr int kCount = Traits::kCount;

    explicit IntRowParam(const Value& value = Traits::Default()) : _value(value) {}
    // Made from a text that does not parse, it holds the default value.
    explicit IntRowParam(const wxString& text) : _value(Traits::Default()) {
        SetValue(text, false);
    }

    int GetType() const override { return Traits::kType; }

    long GetParamEntrySpace(const wxString& name) const override {
        return EntrySpace(name, 4 * kCount);
    }

    int WriteParamEntry(_ParamEntry* entry, const wxString& name) const override {
        if (!entry) {
            return -50;
        }
        int32_t row[kCount];
        Traits::ToRow(*_value, row);
        unsigned char* at = WriteEntryHead(entry, name, GetType(), IsActive(), 4 * kCount);
        for (int i = 0; i < kCount; ++i) {
            PutLE32(at + 4 * i, row[Traits::kEntryOrder[i]]);
        }
        return 0;
    }

    int WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const override {
        return writer->writeKindParam(Traits::kPrefix, name, Text());
    }

    int SetValue(const _ParamEntry* entry) override {
        const unsigned char* at = GetEntryValue(entry, 4 * kCount);
        if (!at) {
            return -1;
        }
        int32_t row[kCount];
        for (int i = 0; i < kCount; ++i) {
            row[Traits::kEntryOrder[i]] = GetLE32(at + 4 * i);
        }
        SetActive(GetEntryActive(entry));
        *_value = Traits::FromRow(row);
        return 0;
    }

    int SetValue(const wxString& text, bool update) override {
        ParamTokens tokens(text);
        int32_t row[kCount];
        for (int i = 0; i < kCount; ++i) {
            if (!tokens.NextInt32(&row[i])) {
                return -1;
            }
        }
        if (!tokens.AtEnd()) {
            return -1;
        }
        *_value = Traits::FromRow(row);
        if (update) {
            for (int i = 0; i < kCount; ++i) {
                const long part = row[i];
                PushToControl(Traits::kSubNames[i], ParamTypeInt, &part);
            }
        }
        return 0;
    }

    void UpdateControl(const wxString& name, DynamicControlInterface* control) const override {
        if (control && Traits::kPushesValue) {
            control->SetDynamicValue(name, GetType(), &*_value);
        }
    }

    void BackupVal() override { _value.Backup(); }
    void RestoreVal() override { _value.Restore(); }

    ParamObject* Copy() const override { return new Kind(GetValue()); }

    bool Equals(const ParamObject* other) const override {
        if (!other || other->GetType() != GetType()) {
            return false;
        }
        int32_t mine[kCount];
        int32_t theirs[kCount];
        Traits::ToRow(*_value, mine);
        Traits::ToRow(static_cast<const IntRowParam*>(other)->GetValue(), theirs);
        return std::equal(mine, mine + kCount, theirs);
    }

    void WriteToConfig(wxConfigBase* config, const wxString& key) const override {
        config->Write(key, Text());
    }

    void ReadFromConfig(wxConfigBase* config, const wxString& key) override {
        if (Traits::kReadsConfig) {
            SetValue(ReadConfigText(config, key), true);
        }
    }

    const Value& GetValue() const { return *_value; }
    int SetValue(const Value& value) {
        *_value = value;
        return 0;
    }

protected:
    wxString Text() const {
        int32_t row[kCount];
        Traits::ToRow(*_value, row);
        return Traits::Format(row);
    }

private:
    BackedUpValue<Value> _value;
};
