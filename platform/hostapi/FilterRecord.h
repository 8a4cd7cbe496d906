/* The filter record: the host's description of one filter run, shared by every selector call. */
#ifndef ORVANE_PLATFORM_HOSTAPI_FILTERRECORD_H
#define ORVANE_PLATFORM_HOSTAPI_FILTERRECORD_H

#include "platform/hostapi/Callbacks.h"
#include "platform/hostapi/Descriptors.h"
#include "platform/hostapi/Suites.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Buffer layouts (wantLayout). */
enum {
    piLayoutTraditional = 0, /* interleaved: the planes of a pixel side by side */
    piLayoutPlanar = 1       /* each plane a block of rows; planeBytes apart */
};

/* Paddings for requested pixels outside the image: 0 to 255 fill with that 8-bit value. */
enum {
    plugInWantsEdgeReplication = -1,
    plugInDoesNotWantPadding = -2,
    plugInWantsErrorOnBoundsException = -3
};

/* filterCase */
enum {
    filterCaseUnsupported = -1,
    filterCaseFlatImageNoSelection = 1,
    filterCaseFlatImageWithSelection = 2,
    filterCaseFloatingSelection = 3,
    filterCaseEditableTransparencyNoSelection = 4,
    filterCaseEditableTransparencyWithSelection = 5,
    filterCaseProtectedTransparencyNoSelection = 6,
    filterCaseProtectedTransparencyWithSelection = 7
};

/* 32-bit coordinates. The host reads the plug-in's requests from here once the plug-in sets
   PluginUsing32BitCoordinates, and from the 16-bit fields otherwise. */
typedef struct BigDocumentStruct {
    int32 PluginUsing32BitCoordinates;
    VPoint imageSize32;
    VRect filterRect32;
    VRect inRect32;
    VRect outRect32;
    VRect maskRect32;
    VPoint floatCoord32;
    VPoint wholeSize32;
} BigDocumentStruct;

typedef struct FilterRecord {
    /* call-backs */
    TestAbortProc abortProc;
    ProgressProc progressProc;
    AdvanceStateProc advanceState;
    DisplayPixelsProc displayPixels;
    ColorServicesProc colorServices;
    HandleProcs* handleProcs;
    BufferProcs* bufferProcs;
    PropertyProcs* propertyProcs;
    SPBasicSuite* sSPBasic;
    PIDescriptorParameters* descriptorParameters;
    void* platformData;

    /* the plug-in's own handle, kept by the host from run to run */
    Handle parameters;

    /* the document */
    int32 hostSig;
    int16 imageMode;
    int16 planes;
    Point imageSize;
    Point wholeSize;
    Point floatCoord;
    Rect filterRect;
    Fixed imageHRes;
    Fixed imageVRes;
    int16 filterCase;
    Boolean haveMask;
    Boolean canUseICCProfiles;
    Handle iCCprofileData;
    int32 iCCprofileSize;

    /* planes of the layer */
    int16 inLayerPlanes;
    int16 inTransparencyMask;
    int16 inLayerMasks;
    int16 inInvertedLayerMasks;
    int16 inNonLayerPlanes;
    int16 outLayerPlanes;
    int16 outTransparencyMask;
    int16 outLayerMasks;
    int16 outInvertedLayerMasks;
    int16 outNonLayerPlanes;

    /* memory */
    int32 maxSpace;
    int32 bufferSpace;

    /* requests, read by the host at advanceState and after Start and Continue */
    Rect inRect;
    int16 inLoPlane;
    int16 inHiPlane;
    Rect outRect;
    int16 outLoPlane;
    int16 outHiPlane;
    Rect maskRect;
    Fixed inputRate;
    Fixed maskRate;
    int16 inputPadding;
    int16 outputPadding;
    int16 maskPadding;
    Boolean supportsAlternateLayouts;
    int16 wantLayout;

    /* what the host delivered for the requests */
    void* inData;
    int32 inRowBytes;
    int32 inColumnBytes;
    int32 inPlaneBytes;
    void* outData;
    int32 outRowBytes;
    int32 outColumnBytes;
    int32 outPlaneBytes;
    void* maskData;
    int32 maskRowBytes;

    BigDocumentStruct* bigDocumentData;
} FilterRecord;

typedef FilterRecord* FilterRecordPtr;

/* What About receives in place of the filter record. */
typedef struct AboutRecord {
    void* platformData;
    SPBasicSuite* sSPBasic;
} AboutRecord;

#ifdef __cplusplus
}
#endif

#endif
