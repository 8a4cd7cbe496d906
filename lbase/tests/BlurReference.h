/*
 * Supplies the blur tests with input and with expected values that do not depend on the filters
 * under test. A test makes a Plane, copies it into tiles with fillSetFrom, runs a filter and
 * compares sampleOf with a plane computed here in double. Reads through Plane::at extend the
 * edges, and the reference blur and the tile filling both rely on this, so the two agree on what
 * lies outside the image.
 */
#pragma once
// The reference of the blur tests: a Gaussian of the edge-extended image in double, and tiles
// filled from a seeded pattern.

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "lbase/tests/LbTestTiles.h"

// One channel of w x h samples, row after row.
struct Plane {
    int32_t width;
    int32_t height;
    std::vector<double> v;
    // Clamps each coordinate on its own, so any position is allowed as long as the plane holds at
    // least one sample. At a width of 40, x = -3 reads column 0 and x = 45 reads column 39. A 1 x
    // 1 plane therefore acts as a constant image of any size.
    double at(int32_t x, int32_t y) const {
        x = x < 0 ? 0 : (x >= width ? width - 1 : x);
        y = y < 0 ? 0 : (y >= height ? height - 1 : y);
        return v[size_t(y) * size_t(width) + size_t(x)];
    }
};

// The same seed gives the same plane within one standard library; the generator is fixed by the
// standard but the distribution's algorithm is not.
inline Plane randomPlane(int32_t width, int32_t height, uint32_t seed, double scale) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(0.0, scale);
    Plane p{width, height, std::vector<double>(size_t(width) * size_t(height))};
    // Blocks of random values: edges as well as flat areas.
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // Noise below 0.3 * scale is added to a step of 0, 0.35 or 0.7 times scale, so values
            // stay within scale. The steps change every 7 columns and 5 rows: (8, 6) lies in block
            // 1 + 1 = 2 and gets 0.7.
            p.v[size_t(y) * size_t(width) + size_t(x)] =
                value(random) * 0.3 + ((x / 7 + y / 5) % 3) * scale * 0.35;
        }
    }
    return p;
}

// The Gaussian of sigma, truncated at 6 sigma and normalised, of the edge-extended plane.
inline Plane gaussian(const Plane& in, double sigma) {
    // A sigma of 3 gives a radius of 18 and 37 weights. Sigma must be above 0, as the weights
    // divide by its square.
    const int32_t radius = int32_t(std::ceil(6 * sigma));
    std::vector<double> k(size_t(2 * radius + 1));
    double sum = 0;
    for (int32_t i = -radius; i <= radius; ++i) {
        k[size_t(i + radius)] = std::exp(-0.5 * i * i / (sigma * sigma));
        sum += k[size_t(i + radius)];
    }
    // With weights that sum to 1 a constant image keeps its value.
    for (double& w : k) {
        w /= sum;
    }
    // Blurs along the rows first and then blurs that result along the columns. This equals the
    // two-dimensional blur because the Gaussian separates and the edge clamping treats x and y
    // independently.
    Plane rows{in.width, in.height, std::vector<double>(in.v.size())};
    for (int32_t y = 0; y < in.height; ++y) {
        for (int32_t x = 0; x < in.width; ++x) {
            double s = 0;
            for (int32_t i = -radius; i <= radius; ++i) {
                s += k[size_t(i + radius)] * in.at(x + i, y);
            }
            rows.v[size_t(y) * size_t(in.width) + size_t(x)] = s;
        }
    }
    Plane out{in.width, in.height, std::vector<double>(in.v.size())};
    for (int32_t y = 0; y < in.height; ++y) {
        for (int32_t x = 0; x < in.width; ++x) {
            double s = 0;
            for (int32_t i = -radius; i <= radius; ++i) {
                s += k[size_t(i + radius)] * rows.at(x, y + i);
            }
            out.v[size_t(y) * size_t(in.width) + size_t(x)] = s;
        }
    }
    return out;
}

// Channel k of a tile (or every tile of a set) set from the plane, whose (0, 0) is at origin.
inline void fillFrom(lbTile& tile, const Plane& p, int k, int32_t ox, int32_t oy) {
    // Walks the tile in image coordinates, so tiles of one set join without seams. Integer types
    // cut off the fraction, and the plane's scale must fit them, for instance at most 255 for 8
    // bits.
    for (int32_t y = tile.rect.y; y < tile.rect.y + tile.rect.height; ++y) {
        for (int32_t x = tile.rect.x; x < tile.rect.x + tile.rect.width; ++x) {
            const double v = p.at(x - ox, y - oy);
            switch (tile.sampleType) {
                case LB_SAMPLE_UINT8:
                    writeSample<uint8_t>(tile, x, y, k, uint8_t(v));
                    break;
                case LB_SAMPLE_UINT16:
                    writeSample<uint16_t>(tile, x, y, k, uint16_t(v));
                    break;
                case LB_SAMPLE_INT16:
                    writeSample<int16_t>(tile, x, y, k, int16_t(v));
                    break;
                case LB_SAMPLE_FLOAT32:
                    writeSample<float>(tile, x, y, k, float(v));
                    break;
                default:
                    writeSample<double>(tile, x, y, k, v);
                    break;
            }
        }
    }
}

// Widens the stored sample to double without loss. The cases have to match those of fillFrom, or
// samples would be read as another type than they were written.
inline double sampleOf(lbTile& tile, int32_t x, int32_t y, int k) {
    switch (tile.sampleType) {
        case LB_SAMPLE_UINT8:
            return readSample<uint8_t>(tile, x, y, k);
        case LB_SAMPLE_UINT16:
            return readSample<uint16_t>(tile, x, y, k);
        case LB_SAMPLE_INT16:
            return readSample<int16_t>(tile, x, y, k);
        case LB_SAMPLE_FLOAT32:
            return readSample<float>(tile, x, y, k);
        default:
            return readSample<double>(tile, x, y, k);
    }
}

inline void fillSetFrom(lbTileSet& set, const Plane& p, int k, int32_t ox, int32_t oy) {
    for (int64_t i = 0; i < lbGetTileCount(set); ++i) {
        fillFrom(set.tiles[i], p, k, ox, oy);
    }
}
