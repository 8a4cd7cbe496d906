#pragma once

#include <cstdint>

#include "plugin/pellow/src/filtermodule/LumoHost.h"

// The records through which the host drives one filter: the entry-instance record
// of C slots embedded in every filter object, and the call record of each slot.
// The host allocates and fills the call records; "out" fields are the filter's.

struct _zuzEntryInstance;
struct lumoParValue;
struct ZUZ_CALL_GETINPUTPIXEL;
struct ZUZ_CALL_CONVERTPARAMETERS;

struct zuzImageFormat {
    uint64_t word0;
    int32_t values[4];
    uint64_t word1;
};

struct ZUZ_CALL_GETOUTPUTFORMAT {
    zuzImageFormat input;
    zuzImageFormat output;  // out
};

struct ZUZ_CALL_GETFILTERBOUNDS {
    int32_t imageWidth, imageHeight;  // the scaled source
    lumoRect outputRect;              // what the host wants rendered
    lumoRect inputRect;               // out: the source pixels the filter needs for it
    double scale;
};

struct ZUZ_CALL_GETUIDESCRIPTION {
    const char* description;  // out, owned by the filter
};

// Pre-filter pass types.
enum : int32_t { zuzPrefilterRects = 4, zuzPrefilterWholeImageTiled = 16 };

struct ZUZ_CALL_GETPREFILTERTYPE {
    int32_t mode;
    int32_t type;       // out
    int32_t reserved;   // out, 1
    int32_t rectCount;  // out
    lumoRect* rects;    // out, full-image pixels, owned by the filter
    lumoSize previewSize;
    double scale;
    int32_t imageWidth, imageHeight;
    int32_t reset;  // non-zero: drop every cached state first
};

// Pre-filter pass flags.
enum : int32_t { zuzPassFirst = 1, zuzPassLast = 2, zuzPassWholeImageDone = 4 };

struct ZUZ_CALL_PREFILTER {
    _lumoImage* image;
    double scale;
    int32_t mode;
    int32_t skip;  // non-zero: nothing to do
    int32_t imagePresent;
    int32_t reset;
    int32_t reserved;
    double scaleAgain;
    lumoRect* rect;  // `image`'s region in full-image pixels
    int32_t flags;   // in and out
};

// Filter call purposes.
enum : int32_t { zuzModeThumbnail = 1, zuzModePreview = 2, zuzModeFullSize = 4 };

struct ZUZ_CALL_FILTER {
    _lumoImage* source;
    _lumoImage* destination;
    lumoRect rect;  // in the scaled image
    double scale;
    int32_t mode;
    int32_t reserved;
    int32_t scaleDenominator;
};

struct ZUZ_CALL_POSTFILTER {
    _lumoImage* source;
    _lumoImage* result;
    double scale;
};

struct ZUZ_CALL_UPDATEPARAMETER {
    char* name;  // without the host's prefix
    lumoParValue* previous;
    lumoParValue* value;  // the new value
};

struct ZUZ_CALL_ISPARAMETERENABLED {
    uint64_t query;
    int32_t enabled;  // out
};

struct _zuzEntryInstance {
    int32_t version;  // 3
    void* instance;   // the filter object
    int32_t (*releaseInstance)(_zuzEntryInstance* entry);
    int32_t (*getOutputFormat)(_zuzEntryInstance* entry, ZUZ_CALL_GETOUTPUTFORMAT* call);
    int32_t (*getFilterBounds)(_zuzEntryInstance* entry, ZUZ_CALL_GETFILTERBOUNDS* call);
    int32_t (*getUIDescription)(_zuzEntryInstance* entry, ZUZ_CALL_GETUIDESCRIPTION* call);
    int32_t (*prefilter)(_zuzEntryInstance* entry, ZUZ_CALL_PREFILTER* call);
    int32_t (*filter)(_zuzEntryInstance* entry, ZUZ_CALL_FILTER* call);
    int32_t (*updateParameter)(_zuzEntryInstance* entry, ZUZ_CALL_UPDATEPARAMETER* call);
    int32_t (*isParameterEnabled)(_zuzEntryInstance* entry, ZUZ_CALL_ISPARAMETERENABLED* call);
    int32_t (*postfilter)(_zuzEntryInstance* entry, ZUZ_CALL_POSTFILTER* call);
    int32_t (*getPrefilterType)(_zuzEntryInstance* entry, ZUZ_CALL_GETPREFILTERTYPE* call);
    int32_t (*getInputPixel)(_zuzEntryInstance* entry, ZUZ_CALL_GETINPUTPIXEL* call);
    lumoUnusedProc reserved;
    int32_t (*convertParameters)(_zuzEntryInstance* entry, ZUZ_CALL_CONVERTPARAMETERS* call);
};

// What a module exports: its function table, its info record and its entry list.
struct _zuzModuleInfo;
struct _zuzEntryInfo;
class zuzFilter;

struct _zuzFunctions {
    int32_t version;  // 1
    _zuzModuleInfo* (*getInfo)();
    _zuzEntryInstance* (*createInstance)(_lumoHost* host, const char* id);
    lumoUnusedProc reserved;
};

struct _zuzModuleInfo {
    int32_t version;  // 1
    const char* vendor;
    _zuzEntryInfo* entries;  // null while the module is closed
    void* reserved;
};

struct _zuzEntryInfo {
    _zuzEntryInfo* next;
    const char* id;  // the key of createInstance
    const char* name;
    const char* vendor;
    intptr_t version;
    zuzFilter* (*factory)(_lumoHost* host);
};
