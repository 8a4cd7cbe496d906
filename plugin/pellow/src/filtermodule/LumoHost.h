#pragma once

#include <cstdint>

#include "plugin/pellow/src/image/LumoImage.h"
#include "plugin/pellow/src/image/PixelColor.h"

// The host record of the filter-module interface: what the application hands to a
// filter when it creates one, and what the filter passes back on every call into the
// host. Field order and widths are shared with the host; slots a filter of this
// program never calls are kept as untyped placeholders so that the order stays.

struct _lumoHost;

// The sliders of one control point; positions in full-resolution image pixels.
struct lumoColorHandle {
    int32_t x, y;
    float size;                                                        // 0 to 100
    float hue;                                                         // degrees, -180 to 180
    float saturation, brightness, warmth, contrast, red, green, blue;  // -100 to 100
    int32_t unused;
    int32_t inking;  // non-zero: show the point's selection
};

// The value of a "Handle[i]" parameter.
struct lumoVelmHandle {
    uint32_t kind;
    int32_t active;
    lumoColorHandle handle;
};

typedef void (*lumoUnusedProc)();

struct lumoParameterMethods {
    intptr_t version;
    int32_t (*getInt)(_lumoHost* host, const char* name, int32_t* value);
    int32_t (*setInt)(_lumoHost* host, const char* name, int32_t value);
    int32_t (*getDouble)(_lumoHost* host, const char* name, double* value);
    int32_t (*setDouble)(_lumoHost* host, const char* name, double value);
    lumoUnusedProc getBool, setBool, getColor;
    int32_t (*setColor)(_lumoHost* host, const char* name, lumoColor* value);
    int32_t (*getPoint)(_lumoHost* host, const char* name, lumoPoint* value);
    lumoUnusedProc setPoint, getCurve, setCurve, getHistogram;
    int32_t (*setHistogram)(_lumoHost* host, const char* name, _lumoHistogram* value);
    lumoUnusedProc getLUT, setLUT, getBitmapHandle, setBitmapHandle, getString, setString;
    int32_t (*getVelmHandle)(_lumoHost* host, const char* name, lumoVelmHandle* value);
    int32_t (*setVelmHandle)(_lumoHost* host, const char* name, lumoVelmHandle* value);
    lumoUnusedProc getBinary, setBinary, getImageInfoData, getStringArray, setStringArray;
    lumoUnusedProc empty[6];
};

struct lumoMemoryMethods {
    intptr_t version;
    lumoUnusedProc allocate, free;
    lumoUnusedProc empty[9];
};

struct lumoFileMethods {
    intptr_t version;
    lumoUnusedProc open, close, read, write, seek, tell, getFreeSpace, getTempDirectory;
};

// Image functions take no host record.
struct lumoImageMethods {
    intptr_t version;
    _lumoImage* (*create4Params)(int32_t width, int32_t height, lumoColorMode mode,
                                 int32_t bitsPerPixel, lumoRect* rect);
    lumoUnusedProc realBlur, linearBlur, highPass, median, create4Image;
    int32_t (*getPixelColor)(_lumoImage* image, lumoPoint* point, double radius, lumoColor* color);
    lumoUnusedProc mixer, getHistogram, rotate, scale, flip, rotationFilterBounds,
        scalingFilterBounds, flippingFilterBounds, copy;
    void (*release)(_lumoImage* image);
    lumoUnusedProc getLchHistogram;
};

struct lumoColorManagementMethods {
    lumoUnusedProc getOriginalProfile, getWorkingProfile;
};

struct _lumoHost {
    int32_t version;  // 1
    void* self;       // the host object; null once the record serves no host
    const char* id;
    void (*progress)(_lumoHost* host, int32_t done, int32_t total);
    int32_t (*checkAbort)(_lumoHost* host);  // non-zero: the run is being cancelled
    const lumoParameterMethods* parameters;
    const lumoMemoryMethods* memory;
    const lumoFileMethods* files;
    const lumoImageMethods* images;
    const lumoColorManagementMethods* colorManagement;
};
