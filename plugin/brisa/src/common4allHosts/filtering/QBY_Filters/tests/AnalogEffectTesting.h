#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/testing/Samples.h"
#include "imaging/ImageSource.h"
#include "imaging/tests/TileInvariance.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ToneDomain.h"

namespace lumo {
namespace pluginfilter {
namespace analogtest {

using lumo::filtering::FilterData;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::filtering::kit::Flat;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::RawPixelFormat;
using lumo::math::Vec2i;
using Rgb = std::array<int, 3>;
namespace kit = lumo::filtering::kit;

// One row of pixels in the format PF.
template <RawPixelFormat PF>
Flat<PF> row(std::initializer_list<Rgb> pixels) {
    Flat<PF> flat(int(pixels.size()), 1);
    int x = 0;
    for (const Rgb& p : pixels) {
        for (int c = 0; c < 3; ++c) {
            flat.at(x, 0, c) = kit::Sample<PF>(p[c]);
        }
        ++x;
    }
    return flat;
}

inline void set(const SharedFilter& filter, const char* name, float value) {
    filter->writeLock()->setParameter(FilterData::String(name), value);
}

// The result of `filter` over `sources` (tiled `tile` pixels square), read in the format PF;
// its full-resolution size is the first source's when the filter declares one.
template <RawPixelFormat PF>
Flat<PF> render(const SharedFilter& filter, const std::vector<Flat<PF>>& sources, int tile = 16,
                bool setOriginalSize = true) {
    lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    std::vector<ImagePtr> images;
    for (const Flat<PF>& s : sources) {
        images.push_back(kit::toImage<PF>(s, tile));
    }
    if (setOriginalSize &&
        filter->readLock()->parameterIndex(FilterData::String("originalWidth"), false) >= 0) {
        set(filter, "originalWidth", float(sources[0].width));
        set(filter, "originalHeight", float(sources[0].height));
    }
    const ImagePtr result = filter->readLock()->createResultImage(images);
    EXPECT_TRUE(result);
    if (!result) {
        return Flat<PF>(0, 0);
    }
    EXPECT_EQ(result->pixelFormat(), PF);
    return kit::toFlat<PF>(lumo::filtering::computeImage(result));
}

// Expects `make()`'s result over an 8-bit and a 16-bit photo (of `size`) to differ from the
// photo and to be the same bits for every output tiling and thread count.
inline void expectSameOverTilings(const std::function<SharedFilter()>& make,
                                  const Vec2i& size = Vec2i(61, 43)) {
    const Flat<PfRGB8> eight = kit::randomFlat<PfRGB8>(size.x, size.y, 7);
    const Flat<PfRGB16> sixteen = kit::randomFlat<PfRGB16>(size.x, size.y, 8);
    const auto reference8 = render<PfRGB8>(make(), {eight}).samples;
    const auto reference16 = render<PfRGB16>(make(), {sixteen}).samples;
    EXPECT_NE(reference8, eight.samples);
    EXPECT_NE(reference16, sixteen.samples);
    lumo::imaging::testing::forEveryTilingAndThreadCount([&](const Vec2i& tile) {
        lumo::imaging::setPreferredCPUTileSize(tile);
        EXPECT_EQ(render<PfRGB8>(make(), {eight}, tile.x).samples, reference8);
        EXPECT_EQ(render<PfRGB16>(make(), {sixteen}, tile.y).samples, reference16);
    });
    lumo::imaging::setPreferredCPUTileSize(Vec2i(256, 256));
}

// The colours of an RGBA 8-bit image as RGB 16-bit (each sample times 257) and as RGB float
// (over 255): what the effects read it as, and a float image of the same colours.
struct OtherFormats {
    Flat<PfRGB16> words;
    Flat<lumo::imaging::PfRGB32F> floats;
};

inline OtherFormats otherFormatsOf(const Flat<lumo::imaging::PfRGBA8>& rgba) {
    OtherFormats out{Flat<PfRGB16>(rgba.width, rgba.height),
                     Flat<lumo::imaging::PfRGB32F>(rgba.width, rgba.height)};
    for (int y = 0; y < rgba.height; ++y) {
        for (int x = 0; x < rgba.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                out.words.at(x, y, c) = uint16_t(rgba.at(x, y, c) * 257);
                out.floats.at(x, y, c) = rgba.at(x, y, c) / 255.0f;
            }
        }
    }
    return out;
}

// The 11-bit tone of an 8-bit or 16-bit sample and back, as the effects' frame converts.
template <RawPixelFormat PF>
int32_t toneOf(int v) {
    return PF == PfRGB8 ? tone::from8(uint32_t(v)) : tone::from16(uint32_t(v));
}
template <RawPixelFormat PF>
int sampleOf(int32_t t) {
    return PF == PfRGB8 ? tone::to8(t) : tone::to16(t);
}

}  // namespace analogtest
}  // namespace pluginfilter
}  // namespace lumo

namespace lumo {
namespace pluginfilter {
namespace analogtest {

// Renders the per-pixel stage `filter` over `rows` (the image and its further sources, each a
// row of the same pixels in both formats) and expects `reference(tones of every source) ->
// tones` at every pixel, in 8 and 16 bits.
inline void expectPixels(const std::function<SharedFilter()>& make,
                         const std::vector<std::vector<Rgb>>& rows8,
                         const std::function<Rgb(const std::vector<Rgb>&)>& reference) {
    const auto run = [&](auto tag) {
        constexpr RawPixelFormat PF = decltype(tag)::value;
        constexpr int scale = PF == PfRGB8 ? 1 : 257;
        std::vector<Flat<PF>> sources;
        for (const std::vector<Rgb>& source : rows8) {
            Flat<PF> flat(int(source.size()), 1);
            for (size_t x = 0; x < source.size(); ++x) {
                for (int c = 0; c < 3; ++c) {
                    flat.at(int(x), 0, c) = kit::Sample<PF>(source[x][c] * scale);
                }
            }
            sources.push_back(flat);
        }
        const Flat<PF> out = render<PF>(make(), sources);
        for (size_t x = 0; x < rows8[0].size(); ++x) {
            std::vector<Rgb> tones;
            for (const std::vector<Rgb>& source : rows8) {
                Rgb t{};
                for (int c = 0; c < 3; ++c) {
                    t[c] = toneOf<PF>(source[x][c] * scale);
                }
                tones.push_back(t);
            }
            const Rgb o = reference(tones);
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(out.at(int(x), 0, c), sampleOf<PF>(o[c]))
                    << (PF == PfRGB8 ? "8" : "16") << "-bit pixel " << x << " channel " << c;
            }
        }
    };
    run(std::integral_constant<RawPixelFormat, PfRGB8>());
    run(std::integral_constant<RawPixelFormat, PfRGB16>());
}

// The quantised key of the effect's parameters, as its frame builds the tables.
template <class Data, class CPU>
std::unique_ptr<Data> dataFor(const std::vector<int32_t>& key) {
    return std::unique_ptr<Data>(static_cast<Data*>(CPU(false).createData(key)));
}

}  // namespace analogtest
}  // namespace pluginfilter
}  // namespace lumo
