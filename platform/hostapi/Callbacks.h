/* Call-back tables that the host hands to a plug-in: handles, buffers, properties, colour
   services and pixel display. */
#ifndef ORVANE_PLATFORM_HOSTAPI_CALLBACKS_H
#define ORVANE_PLATFORM_HOSTAPI_CALLBACKS_H

#include "platform/hostapi/Types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef Boolean (*TestAbortProc)(void);
typedef void (*ProgressProc)(int32 done, int32 total);
typedef OSErr (*AdvanceStateProc)(void);

/* Handles: movable blocks the host owns. */
enum { kCurrentHandleProcsVersion = 1, kCurrentHandleProcsCount = 8 };

typedef Handle (*NewPIHandleProc)(int32 size);
typedef void (*DisposePIHandleProc)(Handle handle);
typedef int32 (*GetPIHandleSizeProc)(Handle handle);
typedef OSErr (*SetPIHandleSizeProc)(Handle handle, int32 newSize);
typedef Ptr (*LockPIHandleProc)(Handle handle, Boolean moveHigh);
typedef void (*UnlockPIHandleProc)(Handle handle);
typedef void (*RecoverSpaceProc)(int32 size);
typedef void (*DisposeRegularHandleProc)(Handle handle);

typedef struct HandleProcs {
    int16 handleProcsVersion;
    int16 numHandleProcs;
    NewPIHandleProc newProc;
    DisposePIHandleProc disposeProc;
    GetPIHandleSizeProc getSizeProc;
    SetPIHandleSizeProc setSizeProc;
    LockPIHandleProc lockProc;
    UnlockPIHandleProc unlockProc;
    RecoverSpaceProc recoverSpaceProc;
    DisposeRegularHandleProc disposeRegularHandleProc;
} HandleProcs;

/* Buffers: scratch memory counted against the host's maxSpace. */
enum { kCurrentBufferProcsVersion = 2, kCurrentBufferProcsCount = 5 };

typedef struct BufferOpaque* BufferID;

typedef OSErr (*AllocateBufferProc)(int32 size, BufferID* bufferID);
typedef Ptr (*LockBufferProc)(BufferID bufferID, Boolean moveHigh);
typedef void (*UnlockBufferProc)(BufferID bufferID);
typedef void (*FreeBufferProc)(BufferID bufferID);
typedef int32 (*BufferSpaceProc)(void);

typedef struct BufferProcs {
    int16 bufferProcsVersion;
    int16 numBufferProcs;
    AllocateBufferProc allocateProc;
    LockBufferProc lockProc;
    UnlockBufferProc unlockProc;
    FreeBufferProc freeProc;
    BufferSpaceProc spaceProc;
} BufferProcs;

/* Properties of the host and the document, under the signature '8BIM'. */
enum { kCurrentPropertyProcsVersion = 1, kCurrentPropertyProcsCount = 2 };

#define kPhotoshopSignature ORVANE_FOUR_CC('8', 'B', 'I', 'M')
#define propWatchSuspension ORVANE_FOUR_CC('w', 't', 'c', 'h') /* simple, settable */
#define propVersion ORVANE_FOUR_CC('v', 'e', 'r', 's')         /* simple: major << 16 | minor */
#define propPlayInProgress ORVANE_FOUR_CC('p', 'l', 'i', 'p')  /* simple, index 0 and 1 */
#define propXMP ORVANE_FOUR_CC('x', 'm', 'p', 'd')             /* complex: XMP packet text */
#define propEXIFData ORVANE_FOUR_CC('E', 'X', 'I', 'F')        /* complex: TIFF-structured EXIF */
#define propUnicodeName ORVANE_FOUR_CC('u', 'n', 'n', 'm')     /* complex: UTF-16 name */

typedef OSErr (*GetPropertyProc)(uint32 signature, uint32 key, int32 index,
                                 intptr_t* simpleProperty, Handle* complexProperty);
typedef OSErr (*SetPropertyProc)(uint32 signature, uint32 key, int32 index, intptr_t simpleProperty,
                                 Handle complexProperty);

typedef struct PropertyProcs {
    int16 propertyProcsVersion;
    int16 numPropertyProcs;
    GetPropertyProc getPropertyProc;
    SetPropertyProc setPropertyProc;
} PropertyProcs;

/* Colour services. Components use the encoding of 8-bit host samples; see README.md. */
enum {
    plugIncolorServicesChooseColor = 0,
    plugIncolorServicesConvertColor = 1,
    plugIncolorServicesSamplePoint = 2
};

enum {
    plugIncolorServicesRGBSpace = 0,
    plugIncolorServicesHSBSpace = 1,
    plugIncolorServicesCMYKSpace = 2,
    plugIncolorServicesLabSpace = 3,
    plugIncolorServicesGraySpace = 4
};

typedef struct ColorServicesInfo {
    int32 infoSize; /* sizeof(ColorServicesInfo), 56 */
    int16 selector;
    int16 sourceSpace;
    int16 resultSpace;
    Boolean resultGamutInfoValid;
    Boolean resultInGamut;
    void* reservedSourceSpaceInfo;
    void* reservedResultSpaceInfo;
    int16 colorComponents[4];
    void* reserved;
    union {
        Str255* pickerPrompt;     /* choose colour */
        Point* globalSamplePoint; /* sample point: v is the row, h the column */
        int32 specialColorID;
    } selectorParameter;
} ColorServicesInfo;

typedef OSErr (*ColorServicesProc)(ColorServicesInfo* info);

/* Pixels a plug-in asks the host to draw. */
typedef struct PSPixelMap {
    int32 version; /* 1 */
    VRect bounds;
    int32 imageMode;
    int32 rowBytes;
    int32 colBytes;
    int32 planeBytes;
    void* baseAddr;
    void* masks; /* null: no masks */
} PSPixelMap;

typedef OSErr (*DisplayPixelsProc)(const PSPixelMap* source, const VRect* srcRect, int32 dstRow,
                                   int32 dstCol, void* platformContext);

#ifdef __cplusplus
}
#endif

#endif
