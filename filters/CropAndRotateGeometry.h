#pragma once
// The geometry of cropping a rotated image: the crop rectangle lies in a frame centred on the
// source and turned by the angle; output pixel (i, j) is the point (x0 + i, y0 + j) of that
// frame, at source position R(-angle) (x0 + i, y0 + j) + (W / 2, H / 2).

#include <cstdint>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/util/Exception.h"
#include "imaging/TileLayout.h"

namespace lumo {
namespace filtering {

using CropRect = lumo::math::GenRect<double>;

// A 2 x 2 matrix and a translation: p -> m p + t.
struct CropTransform {
    double m00 = 1, m01 = 0, m10 = 0, m11 = 1;
    double tx = 0, ty = 0;

    void map(double x, double y, double& ox, double& oy) const {
        ox = m00 * x + m01 * y + tx;
        oy = m10 * x + m11 * y + ty;
    }
    // The rotation is applied after the mapping held so far.
    void rotate(double angle);
};

CropTransform makeCropTransform(const lumo::math::Vec2i& sourceSize, const CropRect& rect,
                                double angle);

// The output corner pixels' centres lie at most 1.1 pixels outside the source's.
bool validateCropAndRotate(const lumo::math::Vec2i& sourceSize, const CropRect& rect, double angle);
// A side below one pixel is widened to one, to the left (top) when that stays inside the
// source, else to the right (bottom), else kept.
CropRect ensureMinimumCropSize(const lumo::math::Vec2i& sourceSize, const CropRect& rect,
                               double angle);
// A rectangle in fractions of the source size from its top-left corner.
bool isValidRelativeCrop(const lumo::math::Vec2i& sourceSize, const CropRect& relative,
                         double angle);
// A crop rectangle and angle that reach more than 1.1 pixels outside the input, or an inverted
// rectangle.
class CropAndRotateError : public CloneableException<CropAndRotateError> {
public:
    using CloneableException<CropAndRotateError>::CloneableException;
};

// The widened rectangle, or CropAndRotateError (after the failed check's report) for one whose
// taps would leave every tile the engine gathers.
CropRect checkedCropRect(const lumo::math::Vec2i& sourceSize, const CropRect& rect, double angle);

// max(trunc(size), 1) per axis.
lumo::math::Vec2i cropOutputSize(const CropRect& rect);
// True when the filter hands its input on as it is: no turn, and a crop of exactly the input's
// size.
bool cropKeepsInput(const lumo::math::Vec2i& sourceSize, const CropRect& rect, double angle);
// The whole input pixels a turn-less fast crop of `rect` serves, from the widened rectangle
// `checkedCropRect` gave; it may reach past the input, which the caller checks.
lumo::math::Recti fastCropPixels(const lumo::math::Vec2i& sourceSize, const CropRect& rect,
                                 const CropRect& widened);
// Square tiles doubled from the start size until at most `maxCount` (within `tolerance`) tiles.
lumo::math::Vec2i adaptiveTileSize(const lumo::math::Vec2i& imageSize,
                                   const lumo::math::Vec2i& start, int maxCount, int tolerance);

// The source pixels the output rectangle reads, one pixel wider than the rotated rectangle's
// cover; the source tiles it touches are added to `tiles`.
CropRect requiredSourceRegion(double angle, const lumo::imaging::TileLayout& layout,
                              const CropRect& rect, const lumo::math::Recti& outputRect,
                              lumo::imaging::TileCoordinateSet& tiles);

}  // namespace filtering
}  // namespace lumo
