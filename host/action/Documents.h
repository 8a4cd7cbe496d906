#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/image/ImageFiles.h"

namespace orvane::host {

/// One layer: pixels of the document's size, mode and depth, and how much of each pixel it
/// covers (`coverage`, 0 to 255 per pixel, none for a layer that covers everything).
struct Layer {
    std::string name;
    ImageFile pixels;
    std::optional<std::vector<std::uint8_t>> coverage;
    std::optional<std::vector<std::uint8_t>> mask;  ///< the layer mask, 255 shows
    bool visible = true;
    bool background = false;
    bool smartObject = false;
};

/// The layers of a document before a change, and its target layer then.
struct HistoryState {
    std::vector<Layer> layers;
    std::size_t target = 0;
};

/// An open document: its layers from the bottom up, the target layer, and what the events
/// of the action system set on it.
struct Document {
    std::string title;
    std::string file;  ///< the file it was opened from or saved to; empty for a new one
    bool dirty = false;
    std::vector<Layer> layers;
    std::size_t target = 0;
    bool maskChannel = false;  ///< the target layer's mask is selected, not its composite
    bool selectAll = false;
    std::string profile;  ///< the name of an assigned profile
    std::vector<HistoryState> history;
    bool held = false;  ///< its pixels are with a filter run of `apply`: no event acts on it

    const ImageFile& format() const { return layers.front().pixels; }
    /// The visible layers blended from the bottom up.
    ImageFile composite() const;
    /// Keeps the layers before a change, for 'undo'.
    void remember();
    /// Goes back to the state before the last change; false when there is none.
    bool undo();
};

/// A layer of `image`'s geometry filled with one colour: white or black in the image's
/// mode, or nothing (coverage 0).
Layer filledLayer(const ImageFile& image, const std::string& name, int fill);
enum { kFillWhite = 0, kFillBlack = 1, kFillTransparent = 2 };
/// Sets every colour sample of `image` to white or black in its mode.
void fillImage(ImageFile& image, int fill);
/// Converts 8-bit samples to 16 and back (v × 257, round(v / 257)).
ImageFile withDepth(const ImageFile& image, int bits);
/// `upper` blended over `lower` by the upper layer's coverage and mask.
void blendOver(ImageFile& lower, std::optional<std::vector<std::uint8_t>>& lowerCoverage,
               const Layer& upper);

}  // namespace orvane::host
