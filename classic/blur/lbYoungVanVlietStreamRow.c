/* The plain form of the stream rows, vectorised by the compiler for the baseline
 * instruction set. */
#define LB_YVV_STREAM_FORM ANSIC
#include "classic/blur/lbYoungVanVlietStreamRowBodies.h"

int lbYvvStreamHasAVX(void) {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    return __builtin_cpu_supports("avx");
#else
    return 0;
#endif
}

int lbYvvHasAVX512(void) {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
#else
    return 0;
#endif
}
