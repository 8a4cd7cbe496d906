/* The per-sample conversion shared by the two-, three-, RGB three- and four-channel
 * copies: one inline function per supported pair of sample types, named
 * lbConvert_<source>_<target>. Integers are normalised into floating types and
 * floating values saturate into 8- and 16-bit targets; every other floating to
 * integer conversion truncates, through a helper that clamps first. */
#ifndef CLASSIC_TILE_COPY_LBCOPYCONVERT_H
#define CLASSIC_TILE_COPY_LBCOPYCONVERT_H

#include <string.h>

#include "classic/tile/lbSampleConvert.h"

/* The sample types by the suffixes the copy families are instantiated with. */
typedef unsigned char lb_u8;
/* Between u8 and u16 the value moves by eight bits: 200 becomes 51200 and comes back as 200. Full
   white does not reach the top of the wider range, as 255 becomes 65280. The suffix is pasted into
   lbLoad_, lbStore_ and lbConvert_ names and into the worker names, so renaming a type means
   renaming it in the pair list too. */
typedef unsigned short lb_u16;
/* As a source it pairs only with itself. Floating values reach it through the 64-bit signed
   helper, because the upper half of its range, 3000000000 for instance, does not fit a signed
   32-bit step. u8 and u16 samples keep their number and are not scaled up. */
typedef unsigned int lb_u32;
/* A target only. It has a truncation helper of its own, since values from 2^63 upwards do not fit
   the signed 64-bit one. long long is used because plain long has 32 bits on Windows. */
typedef unsigned long long lb_u64;
/* Spelled signed because the sign of plain char depends on the platform. A target only, and not a
   scaled one: u8 100 stays 100, while u8 200 does not fit and becomes -56 in two's complement. A
   u16 source gives its low byte, so 0x1234 becomes 0x34. Floating values are truncated to 32 bits
   and then narrowed, without the scaling and saturation that the u8 target gets. */
typedef signed char lb_s8;
/* A target only. All u8 values fit; a u16 keeps its bits, so 65535 reads as -1. Floating values
   take the same 32-bit step as for s8. */
typedef short lb_s16;
/* A target only, wide enough for all u8 and u16 values. Floating sources go through the helper
   because in C a direct cast of a value outside the integer's range is undefined. */
typedef int lb_s32;
/* A target only; it shares lbTruncToInt64 with the u32 target. */
typedef long long lb_s64;
/* Integer sources are divided by their own maximum, so u8 255 and u16 65535 both become 1.0. On
   the way back 0.5 is handed to the saturation as 127.5: no half is added here, unlike in the grey
   means of lbCopy2SingleChannelTile.c. Between floating types nothing is clamped, and 1.5 stays
   1.5. */
typedef float lb_f32;
/* Conversions from and to this type use double constants, so the scaling itself does not drop to
   float precision. Storing into f32 rounds to what a float can hold. */
typedef double lb_f64;

/* Loads and stores of samples at byte addresses that need not be aligned. */
#define LB_SAMPLE_ACCESS(S)                                   \
    static inline lb_##S lbLoad_##S(const unsigned char* p) { \
        lb_##S v;                                             \
        memcpy(&v, p, sizeof v);                              \
        return v;                                             \
    }                                                         \
    static inline void lbStore_##S(unsigned char* p, lb_##S v) { memcpy(p, &v, sizeof v); }

/* The tile code steps in bytes, so an address may be misaligned for its type; reading it through a
   cast pointer would be undefined, while memcpy of a fixed size is allowed and usually compiles to
   one move. A new sample type needs its line here before any worker can be instantiated for it. */
LB_SAMPLE_ACCESS(u8)
LB_SAMPLE_ACCESS(u16)
LB_SAMPLE_ACCESS(u32)
LB_SAMPLE_ACCESS(u64)
LB_SAMPLE_ACCESS(s8)
LB_SAMPLE_ACCESS(s16)
LB_SAMPLE_ACCESS(s32)
LB_SAMPLE_ACCESS(s64)
LB_SAMPLE_ACCESS(f32)
LB_SAMPLE_ACCESS(f64)

#undef LB_SAMPLE_ACCESS

#define LB_CONVERT(S, T, expr) \
    static inline lb_##T lbConvert_##S##_##T(lb_##S v) { return (lb_##T)(expr); }

