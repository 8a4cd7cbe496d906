/* The entries a filter bundle exports. Both have the same shape; a bundle's Info.plist names
   the one it exports. For About, record points to an AboutRecord. */
#ifndef ORVANE_PLATFORM_HOSTAPI_ENTRY_H
#define ORVANE_PLATFORM_HOSTAPI_ENTRY_H

#include "platform/hostapi/FilterRecord.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Bundles are built with hidden visibility; the entry alone is exported. */
#define ORVANE_PLUGIN_EXPORT __attribute__((visibility("default")))

typedef void (*FilterEntryProc)(int16 selector, FilterRecord* record, intptr_t* data,
                                int16* result);

/* The newer filters' entry. */
ORVANE_PLUGIN_EXPORT void filterMain(int16 selector, FilterRecord* record, intptr_t* data,
                                     int16* result);

/* The classic filters' entry. */
ORVANE_PLUGIN_EXPORT void plugin_main(int16 selector, FilterRecord* record, intptr_t* data,
                                      int16* result);

/* Names under which the host looks the entries up, and the Info.plist key naming one. */
#define kFilterEntryName "filterMain"
#define kClassicFilterEntryName "plugin_main"
#define kOrvaneEntryPlistKey "OrvanePlugInEntry"

#ifdef __cplusplus
}
#endif

#endif
