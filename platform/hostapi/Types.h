/* Basic types, result codes and constants of the host's filter plug-in interface. */
#ifndef ORVANE_PLATFORM_HOSTAPI_TYPES_H
#define ORVANE_PLATFORM_HOSTAPI_TYPES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int8_t int8;
typedef int16_t int16;
typedef int32_t int32;
typedef uint8_t uint8;
typedef uint16_t uint16;
typedef uint32_t uint32;
typedef unsigned char Boolean;
typedef int16 OSErr;
typedef int32 Fixed; /* 16.16 fixed point: 0x10000 is 1.0 */
typedef char* Ptr;
typedef char** Handle;             /* *handle is the block's current address */
typedef unsigned char Str255[256]; /* Pascal string: length byte, then the characters */

/* Four-character codes are stored most significant character first: 'ab' is 0x6162. */
#define ORVANE_FOUR_CC(a, b, c, d)                                                   \
    ((uint32)(uint8)(a) << 24 | (uint32)(uint8)(b) << 16 | (uint32)(uint8)(c) << 8 | \
     (uint32)(uint8)(d))

/* 16-bit host rectangle and point. Right and bottom are exclusive. */
typedef struct Rect {
    int16 top;
    int16 left;
    int16 bottom;
    int16 right;
} Rect;

typedef struct Point {
    int16 v;
    int16 h;
} Point;

/* 32-bit forms of the big-document record. */
typedef struct VRect {
    int32 top;
    int32 left;
    int32 bottom;
    int32 right;
} VRect;

typedef struct VPoint {
    int32 v;
    int32 h;
} VPoint;

/* Result codes. */
#define noErr ((OSErr)0)
#define paramErr ((OSErr)-50)
#define memFullErr ((OSErr)-108)
#define nilHandleErr ((OSErr)-109)
#define userCanceledErr ((OSErr)-128)
#define errColorServicesUnavailable ((OSErr)-1715)
#define filterBadParameters ((OSErr)-30100)
#define filterBadMode ((OSErr)-30101)

/* Selectors of the filter entry. */
enum {
    filterSelectorAbout = 0,
    filterSelectorParameters = 1,
    filterSelectorPrepare = 2,
    filterSelectorStart = 3,
    filterSelectorContinue = 4,
    filterSelectorFinish = 5
};

/* Image modes. */
enum {
    plugInModeBitmap = 0,
    plugInModeGrayScale = 1,
    plugInModeIndexedColor = 2,
    plugInModeRGBColor = 3,
    plugInModeCMYKColor = 4,
    plugInModeHSLColor = 5,
    plugInModeHSBColor = 6,
    plugInModeMultichannel = 7,
    plugInModeDuotone = 8,
    plugInModeLabColor = 9,
    plugInModeGray16 = 10,
    plugInModeRGB48 = 11,
    plugInModeLab48 = 12,
    plugInModeCMYK64 = 13,
    plugInModeDeepMultichannel = 14,
    plugInModeDuotone16 = 15,
    plugInModeRGB96 = 16,
    plugInModeGray32 = 17
};

/* Dialog results that the products keep in their descriptors and data records. */
enum {
    dialogResultApplied = 5100,
    dialogResultCancelled = 5101,
    dialogResultAppliedForBrushing = 5102,
    dialogResultAppliedToSeparateLayer = 5103,
    dialogResultRecordedApplied = 5104,
    dialogResultReplayedForBrushing = 5105,
    dialogResultReplayedToSeparateLayer = 5106,
    dialogResultOkNotAgain = 5113 /* OK with "do not show again" ticked */
};

#ifdef __cplusplus
}
#endif

#endif
