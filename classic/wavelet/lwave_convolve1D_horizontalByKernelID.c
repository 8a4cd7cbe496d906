/* The Haar and isotropic3 kernels along the rows, weights compiled in, in the
 * portable and the SSE2 form. */
#include "classic/wavelet/lwave_specialised.h"

LWAVE_DEFINE_BY_KERNEL_ID_INSTANCES(lwave_convolve1D_horizontalByKernelID, 0)
