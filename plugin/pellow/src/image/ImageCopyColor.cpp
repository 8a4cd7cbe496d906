/*
 * Colour kernels that copy one piece, converting samples between the two pixel types. Mask 7 takes
 * a single pass over whole pixels; other masks make one pass for each selected plane and keep the
 * remaining planes.
 */
#include "plugin/pellow/src/image/CopyChannelPass.h"
#include "plugin/pellow/src/image/ImageCopy.h"
#include "plugin/pellow/src/image/PixelCursors.h"

namespace {

// Whole pixels: one write lock for the piece, rows staged in blocks.
template <class SrcPixel, class DstPixel>
bool CopyPixels(_lumoImage* source, _lumoImage* destination, const lumoRect& sourceRect,
                const lumoPoint& point) {
    const lumoRect destRect{point.x, point.y, sourceRect.width, sourceRect.height};
    typename SrcPixel::ReadCursor in(source, &sourceRect);
    typename DstPixel::WriteCursor out(destination, &destRect);
    WalkPiece(in, out, sourceRect, point, [&] {
        out.Set(0, in.Get(0));
        out.Set(1, in.Get(1));
        out.Set(2, in.Get(2));
    });
    // Writes out the pixels still staged, so it must precede the failure check.
    out.FlushBuffer();
    return !in.Failed() && !out.Failed();
}

}  // namespace

template <class SrcPixel, class DstPixel>
int32_t callImageCopy::method() {
    const int32_t mask = channelMask;
    if (mask == 0) {
        return 0;
    }
    bool ok = true;
    if (mask == 7) {
        ok = CopyPixels<SrcPixel, DstPixel>(source, destination, *sourceRect, *destinationPoint);
    } else {
        for (int channel = 0; channel < 3; ++channel) {
            // Mask 5 copies planes 0 and 2; bits above 2 select nothing.
            if (mask & (1 << channel)) {
                // `&=` does not short-circuit, so later planes are still copied after one fails.
                ok &= CopyChannelPass<SrcPixel, DstPixel>(source, destination, *sourceRect,
                                                          *destinationPoint, channel);
            }
        }
    }
    return ok ? 0 : 80;
}

// The template body is visible only here, so the variants ImageCopy.cpp calls must be instantiated
// here to link.
LUMO_INSTANTIATE_COPY_KERNELS(callImageCopy, nvImplementationSSE2, 3)
LUMO_INSTANTIATE_COPY_KERNELS(callImageCopy, nvImplementationANSIC, 3)
