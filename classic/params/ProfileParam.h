#pragma once

#include <array>
#include <cstdint>

#include "classic/params/ParamObject.h"

// The noise engine's profile record, held here as an opaque block of its size:
// two 32-bit integers followed by 6,480 32-bit floats.
struct rinmoor2_Profile;
constexpr size_t kProfileRecordSize = 25928;
// The record as unpadded Base64 text.
constexpr size_t kProfileBase64Size = 4 * (kProfileRecordSize / 3) + 3;

// The descriptor key of the profile text, 'Prof'.
constexpr uint32_t kProfileDescriptorKey = 0x50726F66;

// A full copy of a noise-profile record. Made active (except from a block entry,
// which carries the flag), so that recorded actions carry it. It has no control
// push, no backup and no preference form.
class ProfileParam : public ParamObject {
public:
    ProfileParam();
    // A null profile is all zeros; `swap` byte-reverses every 32-bit word.
    ProfileParam(const rinmoor2_Profile* profile, bool swap);

    int GetType() const override { return ParamTypeProfile; }
    long GetParamEntrySpace(const wxString& name) const override;
    int WriteParamEntry(_ParamEntry* entry, const wxString& name) const override;
    int WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const override;
    int SetValue(const _ParamEntry* entry) override;
    // Any text resets the record to zeros.
    int SetValue(const wxString& text, bool update) override;
    void UpdateControl(const wxString& name, DynamicControlInterface* control) const override {}
    void BackupVal() override {}
    void RestoreVal() override {}
    ParamObject* Copy() const override;
    bool Equals(const ParamObject* other) const override;
    void WriteToConfig(wxConfigBase* config, const wxString& key) const override {}

    int SetValue(const rinmoor2_Profile* profile, bool swap);
    const rinmoor2_Profile* GetValue() const;

private:
    static constexpr size_t kWords = kProfileRecordSize / 4;
    std::array<uint32_t, kWords> _words;
};
