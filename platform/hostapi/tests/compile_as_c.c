/* The declarations must be valid C11: classic bundles are written in C. */
#include "platform/hostapi/ActionSuites.h"
#include "platform/hostapi/Entry.h"

_Static_assert(sizeof(ColorServicesInfo) == 56, "colour-services request is 56 bytes");
_Static_assert(sizeof(SPMessageData) == 32 && sizeof(PIActionParameters) == 16 &&
                   sizeof(PSActionsPlugInMessage) == 40,
               "automation messages: natural alignment, x86-64");
_Static_assert(sizeof(PSActionDescriptorProcs) == 40 * sizeof(void*) &&
                   sizeof(PSActionReferenceProcs) == 20 * sizeof(void*) &&
                   sizeof(PSActionListProcs) == 34 * sizeof(void*) &&
                   sizeof(PSActionControlProcs) == 7 * sizeof(void*) &&
                   sizeof(PSActionControlProcs1) == 4 * sizeof(void*) &&
                   sizeof(PSDescriptorRegistryProcs) == 3 * sizeof(void*),
               "action suites: the procedure counts of the README");
_Static_assert(sizeof(Rect) == 8 && sizeof(VRect) == 16, "rectangles are packed");

int orvaneHostapiCompiledAsC(void) {
    return (int)sizeof(FilterRecord);
}
