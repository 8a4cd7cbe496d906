/*
 * Repairs, inverts and weights sampled curves and sorts exposure lists. makeMonotone marks the
 * samples that break the rise and leaves their replacement to fillMarkedGaps, so a marker value
 * must not occur as a real sample. The inversion and the sorts build their result in a separate
 * buffer and copy it back at the end, because they still read the input while they work.
 */
#include "plugin/kelda/src/common4allHosts/backend/CurveRepair.h"

#include <cstring>
#include <memory>
#include <vector>

namespace lumo::kelda {

template <typename T>
void fillMarkedGaps(T* values, int32_t n, T marker) {
    int32_t first = 0;
    while (first < n && values[first] == marker) {
        ++first;
    }
    if (first == n) {
        return;
    }
    for (int32_t i = 0; i < first; ++i) {
        values[i] = values[first];
    }
    int32_t last = n - 1;
    // This needs no lower bound, since values[first] is known to be valid.
    while (values[last] == marker) {
        --last;
    }
    for (int32_t i = last + 1; i < n; ++i) {
        values[i] = values[last];
    }
    int32_t i = first + 1;
    while (i < last) {
        if (values[i] != marker) {
            ++i;
            continue;
        }
        int32_t end = i;
        // The valid sample at last stops this scan before the end of the array.
        while (values[end] == marker) {
            ++end;
        }
        const T p = values[i - 1];
        const T q = values[end];
        // This counts the steps between the valid neighbours, one more than the markers. For 2,
        // gap, gap, 8 it is 3, and the gaps become 4 and 6.
        const int32_t runs = end - i + 1;
        for (int32_t j = 1; j < runs; ++j) {
            values[i - 1 + j] = p + (q - p) * (T(j) / T(runs));
        }
        i = end + 1;
    }
}

template <typename T>
void makeMonotone(T* values, int32_t n) {
    if (n < 2) {
        return;
    }
    const T marker = curveGapMarker<T>();
    for (int32_t i = 1; i < n; ++i) {
        const T prev = values[i - 1];
        if (!(prev > values[i])) {
            continue;
        }
        int32_t j = i + 1;
        while (j < n && !(values[j] >= prev)) {
            ++j;
        }
        // A later sample as high as the peak exists, so the peak and the dip become a gap. In 1,
        // 5, 3, 7 the 5 and 3 are marked and filled as 3 and 5. Marked samples never count as a
        // drop later, as the marker is the lowest finite value.
        if (j < n) {
            for (int32_t k = i - 1; k < j; ++k) {
                values[k] = marker;
            }
        } else {
            // This level may itself be a marker from an earlier dip; the final fill then extends
            // the last valid sample. A drop right at the start keeps values[0].
            const T level = values[i >= 2 ? i - 2 : 0];
            for (int32_t k = i - 1; k < n; ++k) {
                values[k] = level;
            }
        }
    }
    fillMarkedGaps(values, n, marker);
}

template <typename T>
void invertCurve(T* values, int32_t n) {
    if (n < 1) {
        return;
    }
    const T m = values[n - 1];
    std::vector<T> grid(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        grid[size_t(i)] = T(i) / T(n) * m;
    }
    std::vector<T> out(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const T g = grid[size_t(i)];
        int32_t j = 0;
        while (j < n && !(values[j] >= g)) {
            ++j;
        }
        if (j == n) {
            out[size_t(i)] = 0;
        } else if (j == 0) {
            out[size_t(i)] = grid[0];
        } else {
            // The line through the samples around g is solved for its position. With values 0, 1,
            // 3, 8 the grid is 0, 2, 4, 6; for g = 2 the slope is 1 and the result 3.
            const T slope = (values[j] - values[j - 1]) / (grid[size_t(j)] - grid[size_t(j) - 1]);
            out[size_t(i)] = slope != T(0)
                                 ? (g - (values[j - 1] - grid[size_t(j) - 1] * slope)) / slope
                                 : grid[size_t(j)];
        }
    }
    // The grid stops one step short of m, so the end point is set by hand.
    out[size_t(n) - 1] = m;
    std::copy(out.begin(), out.end(), values);
}

// Expects x1 <= x2 <= x3 <= x4 and does not clamp x: beyond 1 the last line simply runs on. The
// equality tests in the branches avoid dividing by a segment of zero width.
float tentWeight(float x, float x1, float y1, float x2, float x3, float y2, float x4, float y4) {
    if (x <= x1) {
        if (x1 == 0.0f) {
            return y1;
        }
        const float slope = y1 / x1;
        return slope * x + (0.0f - slope * 0.0f);
    }
    if (x < x2) {
        if (y1 == y2) {
            return y2;
        }
        const float slope = (y2 - y1) / (x2 - x1);
        return slope * x + (y1 - x1 * slope);
    }
    if (x < x3) {
        return y2;
    }
    if (x <= x4) {
        if (y4 == y2 || x3 == x4) {
            return y2;
        }
        const float slope = (y4 - y2) / (x4 - x3);
        return y2 - x3 * slope + x * slope;
    }
    if (x4 == 1.0f) {
        return y4;
    }
    const float slope = (0.0f - y4) / (1.0f - x4);
    return slope * x + (y4 - x4 * slope);
}

namespace {

template <typename Less>
lbError selectionSort(hdrExposureList* list, Less less) {
    if (list->count < 0 || list->count > kMaxExposures) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    if (list->count <= 1) {
        return LB_ERROR_NONE;
    }
    auto sorted = std::make_unique<hdrExposureList>();
    std::memset(sorted.get(), 0, sizeof(hdrExposureList));
    std::vector<bool> taken(size_t(list->count), false);
    for (int32_t round = 0; round < list->count; ++round) {
        int32_t best = -1;
        for (int32_t i = 0; i < list->count; ++i) {
            // A strict comparison keeps the earlier of two equal entries, which makes the sort
            // stable.
            if (!taken[size_t(i)] && (best < 0 || less(list->entries[i], list->entries[best]))) {
                best = i;
            }
        }
        taken[size_t(best)] = true;
        sorted->entries[sorted->count++] = list->entries[best];
    }
    std::memcpy(list, sorted.get(), sizeof(hdrExposureList));
    return LB_ERROR_NONE;
}

}  // namespace

lbError sortExposuresByEv(hdrExposureList* list) {
    return selectionSort(list, [](const hdrExposureInfo& a, const hdrExposureInfo& b) {
        return a.exposureValue < b.exposureValue;
    });
}

lbError sortExposuresByKey(hdrExposureList* list) {
    return selectionSort(
        list, [](const hdrExposureInfo& a, const hdrExposureInfo& b) { return a.tag < b.tag; });
}

// The template bodies live in this source file, so a further sample type needs its own
// instantiation here to link.
#define KELDA_CURVE_REPAIR(T)                        \
    template void fillMarkedGaps<T>(T*, int32_t, T); \
    template void makeMonotone<T>(T*, int32_t);      \
    template void invertCurve<T>(T*, int32_t);

KELDA_CURVE_REPAIR(float)
KELDA_CURVE_REPAIR(double)

}  // namespace lumo::kelda
