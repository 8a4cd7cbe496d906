#pragma once

#include <cstdint>

// One pass of the separable linear interpolation that scales whole images: for each of m
// destination positions the two source pixels whose centres enclose it and their weights,
// and one source and one destination line of four float lanes per pixel. A 1-channel image
// uses lane 0, a 3-channel image lanes 0 to 2; unused lanes are loaded as 0.
namespace lumo {
namespace filtering {

class LinearPass {
public:
    // Allocates the table and lines of a pass from n source to m destination positions and
    // computes the table (computeLinearWeights). Throws std::bad_alloc.
    LinearPass(int n, int m);
    ~LinearPass();
    LinearPass(const LinearPass&) = delete;
    LinearPass& operator=(const LinearPass&) = delete;

    int sourceLength() const { return _n; }
    int destinationLength() const { return _m; }

    int32_t* left = nullptr;
    int32_t* right = nullptr;
    float* leftWeight = nullptr;
    float* rightWeight = nullptr;
    // sourceLength() and destinationLength() pixels of four lanes, 32-byte aligned.
    float* sourceLine = nullptr;
    float* destinationLine = nullptr;

    // Computes destinationLine from sourceLine: every lane is
    // leftWeight * source[left] + rightWeight * source[right], two products and one sum.
    void interpolate();

private:
    void release();

    int _n;
    int _m;
};

// Fills the table of a pass from n source to m destination positions: the centre of
// destination pixel i is c = (i + 0.5) * n / m in source pixels, interpolated between the
// pixels truncate(c - 0.5) (at least 0) and truncate(c + 0.5) (at most n - 1).
void computeLinearWeights(LinearPass& pass);

// out[k] = wa * a[k] + wb * b[k] for `count` samples: the column pass of the interpolation,
// done a destination row at a time.
void interpolateRows(const float* a, float wa, const float* b, float wb, float* out, int count);

// The two forms of the line kernel; interpolate() picks one per process.
void interpolateLinePlain(const LinearPass& pass);
void interpolateLineSse2(const LinearPass& pass);

}  // namespace filtering
}  // namespace lumo
