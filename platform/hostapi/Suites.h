/* The basic suite and the suites a plug-in acquires through it. */
#ifndef ORVANE_PLATFORM_HOSTAPI_SUITES_H
#define ORVANE_PLATFORM_HOSTAPI_SUITES_H

#include "platform/hostapi/Callbacks.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef int32 SPErr;
typedef int32 ASErr;
typedef const char* SPPlatformToken;

#define kSPNoError ((SPErr)0)
#define kSPSuiteNotFoundError ((SPErr)ORVANE_FOUR_CC('S', '!', 'F', 'd'))
#define kSPBadParameterError ((SPErr)ORVANE_FOUR_CC('P', 'a', 'r', '!'))

typedef struct SPBasicSuite {
    SPErr (*AcquireSuite)(const char* name, int32 version, const void** suite);
    SPErr (*ReleaseSuite)(const char* name, int32 version);
    Boolean (*IsEqual)(const char* token1, const char* token2);
} SPBasicSuite;

/* Progress text. */
#define kPSProgressSuite "Photoshop Progress Suite for Plug-ins"
enum { kPSProgressSuiteVersion1 = 1 };

typedef struct ASZByteRun* ASZString;

typedef struct PSProgressSuite1 {
    void (*ChangeProgressText)(ASZString text);
} PSProgressSuite1;

/* Reference-counted host strings. */
#define kASZStringSuite "AS ZString Suite"
enum { kASZStringSuiteVersion1 = 1 };

typedef uint16 ASUnicode; /* one UTF-16 unit */

typedef struct ASZStringSuite1 {
    ASErr (*MakeFromUTF8)(const char* text, size_t byteCount, ASZString* made);
    ASErr (*AddRef)(ASZString string);
    ASErr (*Release)(ASZString string);
    /* UTF-16 forms: `count` units without terminator; the length in UTF-16 units; the units
       into a buffer of `size` units, with a terminating 0 when asked (which must fit). */
    ASErr (*MakeFromUnicode)(const ASUnicode* text, size_t count, ASZString* made);
    ASErr (*LengthAsUnicodeCString)(ASZString string, uint32* length);
    ASErr (*AsUnicodeCString)(ASZString string, ASUnicode* buffer, uint32 size, Boolean terminate);
} ASZStringSuite1;

/* Handles and properties, the same operations as the record's tables. */
#define kPSHandleSuite "Photoshop Handle Suite for Plug-ins"
enum { kPSHandleSuiteVersion1 = 1 };

typedef struct PSHandleSuite1 {
    NewPIHandleProc New;
    DisposePIHandleProc Dispose;
    GetPIHandleSizeProc GetSize;
    SetPIHandleSizeProc SetSize;
    LockPIHandleProc Lock;
    UnlockPIHandleProc Unlock;
} PSHandleSuite1;

#define kPSPropertySuite "Photoshop Property Suite for Plug-ins"
enum { kPSPropertySuiteVersion1 = 1 };

typedef struct PSPropertySuite1 {
    GetPropertyProc getPropertyProc;
    SetPropertyProc setPropertyProc;
} PSPropertySuite1;

/* Whether the host offers a feature by name ("photoshop/extended"); `enabled` non-zero when it
   does. */
#define kPSFeatureSuite "Photoshop Feature Suite for Plug-ins"
enum { kPSFeatureSuiteVersion1 = 1 };

typedef struct PSFeatureSuite1 {
    SPErr (*IsFeatureEnabled)(const char* feature, Boolean* enabled);
} PSFeatureSuite1;

/* Colour conversion of arrays. Each colour has four slots; a colour of fewer channels
   occupies the last slots and leaves the leading ones 0. */
#define kPSColorSpaceSuite "Photoshop ColorSpace Suite for Plug-ins"
enum { kPSColorSpaceSuiteVersion1 = 1 };

typedef uint8 Color8[4];
typedef uint16 Color16[4];

typedef struct PSColorSpaceSuite1 {
    SPErr (*Convert8)(int16 sourceSpace, int16 resultSpace, Color8* colors, int16 count);
    SPErr (*Convert16)(int16 sourceSpace, int16 resultSpace, Color16* colors, int16 count);
    SPErr (*ConvertToMonitorRGB)(int16 sourceSpace, Color8* in, Color8* out, int16 count);
} PSColorSpaceSuite1;

#ifdef __cplusplus
}
#endif

#endif
