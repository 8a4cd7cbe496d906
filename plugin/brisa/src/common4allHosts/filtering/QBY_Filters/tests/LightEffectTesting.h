#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PixelDraws.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/AnalogEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace lighttest {

// The distance of the vignettes' masks and the centre effects before their ramps, in double
// precision, for the level pixel (x, y) of a W x H image with the centre at shares (sx, sy):
// 0 circle, 1 ellipse, 2 and 3 rectangle.
inline double referenceDistance(int shape, int x, int y, int W, int H, double sx, double sy) {
    const double cx = std::trunc(float(sx) * float(W - 1));
    const double cy = std::trunc(float(sy) * float(H - 1));
    const double wm = std::max(W - 1, 1);
    const double hm = std::max(H - 1, 1);
    const double avg = std::max(std::trunc((wm + hm) / 2), 1.0);
    const double dx = std::abs(cx - x) * 3000;
    const double dy = std::abs(cy - y) * 3000;
    if (shape == 0) {
        return std::hypot(dx / avg, dy / avg);
    }
    if (shape == 1) {
        return std::hypot(dx / wm, dy / hm);
    }
    const double hw = std::trunc((W - 1) / 2.0);
    const double hh = std::trunc((H - 1) / 2.0);
    const double rx = 2048 - std::min(hw - cx + x, (W - 1) - hw + cx - x) * 8000 / avg;
    const double ry = 2048 - std::min(hh - cy + y, (H - 1) + cy - hh - y) * 8000 / avg;
    return std::max(rx, ry);
}

// A row of six 8-bit pixels (black, white, colours, grey) and two rows standing for its wide
// and narrow blurs, for the per-pixel stages over blurred copies.
inline std::vector<std::vector<analogtest::Rgb>> blurredRows() {
    return {
        {{0, 0, 0}, {255, 255, 255}, {128, 64, 200}, {10, 250, 90}, {77, 77, 77}, {255, 0, 128}},
        {{40, 40, 40},
         {100, 100, 100},
         {255, 255, 255},
         {0, 0, 0},
         {128, 128, 128},
         {255, 255, 255}},
        {{50, 60, 70}, {200, 200, 200}, {0, 0, 0}, {255, 255, 255}, {128, 30, 220}, {90, 90, 90}}};
}

// The sum of the first two draws of pixel (x, 0), each modulo `span`.
inline int twoDraws(int x, int span) {
    PixelDraws draws(x, 0);
    const int r1 = draws.next();
    return r1 % span + draws.next() % span;
}

}  // namespace lighttest
}  // namespace pluginfilter
}  // namespace lumo
