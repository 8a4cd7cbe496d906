// The film product's bundle: the host's one entry, over the product's host object.
#include "plugin/common/host_integration/photoshop/ProductEntry.h"
#include "plugin/sorrel/src/host_integration/photoshop/PhotoshopBrisa.h"

extern "C" ORVANE_PLUGIN_EXPORT void filterMain(int16 selector, FilterRecord* record,
                                                intptr_t* data, int16* result) {
    lumo::photoshop::callProductEntry<lumo::sorrel::PhotoshopBrisa>(selector, record, data, result);
}
