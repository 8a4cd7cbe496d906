/*
 * Pulls the host's pixels one tile at a time into a tiled image in memory. loadImage picks a
 * single tile format from the sample depth and transparency, then for each tile sets a rectangle
 * and planes on the record, advances the host and copies from the buffer it gets back.
 * copyByFormat turns the run-time format into the matching copyTile instance, and a second advance
 * fetches the selection for maskByFormat. The record is shared state between these steps: a
 * request must be set before the advance, and its buffer used before the next one.
 */
#include "plugin/common/host_integration/photoshop/PhotoshopFilterImageLoader.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "common/libs/stdlib/container/Array2D.h"
#include "imaging/ImageTile.h"
#include "imaging/RawImageStorage.h"
#include "imaging/TilingImageSource.h"

namespace lumo::photoshop::imageio {

namespace {

using imaging::RawImageStorage;
using Rect = PhotoshopFilterRecord::Rect;

// Tile edge in pixels. It is also the largest rectangle asked of the host in one advance, so it
// bounds the size of each transfer.
constexpr int kTile = 256;

// A host sample of type H (16-bit in 0 to 32768) as a tile sample of type T: the tiles keep
// the host's depth.
template <class H, class T>
T convert(H v);
template <>
uint8_t convert(uint8_t v) {
    return v;
}
template <>
uint16_t convert(uint16_t v) {
    // Scales so that the host's full value lands on the type's maximum: 32768 becomes 65535, and
    // 16384 becomes 32767 because the cast drops the fraction. The input must not exceed 32768, or
    // the result no longer fits 16 bits.
    return static_cast<uint16_t>(static_cast<float>(v) * (65535.0f / 32768.0f));
}
template <>
float convert(float v) {
    return v;
}

// Full scale of each sample type, so an alpha filled with it means opaque.
template <class T>
T fill();
template <>
uint8_t fill() {
    return 255;
}
template <>
uint16_t fill() {
    return 65535;
}
template <>
float fill() {
    return 1.0f;
}

template <class T>
T masked(T a, uint8_t m) {
    // Widening to 32 bits first keeps the product in range: at most 65535 * 255 = 16711425. A mask
    // of 255 gives back the value unchanged, and 200 under a mask of 128 gives 25600 / 255 = 100.
    return static_cast<T>(uint32_t(a) * m / 255);
}
template <>
float masked(float a, uint8_t m) {
    return static_cast<float>(m) * a / 255.0f;
}

// The host's samples of one tile into its storage; channels the host lacks get the fill.
template <imaging::RawPixelFormat PF, class H>
void copyTile(imaging::ImageTile& tile, const uint8_t* in, int32_t column, int32_t row,
              int32_t plane, int hostSamples) {
    using T = imaging::SampleOf<PF>;
    constexpr int channels = imaging::PixelFormatTraits<PF>::channels;
    const auto data = tile.getTargetStorage<RawImageStorage>()->template lockedGetDataTarget<PF>();
    // Pixels the host keeps side by side with every channel the tile has: whole rows at once.
    const bool packed = hostSamples == channels && plane == int32_t(sizeof(H)) &&
                        column == channels * int32_t(sizeof(H));
    const size_t rowSamples = static_cast<size_t>(tile.width()) * channels;
    for (int32_t y = 0; y < tile.height(); ++y) {
        T* to = data->line(y);
        // The offset is computed in 64 bits so that y * row cannot overflow an int32_t.
        const uint8_t* from = in + static_cast<int64_t>(y) * row;
        // 16-bit samples need rescaling even when packed, so they go one by one instead of through
        // the memcpy below.
        if (packed && std::is_same_v<H, uint16_t>) {
            for (size_t i = 0; i < rowSamples; ++i) {
                H sample;
                // Copied out with memcpy because a raw byte pointer gives no promise of alignment
                // for H.
                std::memcpy(&sample, from + i * sizeof(H), sizeof(H));
                to[i] = convert<H, T>(sample);
            }
            continue;
        }
        if (packed) {
            // Only 8-bit and float rows get here, where H and T are the same type and the bytes
            // can be taken as they are.
            std::memcpy(to, from, rowSamples * sizeof(T));
            continue;
        }
        // The general path for planar or padded layouts: column steps from pixel to pixel and
        // plane from channel to channel, both in bytes.
        for (int32_t x = 0; x < tile.width(); ++x, to += channels) {
            const uint8_t* pixel = from + static_cast<int64_t>(x) * column;
            for (int k = 0; k < channels; ++k) {
                H sample;
                std::memcpy(&sample, pixel + static_cast<int64_t>(k) * plane, sizeof(H));
                to[k] = k < hostSamples ? convert<H, T>(sample) : fill<T>();
            }
        }
    }
}

// The selection (one byte a pixel, 255 selected) multiplied into the tile's alpha.
template <imaging::RawPixelFormat PF>
void maskTile(imaging::ImageTile& tile, const uint8_t* mask, int32_t maskRow) {
    using T = imaging::SampleOf<PF>;
    const auto data = tile.getTargetStorage<RawImageStorage>()->template lockedGetDataTarget<PF>();
    for (int32_t y = 0; y < tile.height(); ++y) {
        T* to = data->line(y);
        const uint8_t* m = mask + static_cast<int64_t>(y) * maskRow;
        for (int32_t x = 0; x < tile.width(); ++x) {
            // Only alpha is scaled and the colour samples stay as they were. The fixed index needs
            // four-channel pixels, which is why maskByFormat passes on nothing but the RGBA
            // formats.
            to[4 * x + 3] = masked<T>(to[4 * x + 3], m[x]);
        }
    }
}

void copyByFormat(imaging::RawPixelFormat format, imaging::ImageTile& tile, const uint8_t* in,
                  int32_t column, int32_t row, int32_t plane, int hostSamples) {
    // PF fixes the tile's sample type and H the host's; the two must describe the same depth,
    // since copyTile copies packed rows byte for byte.
    switch (format) {
        case imaging::PfRGB8:
            return copyTile<imaging::PfRGB8, uint8_t>(tile, in, column, row, plane, hostSamples);
        case imaging::PfRGBA8:
            return copyTile<imaging::PfRGBA8, uint8_t>(tile, in, column, row, plane, hostSamples);
        case imaging::PfRGB32F:
            return copyTile<imaging::PfRGB32F, float>(tile, in, column, row, plane, hostSamples);
        case imaging::PfRGBA32F:
            return copyTile<imaging::PfRGBA32F, float>(tile, in, column, row, plane, hostSamples);
        case imaging::PfRGBA16:
            return copyTile<imaging::PfRGBA16, uint16_t>(tile, in, column, row, plane, hostSamples);
        default:
            return copyTile<imaging::PfRGB16, uint16_t>(tile, in, column, row, plane, hostSamples);
    }
}

void maskByFormat(imaging::RawPixelFormat format, imaging::ImageTile& tile, const uint8_t* mask,
                  int32_t maskRow) {
    switch (format) {
        case imaging::PfRGBA8:
            return maskTile<imaging::PfRGBA8>(tile, mask, maskRow);
        case imaging::PfRGBA16:
            return maskTile<imaging::PfRGBA16>(tile, mask, maskRow);
        case imaging::PfRGBA32F:
            return maskTile<imaging::PfRGBA32F>(tile, mask, maskRow);
        default:
            // Formats without alpha have nowhere to keep the selection, so their tiles are left
            // alone.
            return;
    }
}

}  // namespace

PhotoshopFilterImageLoader::PhotoshopFilterImageLoader(const PhotoshopFilterRecord::Ptr& record)
    : filterRecord(record) {}

util::SharedPtr<imgio::ImageMetaData> PhotoshopFilterImageLoader::getMetaData() {
    return filterRecord->metaData();
}

icc::ColorProfile::Ptr PhotoshopFilterImageLoader::getColorProfile() {
    return filterRecord->colorProfile();
}

util::SharedPtr<imaging::ImageSource> PhotoshopFilterImageLoader::loadImage(
    const util::Function1<void, double>& progress) {
    const Rect filter = filterRecord->filterRect();
    const int depth = filterRecord->bytesPerSample();
    const bool alpha = filterRecord->hasTransparency();
    const bool haveMask = filterRecord->haveMask();
    const int32_t width = filter.width();
    const int32_t height = filter.height();
    const imaging::RawPixelFormat format = depth == 1 ? (alpha ? imaging::PfRGBA8 : imaging::PfRGB8)
                                           : depth == 4
                                               ? (alpha ? imaging::PfRGBA32F : imaging::PfRGB32F)
                                               : (alpha ? imaging::PfRGBA16 : imaging::PfRGB16);
    // Equals the channel count of the format chosen above, and also sets the last plane requested
    // from the host.
    const int hostSamples = alpha ? 4 : 3;
    // Rounds up so that a partial tile covers the remainder: a width of 600 gives 855 / 256 = 3
    // columns.
    const int32_t columns = width > 0 ? (width + kTile - 1) / kTile : 0;
    const int32_t rows = height > 0 ? (height + kTile - 1) / kTile : 0;
    imaging::TilingImageSource::Grid grid(static_cast<uint64_t>(std::max(columns, 0)),
                                          static_cast<uint64_t>(std::max(rows, 0)));
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            if (progress) {
                // Reported before the tile is read, as the share already done, so it starts at 0
                // and never reaches 1. With 3 columns and 2 rows, tile (1, 1) reports 4 / 6.
                progress(double(c + r * columns) / double(int64_t(columns) * rows));
            }
            const math::Vec2i corner(kTile * c, kTile * r);
            // Tiles at the right and bottom edges are cut to the image: at 600 by 300, tile (2, 1)
            // runs from (512, 256) to (600, 300) and measures 88 by 44.
            const math::Vec2i end(std::min(width, kTile * (c + 1)),
                                  std::min(height, kTile * (r + 1)));
            // Tile corners count from the filter rectangle's own corner, while the host wants
            // document coordinates, hence the shift by mins.
            const Rect inHost(corner + filter.mins, end + filter.mins);
            filterRecord->setInRect(inHost);
            // The plane range is inclusive: 0 to 2 for RGB, 0 to 3 with transparency.
            filterRecord->setInPlanes(0, static_cast<int16_t>(hostSamples - 1));
            const int16_t result = filterRecord->advanceState();
            int32_t column = 0, row = 0, plane = 0;
            const auto* in =
                static_cast<const uint8_t*>(filterRecord->inData(&column, &row, &plane));
            if (result != 0 || in == nullptr) {
                // One refused tile abandons the whole load; the tiles read so far are dropped with
                // the grid.
                return {};
            }
            const auto tile =
                imaging::ImageTile::create(end - corner, format, imaging::DrawParameters());
            // The pixels must be copied now, because the next advance may replace the buffer
            // behind `in`.
            copyByFormat(format, *tile, in, column, row, plane, hostSamples);
            if (alpha && haveMask) {
                filterRecord->setMaskRect(inHost);
                // An empty input rectangle makes this advance ask for the mask alone. The next
                // tile sets its own rectangle and planes again.
                filterRecord->setInRect(Rect());
                filterRecord->setInPlanes(0, 0);
                const int16_t masked = filterRecord->advanceState();
                int32_t maskRow = 0;
                const auto* mask = static_cast<const uint8_t*>(filterRecord->maskData(&maskRow));
                // Unlike a refused pixel tile, a refused mask does not end the load: the tile
                // keeps the alpha copied from the host.
                if (masked == 0 && mask != nullptr) {
                    maskByFormat(format, *tile, mask, maskRow);
                }
            }
            grid(c, r) = tile;
        }
    }
    return imaging::TilingImageSource::create(math::Vec2i(width, height), math::Vec2i(kTile, kTile),
                                              grid, format);
}

}  // namespace lumo::photoshop::imageio
