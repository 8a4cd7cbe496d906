#pragma once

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
