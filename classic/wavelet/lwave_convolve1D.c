/* The convolution entry points: the Haar and isotropic3 kernels go to the
 * kernel-specialised code, every other kernel to the generic convolution. */
#include "classic/wavelet/lwave_specialised.h"

/* The form of the specialised code, or -1 for the generic code. */
static int chooseForm(void) {
    /* The result is used as the first index of the function tables, so the portable constant must
       select their first entry and the SSE2 constant the second. -1 is no index and has to be
       tested before any lookup. */
    const int selector = lumo_LVFunctions_GetImplementation();
    if (selector == lwave_SelectorGeneric) {
        return -1;
    }
    return selector == lwave_SelectorSSE2 ? lvImplementationSSE2 : lvImplementationANSIC;
}

/* The common signature of the generic horizontal and vertical functions, which lets one dispatcher
   serve both directions. */
typedef lbError (*GenericFn)(const lbTile* source, const lwave_Kernel1D* kernel, int holes,
                             lbTile* target);

/* The caller passes a matching pair: a table of specialised functions and the generic function for
   the same direction. The dispatcher itself knows nothing of the direction. */
static lbError convolveOne(const lbTile* source, const lwave_Kernel1D* kernel, int holes,
                           lbTile* target,
                           const lwave_ByKernelIDFn (*specialised)[lwave_KernelIDCount],
                           GenericFn generic) {
    const int form = chooseForm();
    /* The specialised instances test neither holes nor the channel count, so the check must come
       before the dispatch. On the generic path it is simply made twice. */
    const lbError error = lwave_checkConvolution(source, holes, target);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    /* A negative identifier marks a kernel without specialised code. The specialised call receives
       no kernel record, since its weights are fixed by the identifier. */
    const int id = lwave_kernel_getKernelID(kernel);
    return form < 0 || id < 0 ? generic(source, kernel, holes, target)
                              : specialised[form][id](source, holes, target);
}

lbError lwave_convolve1D_horizontal(const lbTile* source, const lwave_Kernel1D* kernel, int holes,
                                    lbTile* target) {
    return convolveOne(source, kernel, holes, target, lwave_convolve1D_horizontalByKernelID,
                       lwave_c1dgeneric_horizontal);
}

lbError lwave_convolve1D_vertical(const lbTile* source, const lwave_Kernel1D* kernel, int holes,
                                  lbTile* target) {
    return convolveOne(source, kernel, holes, target, lwave_convolve1D_verticalByKernelIDAtOnce,
                       lwave_c1dgeneric_vertical);
}

lbError lwave_convolve1D_horizontalTwoTargets(const lbTile* source, const lwave_Kernel1D* lowKernel,
                                              const lwave_Kernel1D* highKernel, int holes,
                                              lbTile* lowTarget, lbTile* highTarget) {
    /* Both targets are checked first: the generic pass would write the low-pass target
     * before it refused the high-pass one. */
    const int form = chooseForm();
    lbError error = lwave_checkConvolution(source, holes, lowTarget);
    if (error == LB_ERROR_NONE) {
        error = lwave_checkConvolution(source, holes, highTarget);
    }
    if (error != LB_ERROR_NONE) {
        return error;
    }
    const int lowID = lwave_kernel_getKernelID(lowKernel);
    const int highID = lwave_kernel_getKernelID(highKernel);
    /* Identifiers come in pairs, low-pass even and high-pass odd: 4 and 5 give pair 2, the forward
       isotropic3 kernels. The value is used only once the next test has excluded negative
       identifiers. */
    const int pair = lowID >> 1;
    /* The test for an odd lowID is needed besides the one for neighbours: 1 and 2 are adjacent,
       but they are the forward Haar high-pass and the backward Haar low-pass kernel, not a pair. */
    if (form < 0 || lowID < 0 || highID != lowID + 1 || (lowID & 1)) {
        return lwave_c1dgeneric_horizontalTwoTargets(source, lowKernel, highKernel, holes,
                                                     lowTarget, highTarget);
    }
    /* With one target absent the pass is a single-target one. */
    if (!lowTarget || !highTarget) {
        /* This must precede the reads of both targets' sample types below. The single-target entry
           point makes its own choice of code; with both targets absent the call succeeds and
           writes nothing. */
        return lowTarget    ? lwave_convolve1D_horizontal(source, lowKernel, holes, lowTarget)
               : highTarget ? lwave_convolve1D_horizontal(source, highKernel, holes, highTarget)
                            : LB_ERROR_NONE;
    }
    /* The two-target instances return nothing, so unsuitable types have to be refused here. All
       three tiles must share one type, int32, float or double; a u8 source with i32 targets, which
       the generic code accepts, is refused on this path. */
    const int type = lwave_sampleIndex(source->sampleType);
    if (type < 0 || lowTarget->sampleType != source->sampleType ||
        highTarget->sampleType != source->sampleType) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    lwave_convolve1D_horizontalByKernelIDTwoTargets[form][pair][type](source, holes, lowTarget,
                                                                      highTarget);
    return LB_ERROR_NONE;
}
