/* Makes one request the host must refuse, chosen by the descriptor key 'case', and answers
   what advanceState answered. */
#include <pthread.h>

#include "host/tests/bundles/BundleSupport.h"

#define kCaseKey ORVANE_FOUR_CC('c', 'a', 's', 'e')

enum {
    kOutsideImage = 0,     /* output rectangle beyond the right edge */
    kInverted = 1,         /* input rectangle with right < left */
    kPlanes = 2,           /* input planes beyond the last plane */
    kErrorOnBounds = 3,    /* input beyond the image, padding asking for an error */
    kHuge = 4,             /* input rectangle larger than maxSpace */
    kLayout = 5,           /* a layout the host does not offer */
    kOutputPlanes = 6,     /* output planes hi < lo */
    kSmallCoordinates = 7, /* 16-bit rectangle while 32-bit coordinates are on */
    kForeignHandle = 8,    /* disposes a handle the host did not give out */
    kEndless = 9,          /* Continue never ends the loop */
    kOtherThread = 10,     /* reports progress from a thread of its own */
    kBufferSpace = 11      /* asks Prepare for more than maxSpace */
};

static void* reportProgress(void* record) {
    ((FilterRecord*)record)->progressProc(1, 2);
    return NULL;
}

static int16 start(FilterRecord* record) {
    BigDocumentStruct* big = record->bigDocumentData;
    const VRect f = big->filterRect32;
    const int32 width = big->imageSize32.h;
    static char* fake = NULL;
    record->inLoPlane = record->outLoPlane = 0;
    record->inHiPlane = record->outHiPlane = 0;
    setRect32(&big->inRect32, f.left, f.top, f.left + 1, f.top + 1);
    big->outRect32 = big->inRect32;
    switch (descriptorInteger(record, kCaseKey, -1)) {
        case kOutsideImage:
            setRect32(&big->outRect32, width - 1, 0, width + 1, 1);
            break;
        case kInverted:
            setRect32(&big->inRect32, 5, 0, 2, 1);
            break;
        case kPlanes:
            record->inHiPlane = record->planes;
            break;
        case kErrorOnBounds:
            record->inputPadding = plugInWantsErrorOnBoundsException;
            setRect32(&big->inRect32, -4, -4, 4, 4);
            break;
        case kHuge:
            setRect32(&big->inRect32, -1000000, -1000000, 1000000, 1000000);
            break;
        case kLayout:
            record->wantLayout = 7;
            break;
        case kOutputPlanes:
            record->outLoPlane = 1;
            record->outHiPlane = 0;
            break;
        case kSmallCoordinates:
            big->PluginUsing32BitCoordinates = 0;
            record->outRect.left = 0;
            record->outRect.top = 0;
            record->outRect.right = (int16)(width + 1);
            record->outRect.bottom = 1;
            break;
        case kForeignHandle:
            record->handleProcs->disposeProc(&fake);
            return noErr;
        case kEndless:
            return noErr; /* the request stays in the record */
        case kOtherThread: {
            pthread_t thread;
            pthread_create(&thread, NULL, reportProgress, record);
            pthread_join(thread, NULL);
            return noErr;
        }
        default:
            return filterBadParameters;
    }
    return record->advanceState();
}

ORVANE_PLUGIN_EXPORT void filterMain(int16 selector, FilterRecord* record, intptr_t* data,
                                     int16* result) {
    (void)data;
    if (selector == filterSelectorPrepare) {
        record->bigDocumentData->PluginUsing32BitCoordinates = 1;
        if (descriptorInteger(record, kCaseKey, -1) == kBufferSpace) {
            record->bufferSpace = record->maxSpace + 1;
        }
    }
    if (selector == filterSelectorStart) {
        *result = start(record);
    }
}
