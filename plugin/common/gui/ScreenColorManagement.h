#pragma once

#include "filtering/Filter.h"
#include "icc/ColorProfile.h"
#include "imaging/PixelFormat.h"

namespace lumo::plugin_common {

// The conversion between the screen-scaled image's source images and the display: from
// `sourceProfile` (the built-in sRGB profile when empty) to `displayProfile`, with deep formats
// written as 8-bit output as `screenOutputFormatCode` says. None without a display profile:
// the images are then shown as they are. The GPU side runs when it can and keeps the format.
filtering::SharedFilter screenColorManagementFilter(const icc::ColorProfile::Ptr& sourceProfile,
                                                    const icc::ColorProfile::Ptr& displayProfile,
                                                    imaging::RawPixelFormat firstImageFormat);

}  // namespace lumo::plugin_common
