/*
 * Lays out the records through which a filter and its host call each other. A filter gets one
 * _lumoHost and follows its table pointers to read and write parameters by name, use memory and
 * files, work on images and ask for colour profiles. Except for the image functions, calls take
 * the record as first argument, so the host can get from it to its own object. A function is known
 * only by its place in its table, so inserting, removing or reordering a slot makes the two sides
 * call the wrong function.
 */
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
    // Holds the place before inking. Two integers and nine floats take 44 bytes, so this sits at
    // offset 44 and inking at 48, and the record is 52 bytes long.
    int32_t unused;
    int32_t inking;  // non-zero: show the point's selection
};

// The value of a "Handle[i]" parameter.
struct lumoVelmHandle {
    // Selects the slider set as well as the type: the dialog stores 4 for a point that shows all
    // sliders and 3 for one that shows the short set, and makes no overlay for a kind it does not
    // know.
    uint32_t kind;
    // Non-zero while the point's effect is switched on; independent of inking, which concerns only
    // how the point is displayed.
    int32_t active;
    lumoColorHandle handle;
};

// Gives a placeholder the width of a function pointer. The real signature is unknown here, so a
// slot of this type must not be called.
typedef void (*lumoUnusedProc)();

// Records the interface declares and this program passes through without reading.
struct _lumoCurve;
// These types stay incomplete, so code that sees only this header can pass pointers to them but
// cannot create, copy or measure one.
struct lumoLUT;
struct _lumoBitmapHandle;
struct lumoStringArray;
struct lumoImageInfo;
struct _lumoIccProfile;
// Plain 32-bit integers rather than enums, which fixes their width in the calls below.
typedef int32_t lumoInterpolationMode;
typedef int32_t lumoFlipMode;

struct lumoParameterMethods {
    // As wide as a pointer, so the function slots follow without padding; on a 64-bit build getInt
    // lies at offset 8.
    intptr_t version;
    int32_t (*getInt)(_lumoHost* host, const char* name, int32_t* value);
    int32_t (*setInt)(_lumoHost* host, const char* name, int32_t value);
    int32_t (*getDouble)(_lumoHost* host, const char* name, double* value);
    int32_t (*setDouble)(_lumoHost* host, const char* name, double value);
    // Truth values travel as 32-bit integers, because the size of a C++ bool is not fixed by the
    // language.
    int32_t (*getBool)(_lumoHost* host, const char* name, int32_t* value);
    int32_t (*setBool)(_lumoHost* host, const char* name, int32_t value);
    int32_t (*getColor)(_lumoHost* host, const char* name, lumoColor* value);
    int32_t (*setColor)(_lumoHost* host, const char* name, lumoColor* value);
    int32_t (*getPoint)(_lumoHost* host, const char* name, lumoPoint* value);
    int32_t (*setPoint)(_lumoHost* host, const char* name, lumoPoint* value);
    int32_t (*getCurve)(_lumoHost* host, const char* name, _lumoCurve* value);
    int32_t (*setCurve)(_lumoHost* host, const char* name, _lumoCurve* value);
    int32_t (*getHistogram)(_lumoHost* host, const char* name, _lumoHistogram* value);
    int32_t (*setHistogram)(_lumoHost* host, const char* name, _lumoHistogram* value);
    int32_t (*getLUT)(_lumoHost* host, const char* name, lumoLUT* value);
    int32_t (*setLUT)(_lumoHost* host, const char* name, lumoLUT* value);
    int32_t (*getBitmapHandle)(_lumoHost* host, const char* name, const _lumoBitmapHandle** value);
    int32_t (*setBitmapHandle)(_lumoHost* host, const char* name, const _lumoBitmapHandle* value);
    // Hands out a pointer instead of filling a buffer, so no size is passed and the text has to
    // end with a zero byte.
    int32_t (*getString)(_lumoHost* host, const char* name, const char** value);
    int32_t (*setString)(_lumoHost* host, const char* name, const char* value);
    // The caller provides the whole lumoVelmHandle, 60 bytes, to be filled. Both sides must agree
    // on that size, or the host writes past it.
    int32_t (*getVelmHandle)(_lumoHost* host, const char* name, lumoVelmHandle* value);
    int32_t (*setVelmHandle)(_lumoHost* host, const char* name, lumoVelmHandle* value);
    // The length goes separately because the bytes may include zeros. An unsigned long is 4 bytes
    // on 64-bit Windows and 8 on 64-bit macOS, so both sides must be built for the same platform.
    int32_t (*getBinary)(_lumoHost* host, const char* name, const unsigned char** data,
                         unsigned long* size);
    int32_t (*setBinary)(_lumoHost* host, const char* name, const unsigned char* data,
                         unsigned long size);
    int32_t (*getImageInfoData)(_lumoHost* host, lumoImageInfo* info);
    int32_t (*getStringArray)(_lumoHost* host, const char* name, lumoStringArray* value);
    int32_t (*setStringArray)(_lumoHost* host, const char* name, lumoStringArray* value);
    int32_t (*removeParameter)(_lumoHost* host, const char* name);  // empty in this host
    // Five slots that keep the table at its full length. A function added here must take over one
    // of them and shorten the array by one.
    lumoUnusedProc empty[5];
};

