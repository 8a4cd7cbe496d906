/*
 * Sets the process-wide sixteen-bit range and scaled transparency of the shared preview classes.
 */
#include "plugin/pellow/src/preview/PellowPreviewBuilds.h"

#include "classic/host/PreviewBufferPS.h"
#include "classic/preview/HostCopy.h"

namespace pellow {

void UsePellowPreviewBuilds() {
    SetSixteenBitRange(SixteenBitRange::Full);
    PreviewBufferPS::SetScaledTransparency(true);
}

}  // namespace pellow
