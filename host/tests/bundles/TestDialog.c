/* A filter with a dialog of its own, shown only when the host asks for it: a small X window
   opened and closed again. The played settings choose what happens: 'pick' 1 asks the host's
   colour picker for a colour, 'ends' is the dialog result left under 'dRes' (5100 unless
   given). Finish records 'dRes' and, when the picker was asked, its answer under 'pick'. The
   pixels stay as they are, unless 'shft' 1 moves the image down by one row, band by band from
   the top, each band reading the row above it that the band before has already written. */
#include <X11/Xlib.h>
#include <string.h>

#include "host/tests/bundles/BundleSupport.h"

enum {
    kDialogResult = ORVANE_FOUR_CC('d', 'R', 'e', 's'),
    kEnds = ORVANE_FOUR_CC('e', 'n', 'd', 's'),
    kPick = ORVANE_FOUR_CC('p', 'i', 'c', 'k'),
    kShift = ORVANE_FOUR_CC('s', 'h', 'f', 't'),
    kBand = 16,
    kApplied = 5100,
    kNotAsked = 1
};

typedef struct {
    int32 ends;
    int32 picked; /* the picker's answer, or kNotAsked */
} DialogState;

static DialogState state;

static OSErr showDialog(void) {
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        return userCanceledErr;
    }
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 64, 32, 0,
                                              0, WhitePixel(display, DefaultScreen(display)));
    XMapWindow(display, window);
    XSync(display, False);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return noErr;
}

static int16 chooseColour(FilterRecord* record) {
    ColorServicesInfo info = {0};
    Str255 prompt = {6, 'C', 'o', 'l', 'o', 'u', 'r'};
    info.infoSize = (int32)sizeof info;
    info.selector = plugIncolorServicesChooseColor;
    info.sourceSpace = info.resultSpace = plugIncolorServicesRGBSpace;
    info.selectorParameter.pickerPrompt = &prompt;
    return record->colorServices(&info);
}

static OSErr shiftDown(FilterRecord* record) {
    BigDocumentStruct* big = record->bigDocumentData;
    const VRect f = big->filterRect32;
    const int32 pixel = record->planes * (isDeep(record) ? 2 : 1);
    record->inLoPlane = record->outLoPlane = 0;
    record->inHiPlane = record->outHiPlane = (int16)(record->planes - 1);
    record->wantLayout = piLayoutTraditional;
    for (int32 top = f.top; top < f.bottom; top += kBand) {
        const int32 bottom = top + kBand < f.bottom ? top + kBand : f.bottom;
        const int32 above = top > f.top ? top - 1 : top;
        setRect32(&big->inRect32, f.left, above, f.right, bottom);
        setRect32(&big->outRect32, f.left, top, f.right, bottom);
        const OSErr err = record->advanceState();
        if (err != noErr) {
            return err;
        }
        for (int32 y = top; y < bottom; ++y) {
            const int32 from = y > f.top ? y - 1 : y;
            memcpy((uint8*)record->outData + (intptr_t)(y - top) * record->outRowBytes,
                   (const uint8*)record->inData + (intptr_t)(from - above) * record->inRowBytes,
                   (size_t)(f.right - f.left) * (size_t)pixel);
        }
    }
    setRect32(&big->inRect32, 0, 0, 0, 0);
    setRect32(&big->outRect32, 0, 0, 0, 0);
    return noErr;
}

static void recordState(FilterRecord* record) {
    PIDescriptorParameters* params = record->descriptorParameters;
    WriteDescriptorProcs* procs = params->writeDescriptorProcs;
    PIWriteDescriptor token = procs->openWriteDescriptorProc();
    procs->putIntegerProc(token, kDialogResult, state.ends);
    if (state.picked != kNotAsked) {
        procs->putIntegerProc(token, kPick, state.picked);
    }
    if (params->descriptor) {
        record->handleProcs->disposeProc(params->descriptor);
    }
    params->descriptor = NULL;
    procs->closeWriteDescriptorProc(token, &params->descriptor);
}

ORVANE_PLUGIN_EXPORT void filterMain(int16 selector, FilterRecord* record, intptr_t* data,
                                     int16* result) {
    (void)data;
    *result = noErr;
    switch (selector) {
        case filterSelectorPrepare:
            record->bigDocumentData->PluginUsing32BitCoordinates = 1;
            break;
        case filterSelectorStart:
            state.ends = descriptorInteger(record, kEnds, kApplied);
            state.picked = kNotAsked;
            if (record->descriptorParameters->playInfo == plugInDialogDisplay) {
                *result = showDialog();
            }
            if (*result == noErr && descriptorInteger(record, kPick, 0) == 1) {
                state.picked = chooseColour(record);
            }
            if (*result == noErr && descriptorInteger(record, kShift, 0) == 1) {
                *result = shiftDown(record);
            }
            break;
        case filterSelectorFinish:
            recordState(record);
            break;
        default:
            break;
    }
}
