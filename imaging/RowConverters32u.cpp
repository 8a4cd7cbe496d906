#include "imaging/RowConverterTable.h"

namespace lumo {
namespace imaging {
namespace detail {

RowConverter rowConverterTo32u(RawPixelFormat dst, RawPixelFormat src) {
    return rowConverterAmong<PfR32, PfA32, PfL32, PfRGB32, PfRGBA32>(dst, src);
}

}  // namespace detail
}  // namespace imaging
}  // namespace lumo
