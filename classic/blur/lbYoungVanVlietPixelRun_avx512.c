/* The AVX-512 form of the pixel recursion: the same bodies built with AVX-512 and its
 * vector-length forms enabled (see CMakeLists.txt), two rows' pixels to a register of
 * eight doubles and all eight rows of a strip at once. */
#define LB_YVV_PIXEL_FORM AVX512
#define LB_YVV_PIXEL_SWEEP 8
#include "classic/blur/lbYoungVanVlietPixelRunBodies.h"
