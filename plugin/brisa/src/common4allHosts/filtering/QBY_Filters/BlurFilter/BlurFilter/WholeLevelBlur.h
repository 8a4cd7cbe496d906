#pragma once

#include "filtering/FilterImageSource.h"
#include "imaging/ImageData.h"
#include "imaging/PixelFormatTraits.h"
#include "lbase/lbTypes.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurFilter/BlurFilter/BlurPlan.h"

// A level blurred whole, once per version of the blur's image source, in the blur's output
// samples: the tiles of the level copy their rectangle from it. It serves the large sigmas,
// whose margin would otherwise make every tile blur most of the level again.
template <typename T>
class WholeLevelBlur : public lumo::filtering::FilterPreprocessData {
public:
    using Pixels = lumo::imaging::ImageData<T, 3>;

    BlurPlan plan;
    // The image base library's result; the pixels are set only on success.
    lbError rc = LB_ERROR_NONE;
    lumo::util::SharedPtr<Pixels> pixels;
};

// Blurs the level held by `grid` (read in the format In, `size` pixels) as `plan` says into
// `out` (samples of the format Out), one channel at a time in a single-precision plane: the working
// memory is one float plane and one double summed-area table (the box method), or the plane
// extended by the cascade's border on every side (edges repeated), a second plane and the cascade's
// own (the cascade), whatever the tile count. The box method's tables and means, and the reading
// and writing of every channel, run in bands on the default pool with the bits of one thread; the
// cascade runs on the calling thread. Samples are rounded to the nearest step. Returns the image
// base library's result.
template <lumo::imaging::RawPixelFormat In, lumo::imaging::RawPixelFormat Out>
lbError blurWholeLevel(const lumo::filtering::InputGrid& grid, const lumo::math::Vec2i& size,
                       const BlurPlan& plan,
                       lumo::imaging::ImageData<lumo::imaging::SampleOf<Out>, 3>& out);
