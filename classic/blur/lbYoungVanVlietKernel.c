/* Plain form of the lane recursion; the loop over lanes is left for the compiler. */
#include "classic/blur/lbYoungVanVlietKernel.h"

#define LB_YVV_ROWS_PLAIN(name, T)                                                          \
    void name(T* rows, ptrdiff_t pitch, int count, int lanes, const lbYvvCoefficients* c) { \
        const T B = c->B, c1 = c->c1, c2 = c->c2, c3 = c->c3;                               \
        for (int r = 0; r < count; ++r) {                                                   \
            T* x = rows + r * pitch;                                                        \
            const T* w1 = x - pitch;                                                        \
            const T* w2 = w1 - pitch;                                                       \
            const T* w3 = w2 - pitch;                                                       \
            for (int l = 0; l < lanes; ++l) {                                               \
                T p = B * x[l];                                                             \
                p = p + c1 * w1[l];                                                         \
                p = p + c2 * w2[l];                                                         \
                p = p + c3 * w3[l];                                                         \
                x[l] = p;                                                                   \
            }                                                                               \
        }                                                                                   \
    }

LB_YVV_ROWS_PLAIN(lbYvvRecurseRowsF_ANSIC, float)
LB_YVV_ROWS_PLAIN(lbYvvRecurseRowsD_ANSIC, double)
