/*
 * Runs the copy pass from the source image to the destination and turns its result into a status,
 * 0 for success and 80 for failure, for both the SSE2 and the plain pixel implementations.
 */
#include "plugin/pellow/src/image/CopyChannelPass.h"
#include "plugin/pellow/src/image/ImageCopy.h"
#include "plugin/pellow/src/image/PixelCursors.h"

template <class SrcPixel, class DstPixel>
int32_t callImageCopy_Gray::method() {
    const bool ok =
        CopyChannelPass<SrcPixel, DstPixel>(source, destination, *sourceRect, *destinationPoint, 0);
    return ok ? 0 : 80;
}

LUMO_INSTANTIATE_COPY_KERNELS(callImageCopy_Gray, nvImplementationSSE2, 1)
LUMO_INSTANTIATE_COPY_KERNELS(callImageCopy_Gray, nvImplementationANSIC, 1)
