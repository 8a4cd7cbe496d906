/*
 * Lets one set of handles edit many sub-image frames, one at a time. Pointer movement picks the
 * hovered frame and syncHandles loads its parameters into the handles; a change of a handle is
 * then written by target() into that frame's parameters. While a handle is dragged, _dragFrame
 * pins the frame it started in, so crossing into another one does not redirect the drag. After an
 * image or layout change the parameter ranges come first, then the frame rectangles, then the
 * hovered frame, the offset ranges and the handles.
 */
#include "plugin/common/gui/overlay/multi_lens_simple_overlay.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "plugin/common/gui/overlay/ControlImage.h"

namespace lumo::plugin_common {

namespace {
constexpr float kSmallestScale = 0.5f;
constexpr float kLargestScale = 4.0f;
}  // namespace

MultilensSimpleOverlay::MultilensSimpleOverlay(const P2& handleCenter, const P2& handleSize,
                                               const P1& handleRotation, size_t maxLayoutTypes,
                                               size_t maxSubimagesPerType)
    : _handleCenter(handleCenter),
      _handleSize(handleSize),
      _handleRotation(handleRotation),
      _layoutParam(new OnImageParameter<1>),
      max_subimages_per_type_(maxSubimagesPerType) {
    LUMO_ASSERT_MSG(maxLayoutTypes > 0 && maxSubimagesPerType > 0,
                    "Need at least 1 layout type and 1 sub-image per type.");
    // One row per layout type with the same number of frames in each, allocated here because later
    // code only indexes into it.
    subimage_params_.resize(maxLayoutTypes);
    for (std::vector<SubimageParameters>& frames : subimage_params_) {
        frames.resize(maxSubimagesPerType);
    }
    connectHandles();
}

MultilensSimpleOverlay::~MultilensSimpleOverlay() {
    releaseGrab();
}

void MultilensSimpleOverlay::connectHandles() {
    _handleCenter->ConnectValueChangeStarted([this] { startDrag(Center); });
    _handleCenter->ConnectValueChangeFinished([this](const Vecf&) { finishDrag(Center); });
    for (size_t k = 0; k < 2; ++k) {
        _handleCenter->ConnectValueChanged(k, [this, k](float) {
            // Writes only component k and keeps the frame's own value for the other, so a
            // half-updated handle does not overwrite it.
            const SubimageParameters p = target(Center);
            Vecf v = p.center->GetPercentage();
            v[k] = _handleCenter->GetPercentage()[k];
            p.center->SetPercentage(v);
        });
    }
    _handleSize->ConnectValueChangeStarted([this] {
        // Off during a size drag, so that syncHandles does not write into the handle the user is
        // moving.
        _syncSize = false;
        startDrag(Size);
    });
    _handleSize->ConnectValueChangeFinished([this](const Vecf&) {
        finishDrag(Size);
        _syncSize = true;
    });
    // Watching x is enough: the handle's range keeps the image's proportions, and the resulting
    // percentage becomes the frame's scale.
    _handleSize->ConnectValueChanged(
        0, [this](float) { target(Size).height->SetPercentage(_handleSize->GetPercentage().x); });
    _handleRotation->ConnectValueChangeStarted([this] { startDrag(Rotation); });
    _handleRotation->ConnectValueChangeFinished([this](const float&) { finishDrag(Rotation); });
    _handleRotation->ConnectValueChanged(0, [this](float) {
        target(Rotation).width->SetPercentage(_handleRotation->GetPercentage());
    });
}

// A non-negative index in _dragFrame marks a handle as being dragged.
bool MultilensSimpleOverlay::dragging() const {
    for (const Frame& f : _dragFrame) {
        if (f.index >= 0) {
            return true;
        }
    }
    return false;
}

// A pinned frame wins over the hovered one, so during a drag the handles that are not being
// dragged belong to the same frame too.
MultilensSimpleOverlay::Frame MultilensSimpleOverlay::handleFrame() const {
    for (const Frame& f : _dragFrame) {
        if (f.index >= 0) {
            return f;
        }
    }
    return Frame{_layoutType, _hoveredSubimage};
}

MultilensSimpleOverlay::SubimageParameters MultilensSimpleOverlay::target(Handle handle) const {
    // The handle's own pinned frame comes first. The conditional yields a temporary, which the
    // const reference keeps alive until the function returns.
    const Frame& f = _dragFrame[handle].index >= 0 ? _dragFrame[handle] : handleFrame();
    return subimageParameters(f.type, f.index);
}

namespace {
template <size_t N>
void bracketOf(OnImageParameter<N>& p, bool start) {
    start ? p.StartValueChange() : p.FinishValueChange();
}
}  // namespace

// In a frame's parameters height carries the scale and width the rotation, so Size goes to height
// and Rotation falls to the default case.
void MultilensSimpleOverlay::bracket(const SubimageParameters& p, Handle handle, bool start) {
    switch (handle) {
        case Center:
            bracketOf(*p.center, start);
            break;
        case Size:
            bracketOf(*p.height, start);
            break;
        default:
            bracketOf(*p.width, start);
            break;
    }
}

void MultilensSimpleOverlay::startDrag(Handle handle) {
    // Brackets nest in the parameter, so a second start of the same drag keeps its frame.
    if (_dragFrame[handle].index < 0) {
        _dragFrame[handle] = handleFrame();
    }
    // Runs after the frame is pinned, so that start, changes and finish reach the same parameter.
    bracket(target(handle), handle, true);
}

void MultilensSimpleOverlay::finishDrag(Handle handle) {
    // Closed while the frame is still pinned; once the pin is cleared, target() could name the
    // hovered frame and leave the dragged one's bracket open.
    bracket(target(handle), handle, false);
    const Frame dragged = _dragFrame[handle];
    _dragFrame[handle] = Frame();
    // The pointer may have crossed into another frame during the drag: follow it now.
    if (!dragging() && _hoveredSubimage >= 0 && !(dragged == handleFrame())) {
        syncHandles();
        repaint();
    }
}

MultilensSimpleOverlay::SubimageParameters MultilensSimpleOverlay::subimageParameters(
    int type, int index) const {
    // A negative index is the normal state with no frame under the pointer, so it is not reported,
    // unlike an index past the end.
    if (type < 0 || index < 0) {
        return SubimageParameters();
    }
    if (size_t(type) >= subimage_params_.size()) {
        LUMO_FAIL("type < subimage_params_.size()");
        return SubimageParameters();
    }
    const std::vector<SubimageParameters>& param_set_list = subimage_params_[type];
    if (size_t(index) >= param_set_list.size()) {
        LUMO_FAIL("subimage_index < param_set_list.size()");
        return SubimageParameters();
    }
    return param_set_list[index];
}

void MultilensSimpleOverlay::setSubimageRects(const std::vector<Rect>& rects) {
    LUMO_ASSERT(rects.size() <= max_subimages_per_type_);
    // A vector must not be assigned from its own iterators, so passing _relativeRects itself only
    // recomputes what depends on it.
    if (&rects != &_relativeRects) {
        // Extra rectangles are dropped: five of them with a maximum of four keep the first four.
        _relativeRects.assign(rects.begin(),
                              rects.begin() + std::min(rects.size(), max_subimages_per_type_));
    }
    updateSubimageRects();
    repaint();
}

void MultilensSimpleOverlay::setLayout(float percentage) {
    _layoutParam->SetPercentage(percentage);
    // The fraction is cut off: with four types the range is 0 to 3, so percentage 0.5 gives 1.5
    // and selects type 1.
    _layoutType = int(_layoutParam->GetAbsoluteValue());
    updateSubimageRects();
    repaint();
}

void MultilensSimpleOverlay::setSubimageCenter(int type, int index, const Vecf& percentage) {
    subimageParameters(type, index).center->SetPercentage(percentage);
    // The changed frame may be the one the handles show, so they are loaded again.
    syncHandles();
    repaint();
}
void MultilensSimpleOverlay::setSubimageCenterDefault(int type, int index, const Vecf& percentage) {
    subimageParameters(type, index).center->SetDefaultPercentage(percentage);
}
void MultilensSimpleOverlay::setSubimageRotation(int type, int index, float percentage) {
    subimageParameters(type, index).width->SetPercentage(percentage);
    syncHandles();
    repaint();
}
void MultilensSimpleOverlay::setSubimageRotationDefault(int type, int index, float percentage) {
    subimageParameters(type, index).width->SetDefaultPercentage(percentage);
}
void MultilensSimpleOverlay::setSubimageScale(int type, int index, float percentage) {
    subimageParameters(type, index).height->SetPercentage(percentage);
    // The room for the offset depends on the scale, so this setter renews the ranges before the
    // handles are loaded, which the centre and rotation setters do not need.
    updateOffsetRanges();
    syncHandles();
    repaint();
}
void MultilensSimpleOverlay::setSubimageScaleDefault(int type, int index, float percentage) {
    subimageParameters(type, index).height->SetDefaultPercentage(percentage);
}

OverlayParameterSignals<2> MultilensSimpleOverlay::subimageCenterSignals(int type, int index) {
    return signalsOf(subimageParameters(type, index).center);
}
OverlayParameterSignals<1> MultilensSimpleOverlay::subimageRotationSignals(int type, int index) {
    return signalsOf(subimageParameters(type, index).width);
}
OverlayParameterSignals<1> MultilensSimpleOverlay::subimageScaleSignals(int type, int index) {
    return signalsOf(subimageParameters(type, index).height);
}

// Turns relative rectangles into image pixels, used for ranges, and control pixels, used to find
// the frame under the pointer. A frame from 0.5 to 1 in an image 2000 wide spans 1000 to 2000. The
// calls at the end depend on both lists, and syncHandles also on the hovered index.
void MultilensSimpleOverlay::updateSubimageRects() {
    guiext::IOnImageControlContainer* c = container();
    if (!c) {
        return;
    }
    const ImageVec size = c->imageSize(this);
    const gui::GuiTransform toControl = c->imageToControlTransform(this);
    _imageRects.clear();
    _controlRects.clear();
    for (const Rect& r : _relativeRects) {
        const Rect image(Vec(r.mins.x * size.x, r.mins.y * size.y),
                         Vec(r.maxs.x * size.x, r.maxs.y * size.y));
        _imageRects.push_back(image);
        _controlRects.push_back(Rect(toControl.map(image.mins), toControl.map(image.maxs)));
    }
    updateHoveredSubimage();
    updateOffsetRanges();
    syncHandles();
}

// Where frames overlap, the first in the list wins; -1 means that none contains the pointer.
void MultilensSimpleOverlay::updateHoveredSubimage() {
    for (size_t i = 0; i < _controlRects.size(); ++i) {
        if (_controlRects[i].contains(_pointer)) {
            _hoveredSubimage = int(i);
            return;
        }
    }
    _hoveredSubimage = -1;
}

void MultilensSimpleOverlay::updateOffsetRanges() {
    guiext::IOnImageControlContainer* c = container();
    if (_layoutType < 0 || !c || size_t(_layoutType) >= subimage_params_.size()) {
        return;
    }
    const ImageVec size = c->imageSize(this);
    const std::vector<SubimageParameters>& frames = subimage_params_[_layoutType];
    // The number of rectangles may differ from the number of parameter sets, so the loop stops at
    // the shorter list.
    for (size_t i = 0; i < std::min(frames.size(), _imageRects.size()); ++i) {
        const double scale = frames[i].height->GetAbsoluteValue();
        // The difference between the scaled image and the frame is the room for the offset. In an
        // image 2000 wide, a frame of 1000 at scale 1 gives 0 to 1000, while a frame of 1500 at
        // scale 0.5 gives -500 to 0. Taking min and max against 0 keeps the lower limit from
        // passing the upper one.
        const Vec d(size.x * scale - _imageRects[i].width(),
                    size.y * scale - _imageRects[i].height());
        frames[i].center->SetAbsoluteRange(
            Vecf(float(std::min(d.x, 0.0)), float(std::min(d.y, 0.0))),
            Vecf(float(std::max(d.x, 0.0)), float(std::max(d.y, 0.0))));
    }
}

void MultilensSimpleOverlay::syncHandles() {
    const Frame f = handleFrame();
    // Without a frame to show, the handles keep their last values.
    if (f.type < 0 || f.index < 0 || !container() || size_t(f.index) >= _imageRects.size()) {
        return;
    }
    const SubimageParameters p = subimageParameters(f.type, f.index);
    const Rect& r = _imageRects[f.index];
    const ImageVec s = imagePixelsPerControlPixel(this);
    // The margin is 10 control pixels in image pixels, capped so that 15 image pixels stay free
    // for the centre. At 2 image pixels per control pixel a width of 1000 gets 20, and a width of
    // 35 gets 10. Below 15 the margin is 0.
    const Vec m(std::max(0.0, std::min((r.width() - 15) * 0.5, 10 * s.x)),
                std::max(0.0, std::min((r.height() - 15) * 0.5, 10 * s.y)));
    _handleCenter->SetAbsoluteRange(toFloats(r.mins + m), toFloats(r.maxs - m));
    // Passed on as a percentage because the ranges differ: the handle moves within the frame's
    // rectangle, the frame's centre within its offset range.
    _handleCenter->SetPercentage(p.center->GetPercentage());
    _handleCenter->SetDefaultPercentage(p.center->GetDefaultPercentage());
    _handleRotation->SetPercentage(p.width->GetPercentage());
    _handleRotation->SetDefaultPercentage(p.width->GetDefaultPercentage());
    // The single scale percentage is applied to both axes of the handle's range, where 0 is the
    // smallest size and 1 the largest.
    if (_syncSize) {
        const float q = p.height->GetPercentage();
        const Vecf lo = _handleSize->GetAbsoluteMin();
        const Vecf hi = _handleSize->GetAbsoluteMax();
        _handleSize->SetAbsoluteValue(
            Vecf(percentageToAbsolute(q, lo.x, hi.x), percentageToAbsolute(q, lo.y, hi.y)));
    }
    _handleSize->SetDefaultPercentage(uniformf(p.height->GetDefaultPercentage()));
}

void MultilensSimpleOverlay::initializeParameterRanges() {
    guiext::IOnImageControlContainer* c = container();
    if (!c) {
        LUMO_FAIL_MSG("oic_container",
                      "Must set an on-image control container before "
                      "initializing parameter ranges.");
        return;
    }
    _layoutParam->SetAbsoluteRange(0, float(subimage_params_.size() - 1));
    // Read again after the range is set, since the same percentage can stand for another type in
    // the new range.
    _layoutType = int(_layoutParam->GetAbsoluteValue());

    const ImageVec size = c->imageSize(this);
    const ImageVec s = imagePixelsPerControlPixel(this);
    // For a 2000 by 1000 image at 2 image pixels per control pixel, smallest is 228 by 128 and
    // largest 920 by 420. The ratio is 2, so the height leads and the handle runs from 256 by 128
    // to 840 by 420. Largest is never below smallest, which keeps the range in order on small
    // images.
    const Vec smallest(std::max(34 * s.x, 14 * s.x + 0.1 * size.x),
                       std::max(34 * s.y, 14 * s.x + 0.1 * size.y));
    const Vec largest(std::max(size.x / 2 - 40 * s.x, smallest.x),
                      std::max(size.y / 2 - 40 * s.y, smallest.y));
    // Zero height would divide by zero, so the handle's range then stays as it was.
    if (size.y > 0) {
        const double ratio = size.x / size.y;
        if (ratio > 1) {
            _handleSize->SetAbsoluteRange(Vecf(float(smallest.y * ratio), float(smallest.y)),
                                          Vecf(float(largest.y * ratio), float(largest.y)));
        } else {
            _handleSize->SetAbsoluteRange(Vecf(float(smallest.x), float(smallest.x / ratio)),
                                          Vecf(float(largest.x), float(largest.x / ratio)));
        }
    }
    for (std::vector<SubimageParameters>& frames : subimage_params_) {
        for (SubimageParameters& p : frames) {
            // A first range for the centre; updateOffsetRanges replaces it for frames of the
            // current layout that have a rectangle.
            p.center->SetAbsoluteRange(Vecf(0, 0), toFloats(size));
            p.height->SetAbsoluteRange(kSmallestScale, kLargestScale);
        }
    }
}

// Interaction runs only while the pointer is over the visible part of the image, and is suspended
// when there is no container.
void MultilensSimpleOverlay::updateInteractionState() {
    guiext::IOnImageControlContainer* c = container();
    if (c && viewportRectIn(*this, c->visibleImageRect(this)).contains(_pointer)) {
        resumeInteraction();
    } else {
        suspendInteraction();
    }
}

void MultilensSimpleOverlay::updateFromImage() {
    // Comes before the rectangles, because updateOffsetRanges reads the scales and must have the
    // last word on the centre ranges.
    initializeParameterRanges();
    updateSubimageRects();
    updateInteractionState();
    repaint();
}

void MultilensSimpleOverlay::layoutChanged() {
    updateFromImage();
}

void MultilensSimpleOverlay::mouseMoveHook(const Vec& point) {
    _pointer = point;
    updateInteractionState();
    // Remembered so that the handles are loaded only when the frame changes. Moving into a gap
    // between frames leaves them showing the last one.
    const int previous = _hoveredSubimage;
    updateHoveredSubimage();
    // During a drag the handles stay on the frame they were pressed in.
    if (_hoveredSubimage != previous && _hoveredSubimage != -1 && !dragging()) {
        syncHandles();
        repaint();
    }
}

void MultilensSimpleOverlay::mouseLeaveHook() {
    // A position just outside the control's corner replaces the last one, so the hovered frame and
    // the interaction state are worked out for a pointer that has gone.
    _pointer = Vec(-1, -1);
    updateHoveredSubimage();
    updateInteractionState();
}

}  // namespace lumo::plugin_common
