#include "plugin/pellow/ipmmodule/PixelVariants.h"
#include "plugin/pellow/ipmmodule/zuzTolvar.h"
#include "plugin/pellow/src/image/NVFunctions.h"
#include "plugin/pellow/src/image/RectFunctions.h"

// A Filter call picks its pixel variant here, by the depths of its images and the
// implementation, and renders black until the whole-image pre-pass has finished.

namespace {

template <class F, class Impl>
int32_t Dispatch(F* filter, ZUZ_CALL_FILTER* call) {
    const int32_t s = call->source->bitsPerPixel;
    const int32_t d = call->destination->bitsPerPixel;
    if (s == 8 || s == 24) {
        if (d == 8 || d == 24) {
            return filter->template filter<lumoPixel<Impl, unsigned char, 3, 8>>(call);
        }
        if (d == 16 || d == 48) {
            return filter->template filter<lumoPixel<Impl, unsigned char, 3, 16>>(call);
        }
        return 83;
    }
    if (s == 16 || s == 48) {
        if (d == 8 || d == 16 || d == 24 || d == 48) {
            return filter->template filter<lumoPixel<Impl, unsigned short, 3, 16>>(call);
        }
    }
    return 83;
}

// Zeros into every channel of `rect` within the destination, row by row, asking the
// host before each row.
template <class Impl, class S, int B>
int32_t WriteBlack(const lumoHostInterface& host, _lumoImage* destination, lumoRect rect) {
    imgFuncRectClip(rect, destination->size);
    if (rect.width <= 0 || rect.height <= 0) {
        return 0;
    }
    typename lumoPixel<Impl, S, 3, B>::WriteCursor out(destination, &rect);
    for (int32_t y = rect.y; y < rect.y + rect.height; ++y) {
        if (host.checkAbort()) {
            return zuzTolvar::kAborted;
        }
        out.SetPosition(rect.x, y);
        for (int32_t x = 0; x < rect.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                out.Set(c, 0);
            }
            out.Advance();
        }
    }
    return 0;
}

}  // namespace

template <class F, int N>
int32_t zuzFilterEx::callFilter(F* filter, ZUZ_CALL_FILTER* call) {
    if (call == nullptr || call->source == nullptr || call->destination == nullptr) {
        return 80;
    }
    if (lumo::NVFunctions::GetImplementation() == lumo::NVFunctions::kSSE2) {
        return Dispatch<F, nvImplementationSSE2>(filter, call);
    }
    return Dispatch<F, nvImplementationANSIC>(filter, call);
}

template int32_t zuzFilterEx::callFilter<zuzTolvar, -1>(zuzTolvar*, ZUZ_CALL_FILTER*);

template <class P>
int32_t zuzTolvar::filter(ZUZ_CALL_FILTER* call) {
    // The adjusted image needs the whole-image pre-pass; until it has run every
    // call shows black. The status of a cancelled or failed rendering is passed on.
    if (!lscReady) {
        return filterToBlack<P>(call);
    }
    if (inkingRequested != 0 && call->mode == zuzModePreview) {
        return filterInking<P>(call);
    }
    return render<P>(call);
}

template <class P>
int32_t zuzTolvar::filterToBlack(ZUZ_CALL_FILTER* call) {
    using Impl = typename PixelVariant<P>::Impl;
    constexpr int B = PixelVariant<P>::kBits;
    // The samples follow the destination's own depth, so a destination of another
    // depth than the source is filled whole.
    if (LumoBytesPerSample(call->destination) == 1) {
        return WriteBlack<Impl, unsigned char, 8>(hostInterface(), call->destination, call->rect);
    }
    return WriteBlack < Impl, unsigned short,
           B == 8 ? 16 : B > (hostInterface(), call->destination, call->rect);
}

#define TOLVAR_VARIANT(Impl, S, B)                                                  \
    template int32_t zuzTolvar::filter<lumoPixel<Impl, S, 3, B>>(ZUZ_CALL_FILTER*); \
    template int32_t zuzTolvar::filterToBlack<lumoPixel<Impl, S, 3, B>>(ZUZ_CALL_FILTER*);
TOLVAR_FOR_EACH_VARIANT(TOLVAR_VARIANT)
#undef TOLVAR_VARIANT
