/*
 * Narrows the choice in two steps: the destination's sample type picks a table, which then matches
 * both formats exactly.
 */
#include "imaging/RowConverter.h"

#include "imaging/RowConverterTable.h"

namespace lumo {
namespace imaging {

RowConverter findRowConverter(RawPixelFormat dst, RawPixelFormat src) {
    if (!isConversionFormat(dst) || !isConversionFormat(src)) {
        return nullptr;
    }
    const bool isFloat = RAW_PF_EXTRACT_TYPE(dst) == RAW_PF_FLOAT;
    switch (RAW_PF_EXTRACT_BITS(dst)) {
        case 8:
            return detail::rowConverterTo8u(dst, src);
        case 16:
            return isFloat ? detail::rowConverterTo16f(dst, src)
                           : detail::rowConverterTo16u(dst, src);
        // Any width other than 8 or 16 bits lands here, so PfRGB32F goes to rowConverterTo32f.
        default:
            return isFloat ? detail::rowConverterTo32f(dst, src)
                           : detail::rowConverterTo32u(dst, src);
    }
}

}  // namespace imaging
}  // namespace lumo
