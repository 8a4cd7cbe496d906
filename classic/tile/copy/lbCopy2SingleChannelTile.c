/* Copies into one-channel tiles: the target takes the mean of the source's red, green
 * and blue (a one- or two-channel source gives its first channel three times; alpha
 * takes no part). Integer sums are exact; floating means are formed in the source's
 * precision. Floating means into 8- and 16-bit targets are scaled, rounded and
 * saturated; integers into floating targets keep their value. */
#include "classic/tile/copy/lbCopyWorkers.h"
#include "classic/tile/lbCopy.h"

#define LB_GREY(S, T, expr) \
    static inline lb_##T grey_##S##_##T(lb_##S r, lb_##S g, lb_##S b) { return (lb_##T)(expr); }
#define LB_SUM ((uint64_t)r + g + b)
#define LB_MEAN(S, T) LB_GREY(S, T, LB_SUM / 3)
#define LB_FLOAT_MEAN(S, T) LB_GREY(S, T, lbConvert_##S##_##T(((r + g) + b) / 3))

LB_MEAN(u8, u8)
LB_GREY(u8, u16, 256 * LB_SUM / 3)
LB_MEAN(u8, u32)
LB_MEAN(u8, u64)
LB_MEAN(u8, s8)
LB_MEAN(u8, s16)
LB_MEAN(u8, s32)
LB_MEAN(u8, s64)
LB_MEAN(u8, f32)
LB_MEAN(u8, f64)

LB_GREY(u16, u8, LB_SUM / 768)
LB_MEAN(u16, u16)
LB_MEAN(u16, u32)
LB_MEAN(u16, u64)
LB_MEAN(u16, s8)
LB_MEAN(u16, s16)
LB_MEAN(u16, s32)
LB_MEAN(u16, s64)
LB_MEAN(u16, f32)
LB_MEAN(u16, f64)

LB_MEAN(u32, u32)

LB_GREY(f32, u8, lbSaturateFloat(((r + g) + b) / 3 * 255.0f + 0.5f, 255.0f))
LB_GREY(f32, u16, lbSaturateFloat(((r + g) + b) / 3 * 65535.0f + 0.5f, 65535.0f))
LB_FLOAT_MEAN(f32, u32)
LB_FLOAT_MEAN(f32, u64)
LB_FLOAT_MEAN(f32, s8)
LB_FLOAT_MEAN(f32, s16)
LB_FLOAT_MEAN(f32, s32)
LB_FLOAT_MEAN(f32, s64)
LB_FLOAT_MEAN(f32, f32)
LB_FLOAT_MEAN(f32, f64)

LB_GREY(f64, u8, lbSaturateDouble(((r + g) + b) / 3 * 255.0 + 0.5, 255.0))
LB_GREY(f64, u16, lbSaturateDouble(((r + g) + b) / 3 * 65535.0 + 0.5, 65535.0))
LB_FLOAT_MEAN(f64, u32)
LB_FLOAT_MEAN(f64, u64)
LB_FLOAT_MEAN(f64, s8)
LB_FLOAT_MEAN(f64, s16)
LB_FLOAT_MEAN(f64, s32)
LB_FLOAT_MEAN(f64, s64)
LB_FLOAT_MEAN(f64, f32)
LB_FLOAT_MEAN(f64, f64)

#define LB_WORKER(S, T)                                                                      \
    static void pixels_##S##_##T(const unsigned char* s, ptrdiff_t sStep, const int32_t* so, \
                                 unsigned char* d, ptrdiff_t dStep, const int32_t* to,       \
                                 int count) {                                                \
        for (int i = 0; i < count; ++i, s += sStep, d += dStep) {                            \
            lb_##T grey = grey_##S##_##T(lbLoad_##S(s + so[0]), lbLoad_##S(s + so[1]),       \
                                         lbLoad_##S(s + so[2]));                             \
            lbStore_##T(d + to[0], grey);                                                    \
        }                                                                                    \
    }                                                                                        \
    static void lbCopy2SingleChannelTileWorker2_##S##_##T(                                   \
        const lbTile* source, const lbRect* region, int offX, int offY, lbTile* target) {    \
        static const lbCopyKernel kernel = {                                                 \
            3, LB_SLOTS_COLOURS, sizeof(lb_##S), sizeof(lb_##T), NULL, pixels_##S##_##T};    \
        lbRunCopyKernel(&kernel, source, region, offX, offY, target);                        \
    }
LB_FOR_EACH_COPY_PAIR(LB_WORKER)
LB_DEFINE_COPY_DISPATCHER(lbCopy2SingleChannelTile)
