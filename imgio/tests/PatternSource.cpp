/*
 * Computes image tiles from a formula over pixel positions, so that the right bytes of any
 * rectangle are known without the code under test. storedTile runs the hook, applies the faults
 * and then has fill copy rows from bytesOf into the tile. Tests call the same bytesOf for their
 * expectations, so tiles and expectations share one formula. Apart from the atomic counter,
 * storedTile changes no member.
 */
#include "imgio/tests/PatternSource.h"

#include <cstring>

#include "imaging/ImageTile.h"
#include "imaging/ImagingException.h"
#include "imaging/RawImageStorage.h"

namespace lumo::imgio::test {
namespace {

using namespace lumo::imaging;

// Widens an 8-bit value over the full range of T: 255 becomes 65535 (255 * 257) or 1.0f.
template <typename T>
T sampleAs(uint8_t value) {
    if constexpr (std::is_same_v<T, float>) {
        return float(value) / 255.0f;
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return uint16_t(value * 257);
    } else {
        return value;
    }
}

// Appends pixels row after row with interleaved channels and no padding. The maxs of rect are
// exclusive, and samples wider than a byte go out in the machine's own byte order.
template <typename T>
void appendPixels(std::vector<uint8_t>& out, const Recti& rect, int channels) {
    for (int y = rect.mins.y; y < rect.maxs.y; ++y) {
        for (int x = rect.mins.x; x < rect.maxs.x; ++x) {
            for (int c = 0; c < channels; ++c) {
                const T value = sampleAs<T>(PatternSource::sample(x, y, c));
                const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
                out.insert(out.end(), bytes, bytes + sizeof(T));
            }
        }
    }
}

template <RawPixelFormat PF>
void fill(ImageTile& tile, const Recti& rect) {
    const auto data = tile.getTargetStorage<RawImageStorage>()->lockedGetDataTarget<PF>();
    const std::vector<uint8_t> bytes = PatternSource::bytesOf(rect, PF);
    const size_t rowBytes = size_t(rect.width()) * bytesPerPixel(PF);
    for (int y = 0; y < rect.height(); ++y) {
        // Copied line by line, so the tile's storage may place its rows further apart than
        // rowBytes.
        std::memcpy(data->line(y), bytes.data() + size_t(y) * rowBytes, rowBytes);
    }
}

}  // namespace

PatternSource::PatternSource(const Vec2i& size, const Vec2i& tileSize, RawPixelFormat format,
                             const Faults& faults)
    : ImageSource(size, format), _layout(size, tileSize, Vec2i(0, 0), size), _faults(faults) {}

// The constructor is private, so outside code gets its instances here, already held by a shared
// pointer.
lumo::util::SharedPtr<PatternSource> PatternSource::create(const Vec2i& size, const Vec2i& tileSize,
                                                           RawPixelFormat format,
                                                           const Faults& faults) {
    return (new PatternSource(size, tileSize, format, faults))
        ->selfRef()
        .static_cast_to<PatternSource>();
}

// The differing factors make swapped axes or channels visible: (1, 2) in channel 1 gives 7 + 26 +
// 61 + 2 = 96, while (2, 1) gives 90. The remainder keeps values within 0 to 250. Coordinates are
// expected not to be negative.
uint8_t PatternSource::sample(int x, int y, int channel) {
    return uint8_t((x * 7 + y * 13 + channel * 61 + (x * y) % 17) % 251);
}

std::vector<uint8_t> PatternSource::bytesOf(const Recti& rect, RawPixelFormat format) {
    std::vector<uint8_t> out;
    const int channels = int(RAW_PF_EXTRACT_NUM_CHANNELS(format));
    if (RAW_PF_EXTRACT_TYPE(format) == RAW_PF_FLOAT) {
        appendPixels<float>(out, rect, channels);
    } else if (RAW_PF_EXTRACT_BITS(format) == 16) {
        appendPixels<uint16_t>(out, rect, channels);
    } else {
        appendPixels<uint8_t>(out, rect, channels);
    }
    return out;
}

lumo::util::SharedPtr<const ImageTile> PatternSource::storedTile(int column, int row) {
    if (_faults.beforeTile) {
        _faults.beforeTile();
    }
    // The default (-1, -1) matches no tile. A failing tile throws before the counter moves, so
    // tilesComputed leaves it out.
    if (Vec2i(column, row) == _faults.failingTile) {
        throw ImagingException(ImagingException::IO, "the pattern tile cannot be computed",
                               std::string());
    }
    ++tilesComputed;
    const Recti rect = tileRect(column, row);
    const lumo::util::SharedPtr<ImageTile> tile =
        ImageTile::create(rect.size(), pixelFormat(), DrawParameters());
    // An empty tile is counted, but its pixels are never filled in.
    if (Vec2i(column, row) == _faults.emptyTile) {
        return tile;
    }
    switch (pixelFormat()) {
        case PfRGB8:
            fill<PfRGB8>(*tile, rect);
            break;
        case PfRGBA8:
            fill<PfRGBA8>(*tile, rect);
            break;
        case PfRGB16:
            fill<PfRGB16>(*tile, rect);
            break;
        case PfRGBA16:
            fill<PfRGBA16>(*tile, rect);
            break;
        case PfRGB32F:
            fill<PfRGB32F>(*tile, rect);
            break;
        // A format not listed above is also filled as PfRGBA32F, so a new one needs its own case.
        default:
            fill<PfRGBA32F>(*tile, rect);
            break;
    }
    return tile;
}

}  // namespace lumo::imgio::test
