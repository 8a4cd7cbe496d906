#include "classic/params/DynamicParametersExt.h"

#include <cstring>
#include <vector>

#include "classic/params/ByteOrder.h"
#include "classic/params/PreviewChildObjectParam.h"
#include "common/libs/stdlib-classic/plugin_common/base/Base64Record.h"

wxIMPLEMENT_DYNAMIC_CLASS(DynamicParametersExt, DynamicParametersCommon);

namespace {

// "prof:" + "=" + NUL + marker around the name, then the record; the shortest
// texts of each form have a one-byte name.
constexpr size_t kTextOverhead = 5 + 1 + 1 + 4;
constexpr size_t kRawMinimum = kTextOverhead + kProfileRecordSize + 1;
constexpr size_t kBase64Minimum = kTextOverhead + kProfileBase64Size + 1;

}  // namespace

DynamicParametersExt::DynamicParametersExt(char*** handle, HandleProcs* procs, long size) {
    Init(handle, procs, size);
}

void DynamicParametersExt::StoreParams(char** buffer) {
    if (!buffer) {
        return;
    }
    delete[] * buffer;
    const size_t size = BlockSize();
    *buffer = new char[size]();
    WriteBlock(reinterpret_cast<_ParamHead*>(*buffer), size, false);
}

void DynamicParametersExt::LoadParams(const char* buffer, bool refreshControls) {
    if (!buffer) {
        return;
    }
    const unsigned char* head = reinterpret_cast<const unsigned char*>(buffer);
    ReadParameters(reinterpret_cast<const _ParamHead*>(buffer), static_cast<size_t>(GetLE(head, 8)),
                   refreshControls);
}

void DynamicParametersExt::SetProfileParam(const wxString& name, const rinmoor2_Profile* profile,
                                           bool swap) {
    if (ProfileParam* held = FindKind<ProfileParam>(name)) {
        held->SetValue(profile, swap);
    } else if (!Find(name)) {
        Store(name, new ProfileParam(profile, swap));
    }
}

bool DynamicParametersExt::GetProfileParam(const wxString& name,
                                           const rinmoor2_Profile** out) const {
    return GetValueOf<ProfileParam>(name, out);
}

const rinmoor2_Profile* DynamicParametersExt::GetProfileParam(const wxString& name) const {
    const rinmoor2_Profile* profile = nullptr;
    GetProfileParam(name, &profile);
    return profile;
}

bool DynamicParametersExt::ReadProfileParam(const wxString& name, const char* data) {
    uint32_t marker;
    std::memcpy(&marker, data, sizeof marker);
    bool swapped;
    if (marker == 0x12345678 || marker == 0x33345678) {
        swapped = false;
    } else if (marker == 0x78563412 || marker == 0x78563433) {
        swapped = true;
    } else {
        return false;
    }
    SetProfileParam(name, reinterpret_cast<const rinmoor2_Profile*>(data + 4), swapped);
    return true;
}

void DynamicParametersExt::SetPreviewChildObjectParam(const wxString& name,
                                                      PreviewChildObject* object) {
    SetValueOf<PreviewChildObjectParam>(name, object, nullptr, false);
}

bool DynamicParametersExt::GetPreviewChildObjectParam(const wxString& name,
                                                      PreviewChildObject** out) const {
    return GetValueOf<PreviewChildObjectParam>(name, out);
}

PreviewChildObject* DynamicParametersExt::GetPreviewChildObjectParam(const wxString& name) const {
    PreviewChildObject* object = nullptr;
    GetPreviewChildObjectParam(name, &object);
    return object;
}

ParamObject* DynamicParametersExt::NewParameter(const _ParamEntry* entry) {
    if (GetEntryType(entry) == ParamTypeProfile) {
        return FromEntry<ProfileParam>(entry);
    }
    return DynamicParametersCommon::NewParameter(entry);
}

void DynamicParametersExt::HandleDescriptor(ReadDescriptorProcs* procs, PIReadDescriptor token,
                                            DescriptorKeyID key, DescType type, int32 flags) {
    if (key != kProfileDescriptorKey || type != typeChar) {
        DynamicParametersCommon::HandleDescriptor(procs, token, key, type, flags);
        return;
    }
    HandleProcs* handles = HandleSuite();
    Handle text = nullptr;
    if (!handles || procs->getTextProc(token, &text) != noErr || !text) {
        return;
    }
    const int32 size = handles->getSizeProc(text);
    const Ptr data =
        size >= static_cast<int32>(kRawMinimum) ? handles->lockProc(text, true) : nullptr;
    if (data) {
        ReadProfileText(data, static_cast<size_t>(size));
        handles->unlockProc(text);
    }
    handles->disposeProc(text);
}

void DynamicParametersExt::ReadProfileText(const char* text, size_t size) {
    const bool base64 = size >= kBase64Minimum;
    // The name part: everything before the record (all of a raw text).
    const size_t head = base64 ? size - kProfileBase64Size : size;
    const char* equals = static_cast<const char*>(std::memchr(text, '=', head));
    if (!equals || equals - text < 5 || std::strncmp(text, "prof:", 5) != 0) {
        return;
    }
    const size_t nameBytes = static_cast<size_t>(equals - text) - 5;
    const wxString name = wxString::FromUTF8(text + 5, nameBytes);
    const char* marker = equals + 2;
    bool read = false;
    if (!base64 && size == nameBytes + kTextOverhead + kProfileRecordSize) {
        read = ReadProfileParam(name, marker);
    } else if (base64 && size == nameBytes + kTextOverhead + kProfileBase64Size) {
        std::vector<char> record(4 + kProfileRecordSize);
        std::memcpy(record.data(), marker, 4);
        DecodeBase64(record.data() + 4, marker + 4, kProfileBase64Size);
        read = ReadProfileParam(name, record.data());
    }
    if (!read) {
        Delete(name);
    }
}
