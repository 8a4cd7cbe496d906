#pragma once
// Small inputs of the tone-mapping stage tests: fine histogram images of a chosen grid with
// seeded counts, and filters computed through the engine.

#include <cstdint>
#include <random>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filtering/Filter.h"
#include "filters/testing/Samples.h"
#include "imaging/TilingImageSource.h"
#include "lbase/lbLockedTile.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"
#include "plugin/kelda/src/common4allHosts/fgraph/HDRImageStats.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BAWRecord.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ToneMapStages.h"

namespace lumo::kelda::tonemap::testing {

using filtering::kit::Flat;
using imaging::PfRGBA32;

// A fine histogram image of `tiles` histograms over the geometry, cut into tiles of `tile`
// pixels: row 0 the geometry, row 1 the whole-image counts, row 2 + t the counts of tile t
// (seeded) in the fourth channel.
struct FineHistograms {
    GridGeometry geometry;
    int32_t tiles = 0;
    std::vector<uint32_t> bins;  // tiles x 256

    FineHistograms(const GridGeometry& g, int32_t count, unsigned seed)
        : geometry(g), tiles(count) {
        std::mt19937 rng(seed);
        std::uniform_int_distribution<uint32_t> d(0, 40);
        bins.resize(size_t(count) * 256);
        for (uint32_t& b : bins) {
            b = d(rng);
        }
    }
    Flat<PfRGBA32> flat() const {
        Flat<PfRGBA32> f(256, tiles + 2);
        const int32_t pairs[3][2] = {{geometry.width, geometry.height},
                                     {geometry.tileWidth, geometry.tileHeight},
                                     {geometry.offsetX, geometry.offsetY}};
        for (int k = 0; k < 3; ++k) {
            f.at(k, 0, 0) = uint32_t(pairs[k][0]);
            f.at(k, 0, 1) = uint32_t(pairs[k][1]);
        }
        for (int32_t t = 0; t < tiles; ++t) {
            for (int32_t b = 0; b < 256; ++b) {
                f.at(b, t + 2, 3) = bins[size_t(t) * 256 + size_t(b)];
                f.at(b, 1, 3) += bins[size_t(t) * 256 + size_t(b)];
            }
        }
        return f;
    }
    filtering::ImagePtr image(int tile = 256) const {
        return filtering::kit::toImage(flat(), tile);
    }
};

// The filter's result over the sources, computed whole.
inline filtering::ImagePtr resultOf(const filtering::SharedFilter& filter,
                                    const std::vector<filtering::ImagePtr>& sources) {
    return filtering::computeImage(filter->writeLock()->createResultImage(sources));
}

inline void setValue(const filtering::SharedFilter& filter, const char* name, float value) {
    filter->writeLock()->setParameter(String(name), value);
}

// Adds a control point; answers its handle id.
inline int64_t addPoint(const filtering::SharedFilter& filter, float x, float y, float diameter,
                        float activated = 1.0f) {
    auto f = filter->writeLock();
    const int64_t id = f->addHandle();
    f->setHandleParameter(id, String("center"), x, y);
    f->setHandleParameter(id, String("diameter"), diameter);
    f->setHandleParameter(id, String("activated"), activated);
    return id;
}

// A log2 luminance in about -12 .. 4 stops: a ramp with seeded texture, so that every cell
// of the statistics grid has its own histogram.
inline Flat<imaging::PfR32F> logLuminance(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    std::normal_distribution<float> noise(0.0f, 0.4f);
    Flat<imaging::PfR32F> f(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            f.at(x, y, 0) =
                -12.0f + 14.0f * float(x) / float(w) + 2.0f * float(y) / float(h) + noise(rng);
        }
    }
    return f;
}

// The statistics pass over a luminance image: "histdataimg" and "miidataimg".
inline HDRImageStats::Result statisticsOf(const filtering::ImagePtr& luminance) {
    return computeHDRLuminanceStatistics(luminance, HDRImageStats::Progress());
}

// A statistics image of a w x h image whose luminance spans [minl, maxl].
inline filtering::ImagePtr statisticsImage(int32_t w, int32_t h, float minl, float maxl) {
    MIIRecord record;
    initMIIRecord(&record, w, h);
    record.minl = minl;
    record.maxl = maxl;
    record.avg = 0.5f * (minl + maxl);
    const auto tile = imaging::ImageTile::create(math::Vec2i(4, 1), imaging::PfRGBA32F,
                                                 imaging::DrawParameters());
    writeMIIToTile(&record,
                   lbwrap::wrapResultTile(tile, math::Vec2i(0, 0), imaging::PfRGBA32F).get());
    container::Array2D<util::SharedPtr<const imaging::ImageTile>> one(1, 1);
    one(0, 0) = tile;
    return imaging::Image::create(imaging::TilingImageSource::create(
        math::Vec2i(4, 1), math::Vec2i(4, 1), one, imaging::PfRGBA32F));
}

// A copy of an image as one library tile at (0, 0), read in `format`.
inline lbwrap::TilePtr wholeTile(const filtering::ImagePtr& image,
                                 imaging::RawPixelFormat format = imaging::PfR32F) {
    const lbwrap::TileSetPtr set = lbwrap::createTileSetFromImage(image, format);
    const lbwrap::TilePtr tile = lbwrap::createTile(
        lbwrap::Rect(0, 0, image->size().x, image->size().y), set->sampleType, set->channelDetails);
    lbwrap::copyTileSet2Tile(set, tile);
    return tile;
}

inline std::vector<float> samplesOf(const lbwrap::TilePtr& tile) {
    std::vector<float> out(size_t(tile->rect.width) * size_t(tile->rect.height));
    const lbLockedTile locked(tile.get(), LB_LOCKMODE_READ);
    for (int32_t y = 0; y < tile->rect.height; ++y) {
        for (int32_t x = 0; x < tile->rect.width; ++x) {
            out[size_t(y) * size_t(tile->rect.width) + size_t(x)] =
                locked.at(tile->rect.x + x, tile->rect.y + y);
        }
    }
    return out;
}

// The nine inputs of a blend graph over a 120 x 90 luminance ramp and its colour image; the
// luminance stands in for every earlier stage.
const int kGW = 120, kGH = 90;

struct GraphInputs {
    Flat<imaging::PfRGB32F> hdr{kGW, kGH};
    Flat<imaging::PfR32F> lum = logLuminance(kGW, kGH, 61);
    Flat<imaging::PfR32F> baw{10, 1};
    GraphInputs() {
        for (int y = 0; y < kGH; ++y) {
            for (int x = 0; x < kGW; ++x) {
                const float v = std::exp2(lum.at(x, y, 0));
                hdr.at(x, y, 0) = v * 1.1f, hdr.at(x, y, 1) = v, hdr.at(x, y, 2) = v * 0.8f;
            }
        }
        const BAWRecord record{0, -8, -3, 2, -9, -4, 1, -7, -2.5f, 2.5f};
        record.writeToScanline(baw.samples.data());
    }
    std::vector<filtering::ImagePtr> sources(int tile) const {
        return {filtering::kit::toImage(hdr, tile), statisticsImage(kGW, kGH, -12.0f, 4.0f),
                filtering::kit::toImage(baw, 16),   filtering::kit::toImage(lum, tile),
                filtering::kit::toImage(lum, tile), filtering::kit::toImage(lum, tile),
                filtering::kit::toImage(lum, tile), filtering::kit::toImage(lum, tile),
                filtering::kit::toImage(lum, tile)};
    }
};

}  // namespace lumo::kelda::tonemap::testing
