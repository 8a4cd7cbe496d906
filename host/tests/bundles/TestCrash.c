/* Crashes in Start, as a faulty plug-in would. */
#include "host/tests/bundles/BundleSupport.h"

ORVANE_PLUGIN_EXPORT void filterMain(int16 selector, FilterRecord* record, intptr_t* data,
                                     int16* result) {
    (void)data;
    (void)result;
    if (selector == filterSelectorStart) {
        /* Not null, so that the sanitizers leave the fault to the signal. */
        volatile int* nowhere = (volatile int*)(intptr_t)(record->bufferSpace + 16);
        *nowhere = 1;
    }
}
