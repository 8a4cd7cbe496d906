/* The Haar and isotropic3 kernels down the columns, weights compiled in, in the
 * portable and the SSE2 form. Strided tiles are walked in bands of columns whose rows
 * stay in cache; float tiles with consecutive row samples are swept a whole row at a
 * time. */
#include "classic/wavelet/lwave_specialised.h"

LWAVE_DEFINE_BY_KERNEL_ID_INSTANCES(lwave_convolve1D_verticalByKernelIDAtOnce, 1)
