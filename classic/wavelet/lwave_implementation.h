/* The process-wide implementation selector of the vectorised operations of the
 * classic libraries. It is 0 until first queried; the first query stores 3 (the SSE2
 * forms) and nothing else in the system stores another value, so the SSE2 forms run by
 * default. Each operation that reads it says what its other values select. Both query
 * names read the one selector. */
#ifndef CLASSIC_WAVELET_LWAVE_IMPLEMENTATION_H
#define CLASSIC_WAVELET_LWAVE_IMPLEMENTATION_H

#ifdef __cplusplus
extern "C" {
#endif

enum {
    lwave_SelectorUnset = 0,
    lwave_SelectorGeneric = 1, /* the convolutions: generic code for every kernel */
    lwave_SelectorSSE2 = 3
};

/* Which form of an operation a kernel-specialised instance carries. */
typedef enum lvImplementation { lvImplementationANSIC, lvImplementationSSE2 } lvImplementation;
typedef enum nvImplementation { nvImplementationANSIC, nvImplementationSSE2 } nvImplementation;

/* The selector as read by the convolutions and by the tile operations; a selector of 0
 * is set to 3 first. */
int lumo_LVFunctions_GetImplementation(void);
int lumo_NVFunctions_GetImplementation(void);

/* Stores a selector value; for tests and diagnostics that compare the forms. */
void lumo_SetImplementationSelector(int value);

#ifdef __cplusplus
}
#endif

#endif