struct lumoMemoryMethods {
    intptr_t version;
    void* (*allocate)(_lumoHost* host, unsigned long size);
    // The counterpart of allocate: memory from that slot goes back through this one, not through
    // the filter's own free or delete.
    int32_t (*free)(_lumoHost* host, void* memory);
    lumoUnusedProc empty[9];
};

struct lumoFileMethods {
    intptr_t version;
    int32_t (*open)(_lumoHost* host, const char* path, lumoAccessMode mode);
    int32_t (*close)(_lumoHost* host, int32_t handle);
    int32_t (*read)(_lumoHost* host, void* buffer, int32_t size, int32_t count, int32_t handle);
    int32_t (*write)(_lumoHost* host, const void* buffer, int32_t size, int32_t count,
                     int32_t handle);
    int32_t (*seek)(_lumoHost* host, int32_t handle, long offset, int32_t origin);
    // The result is a signed 32-bit number, so no position beyond 2147483647 can be reported.
    int32_t (*tell)(_lumoHost* host, int32_t handle);
    int32_t (*getFreeSpace)(_lumoHost* host, const char* path, double* space);
    int32_t (*getTempDirectory)(_lumoHost* host, char* buffer, int32_t size);
};

// Image functions take no host record.
struct lumoImageMethods {
    intptr_t version;
    _lumoImage* (*create4Params)(int32_t width, int32_t height, lumoColorMode mode,
                                 int32_t bitsPerPixel, lumoRect* rect);
    int32_t (*realBlur)(_lumoImage* source, _lumoImage* destination, double radius, lumoRect* rect);
    int32_t (*linearBlur)(_lumoImage* source, _lumoImage* destination, double radius,
                          lumoRect* rect);
    int32_t (*highPass)(_lumoImage* source, _lumoImage* destination, double radius, lumoRect* rect);
    int32_t (*median)(_lumoImage* source, _lumoImage* destination, int32_t radius, lumoRect* rect,
                      int32_t mode);
    _lumoImage* (*create4Image)(_lumoImage* like, lumoRect* rect);
    int32_t (*getPixelColor)(_lumoImage* image, lumoPoint* point, double radius, lumoColor* color);
    int32_t (*mixer)(_lumoImage* a, _lumoImage* b, _lumoImage* c, lumoRect* rect, int32_t mode,
                     int32_t channels, double x, double y, double z);
    _lumoHistogram* (*getHistogram)(_lumoImage* image);
    int32_t (*rotate)(_lumoImage* source, _lumoImage* destination, double angle,
                      lumoInterpolationMode mode, lumoRect* rect);
    int32_t (*scale)(_lumoImage* source, _lumoImage* destination, double x, double y,
                     lumoInterpolationMode mode, lumoRect* rect);
    int32_t (*flip)(_lumoImage* source, _lumoImage* destination, lumoFlipMode mode, lumoRect* rect);
    int32_t (*rotationFilterBounds)(lumoSize* a, lumoSize* b, lumoRect* c, lumoRect* d,
                                    double angle, lumoInterpolationMode mode);
    int32_t (*scalingFilterBounds)(lumoSize* a, lumoRect* b, lumoRect* c, double x, double y,
                                   lumoInterpolationMode mode);
    int32_t (*flippingFilterBounds)(lumoSize* a, lumoRect* b, lumoRect* c, lumoFlipMode mode);
    int32_t (*copy)(_lumoImage* source, _lumoImage* destination, lumoRect* rect, lumoPoint* point,
                    int32_t channelMask);
    // Ends the use of an image that one of the create functions returned. It has no return value,
    // so a caller learns nothing about the outcome.
    void (*release)(_lumoImage* image);
    _lumoHistogram* (*getLchHistogram)(_lumoImage* image, _lumoIccProfile* profile);
};

// Unlike the other tables this one has no version field, so its first function lies at offset 0.
struct lumoColorManagementMethods {
    _lumoIccProfile* (*getOriginalProfile)(_lumoHost* host);
    _lumoIccProfile* (*getWorkingProfile)(_lumoHost* host);
};

struct _lumoHost {
    int32_t version;  // 1
    // Callbacks receive only the record and find their object through this pointer, so they must
    // test it for null first.
    void* self;       // the host object; null once the record serves no host
    const char* id;
    void (*progress)(_lumoHost* host, int32_t done, int32_t total);
    // Only reports the request. The filter has to ask repeatedly during a long run and stop by
    // itself.
    int32_t (*checkAbort)(_lumoHost* host);  // non-zero: the run is being cancelled
    // The record holds pointers to tables and not copies, so the tables must live as long as the
    // record is in use.
    const lumoParameterMethods* parameters;
    const lumoMemoryMethods* memory;
    const lumoFileMethods* files;
    const lumoImageMethods* images;
    const lumoColorManagementMethods* colorManagement;
};
