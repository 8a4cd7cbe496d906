#pragma once

#include "common/libs/stdlib/container/Array2D.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/Image.h"
#include "imaging/ImagePyramid.h"
#include "imaging/ImageTile.h"
#include "imaging/TileLayout.h"

// Scaling of whole tiled images: every operation runs on the calling thread and returns a
// fully computed image (or pyramid) over tiles that exist in memory. A gamma pair (gammaIn,
// gammaOut) other than (1, 1) linearises the image to 32-bit float with the power gammaIn,
// scales it there and re-encodes the result with the power 1 / gammaOut.
namespace lumo {
namespace filtering {

using Progress = lumo::util::Function1<void, double>;
using TileGrid = lumo::container::Array2D<lumo::util::SharedPtr<const lumo::imaging::ImageTile>>;

// The image in the float variant of its format (same channels) with every sample raised to
// the power `gamma`, as a lazy image of the gamma filter.
lumo::imaging::Image::Ptr toLinearFloat(const lumo::imaging::Image::Ptr& image, float gamma);
// The image in `format`, which must have the image's channel count, with every sample raised
// to the power `gamma`, as a lazy image of the gamma filter.
lumo::imaging::Image::Ptr applyGamma(const lumo::imaging::Image::Ptr& image,
                                     lumo::imaging::RawPixelFormat format, float gamma);

// A progress callable that reports start + (end - start) * x to `progress`; it holds its own
// copy of `progress`, and stays empty when `progress` is.
Progress mapProgressRange(const Progress& progress, double start, double end);

// Computes every tile of `dstLayout` from `source`, read and written in the float format of C
// channels: factor 1 copies, 2 halves both directions, -1 the width, -2 the height, N >= 3
// averages N x N blocks. Positions past the source's edge read it mirrored.
template <int C>
TileGrid reduceTiles(const lumo::imaging::Image::Ptr& source,
                     const lumo::imaging::TileLayout& dstLayout, int factor,
                     const Progress& progress);

// Level 0 is `image`, every further level the previous one halved (rounded up), in the float
// format of C, down to 1 x 1 pixels.
template <int C>
lumo::imaging::ImagePyramid::Ptr buildHalvingPyramid(const lumo::imaging::Image::Ptr& image,
                                                     const Progress& progress);

// The halving pyramid of `image`, in its own format for every format the reductions know; with
// a gamma pair, built in linear float and every level (level 0 too) re-encoded.
lumo::imaging::ImagePyramid::Ptr createImagePyramid(const lumo::imaging::Image::Ptr& image,
                                                    const Progress& progress, float gammaIn,
                                                    float gammaOut);

// Halves the width, then the height, while the result stays at least `target`; returns
// `image` itself when nothing is halved, else an image in the float format of `channels`.
// A target below 2 is taken as 2, since halving rounds up and a size of 1 never shrinks.
lumo::imaging::Image::Ptr halveTowardsSize(const lumo::imaging::Image::Ptr& image,
                                           const lumo::math::Vec2i& target, int channels);

// Separable linear interpolation of a float image of C channels to `dstSize`; returns `image`
// itself when it has that size already.
template <int C>
lumo::imaging::Image::Ptr resampleBilinear(const lumo::imaging::Image::Ptr& image,
                                           const lumo::math::Vec2i& dstSize);

// Halving towards `dstSize`, then linear interpolation to it. With gammaIn = 1 the input must
// be float and so is the result; otherwise the result has the input's format.
lumo::imaging::Image::Ptr scaleImage(const lumo::imaging::Image::Ptr& image,
                                     const lumo::math::Vec2i& dstSize, float gammaIn,
                                     float gammaOut);

// As scaleImage, with the bicubic down-sampling filter in place of the linear interpolation;
// results of gamma-encoded input are clamped to 0 .. 1 in linear float.
lumo::imaging::Image::Ptr scaleImageBicubic(const lumo::imaging::Image::Ptr& image,
                                            const lumo::math::Vec2i& dstSize, float gammaIn,
                                            float gammaOut);

// The screen-preview image: fits the preferred size at twice its resolution when the input is
// large enough, else the preferred size itself, keeping the aspect ratio and never enlarging;
// returns `image` itself when it already fits.
lumo::imaging::Image::Ptr scaleToPreferredSize(const lumo::imaging::Image::Ptr& image,
                                               const lumo::math::Vec2i& preferred,
                                               const Progress& progress, float gammaIn,
                                               float gammaOut);

// Linearisation, linear interpolation without halving and re-encoding, whatever the gammas;
// the result has the input's format.
lumo::imaging::Image::Ptr scaleImageLinear(const lumo::imaging::Image::Ptr& image,
                                           const lumo::math::Vec2i& dstSize, float gammaIn,
                                           float gammaOut);

}  // namespace filtering
}  // namespace lumo
