#pragma once

#include <cstdint>

#include <wx/string.h>

#include "platform/hostapi/FilterRecord.h"
#include "plugin/pellow/src/app/ParameterStore.h"
#include "plugin/pellow/src/filtermodule/LumoHost.h"

// The host record of one filter: the application's identity and service tables, with every
// parameter call of the filter mapped onto the parameter store under the filter's prefix
// ("lumo::Velm" gives lumo::Velm.HandleCount for "HandleCount").
//
// Parameter calls answer 0, 2 when the record serves no host or there is no store, and 16
// when the parameter is missing, of another kind, or of a kind this host does not keep
// (curves, string arrays, look-up tables, bitmap handles; reading strings and histograms).
// They run on whichever thread calls the filter, so each holds the store's lock. Memory,
// file and colour services are answered without doing anything; the image services that
// the image library has are real.
class VUZUzaz {
public:
    VUZUzaz(FilterRecord* record, const wxString& prefix, pellow::ParameterStore* store);
    virtual ~VUZUzaz() = default;
    VUZUzaz(const VUZUzaz&) = delete;
    VUZUzaz& operator=(const VUZUzaz&) = delete;

    // The record handed to the filter; its address stays the same while this object lives.
    _lumoHost* Host() { return &_host; }

    wxString Name2FullName(const wxString& name) const;

    // Reported progress: start + (end - start) * done / total, with `total` passed on.
    void InitProgress(int32_t start, int32_t end, int32_t total);
    void SetProgress(int32_t done, int32_t total);
    int32_t CheckAbort() const { return 0; }

    int32_t ParGetInt(const wxString& name, int32_t* value) const;
    int32_t ParSetInt(const wxString& name, int32_t value);
    int32_t ParGetDouble(const wxString& name, double* value) const;
    int32_t ParSetDouble(const wxString& name, double value);
    int32_t ParGetBool(const wxString& name, int32_t* value) const;
    int32_t ParSetBool(const wxString& name, int32_t value);
    // Colours are kept as opaque 8-bit colours: each channel times 255, its low 8 bits.
    int32_t ParGetColor(const wxString& name, lumoColor* value) const;
    int32_t ParSetColor(const wxString& name, const lumoColor* value);
    // A missing point reads as (0, 0).
    int32_t ParGetPoint(const wxString& name, lumoPoint* value) const;
    int32_t ParSetPoint(const wxString& name, const lumoPoint* value);
    int32_t ParSetHistogram(const wxString& name, const _lumoHistogram* value);
    int32_t ParSetString(const wxString& name, const char* utf8);
    int32_t ParGetVelmHandle(const wxString& name, lumoVelmHandle* value) const;
    int32_t ParSetVelmHandle(const wxString& name, const lumoVelmHandle* value);
    // The store's own bytes, valid until the parameter next changes.
    int32_t ParGetBinary(const wxString& name, const unsigned char** data,
                         unsigned long* size) const;
    int32_t ParSetBinary(const wxString& name, const unsigned char* data, unsigned long size);

private:
    static const lumoParameterMethods _paramMethods;
    static const lumoMemoryMethods _memoryMethods;
    static const lumoFileMethods _fileMethods;
    static const lumoImageMethods _imageMethods;
    static const lumoColorManagementMethods _colorManagementMethods;

    friend struct VUZUzazCalls;

    _lumoHost _host{};
    int32_t _progressTotal = 0;
    int32_t _progressStart = 0;
    int32_t _progressEnd = 0;
    wxString _prefix;
    pellow::ParameterStore* _store;
    FilterRecord* _record;
};
