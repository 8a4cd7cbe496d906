/* The AVX form of the stream rows: the same C built with AVX enabled (see CMakeLists.txt),
 * chosen only when lbYvvStreamHasAVX says the processor runs it. */
#define LB_YVV_STREAM_FORM AVX
#include "classic/blur/lbYoungVanVlietStreamRowBodies.h"
