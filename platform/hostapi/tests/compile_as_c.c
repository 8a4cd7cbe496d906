/* The declarations must be valid C11: classic bundles are written in C. */
#include "platform/hostapi/Entry.h"

_Static_assert(sizeof(ColorServicesInfo) == 56, "colour-services request is 56 bytes");
_Static_assert(sizeof(Rect) == 8 && sizeof(VRect) == 16, "rectangles are packed");

int orvaneHostapiCompiledAsC(void) {
    return (int)sizeof(FilterRecord);
}
