/*
 * Keeps one selector for the process; both query functions go through a shared helper that
 * replaces an unset value before returning it.
 */
#include "classic/wavelet/lwave_implementation.h"

#include <stdatomic.h>

/* Atomic so that concurrent first queries, which all store 3, are well defined. */
static atomic_int _implementationSelector;

static int getImplementation(void) {
    int value = atomic_load_explicit(&_implementationSelector, memory_order_relaxed);
    if (value == lwave_SelectorUnset) {
        value = lwave_SelectorSSE2;
        atomic_store_explicit(&_implementationSelector, value, memory_order_relaxed);
    }
    return value;
}

int lumo_LVFunctions_GetImplementation(void) {
    return getImplementation();
}

int lumo_NVFunctions_GetImplementation(void) {
    return getImplementation();
}

/* Storing 0 makes the selector unset again, so the next query puts 3 back. */
void lumo_SetImplementationSelector(int value) {
    atomic_store_explicit(&_implementationSelector, value, memory_order_relaxed);
}
