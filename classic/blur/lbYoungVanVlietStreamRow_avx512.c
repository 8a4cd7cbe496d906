/* The AVX-512 form of the stream rows: the same C built with AVX-512 enabled and eight
 * lanes per operation (see CMakeLists.txt), chosen only when lbYvvHasAVX512 says the
 * processor runs it. */
#define LB_YVV_STREAM_FORM AVX512
#include "classic/blur/lbYoungVanVlietStreamRowBodies.h"
