#pragma once

#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "plugin/common/gui/overlay/MovingRectViews.h"
#include "plugin/common/gui/overlay/OnImageControl.h"
#include "plugin/common/gui/overlay/OverlayParameterSignals.h"

namespace lumo::plugin_common {

// The multi-lens picture is made of frames in one of several layouts; inside each frame the
// image is panned, turned and scaled. The control keeps one set of (position, rotation, scale)
// per layout and frame, which the module binds, and one set of handles that sits on the frame
// under the pointer. A handle drag edits the frame it was pressed in until it is released, even
// when the pointer crosses into another frame on the way.
class MultilensSimpleOverlay : public OnImageControl {
public:
    using P1 = OnImageParameter<1>::Ptr;
    using P2 = OnImageParameter<2>::Ptr;
    using Vecf = math::GenVec<float, 2>;
    using Rect = math::GenRect<double>;
    // `center` is the frame's pan offset, `width` its rotation, `height` its scale (0.5 to 4).
    using SubimageParameters = MovingRectParameters;

    MultilensSimpleOverlay(const P2& handleCenter, const P2& handleSize, const P1& handleRotation,
                           size_t maxLayoutTypes, size_t maxSubimagesPerType);
    ~MultilensSimpleOverlay() override;

    // The frames of the current layout as fractions of the image.
    void setSubimageRects(const std::vector<Rect>& rects);
    void setLayout(float percentage);

    void setSubimageCenter(int type, int index, const Vecf& percentage);
    void setSubimageCenterDefault(int type, int index, const Vecf& percentage);
    void setSubimageRotation(int type, int index, float percentage);
    void setSubimageRotationDefault(int type, int index, float percentage);
    void setSubimageScale(int type, int index, float percentage);
    void setSubimageScaleDefault(int type, int index, float percentage);
    OverlayParameterSignals<2> subimageCenterSignals(int type, int index);
    OverlayParameterSignals<1> subimageRotationSignals(int type, int index);
    OverlayParameterSignals<1> subimageScaleSignals(int type, int index);

    // The set of a layout's frame; a fresh one bound to nothing for -1 or an index out of range.
    SubimageParameters subimageParameters(int type, int index) const;

    int layoutType() const { return _layoutType; }
    int hoveredSubimage() const { return _hoveredSubimage; }
    const std::vector<Rect>& imageRects() const { return _imageRects; }

    void updateFromImage() override;
    void layoutChanged() override;
    void mouseMoveHook(const Vec& point) override;
    bool mouseMoveResult(const Vec&) override { return false; }
    void mouseLeaveHook() override;

private:
    // Which handle bracket is open; a drag's frame is fixed at its start.
    enum Handle { Center, Size, Rotation, HandleCount };
    struct Frame {
        int type = -1;
        int index = -1;
        bool operator==(const Frame& o) const { return type == o.type && index == o.index; }
    };

    void updateSubimageRects();
    void updateHoveredSubimage();
    void updateOffsetRanges();
    void syncHandles();
    void initializeParameterRanges();
    void updateInteractionState();
    void connectHandles();
    // The frame a handle's change goes to: the one fixed at the start of its drag, or the
    // hovered one outside a drag.
    SubimageParameters target(Handle handle) const;
    static void bracket(const SubimageParameters& p, Handle handle, bool start);
    void startDrag(Handle handle);
    void finishDrag(Handle handle);
    bool dragging() const;
    // The frame the handles show: the dragged one during a drag, otherwise the hovered one.
    Frame handleFrame() const;

    std::vector<std::vector<SubimageParameters>> subimage_params_;
    P2 _handleCenter;
    P2 _handleSize;
    P1 _handleRotation;
    P1 _layoutParam;
    std::vector<Rect> _relativeRects;
    std::vector<Rect> _imageRects;
    std::vector<Rect> _controlRects;
    Vec _pointer{-1, -1};
    int _layoutType = -1;
    int _hoveredSubimage = -1;
    size_t max_subimages_per_type_;
    bool _syncSize = true;
    Frame _dragFrame[HandleCount];
};

}  // namespace lumo::plugin_common
