/*
 * Does the pixel work of layered documents: filling, depth conversion, blending, and the history
 * behind undo. composite() lays the visible layers over an opaque white base one after another
 * with blendOver, and 8-bit and 16-bit samples go through one pair of helpers. A document needs at
 * least one layer, since its format is read from the first. remember() has to be called before a
 * change, and undo() takes back the newest kept state.
 */
#include "host/action/Documents.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orvane::host {
namespace {

constexpr std::size_t kHistoryStates = 20;
// The history keeps whole layers; beyond this many sample bytes the oldest states go first.
constexpr std::size_t kHistoryBytes = std::size_t(1) << 30;

// Counts the pixel samples alone; coverage and masks are left out of the limit.
std::size_t bytesOf(const HistoryState& state) {
    std::size_t bytes = 0;
    for (const Layer& layer : state.layers) {
        bytes += layer.pixels.samples.size();
    }
    return bytes;
}

// `index` counts samples, not bytes. memcpy avoids an unaligned 16-bit read from the byte buffer.
std::uint32_t sampleAt(const ImageFile& image, std::size_t index) {
    if (image.bitsPerSample == 16) {
        std::uint16_t v;
        std::memcpy(&v, image.samples.data() + 2 * index, 2);
        return v;
    }
    return image.samples[index];
}

void setSample(ImageFile& image, std::size_t index, std::uint32_t v) {
    if (image.bitsPerSample == 16) {
        const auto s = static_cast<std::uint16_t>(v);
        std::memcpy(image.samples.data() + 2 * index, &s, 2);
    } else {
        image.samples[index] = static_cast<std::uint8_t>(v);
    }
}

// White and black of one channel in the file's normalised encoding.
std::uint32_t fillValue(const ImageFile& image, int channel, int fill) {
    const std::uint32_t top = image.bitsPerSample == 16 ? 65535 : 255;
    const std::uint32_t middle = image.bitsPerSample == 16 ? 32768 : 128;
    switch (image.mode) {
        case ColorMode::CMYK:  // ink amounts: white is no ink
            return fill == kFillWhite ? 0 : top;
        case ColorMode::Lab:
            // Only lightness separates black from white here; the two colour channels stay at
            // their neutral middle.
            return channel == 0 ? (fill == kFillWhite ? top : 0) : middle;
        default:
            return fill == kFillWhite ? top : 0;
    }
}

std::uint8_t at(const std::optional<std::vector<std::uint8_t>>& plane, std::size_t pixel) {
    // A layer without this plane counts as 255 at each pixel.
    return plane ? (*plane)[pixel] : 255;
}

}  // namespace

void fillImage(ImageFile& image, int fill) {
    const std::size_t pixels = std::size_t(image.width) * image.height;
    const int channels = image.channels();
    for (std::size_t p = 0; p < pixels; ++p) {
        for (int c = 0; c < image.colorChannels; ++c) {
            setSample(image, p * channels + c, fillValue(image, c, fill));
        }
        if (image.alpha) {
            setSample(image, p * channels + image.colorChannels,
                      image.bitsPerSample == 16 ? 65535 : 255);
        }
    }
}

Layer filledLayer(const ImageFile& image, const std::string& name, int fill) {
    Layer layer;
    layer.name = name;
    layer.pixels.type = image.type;
    layer.pixels.mode = image.mode;
    layer.pixels.width = image.width;
    layer.pixels.height = image.height;
    layer.pixels.bitsPerSample = image.bitsPerSample;
    layer.pixels.colorChannels = image.colorChannels;
    layer.pixels.alpha = image.alpha;
    layer.pixels.metadata = image.metadata;
    layer.pixels.tiff = image.tiff;
    allocateSamples(layer.pixels, name);
    // The colour under coverage 0 is white, and that coverage is what makes the layer invisible.
    fillImage(layer.pixels, fill == kFillTransparent ? kFillWhite : fill);
    if (fill == kFillTransparent) {
        layer.coverage.emplace(std::size_t(image.width) * image.height, 0);
    }
    return layer;
}

ImageFile withDepth(const ImageFile& image, int bits) {
    if (image.bitsPerSample == bits) {
        return image;
    }
    ImageFile out = image;
    out.bitsPerSample = bits;
    allocateSamples(out, "the converted document");
    const std::size_t count = std::size_t(image.width) * image.height * image.channels();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t v = sampleAt(image, i);
        // 255 becomes 65535 and returns to 255. Adding 128 rounds to nearest: 128 gives 0, 129
        // gives 1.
        setSample(out, i, bits == 16 ? v * 257 : (v + 128) / 257);
    }
    return out;
}

void blendOver(ImageFile& lower, std::optional<std::vector<std::uint8_t>>& lowerCoverage,
               const Layer& upper) {
    const std::size_t pixels = std::size_t(lower.width) * lower.height;
    const int channels = lower.channels();
    for (std::size_t p = 0; p < pixels; ++p) {
        // The product runs from 0 to 65025 (255 × 255). Coverage 128 without a mask weighs 32640,
        // so 255 over 0 gives 8355712 / 65025 = 128. Adding 32512 rounds to nearest.
        const std::uint32_t weight = std::uint32_t(at(upper.coverage, p)) * at(upper.mask, p);
        if (weight == 0) {
            continue;
        }
        for (int c = 0; c < channels; ++c) {
            const std::size_t i = p * channels + c;
            const std::uint64_t a = sampleAt(upper.pixels, i), b = sampleAt(lower, i);
            setSample(
                lower, i,
                static_cast<std::uint32_t>((a * weight + b * (65025 - weight) + 32512) / 65025));
        }
        if (lowerCoverage) {
            // The upper layer fills its share of what is still uncovered: 128 below and weight
            // 32640 give 128 + 64 = 192, and the sum cannot pass 255.
            const std::uint32_t below = (*lowerCoverage)[p];
            (*lowerCoverage)[p] =
                static_cast<std::uint8_t>(below + ((255 - below) * weight + 32512) / 65025);
        }
    }
}

ImageFile Document::composite() const {
    Layer base = filledLayer(format(), "", kFillWhite);
    for (const Layer& layer : layers) {
        if (layer.visible) {
            blendOver(base.pixels, base.coverage, layer);
        }
    }
    return std::move(base.pixels);
}

void Document::remember() {
    history.push_back(HistoryState{layers, target});
    std::size_t bytes = 0;
    for (const auto& state : history) {
        bytes += bytesOf(state);
    }
    // The newest state stays even when it alone exceeds the byte limit, so the last change can
    // still be undone.
    while (history.size() > kHistoryStates || (history.size() > 1 && bytes > kHistoryBytes)) {
        bytes -= bytesOf(history.front());
        history.erase(history.begin());
    }
}

bool Document::undo() {
    if (history.empty()) {
        return false;
    }
    layers = std::move(history.back().layers);
    // The clamp keeps the target inside the restored layers. The mask selection is not part of a
    // state, so it falls back to the composite.
    target = std::min(history.back().target, layers.size() - 1);
    history.pop_back();
    maskChannel = false;
    return true;
}

}  // namespace orvane::host
