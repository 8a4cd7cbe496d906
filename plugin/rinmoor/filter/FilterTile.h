#pragma once

#include <memory>

#include "classic/preview/ImageMode.h"
#include "classic/tile/lbTile.h"
#include "plugin/rinmoor/engine/rinmoor2_engine.h"

// A block of host samples: its rectangle, the byte steps between pixels, rows and
// channels, and the address of its first sample.
struct HostBlock {
    lbRect rect;
    int columnStep;
    int rowStep;
    int channelStep;
    void* data;
};

// Everything one part of a host tile needs from the filter data; the pointers
// refer to the data, which the part only reads.
struct TileSettings {
    const rinmoor2_UIParams* removal;
    double priorLuminance;
    double priorChroma;
    bool removeJpegArtefacts;
    double edgePreservation;
    int debandingFlags;
    int debandingStrength;
    int imageWidth;
    int imageHeight;
    int scale;
    const rinmoor2_Profile* profile;        // null without a profile
    const rinmoor2_Thresholds* thresholds;  // null without a profile
    const int* resolutionCounts;
    int channelCount;
    ColourMode colourMode;
    int depth;
};

// Wraps host samples in a tile header without copying them; the caller deletes the
// header. Access 0x11 for input, 0x13 for output.
lbTile* CreateTileForBuffer(const HostBlock& block, int depth, lbChannelDetails details,
                            int access);
lbChannelDetails ChannelDetailsOf(ColourMode mode);

// Filters the output block from the input block end to end: debanding, YCbCr,
// wavelet thresholds, blending mask, edge preservation, JPEG artefacts and back.
// False when any stage failed; the output is then not, or not wholly, written.
bool filterTile(const TileSettings& settings, const HostBlock& in, const HostBlock& out);

// The working tiles of one filtering, shared by the final render and the
// preview's cached stages.
struct WorkingTileDeleter {
    void operator()(lbTile* tile) const { lbDestroyTile(tile); }
};
using WorkingTile = std::unique_ptr<lbTile, WorkingTileDeleter>;

// Limits a scaled rectangle to the scaled image.
void ClipScaled(const TileSettings& settings, lbRect* rect);
bool RectInside(const lbRect& inner, const lbRect& outer);
// A planar float YCbCr working tile; for a grey image Cb and Cr hold 0.5.
WorkingTile CreateTileYCbCr(const lbRect& rect, bool grayscale);
// The one-channel float tile of the CMYK conversions' black.
WorkingTile CreateBlackTile(const lbRect& rect);
lbImage ImageOf(const lbTile& tile);
lbError ToYCbCr(ColourMode mode, const lbImage& image, lbTile* ycbcr, lbTile* black);
lbError FromYCbCr(ColourMode mode, const lbTile* ycbcr, const lbTile* black, lbImage* image);
// Fills the blending mask by the removal mode; a mode the engine does not know
// fails rather than leave the mask unfilled.
lbError FillMask(const TileSettings& settings, const lbTile* denoised, lbTile* mask);
// The wavelet thresholds of every channel over `rect`, written into `denoised`.
bool Denoise(const TileSettings& settings, const lbTile* ycbcr, const lbTile* closest,
             const lbRect& rect, lbTile* denoised);
// The union over the channels of what the wavelet levels need around
// `rectS`; a negative width when the engine refuses.
lbRect RequiredTransformUnion(const TileSettings& settings, const lbRect& rectS);
