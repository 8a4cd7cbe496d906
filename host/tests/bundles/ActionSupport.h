/* Helpers shared by the host's automation test bundles. */
#ifndef ORVANE_HOST_TESTS_BUNDLES_ACTIONSUPPORT_H
#define ORVANE_HOST_TESTS_BUNDLES_ACTIONSUPPORT_H

#include <string.h>

#include "platform/hostapi/ActionSuites.h"

/* Shared plumbing for an automation bundle: one struct carries the host's suites, and the other
   helpers reach the host through it. A bundle acquires the struct first, passes it to the helpers,
   and releases it last, even when acquiring failed. The descriptor that targetDescriptor returns
   belongs to the caller, and handing it to playAndFree ends that ownership. */
#define ORVANE_TEST_EXPORT __attribute__((visibility("default")))

/* The suites an automation bundle uses, acquired together. */
typedef struct ActionSuites {
    const SPBasicSuite* basic;
    const PSActionDescriptorProcs* descriptor;
    const PSActionReferenceProcs* reference;
    const PSActionListProcs* list;
    const PSActionControlProcs* control;
    const PSHandleSuite1* handle;
} ActionSuites;

static inline SPErr acquireActionSuites(const SPBasicSuite* basic, ActionSuites* s) {
    /* Zeroing comes before anything can fail, so releaseActionSuites can tell from the pointers
       what was acquired. */
    memset(s, 0, sizeof *s);
    s->basic = basic;
    /* The chain stops at the first non-zero answer. If the list suite fails, for example,
       descriptor and reference are set while control and handle are still NULL. */
    if (!basic ||
        basic->AcquireSuite(kPSActionDescriptorSuite, kPSActionDescriptorSuiteVersion2,
                            (const void**)&s->descriptor) ||
        basic->AcquireSuite(kPSActionReferenceSuite, kPSActionReferenceSuiteVersion2,
                            (const void**)&s->reference) ||
        basic->AcquireSuite(kPSActionListSuite, kPSActionListSuiteVersion1,
                            (const void**)&s->list) ||
        basic->AcquireSuite(kPSActionControlSuite, kPSActionControlSuiteVersion2,
                            (const void**)&s->control) ||
        basic->AcquireSuite(kPSHandleSuite, kPSHandleSuiteVersion1, (const void**)&s->handle)) {
        return errPlugInHostInsufficient;
    }
    return 0;
}

static inline void releaseActionSuites(ActionSuites* s) {
    /* Without a basic suite nothing was acquired, and there is nothing to release through. */
    if (!s->basic) {
        return;
    }
    if (s->descriptor) {
        s->basic->ReleaseSuite(kPSActionDescriptorSuite, kPSActionDescriptorSuiteVersion2);
    }
    if (s->reference) {
        s->basic->ReleaseSuite(kPSActionReferenceSuite, kPSActionReferenceSuiteVersion2);
    }
    if (s->list) {
        s->basic->ReleaseSuite(kPSActionListSuite, kPSActionListSuiteVersion1);
    }
    if (s->control) {
        s->basic->ReleaseSuite(kPSActionControlSuite, kPSActionControlSuiteVersion2);
    }
    if (s->handle) {
        s->basic->ReleaseSuite(kPSHandleSuite, kPSHandleSuiteVersion1);
    }
}

static inline uint32 stringId(const ActionSuites* s, const char* word) {
    /* The call's error is dropped; if it writes no id, the answer is 0. */
    DescriptorClassID id = 0;
    s->control->StringIDToTypeID(word, &id);
    return id;
}

/* Plays `event` with `descriptor` (freed here) and frees the result. */
static inline SPErr playAndFree(const ActionSuites* s, DescriptorEventID event,
                                PIActionDescriptor descriptor, PIDialogPlayOptions options) {
    PIActionDescriptor result = NULL;
    const SPErr error = s->control->Play(&result, event, descriptor, options);
    if (result) {
        s->descriptor->Free(result);
    }
    /* Freed on failure as well, so callers can return the error at once but must not use the
       descriptor again. */
    if (descriptor) {
        s->descriptor->Free(descriptor);
    }
    return error;
}

/* A reference to the target of `desiredClass`, put under 'null' of a new descriptor. */
static inline PIActionDescriptor targetDescriptor(const ActionSuites* s,
                                                  DescriptorClassID desiredClass) {
    PIActionDescriptor d = NULL;
    PIActionReference r = NULL;
    s->descriptor->Make(&d);
    s->reference->Make(&r);
    s->reference->PutEnumerated(r, desiredClass, ORVANE_FOUR_CC('O', 'r', 'd', 'n'),
                                ORVANE_FOUR_CC('T', 'r', 'g', 't'));
    s->descriptor->PutReference(d, ORVANE_FOUR_CC('n', 'u', 'l', 'l'), r);
    /* Only the local reference ends here; the descriptor stays alive for the caller. */
    s->reference->Free(r);
    return d;
}

#endif
