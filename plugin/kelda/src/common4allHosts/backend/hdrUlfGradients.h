#pragma once
// The long-wave split of a log-luminance image: its gradients shortened (or limited) in
// length and rebuilt by the screened-Poisson reconstruction, and the detail that remains.
// One-channel float tiles; 33 or 34 for others, the gradient and reconstruction codes else.

#include <cstdint>

#include "lbase/lbTypes.h"

namespace lumo::kelda {

// out = the reconstruction of src with every gradient shortened by t (shorter ones vanish).
lbError ulfShrinkReconstruct(lbTile* src, int32_t levels, lbTile* out, float t, float extent);
// out = the reconstruction of src with every gradient no longer than t.
lbError ulfClampReconstruct(lbTile* src, int32_t levels, lbTile* out, float t, float extent);
// out = src - the shrunk reconstruction.
lbError ulfDetail(lbTile* src, int32_t levels, lbTile* out, float t, float extent);
// out = the limited reconstruction minus its mean.
lbError ulfClampZeroMean(lbTile* src, int32_t levels, lbTile* out, float t, float extent);

}  // namespace lumo::kelda
