/*
 * Builds the bottom bar for the form inside the host, choosing its variant from what the host
 * reports at that moment.
 */
#include "plugin/sorrel/src/host_integration/photoshop/OrlenWindowFormPhotoshop.h"

#include "plugin/common/host_integration/photoshop/filter/PhotoshopFilterInterface.h"
#include "plugin/sorrel/src/host_integration/photoshop/BottomBarPhotoshop.h"

namespace lumo::sorrel {

OrlenWindowFormPhotoshop::OrlenWindowFormPhotoshop(photoshop::PhotoshopFilterInterface* host)
    : _host(host) {}

OrlenWindowFormPhotoshop::~OrlenWindowFormPhotoshop() = default;

OrlenWindowFormPhotoshop::WidgetPtr OrlenWindowFormPhotoshop::createBottomBar() {
    // Without a host this is false, and the `&&` below then stops before `_host` is dereferenced.
    const bool layered =
        _host && (_host->readPreviousDialogResult() || _host->hostSupportsSeparateLayer());
    return WidgetPtr(sorrel::createBottomBar(layered && !_host->isSmartObject()));
}

}  // namespace lumo::sorrel