LB_CONVERT(u8, u8, v)
LB_CONVERT(u8, u16, v << 8)
LB_CONVERT(u8, u32, v)
LB_CONVERT(u8, u64, v)
LB_CONVERT(u8, s8, v)
LB_CONVERT(u8, s16, v)
LB_CONVERT(u8, s32, v)
LB_CONVERT(u8, s64, v)
LB_CONVERT(u8, f32, (float)v / 255.0f)
LB_CONVERT(u8, f64, (double)v / 255.0)

LB_CONVERT(u16, u8, v >> 8)
LB_CONVERT(u16, u16, v)
LB_CONVERT(u16, u32, v)
LB_CONVERT(u16, u64, v)
LB_CONVERT(u16, s8, v & 0xFF)
LB_CONVERT(u16, s16, v)
LB_CONVERT(u16, s32, v)
LB_CONVERT(u16, s64, v)
LB_CONVERT(u16, f32, (float)v / 65535.0f)
LB_CONVERT(u16, f64, (double)v / 65535.0)

LB_CONVERT(u32, u32, v)

LB_CONVERT(f32, u8, lbSaturateFloat(v * 255.0f, 255.0f))
LB_CONVERT(f32, u16, lbSaturateFloat(v * 65535.0f, 65535.0f))
LB_CONVERT(f32, u32, lbTruncToInt64(v))
LB_CONVERT(f32, u64, lbTruncToUInt64(v))
LB_CONVERT(f32, s8, lbTruncToInt32(v))
LB_CONVERT(f32, s16, lbTruncToInt32(v))
LB_CONVERT(f32, s32, lbTruncToInt32(v))
LB_CONVERT(f32, s64, lbTruncToInt64(v))
LB_CONVERT(f32, f32, v)
LB_CONVERT(f32, f64, v)

LB_CONVERT(f64, u8, lbSaturateDouble(v * 255.0, 255.0))
LB_CONVERT(f64, u16, lbSaturateDouble(v * 65535.0, 65535.0))
LB_CONVERT(f64, u32, lbTruncToInt64(v))
LB_CONVERT(f64, u64, lbTruncToUInt64(v))
LB_CONVERT(f64, s8, lbTruncToInt32(v))
LB_CONVERT(f64, s16, lbTruncToInt32(v))
LB_CONVERT(f64, s32, lbTruncToInt32(v))
LB_CONVERT(f64, s64, lbTruncToInt64(v))
LB_CONVERT(f64, f32, v)
LB_CONVERT(f64, f64, v)

#undef LB_CONVERT

/* Calls X(source, target) for each of the 41 supported pairs. */
/* clang-format off */
#define LB_FOR_EACH_COPY_PAIR(X)                                                                   \
    X(u8, u8)                                                                                      \
    X(u8, u16)                                                                                     \
    X(u8, u32)                                                                                     \
    X(u8, u64)                                                                                     \
    X(u8, s8)                                                                                      \
    X(u8, s16)                                                                                     \
    X(u8, s32)                                                                                     \
    X(u8, s64)                                                                                     \
    X(u8, f32)                                                                                     \
    X(u8, f64)                                                                                     \
    X(u16, u8)                                                                                     \
    X(u16, u16)                                                                                    \
    X(u16, u32)                                                                                    \
    X(u16, u64)                                                                                    \
    X(u16, s8)                                                                                     \
    X(u16, s16)                                                                                    \
    X(u16, s32)                                                                                    \
    X(u16, s64)                                                                                    \
    X(u16, f32)                                                                                    \
    X(u16, f64)                                                                                    \
    X(u32, u32)                                                                                    \
    X(f32, u8)                                                                                     \
    X(f32, u16)                                                                                    \
    X(f32, u32)                                                                                    \
    X(f32, u64)                                                                                    \
    X(f32, s8)                                                                                     \
    X(f32, s16)                                                                                    \
    X(f32, s32)                                                                                    \
    X(f32, s64)                                                                                    \
    X(f32, f32)                                                                                    \
    X(f32, f64)                                                                                    \
    X(f64, u8)                                                                                     \
    X(f64, u16)                                                                                    \
    X(f64, u32)                                                                                    \
    X(f64, u64)                                                                                    \
    X(f64, s8)                                                                                     \
    X(f64, s16)                                                                                    \
    X(f64, s32)                                                                                    \
    X(f64, s64)                                                                                    \
    X(f64, f32)                                                                                    \
    X(f64, f64)
/* clang-format on */

#endif
