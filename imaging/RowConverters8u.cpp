#include "imaging/RowConverterTable.h"

namespace lumo {
namespace imaging {
namespace detail {

RowConverter rowConverterTo8u(RawPixelFormat dst, RawPixelFormat src) {
    return rowConverterAmong<PfR8, PfA8, PfL8, PfRGB8, PfRGBA8, PfBGRA8>(dst, src);
}

}  // namespace detail
}  // namespace imaging
}  // namespace lumo
