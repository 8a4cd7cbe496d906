#pragma once

#include <cstdint>

namespace orvane::host {

/// Converts a colour between the colour-services spaces RGB (0), CMYK (2), Lab (3) and
/// grey (4). Components are normalised host encodings in 0 to 1: CMYK inverted (1 is no
/// ink), Lab's L over 0 to 100 and a and b offset so that 0.5 (128 of 255) is neutral, grey
/// 1 for white. RGB is sRGB; Lab is relative to D65. False for any other space.
bool convertColor(int fromSpace, int toSpace, double components[4]);

/// Number of channels of a colour-services space, 0 for the unsupported ones.
int colorSpaceChannels(int space);

/// The colour-services space of a host image mode, -1 when it has none.
int colorSpaceOfMode(int imageMode);

}  // namespace orvane::host
