#pragma once

#include "common/libs/stdlib/util/Signal.h"
#include "plugin/common/gui/loupe/LoupeBase.h"

namespace lumo::plugin_common {

// The 1:1 view of a moveable loupe: a loupe whose centre is set directly, as an image point or
// as fractions of the image, and that tells its size.
class Loupe : public LoupeBase {
public:
    Loupe(bool focusOnClick, bool acceptsClicks) : LoupeBase(focusOnClick, acceptsClicks) {}
    ~Loupe() override;

    util::Signal1<Vec> sizeChanged;

    // Releases a held view and shows `point` in the centre (as far as the image allows).
    void setCenter(const Vec& point);
    // The same for fractions (0 to 1) of the image's size; (0, 0) without an image.
    void setCenterNormalized(double fx, double fy);

    void onResize() override;
};

}  // namespace lumo::plugin_common
