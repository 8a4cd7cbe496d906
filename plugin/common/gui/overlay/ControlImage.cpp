/*
 * Answers questions about the image behind a control by asking the control's container, and copes
 * with a control that has none. Size queries return false when there is nothing to measure, and
 * scale queries fall back to one to one.
 */
#include "plugin/common/gui/overlay/ControlImage.h"

#include <cmath>
#include <string>

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::plugin_common {

namespace {
constexpr double kEpsilon = 2.220446049250313e-16;
}

// Both sides must vanish: a size of 0 by 100 does not count as empty.
bool isEmptyImageSize(const ImageVec& size) {
    return std::fabs(size.x) < kEpsilon && std::fabs(size.y) < kEpsilon;
}

bool nonEmptyImageSize(guiext::IOnImageControl* control, ImageVec& size) {
    guiext::IOnImageControlContainer* container = control->container();
    if (!container) {
        return false;
    }
    // The output is overwritten even for an empty image, but left untouched without a container,
    // so use it only after a true result.
    size = container->imageSize(control);
    return !isEmptyImageSize(size);
}

bool imageSizeForRanges(guiext::IOnImageControl* control, ImageVec& size, const char* missing) {
    if (!control->container()) {
        const std::string text = std::string("assertion failed \"oic_container\" ") + missing;
        debug::log_with_stacktrace(text.c_str(), debug::CRITICAL);
        base::abortIfAssertionsAreFatal();
        return false;
    }
    return nonEmptyImageSize(control, size);
}

ImageVec controlPixelsPerImagePixel(guiext::IOnImageControl* control) {
    guiext::IOnImageControlContainer* container = control->container();
    return container ? container->imageToControlTransform(control).scale() : ImageVec(1, 1);
}

ImageVec imagePixelsPerControlPixel(guiext::IOnImageControl* control) {
    guiext::IOnImageControlContainer* container = control->container();
    return container ? container->imageToControlTransform(control).inverse().scale()
                     : ImageVec(1, 1);
}

// Mapping two opposite corners is enough only while the transform shifts and scales by positive
// factors, without turning.
math::GenRect<double> viewportRectIn(const gui::Widget& widget, const math::GenRect<double>& r) {
    const gui::GuiTransform toWidget = widget.viewportToWidgetTransform();
    return math::GenRect<double>(toWidget.map(r.mins), toWidget.map(r.maxs));
}

}  // namespace lumo::plugin_common
