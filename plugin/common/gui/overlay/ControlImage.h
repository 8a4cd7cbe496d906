#pragma once

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "gui/Widget.h"
#include "guiext/velm/IOnImageControl.h"

namespace lumo::plugin_common {

// What the concrete controls ask of their container's image: its size when it is not empty and
// how many image pixels one control pixel covers at the present zoom.
using ImageVec = math::GenVec<double, 2>;
using ImageVecf = math::GenVec<float, 2>;

// Sizes whose both sides are zero within double precision are taken as no image.
bool isEmptyImageSize(const ImageVec& size);
// The container's image size for `control`; false without a container or for an empty image.
bool nonEmptyImageSize(guiext::IOnImageControl* control, ImageVec& size);
// The same for a range update, where a missing container is a fault: it is reported as the
// failed check "oic_container" followed by `missing`.
bool imageSizeForRanges(guiext::IOnImageControl* control, ImageVec& size, const char* missing);
// Per-axis scale of the container's image-to-control transform (control pixels per image pixel)
// and of its inverse (image pixels per control pixel). (1, 1) without a container.
ImageVec controlPixelsPerImagePixel(guiext::IOnImageControl* control);
ImageVec imagePixelsPerControlPixel(guiext::IOnImageControl* control);

// A rectangle the container gives in viewport coordinates, in `widget`'s own coordinates.
math::GenRect<double> viewportRectIn(const gui::Widget& widget, const math::GenRect<double>& r);

inline ImageVecf toFloats(const ImageVec& v) {
    return ImageVecf(float(v.x), float(v.y));
}
inline ImageVecf uniformf(float v) {
    return ImageVecf(v, v);
}

}  // namespace lumo::plugin_common
