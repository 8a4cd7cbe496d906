#pragma once
// Pyramid levels of 8-bit grey alignment images with their histograms and bitmaps, the 2 x 2
// reduction and the pyramid builders, and the threshold choice of a share value.

#include <cstdint>
#include <vector>

#include "plugin/kelda/src/common4allHosts/backend/AlignmentBitmap.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"

namespace lumo::kelda {

class PyramidLevel {
public:
    PyramidLevel(const lbwrap::TileSetPtr& image, bool caching)
        : _image(image), _caching(caching) {}

    const lbwrap::TileSetPtr& image() const { return _image; }
    const lbRect& rect() const { return _image->rect; }
    // Computed on first use and kept.
    const lbwrap::Histogram& histogram();
    bool caching() const { return _caching; }
    void setCaching(bool caching) { _caching = caching; }

    // The bitmaps of share value s: the cached ones when the level caches and s is within
    // 0.001 of the cached share, else made anew (and kept when the level caches).
    LevelBitmaps bitmaps(float s);

private:
    lbwrap::TileSetPtr _image;
    util::SharedPtr<lbwrap::Histogram> _histogram;
    bool _caching;
    LevelBitmaps _cached;
    float _cachedShare = -1.0f;
};

using PyramidLevelPtr = util::SharedPtr<PyramidLevel>;

class Pyramid {
public:
    // Throws std::out_of_range past the end.
    const PyramidLevelPtr& getLevel(size_t j) const { return _levels.at(j); }
    size_t size() const { return _levels.size(); }
    void add(const PyramidLevelPtr& level) { _levels.push_back(level); }

private:
    std::vector<PyramidLevelPtr> _levels;
};

// Levels for the shorter side m: 1 for 128 to 255, 2 up to 511, 3 up to 1,023, 6 up to 2,047
// and 7 beyond; 0 below 128.
uint32_t pyramidLevelCount(const lbRect& rect);

// Width / 2 by height / 2 at the same origin, each pixel the rounded mean of a 2 x 2 block; a
// last odd row or column is dropped. Reads any tiling of the source.
lbwrap::TileSetPtr halveImage(const lbwrap::TileSetPtr& image);

Pyramid buildPyramid(const lbwrap::TileSetPtr& image, uint32_t count, bool caching);
// Level 0 is `first` itself (its caching set when caching is asked for).
Pyramid buildPyramid(const PyramidLevelPtr& first, uint32_t count, bool caching);

// The darkest bin at which the running count reaches floor(total s + 0.5); 256 when never.
uint32_t quantileBin(const lbwrap::Histogram& histogram, float s);
// The local minima of the smoothed histogram between bins 1 and 253.
std::vector<uint32_t> histogramMinima(const lbwrap::Histogram& histogram);

// Pixels at most two grey values from the threshold bin clear both bitmaps; darker ones set
// only the exclusion bitmap, brighter ones both.
LevelBitmaps makeLevelBitmaps(PyramidLevel& level, float s);

}  // namespace lumo::kelda
