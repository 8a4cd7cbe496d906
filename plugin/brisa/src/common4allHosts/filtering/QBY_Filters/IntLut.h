#pragma once

#include <cstdint>
#include <memory>

namespace lumo {
namespace pluginfilter {

// An integer tone curve over the colour effects' 11-bit range 0 to 2047, with head-room below
// and above so that intermediate results may leave it: indices -2048 to 4094. A new table is the
// identity; the operations below change every entry in increasing index order, with 32-bit
// integer arithmetic whose divisions truncate toward zero. Not copyable.
class IntLut {
public:
    static constexpr int32_t kFirst = -2048;
    static constexpr int32_t kEnd = 4095;
    static constexpr int32_t kOffset = 2048;

    IntLut();
    IntLut(const IntLut&) = delete;
    IntLut& operator=(const IntLut&) = delete;

    int32_t first() const { return _first; }
    int32_t end() const { return _end; }
    int32_t offset() const { return _offset; }

    // The entry of index v; an index outside the table reads the nearest end.
    int32_t operator()(int32_t v) const {
        return _zero[v < _first ? _first : (v >= _end ? _end - 1 : v)];
    }
    // The entry of index v, which must lie inside the table: for kernels that clamped it.
    int32_t at(int32_t v) const { return _zero[v]; }
    int32_t* zero() { return _zero; }
    const int32_t* zero() const { return _zero; }

    // e = v.
    void reset();
    // e < 0 becomes 0, e >= 2048 becomes 2047.
    void clamp();
    void add(int32_t a);
    void subtract(int32_t a);
    // e = (percent * e + 50) / 100.
    void scale(int32_t percent);
    // e = floor(((e + 50) / 2098)^(a / 100) * 2048 + 0.5); a base below 0 (entries of -50 and
    // less) counts as 0, and results beyond +-2^30 stop there.
    void applyGamma(int32_t a);
    // The line through (p, p) of slope s / 100 over the indices, clamped to 0 to 2048.
    void setRamp(int32_t p, int32_t s);
    // The same line applied to the entries.
    void applyContrast(int32_t p, int32_t s);
    // e += floor((1 - t^2) * a + 0.5), t = (v - 1024) / 1024: a at 1024, 0 at 0 and 2048.
    void addArc(int32_t a);
    // An arc of depth a lowering the curve between 0 and the split k, one raising it between k
    // and 2047; the split itself and indices outside (0, 2047] keep their entries.
    void addSplitArc(int32_t a, int32_t k);
    // A nine-tap mean over the taps 0, +-r and +-r/2 with the ends held; smoothUp never lowers an
    // entry, smoothDown never raises one.
    void smooth(int32_t r);
    void smoothUp(int32_t r);
    void smoothDown(int32_t r);

private:
    void smoothWithMode(int32_t r, int mode);

    int32_t _first = kFirst;
    int32_t _end = kEnd;
    int32_t _offset = kOffset;
    std::unique_ptr<int32_t[]> _table;
    int32_t* _zero;
};

}  // namespace pluginfilter
}  // namespace lumo
