#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <type_traits>
#include <vector>

#include "common/libs/stdlib/container/Array2D.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/Half.h"
#include "imaging/Image.h"
#include "imaging/PixelFormatTraits.h"
#include "imaging/RawImageStorage.h"
#include "imaging/TilingImageSource.h"

// Flat sample arrays of every pixel format, made into tiled images and read back, with the
// patterns, units and tolerances the filter tests compare in.
namespace lumo {
namespace filtering {
namespace kit {

using lumo::imaging::Image;
using lumo::imaging::ImageTile;
using lumo::imaging::RawImageStorage;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;

template <RawPixelFormat PF>
using Sample = lumo::imaging::SampleOf<PF>;
template <RawPixelFormat PF>
constexpr int kChannels = lumo::imaging::PixelFormatTraits<PF>::channels;

// Samples of a width x height image, pixel after pixel.
template <RawPixelFormat PF>
struct Flat {
    int width = 0;
    int height = 0;
    std::vector<Sample<PF>> samples;
    Flat(int w, int h) : width(w), height(h), samples(size_t(w) * h * kChannels<PF>) {}
    Sample<PF>& at(int x, int y, int c) {
        return samples[(size_t(y) * width + x) * kChannels<PF> + c];
    }
    const Sample<PF>& at(int x, int y, int c) const {
        return samples[(size_t(y) * width + x) * kChannels<PF> + c];
    }
};

// A sample as a number: integers over their maximum, half and float as they are.
template <RawPixelFormat PF>
double unitOf(Sample<PF> s) {
    if constexpr (std::is_same_v<Sample<PF>, uint8_t>) {
        return s / 255.0;
    } else if constexpr (std::is_same_v<Sample<PF>, uint16_t>) {
        return s / 65535.0;
    } else if constexpr (std::is_same_v<Sample<PF>, lumo::imaging::half>) {
        return lumo::imaging::halfToFloat(s);
    } else {
        return s;
    }
}

template <RawPixelFormat PF>
Flat<PF> randomFlat(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    Flat<PF> image(w, h);
    for (auto& s : image.samples) {
        using T = Sample<PF>;
        if constexpr (std::is_same_v<T, float>) {
            s = std::uniform_real_distribution<float>(-100.0f, 1000.0f)(rng);
        } else if constexpr (std::is_same_v<T, lumo::imaging::half>) {
            s = lumo::imaging::floatToHalf(std::uniform_real_distribution<float>(0.0f, 4.0f)(rng));
        } else {
            s = static_cast<T>(std::uniform_int_distribution<uint64_t>(0, T(~T(0)))(rng));
        }
    }
    return image;
}

template <RawPixelFormat PF>
Image::Ptr toImage(const Flat<PF>& flat, int tile) {
    const Vec2i size(flat.width, flat.height);
    const int columns = (flat.width + tile - 1) / tile;
    const int rows = (flat.height + tile - 1) / tile;
    lumo::container::Array2D<lumo::util::SharedPtr<const ImageTile>> grid{uint64_t(columns),
                                                                          uint64_t(rows)};
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const Vec2i tileSize(std::min(tile, flat.width - c * tile),
                                 std::min(tile, flat.height - r * tile));
            const lumo::util::SharedPtr<ImageTile> t =
                ImageTile::create(tileSize, PF, lumo::imaging::DrawParameters());
            auto data = t->getTargetStorage<RawImageStorage>()->template getDataTarget<PF>();
            for (int y = 0; y < tileSize.y; ++y) {
                for (int x = 0; x < tileSize.x; ++x) {
                    for (int k = 0; k < kChannels<PF>; ++k) {
                        data->pixel(x, y)[k] = flat.at(c * tile + x, r * tile + y, k);
                    }
                }
            }
            grid(uint64_t(c), uint64_t(r)) = t;
        }
    }
    return Image::create(
        lumo::imaging::TilingImageSource::create(size, Vec2i(tile, tile), grid, PF));
}

// The image's pixels read in the format PF.
template <RawPixelFormat PF>
Flat<PF> toFlat(const Image::Ptr& image) {
    Flat<PF> flat(image->size().x, image->size().y);
    const auto layout = image->tileLayout();
    for (int r = 0; r < layout.tileCount.y; ++r) {
        for (int c = 0; c < layout.tileCount.x; ++c) {
            const Recti rect = layout.tileRect(c, r) & Recti(image->size());
            auto data = image->getTile(c, r, false)
                            ->template getStorage<RawImageStorage>()
                            ->template getData<PF>();
            for (int y = 0; y < rect.height(); ++y) {
                for (int x = 0; x < rect.width(); ++x) {
                    for (int k = 0; k < kChannels<PF>; ++k) {
                        flat.at(rect.mins.x + x, rect.mins.y + y, k) = data->pixel(x, y)[k];
                    }
                }
            }
        }
    }
    return flat;
}

// A number as a sample: integers rounded to the nearest step and held in their range, half and
// float as they are.
template <RawPixelFormat PF>
Sample<PF> fromUnit(double v) {
    using T = Sample<PF>;
    if constexpr (std::is_same_v<T, float>) {
        return float(v);
    } else if constexpr (std::is_same_v<T, lumo::imaging::half>) {
        return lumo::imaging::floatToHalf(float(v));
    } else {
        const double top = double(T(~T(0)));
        return T(std::min(std::max(v, 0.0), 1.0) * top + 0.5);
    }
}

// The largest difference, in units, that a result of format PF may show against a reference
// computed in double: one step of an integer format, the rounding of half, a few float ulps
// near 1.
template <RawPixelFormat PF>
double tolerance() {
    using T = Sample<PF>;
    if constexpr (std::is_same_v<T, uint8_t>) {
        return 1.0 / 255.0;
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return 1.0 / 65535.0;
    } else if constexpr (std::is_same_v<T, lumo::imaging::half>) {
        return 1e-3;
    } else {
        return 2e-6;
    }
}

// A smooth pattern in 0.05 .. 0.95 per colour channel, with a fourth sample unlike the colours,
// so that a mixed-up channel or a moved pixel shows.
template <RawPixelFormat PF>
Flat<PF> pattern(int w, int h) {
    Flat<PF> flat(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < kChannels<PF>; ++c) {
                const double v = c == 3 ? ((x * 7 + y * 3) % 11) / 10.0
                                        : 0.5 + 0.45 * std::sin(0.11 * x + 0.07 * y * (c + 1) + c);
                flat.at(x, y, c) = fromUnit<PF>(v);
            }
        }
    }
    return flat;
}

template <typename T>
bool sameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

}  // namespace kit
}  // namespace filtering
}  // namespace lumo
