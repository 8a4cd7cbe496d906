#pragma once

#include "classic/params/DynamicParametersCommon.h"
#include "classic/params/ProfileParam.h"

class PreviewChildObject;

// The store the filter layer works with: the typed store plus noise-profile and
// preview-object parameters, the profile's descriptor text under 'Prof', and the
// parameter block in a plain memory buffer.
class DynamicParametersExt : public DynamicParametersCommon {
public:
    DynamicParametersExt() = default;
    DynamicParametersExt(char*** handle, HandleProcs* procs, long size);

    // Writes the block into a new buffer (new[]) at `*buffer`, releasing the one
    // there; the caller owns it. The parameters stay.
    void StoreParams(char** buffer);
    // Reads a block that StoreParams wrote (its head gives its size).
    void LoadParams(const char* buffer, bool refreshControls);

    void SetProfileParam(const wxString& name, const rinmoor2_Profile* profile, bool swap);
    bool GetProfileParam(const wxString& name, const rinmoor2_Profile** out) const;
    const rinmoor2_Profile* GetProfileParam(const wxString& name) const;
    // `data`: a 32-bit byte-order marker, then the record. False for an unknown marker.
    bool ReadProfileParam(const wxString& name, const char* data);

    void SetPreviewChildObjectParam(const wxString& name, PreviewChildObject* object);
    bool GetPreviewChildObjectParam(const wxString& name, PreviewChildObject** out) const;
    PreviewChildObject* GetPreviewChildObjectParam(const wxString& name) const;

protected:
    ParamObject* NewParameter(const _ParamEntry* entry) override;
    void HandleDescriptor(ReadDescriptorProcs* procs, PIReadDescriptor token, DescriptorKeyID key,
                          DescType type, int32 flags) override;

private:
    // The profile text of a descriptor: "prof:" name "=", a NUL, the marker and
    // the record, raw or in Base64.
    void ReadProfileText(const char* text, size_t size);

    wxDECLARE_DYNAMIC_CLASS(DynamicParametersExt);
};
