#pragma once

#include "plugin/common/gui/overlay/OnImageControl.h"
#include "plugin/common/gui/overlay/OnImageParameter.h"

namespace lumo::plugin_common {

// Turns clicks on the preview into image positions (cross-hair, pin tool, pipette). Its view
// writes the pressed point into both click parameters, each as one complete change; at the end
// of that change the control reports the point, in control coordinates or relative to the
// image, for the original and the filtered image when the point lies on it, and for the
// filtered image anywhere. It also keeps the on-screen rectangles of both images in the four
// frame parameters, from which the view takes the areas it accepts. Pointer moves pass through.
class MouseClickPositionOverlay : public OnImageControl {
public:
    using P2 = OnImageParameter<2>::Ptr;
    using Point = math::GenVec<double, 2>;
    using PointSlot = util::Function1<void, Point>;

    MouseClickPositionOverlay(const P2& originalClick, const P2& filteredClick,
                              const P2& originalFrameMin, const P2& originalFrameMax,
                              const P2& filteredFrameMin, const P2& filteredFrameMax);
    ~MouseClickPositionOverlay() override { releaseGrab(); }

    util::Connection connectOriginalClicked(const PointSlot& s) {
        return originalClicked.connect(s);
    }
    util::Connection connectFilteredClicked(const PointSlot& s) {
        return filteredClicked.connect(s);
    }
    util::Connection connectOriginalClickedRelative(const PointSlot& s) {
        return originalClickedRelative.connect(s);
    }
    util::Connection connectFilteredClickedRelative(const PointSlot& s) {
        return filteredClickedRelative.connect(s);
    }
    util::Connection connectFilteredClickedAnywhere(const PointSlot& s) {
        return filteredClickedAnywhere.connect(s);
    }
    util::Connection connectFilteredClickedAnywhereRelative(const PointSlot& s) {
        return filteredClickedAnywhereRelative.connect(s);
    }

    void updateFromImage() override;
    void layoutChanged() override;
    bool mouseMoveResult(const Vec&) override { return false; }

private:
    void reportClick(bool original, bool relative);
    void reportFilteredClickAnywhere(bool relative);
    void updateFrameRanges();

    P2 original_click_param_;
    P2 filtered_click_param_;
    P2 original_frame_min_param_;
    P2 original_frame_max_param_;
    P2 filtered_frame_min_param_;
    P2 filtered_frame_max_param_;
    util::Signal1<Point> originalClicked;
    util::Signal1<Point> originalClickedRelative;
    util::Signal1<Point> filteredClicked;
    util::Signal1<Point> filteredClickedRelative;
    util::Signal1<Point> filteredClickedAnywhere;
    util::Signal1<Point> filteredClickedAnywhereRelative;
};

}  // namespace lumo::plugin_common
