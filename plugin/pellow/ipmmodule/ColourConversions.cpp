#include "plugin/pellow/ipmmodule/FourLanes.h"
#include "plugin/pellow/ipmmodule/ModuleSamples.h"
#include "plugin/pellow/ipmmodule/PixelVariants.h"
#include "plugin/pellow/ipmmodule/zuzTolvar.h"

// The two conversions into the colour comparison space: RGB to luma and colour
// differences before the smoothing, and those to the pseudo-Lab planes
// L = (R + G + B) / 2, a = 2 (G - R), b = G - B after it.

namespace {

template <class V>
void YCbCrOf(const V* in, V* out) {
    const V r = in[0], g = in[1], bl = in[2];
    out[0] = (0.144f * bl) + ((0.578f * g) + (0.299f * r));
    out[1] = (0.5f * bl) + ((-0.169f * r) - (0.331f * g));
    out[2] = ((0.5f * r) - (0.419f * g)) - (0.081f * bl);
}

template <class V>
void PseudoLabOf(const V* in, V* out) {
    const V y0 = in[0], y1 = in[1], y2 = in[2];
    out[0] = (0.3348f * y2) + ((0.63115f * y1) + (1.4691f * y0));
    out[1] = (-4.2318f * y2) + (-0.6856f * y1);
    out[2] = (-0.7152f * y2) + (-2.1159f * y1);
}

// Every pixel of `rect` through `kernel`, read with `In`'s cursor and written with
// the float write cursor, a group of lanes at a time. A group that reaches past the
// rectangle's right edge computes its extra lanes from edge pixels and stores only
// the pixels inside.
template <class Impl, class In, class Kernel>
void ConvertRect(_lumoImage* source, _lumoImage* destination, const lumoRect& rect, Kernel kernel) {
    using V = tolvar::LaneType<Impl>;
    constexpr int L = tolvar::kLanes<Impl>;
    typename In::ReadCursor in(source, &rect);
    typename lumoPixel<Impl, float, 3, 32>::WriteCursor out(destination, &rect);
    for (int32_t y = rect.y; y < rect.y + rect.height; ++y) {
        in.SetPosition(rect.x, y);
        out.SetPosition(rect.x, y);
        for (int32_t x = 0; x < rect.width; x += L) {
            alignas(16) float a[3][4], b[3][4];
            for (int i = 0; i < L; ++i) {
                for (int c = 0; c < 3; ++c) {
                    a[c][i] = float(kernel.Read(in.Get(c)));
                }
                in.Advance();
            }
            V va[3], vb[3];
            for (int c = 0; c < 3; ++c) {
                va[c] = tolvar::LoadLanes<V>(a[c]);
            }
            kernel.Compute(va, vb);
            for (int c = 0; c < 3; ++c) {
                tolvar::StoreLanes(b[c], vb[c]);
            }
            const int n = std::min(L, int(rect.width - x));
            for (int i = 0; i < n; ++i) {
                for (int c = 0; c < 3; ++c) {
                    out.Set(c, b[c][i]);
                }
                out.Advance();
            }
        }
    }
}

template <class S>
struct ToYCbCr {
    float Read(int32_t raw) const { return float(To16<S>(raw)); }
    template <class V>
    void Compute(const V* in, V* out) const {
        YCbCrOf(in, out);
    }
};

struct ToPseudoLab {
    float Read(float v) const { return v; }
    template <class V>
    void Compute(const V* in, V* out) const {
        PseudoLabOf(in, out);
    }
};

}  // namespace

template <class P>
void zuzTolvar::rgb2YCrCb(_lumoImage* source, _lumoImage* destination, lumoRect* rect) {
    using Impl = typename PixelVariant<P>::Impl;
    using S = typename PixelVariant<P>::Storage;
    ConvertRect<Impl, lumoPixel<Impl, S, 3, kRawBits<S>>>(source, destination, *rect, ToYCbCr<S>());
}

template <class P>
void zuzTolvar::YCrCb2pseudoLAB(_lumoImage* source, _lumoImage* destination, lumoRect* rect) {
    using Impl = typename PixelVariant<P>::Impl;
    ConvertRect<Impl, lumoPixel<Impl, float, 3, 32>>(source, destination, *rect, ToPseudoLab());
}

#define TOLVAR_VARIANT(Impl, S, B)                                                               \
    template void zuzTolvar::rgb2YCrCb<lumoPixel<Impl, S, 3, B>>(_lumoImage*, _lumoImage*,       \
                                                                 lumoRect*);                     \
    template void zuzTolvar::YCrCb2pseudoLAB<lumoPixel<Impl, S, 3, B>>(_lumoImage*, _lumoImage*, \
                                                                       lumoRect*);
TOLVAR_FOR_EACH_VARIANT(TOLVAR_VARIANT)
#undef TOLVAR_VARIANT
