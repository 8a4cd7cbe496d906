#include "imaging/RowConverterTable.h"

namespace lumo {
namespace imaging {
namespace detail {

RowConverter rowConverterTo32f(RawPixelFormat dst, RawPixelFormat src) {
    return rowConverterAmong<PfR32F, PfA32F, PfL32F, PfRGB32F, PfRGBA32F>(dst, src);
}

}  // namespace detail
}  // namespace imaging
}  // namespace lumo
