/* The bundles of the host process, for plug-ins: the list of loaded bundles with their
   identifiers, and bundles opened by a path relative to one of them. The host program
   defines these functions and exports them; a plug-in declares them through this header and
   does not link them. */
#ifndef ORVANE_PLATFORM_BUNDLE_PROCESSBUNDLES_H
#define ORVANE_PLATFORM_BUNDLE_PROCESSBUNDLES_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ORVANE_PROCESS_BUNDLES_EXPORT __attribute__((visibility("default")))

typedef struct OrvaneBundle* OrvaneBundleRef;

/* The number of loaded bundles. */
ORVANE_PROCESS_BUNDLES_EXPORT size_t OrvaneBundleCount(void);
/* The identifier of bundle `index` (in load order) into `buffer` with its terminator: 0, or
   -1 when there is no such bundle, it has no identifier or the buffer is too small. */
ORVANE_PROCESS_BUNDLES_EXPORT int OrvaneBundleIdentifier(size_t index, char* buffer, size_t size);
/* Opens the bundle folder at `relative` from bundle `index`'s folder ("../Other.plugin"):
   null when there is no such bundle, the path is absolute or no bundle lies there. The
   caller releases it. */
ORVANE_PROCESS_BUNDLES_EXPORT OrvaneBundleRef OrvaneBundleCreateRelative(size_t index,
                                                                         const char* relative);
/* The function the bundle's own shared object exports under `name`, loading it first; null
   when it cannot be loaded or exports none. */
ORVANE_PROCESS_BUNDLES_EXPORT void* OrvaneBundleGetFunction(OrvaneBundleRef bundle,
                                                            const char* name);
/* Releases a bundle made by OrvaneBundleCreateRelative (null does nothing). */
ORVANE_PROCESS_BUNDLES_EXPORT void OrvaneBundleRelease(OrvaneBundleRef bundle);

#ifdef __cplusplus
}
#endif

#endif
