/*
 * Turns the mode and parameters into one plan, then runs it: a median on channels 1 and 2, a limit
 * on how far it may move a pixel and, for some modes, a clean-up of channel 0. Two locked copies
 * of the input carry the work. One receives the median; the other is its source and later the
 * scratch block of the edge passes, which therefore come last.
 */
#include "plugin/rinmoor/src/brush/Step1.h"

#include <cstdlib>
#include <memory>

#include "plugin/rinmoor/src/brush/Samples.h"

using namespace brush;
using KERNEL::cPixelBlock;

namespace {

struct Plan {
    int radius = 0;  // 0: no median
    int cap = 0;
    bool capped = false;
    bool smooth = false;
    int strength = 100;
};

// Mode 2's cap shrinks as P[2] grows: 75 gives 25 * 128 = 3200, and 100 gives 0, which makes
// filter return the input colours. A mode or preset without an entry gets radius 0, so filter
// hands on the input.
Plan planFor(int mode, const int* P) {
    const int cap = (100 - P[2]) * 128;
    switch (mode) {
        case 1:
            return {P[0], 0, false, false, 100};
        case 2:
            return {P[1], cap, true, false, 100};
        case 3:
            switch (P[5]) {
                case 0:
                    return {3, 640, true, false, 100};
                case 1:
                    return {4, 1280, true, false, 100};
                case 2:
                    return {6, 2560, true, false, 100};
                case 3:
                    return {9, 4480, true, false, 100};
                case 4:
                    return {4, 2560, true, true, 100};
                default:
                    return {};
            }
        case 4:
            return {P[4], 2560, true, true, P[3]};
        case 105:
            return {8, 2560, true, true, P[3]};
        default:
            break;
    }
    if (mode == 102 || mode == 103 || mode == 106 || mode > 108) {
        return {8, 2560, true, false, 100};
    }
    return {};
}

// The smoothing rule for the edge pixel P, its neighbour Q inside the cell and R across the
// edge: writes W1 (and W2) through the two cursors.
void smoothEdge(std::int64_t p, std::int64_t q, std::int64_t r, int v, const cPixel& w1,
                const cPixel& w2) {
    // A jump of 5000 or more between q and r is left alone as picture content. With p = 20000, q =
    // 20300, r = 17000 and v = 100 the test holds, and 300 < 6000 gives w1 = 19050 and w2 = 19900.
    if (!(std::llabs(p - q) < std::llabs(p - r) && std::llabs(q - r) <= 4999)) {
        return;
    }
    if (std::llabs(p - q) < 60 * v) {
        Set(w1, 0, (3 * p + q + 2 * r) / 6);
        Set(w2, 0, (p + 7 * q + r) / 9);
    } else if (std::llabs(p - q) < 300 * v) {
        Set(w1, 0, (6 * p + 2 * r) / 8);
    }
}

void blockEdges(cPixelBlock* in, cPixelBlock* out, cPixelBlock* a, int v) {
    const LUMO_STD::cRect r = in->innerRect;
    auto cells = [&](auto pass) {
        // Rounding down puts the cells on multiples of 8, not at the tile's corner: a top of 13
        // starts at 8. The passes therefore reach up to 8 pixels beyond the inner rectangle,
        // inside the 10 that GetPlus asks for.
        for (int cy = r.top / 8 * 8; cy < r.bottom; cy += 8) {
            for (int cx = r.left / 8 * 8; cx < r.right; cx += 8) {
                pass(cx, cy);
            }
        }
    };
    out->Copy(a);
    if (in->scale == 1) {
        cells([&](int cx, int cy) {
            for (int x = cx; x < cx + 8; ++x) {
                smoothEdge(At(a, x, cy, 0), At(a, x, cy + 1, 0), At(a, x, cy - 1, 0), v,
                           out->GetPixel(x, cy), out->GetPixel(x, cy + 1));
                smoothEdge(At(a, x, cy + 7, 0), At(a, x, cy + 6, 0), At(a, x, cy + 8, 0), v,
                           out->GetPixel(x, cy + 7), out->GetPixel(x, cy + 6));
            }
        });
    }
    // A fresh snapshot: the column pass must see the rows smoothed above, yet read values that its
    // own writes do not change.
    out->Copy(a);
    if (in->scale == 1) {
        cells([&](int cx, int cy) {
            for (int y = cy; y < cy + 8; ++y) {
                smoothEdge(At(a, cx, y, 0), At(a, cx + 1, y, 0), At(a, cx - 1, y, 0), v,
                           out->GetPixel(cx, y), out->GetPixel(cx + 1, y));
                smoothEdge(At(a, cx + 7, y, 0), At(a, cx + 6, y, 0), At(a, cx + 8, y, 0), v,
                           out->GetPixel(cx + 7, y), out->GetPixel(cx + 6, y));
            }
        });
    }
}

void brightDetailLift(cPixelBlock* in, cPixelBlock* out, cPixelBlock* a) {
    // Brings the column pass into a. At other scales neither pass ran, so a already equals out.
    if (in->scale == 1) {
        out->Copy(a);
    }
    const LUMO_STD::cRect r = a->innerRect;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            std::int64_t around = (static_cast<std::int64_t>(At(a, x - 1, y, 0)) +
                                   At(a, x + 1, y, 0) + At(a, x, y - 1, 0) + At(a, x, y + 1, 0)) >>
                                  2;
            std::int64_t excess = At(out, x, y, 0) - around;
            // Neighbours come from a, so one lifted pixel does not affect the next. A value of
            // 34000 among neighbours averaging 30000 has an excess of 4000 and becomes 35000.
            if (excess >= 2001 && excess <= 19999) {
                Put(out, x, y, 0, At(a, x, y, 0) + (excess >> 2));
            }
        }
    }
}

}  // namespace

void cStep1::filter(cPixelBlock* in, cPixelBlock* out) {
    std::unique_ptr<cPixelBlock> a = KERNEL::walk::LockedCopy(in);
    std::unique_ptr<cPixelBlock> b = KERNEL::walk::LockedCopy(in);
    const bool passes =
        mode == 0 || mode == 100 || mode == 101 || mode == 104 || mode == 107 || mode == 108;
    if (passes) {
        in->Copy(out);
        return;
    }
    const Plan plan = planFor(mode, P);
    if (plan.radius) {
        a->Median(plan.radius, 255, 1, 8, b.get());
        a->Median(plan.radius, 255, 2, 8, b.get());
    }
    EachPixel(out, a.get(), out, [&](cPixel& original, cPixel& o, int x, int y) {
        cPixel median = b->GetPixel(x, y);
        Set(o, 0, Get(median, 0));
        for (int k = 1; k <= 2; ++k) {
            std::int64_t value = Get(original, k), m = Get(median, k);
            // Keeps the direction of the median's change but limits its size: with cap 3200, value
            // 40000 and median 35000 give 36800.
            if (plan.capped && std::llabs(value - m) >= plan.cap) {
                m = value > m ? value - plan.cap : value + plan.cap;
            }
            Set(o, k, m);
        }
    });
    if (plan.smooth) {
        blockEdges(in, out, a.get(), plan.strength);
        brightDetailLift(in, out, a.get());
    }
}
