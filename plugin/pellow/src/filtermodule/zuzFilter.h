#pragma once

#include <cstdint>

#include "plugin/pellow/src/filtermodule/ZuzCalls.h"
#include "plugin/pellow/src/filtermodule/lumoHostInterface.h"

// Base of every filter object of a filter module. It presents the object to the host
// as the entry-instance record it embeds, whose C slots forward to the virtual
// operations below, and holds the host interface through which the filter reaches
// every host service. The host receives `entry()` and ends the object with the
// record's releaseInstance.
class zuzFilter {
public:
    explicit zuzFilter(_lumoHost* host);
    virtual ~zuzFilter();
    zuzFilter(const zuzFilter&) = delete;
    zuzFilter& operator=(const zuzFilter&) = delete;

    _zuzEntryInstance* entry() { return &entryInstance_; }
    const lumoHostInterface& hostInterface() const { return hostInterface_; }
    lumoHostInterface* hostInterfacePtr() { return &hostInterface_; }

    // The defaults: the whole output rectangle as input, no description, one pass
    // at the requested scale, output format = input format, every parameter enabled,
    // no input-pixel service; the others do nothing. All return 0 but GetInputPixel (1).
    virtual int32_t GetFilterBounds(ZUZ_CALL_GETFILTERBOUNDS* call);
    virtual int32_t GetOutputFormat(ZUZ_CALL_GETOUTPUTFORMAT* call);
    virtual int32_t GetUIDescription(ZUZ_CALL_GETUIDESCRIPTION* call);
    virtual int32_t PreFilter(ZUZ_CALL_PREFILTER* call);
    virtual int32_t Filter(ZUZ_CALL_FILTER* call);
    virtual int32_t PostFilter(ZUZ_CALL_POSTFILTER* call);
    virtual int32_t GetPrefilterType(ZUZ_CALL_GETPREFILTERTYPE* call);
    virtual int32_t UpdateParameter(ZUZ_CALL_UPDATEPARAMETER* call);
    virtual int32_t IsParameterEnabled(ZUZ_CALL_ISPARAMETERENABLED* call);
    virtual int32_t GetInputPixel(ZUZ_CALL_GETINPUTPIXEL* call);
    virtual int32_t ConvertParameters(ZUZ_CALL_CONVERTPARAMETERS* call);
    virtual const void* GetDefaultParameters();

    // The record's slots.
    static int32_t releaseInstance(_zuzEntryInstance* entry);
    static int32_t getOutputFormat(_zuzEntryInstance* entry, ZUZ_CALL_GETOUTPUTFORMAT* call);
    static int32_t getFilterBounds(_zuzEntryInstance* entry, ZUZ_CALL_GETFILTERBOUNDS* call);
    static int32_t getUIDescription(_zuzEntryInstance* entry, ZUZ_CALL_GETUIDESCRIPTION* call);
    static int32_t prefilter(_zuzEntryInstance* entry, ZUZ_CALL_PREFILTER* call);
    static int32_t filter(_zuzEntryInstance* entry, ZUZ_CALL_FILTER* call);
    static int32_t updateParameter(_zuzEntryInstance* entry, ZUZ_CALL_UPDATEPARAMETER* call);
    static int32_t isParameterEnabled(_zuzEntryInstance* entry, ZUZ_CALL_ISPARAMETERENABLED* call);
    static int32_t postfilter(_zuzEntryInstance* entry, ZUZ_CALL_POSTFILTER* call);
    static int32_t getPrefilterType(_zuzEntryInstance* entry, ZUZ_CALL_GETPREFILTERTYPE* call);
    static int32_t getInputPixel(_zuzEntryInstance* entry, ZUZ_CALL_GETINPUTPIXEL* call);
    static int32_t convertParameters(_zuzEntryInstance* entry, ZUZ_CALL_CONVERTPARAMETERS* call);

private:
    _zuzEntryInstance entryInstance_;
    lumoHostInterface hostInterface_;
};
