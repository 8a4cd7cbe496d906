/* The separable stages of the direct-kernel blur, for a kernel of radius 1 or more. */
#ifndef CLASSIC_BLUR_LBGAUSSIANBLURDIRECT_H
#define CLASSIC_BLUR_LBGAUSSIANBLURDIRECT_H

#include "classic/blur/lbGaussianBlur.h"

#ifdef __cplusplus
extern "C" {
#endif

/* 513 when the source shares no row or column with the destination grown by the
 * radius, 4 when the buffers cannot be had, 33 for an unserved sample type, 50 for a
 * channel layout without channels. */
lbError lbGaussianBlurDirect(const lbTile* src, const lbGaussianKernel* kernel, lbTile* dst);

#ifdef __cplusplus
}
#endif

#endif
