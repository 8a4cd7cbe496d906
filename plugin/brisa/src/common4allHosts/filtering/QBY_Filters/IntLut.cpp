/*
 * Holds an integer lookup table and reshapes it in place, one operation after another, so the
 * order of calls decides the curve. Operations such as add and addArc may push entries outside 0
 * to 2047, and setRamp can produce 2048, so callers finish with clamp before using the results as
 * colour values. Smoothing is the one operation that reads neighbouring entries, and so works from
 * a scratch copy of sums.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

#include <algorithm>
#include <cmath>

namespace lumo {
namespace pluginfilter {

namespace {

constexpr double kFar = 1073741824.0;

// Limiting to 2^30 first matters because casting a double that does not fit in an int32_t is
// undefined.
int32_t floorToInt(double v) {
    return static_cast<int32_t>(std::floor(std::min(std::max(v, -kFar), kFar)));
}

// The 50 rounds before the truncating division. With p = 1024 and s = 200, x = 600 gives 1024 +
// (-84750 / 100) = 177.
int32_t line(int32_t p, int32_t s, int32_t x) {
    return std::min(std::max(p + ((x - p) * s + 50) / 100, 0), 2048);
}

}  // namespace

// _zero points at the entry for index 0, so negative indices are valid. It is computed from
// _table, which must therefore stay declared before it.
IntLut::IntLut() : _table(new int32_t[kEnd - kFirst]), _zero(_table.get() + kOffset) {
    reset();
}

void IntLut::reset() {
    for (int32_t v = _first; v < _end; ++v) {
        _zero[v] = v;
    }
}

void IntLut::clamp() {
    for (int32_t v = _first; v < _end; ++v) {
        _zero[v] = _zero[v] < 0 ? 0 : (_zero[v] >= 2048 ? 2047 : _zero[v]);
    }
}

void IntLut::add(int32_t a) {
    for (int32_t v = _first; v < _end; ++v) {
        _zero[v] += a;
    }
}

void IntLut::subtract(int32_t a) {
    for (int32_t v = _first; v < _end; ++v) {
        _zero[v] -= a;
    }
}

void IntLut::scale(int32_t percent) {
    for (int32_t v = _first; v < _end; ++v) {
        _zero[v] = (percent * _zero[v] + 50) / 100;
    }
}

// An exponent of 100 is not the identity, because of the offset of 50: entry 0 becomes 49 and 1024
// becomes 1048. A negative exponent on a zero base gives infinity, which the limit kFar catches.
void IntLut::applyGamma(int32_t a) {
    const double exponent = static_cast<double>(static_cast<float>(a) / 100.0f);
    for (int32_t v = _first; v < _end; ++v) {
        const float base = std::max((static_cast<float>(_zero[v]) + 50.0f) / 2098.0f, 0.0f);
        const double scaled = std::pow(static_cast<double>(base), exponent) * 2048.0;
        // The product is rounded to single precision before the half is added.
        const float value = static_cast<float>(std::min(scaled, kFar));
        _zero[v] = floorToInt(static_cast<double>(value + 0.5f));
    }
}

void IntLut::setRamp(int32_t p, int32_t s) {
    for (int32_t v = _first; v < _end; ++v) {
        _zero[v] = line(p, s, v);
    }
}

void IntLut::applyContrast(int32_t p, int32_t s) {
    for (int32_t v = _first; v < _end; ++v) {
        _zero[v] = line(p, s, _zero[v]);
    }
}

// Outside 0 to 2048 the parabola changes sign, for example to -3a at index -1024.
void IntLut::addArc(int32_t a) {
    for (int32_t v = _first; v < _end; ++v) {
        const double t = (v - 1024) / 1024.0;
        _zero[v] += floorToInt((1.0 - t * t) * a + 0.5);
    }
}

// With k = 1024 and a = 100, entry 512 drops by 100 and 1536 rises by 100. A k of 2048 never
// divides by zero, since the second loop then does not run.
void IntLut::addSplitArc(int32_t a, int32_t k) {
    for (int32_t v = 1; v < std::min(k, _end); ++v) {
        const double t = ((v - k * 0.5) * 2.0) / k;
        _zero[v] -= floorToInt((1.0 - t * t) * a + 0.5);
    }
    for (int32_t v = std::max(k + 1, 1); v <= 2047; ++v) {
        const double t = ((v - (k + 2048) * 0.5) * 2.0) / (2048 - k);
        _zero[v] += floorToInt((1.0 - t * t) * a + 0.5);
    }
}

void IntLut::smooth(int32_t r) {
    smoothWithMode(r, 0);
}

void IntLut::smoothUp(int32_t r) {
    smoothWithMode(r, 1);
}

void IntLut::smoothDown(int32_t r) {
    smoothWithMode(r, 2);
}

// Two passes of three taps: s holds sums at distance r, and the second loop adds those sums at
// about r / 2 to either side, so the mean reaches 3r / 2 from v. For v = 1000 and r = 250, lo is
// 875 and hi is 1125.
void IntLut::smoothWithMode(int32_t r, int mode) {
    r = std::min(std::max(r, 0), _end - _first);
    // The sums are all taken before the second loop starts overwriting the entries, so no smoothed
    // value feeds into a later one.
    std::unique_ptr<int32_t[]> scratch(new int32_t[_end - _first]);
    int32_t* s = scratch.get() - _first;
    for (int32_t v = _first; v < _end; ++v) {
        s[v] = _zero[v] + _zero[std::max(v - r, _first)] + _zero[std::min(v + r, _end - 1)];
    }
    for (int32_t v = _first; v < _end; ++v) {
        const int32_t lo = std::max((2 * v + 1 - r) / 2, _first);
        const int32_t hi = std::min((2 * v + 1 + r) / 2, _end - 1);
        const int32_t n = (s[lo] + s[v] + s[hi] + 4) / 9;
        _zero[v] = mode == 1 ? std::max(_zero[v], n) : (mode == 2 ? std::min(_zero[v], n) : n);
    }
}

}  // namespace pluginfilter
}  // namespace lumo
