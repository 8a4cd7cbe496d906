#include "imaging/RowConverterTable.h"

namespace lumo {
namespace imaging {
namespace detail {

RowConverter rowConverterTo16f(RawPixelFormat dst, RawPixelFormat src) {
    return rowConverterAmong<PfR16F, PfA16F, PfL16F, PfRGB16F, PfRGBA16F>(dst, src);
}

}  // namespace detail
}  // namespace imaging
}  // namespace lumo
