/*
 * Builds the filter that converts source images to the display's colours, or returns an empty one
 * when there is no display profile. The first image's format alone decides the output format for
 * all the images the filter is used on.
 */
#include "plugin/common/gui/ScreenColorManagement.h"

#include "common/libs/stdlib/debug/Log.h"
#include "filters/ColorManagementFilter.h"
#include "plugin/common/gui/ScreenImageMatching.h"

namespace lumo::plugin_common {

filtering::SharedFilter screenColorManagementFilter(const icc::ColorProfile::Ptr& sourceProfile,
                                                    const icc::ColorProfile::Ptr& displayProfile,
                                                    imaging::RawPixelFormat firstImageFormat) {
    if (!displayProfile) {
        return filtering::SharedFilter();
    }
    const icc::ColorProfile::Ptr from =
        sourceProfile ? sourceProfile : icc::ColorProfile::standard(icc::kSRGB);
    const int32_t code = screenOutputFormatCode(firstImageFormat);
    // Code 0 keeps the format, so there is nothing to report. The output format worked out here
    // serves only the log; the filter gets the code itself.
    if (code != 0) {
        LUMO_LOGF(DEBUG, "To be screen color managed image is %*. Explicitly converting to %*.") %
            imaging::pixelFormatToString(firstImageFormat) %
            imaging::pixelFormatToString(
                filtering::colorManagementOutputFormat(code, firstImageFormat));
    }
    return filtering::Filter::makeSharedFilter(
        new filtering::ColorManagementFilter(from, displayProfile, false, true, code));
}

}  // namespace lumo::plugin_common
