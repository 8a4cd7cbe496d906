#pragma once

// Test profiles written by lcms2, and lcms2 transforms as the reference for ours.

#include <lcms2.h>

#include <cstdint>
#include <vector>

namespace lumo {
namespace icc {
namespace testing {

using Bytes = std::vector<uint8_t>;

// Serialises and closes `profile`.
Bytes saveProfile(cmsHPROFILE profile);

Bytes lcmsSrgb(double version);
// Adobe RGB (1998) primaries over D65 with a 2.2 gamma curve.
Bytes lcmsAdobeLike(double version);
Bytes lcmsGray();
// An RGB display profile whose A2B0 and B2A0 are lookup tables (sRGB curves around a linear
// grid): version 2 gives 16-bit elements over XYZ, version 4 A-to-B / B-to-A elements over Lab.
Bytes lcmsLutProfile(double version);

// lcms2's conversion of float RGB triples between two profiles' bytes (relative colorimetric:
// the lookup tables of intent 0 without the perceptual black-point scaling of version 4).
std::vector<float> lcmsTransform(const Bytes& from, const Bytes& to, const std::vector<float>& rgb);

// Evenly spread RGB triples over [low, high]^3, `steps` per axis.
std::vector<float> rgbLattice(int steps, float low = 0.0f, float high = 1.0f);

}  // namespace testing
}  // namespace icc
}  // namespace lumo
