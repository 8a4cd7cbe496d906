#include "imaging/RowConverterTable.h"

namespace lumo {
namespace imaging {
namespace detail {

RowConverter rowConverterTo16u(RawPixelFormat dst, RawPixelFormat src) {
    return rowConverterAmong<PfR16, PfA16, PfL16, PfRGB16, PfRGBA16>(dst, src);
}

}  // namespace detail
}  // namespace imaging
}  // namespace lumo
