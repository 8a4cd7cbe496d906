/* A filter that counts its runs in its parameter block: a host handle of one 32-bit count,
   made on the first run. It records the count under 'runs' and, under 'last', the 'runs'
   of the settings it was played with (0 without), so that a host that keeps both between
   runs shows each coming back. It asks for no pixels. */
#include <string.h>

#include "host/tests/bundles/BundleSupport.h"

ORVANE_PLUGIN_EXPORT void filterMain(int16 selector, FilterRecord* record, intptr_t* data,
                                     int16* result) {
    (void)data;
    if (selector != filterSelectorStart) {
        return;
    }
    HandleProcs* handles = record->handleProcs;
    if (!record->parameters) {
        record->parameters = handles->newProc((int32)sizeof(int32));
        if (!record->parameters) {
            *result = memFullErr;
            return;
        }
        memset(*record->parameters, 0, sizeof(int32));
    }
    if (handles->getSizeProc(record->parameters) != (int32)sizeof(int32)) {
        *result = filterBadParameters;
        return;
    }
    const int32 played = descriptorInteger(record, ORVANE_FOUR_CC('r', 'u', 'n', 's'), 0);
    int32 runs = 0;
    memcpy(&runs, *record->parameters, sizeof runs);
    ++runs;
    memcpy(*record->parameters, &runs, sizeof runs);

    PIDescriptorParameters* params = record->descriptorParameters;
    WriteDescriptorProcs* procs = params->writeDescriptorProcs;
    PIWriteDescriptor token = procs->openWriteDescriptorProc();
    procs->putIntegerProc(token, ORVANE_FOUR_CC('r', 'u', 'n', 's'), runs);
    procs->putIntegerProc(token, ORVANE_FOUR_CC('l', 'a', 's', 't'), played);
    if (params->descriptor) {
        handles->disposeProc(params->descriptor);
    }
    params->descriptor = NULL;
    procs->closeWriteDescriptorProc(token, &params->descriptor);
}
