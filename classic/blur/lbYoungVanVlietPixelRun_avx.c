/* The AVX form of the pixel recursion over 8-, 16-bit and float samples: sixteen vector
 * registers hold the state of four rows. Built with AVX enabled (see CMakeLists.txt). */
#define LB_YVV_PIXEL_FORM AVX
#define LB_YVV_PIXEL_SWEEP 4
#include "classic/blur/lbYoungVanVlietPixelRunBodies.h"
