/* The portable row kernels of the four threshold curves. */
#include "plugin/rinmoor/engine/rinmoor2_thresholdCurves.h"

/* Defines one plain C row function per threshold curve and collects them in a table. Each function
   takes a sample's cell number, uses it to index both the entries and the coefficients, and passes
   the sample through rinmoor2_curve. Samples are independent, so source and destination may be the
   same row. */
#define RINMOOR2_PORTABLE_ROW(N)                                                                \
    static void portableRow##N(const rinmoor2_ThresholdEntry* entries,                          \
                               const rinmoor2_ThresholdCoefficients* coefficients,              \
                               const unsigned char* cells, const float* source,                 \
                               float* destination, int count) {                                 \
        for (int i = 0; i < count; ++i) {                                                       \
            const unsigned char cell = cells[i];                                                \
            destination[i] = rinmoor2_curve(N, source[i], &entries[cell], &coefficients[cell]); \
        }                                                                                       \
    }

/* N is a literal in each expansion, so the curve tests can be resolved at compile time. Curve N
   sits at table index N - 1. */
RINMOOR2_PORTABLE_ROW(1)
RINMOOR2_PORTABLE_ROW(2)
RINMOOR2_PORTABLE_ROW(3)
RINMOOR2_PORTABLE_ROW(4)
#undef RINMOOR2_PORTABLE_ROW

const rinmoor2_ThresholdRow rinmoor2_thresholdRowsPortable[4] = {portableRow1, portableRow2,
                                                                 portableRow3, portableRow4};
