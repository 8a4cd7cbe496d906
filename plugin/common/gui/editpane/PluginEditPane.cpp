/*
 * Lays out the original and the filtered image in one pane and keeps them in step with the
 * application controller. Controller signals reach the on...Changed handlers, which copy the
 * inputs into _geometry, let it compute, and then move the area and image widgets to its
 * placements. User input goes the other way: gestures, the orientation button and the image
 * handler change write controller values, and the resulting signals do the layout. Geometry
 * therefore has to be synced and its areas computed before images are placed, and images placed
 * before the split line and button, which follow the areas.
 */
#include "plugin/common/gui/editpane/PluginEditPane.h"

#include <algorithm>
#include <utility>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/util/Exception.h"
#include "gui/Event.h"
#include "gui/Style.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/gui/PaneAnimations.h"
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanControl.h"
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanControlButtons.h"
#include "plugin/common/gui/overlay/OICInterface.h"
#include "plugin/common/imagehandler/BaseImageHandler.h"

namespace lumo::plugin_common {

namespace {

using Vec = PluginEditPane::Vec;
using Rect = PluginEditPane::Rect;
using String = gui::Widget::String;

constexpr int kScrollGesture = gui::GkScroll;
constexpr int kMagnifyGesture = gui::GkMagnify;
// Image pixels the zoom centre moves per unit of scroll: a value of 2.5 moves it by 10.
constexpr double kScrollStep = 4.0;

// Inside means from the minimum up to, not including, the maximum.
bool contains(const Rect& rect, const Vec& p) {
    // With the maximum excluded, two areas that touch at x = 100 do not both claim that column,
    // and a 0 by 0 rectangle contains no point. Hidden areas, which placeImage shrinks to nothing,
    // therefore never match the pointer.
    return rect.mins.x <= p.x && p.x < rect.maxs.x && rect.mins.y <= p.y && p.y < rect.maxs.y;
}

// The smallest rectangle around both. An empty input still counts with its corner, so
// placeDecorations leaves empty ones out before calling this.
Rect unionOf(const Rect& a, const Rect& b) {
    return Rect(Vec(std::min(a.mins.x, b.mins.x), std::min(a.mins.y, b.mins.y)),
                Vec(std::max(a.maxs.x, b.maxs.x), std::max(a.maxs.y, b.maxs.y)));
}

// A widget's rectangle in its parent: the current one, or the one it is moving towards.
Rect rectIn(const gui::WidgetState& state) {
    // Only two opposite corners are mapped, which is enough because the pane's own transforms just
    // translate and scale.
    return Rect(state.transform.map(Vec(0, 0)), state.transform.map(state.size));
}

// A widget counts as shown only if it and each of its ancestors are visible, so one hidden parent
// is enough for false. A null widget gives true, as the loop never runs.
bool shownInTree(const gui::Widget* widget) {
    for (; widget; widget = widget->parent()) {
        if (!widget->currentState().visible) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Builds the widgets, binds the mode to them, connects the controller and then runs two handlers
// by hand to reach the first consistent state.
PluginEditPane::PluginEditPane()
    : gui::Widget(false, true), _controller(ApplicationController::getInstance()) {
    if (!_controller) {
        throw Exception("The edit pane needs an application controller");
    }
    for (auto& area : _areas) {
        area = util::SharedPtr<Area>(new Area);
    }
    _orientationButton =
        util::SharedPtr<HorizontalToVerticalButton>(new HorizontalToVerticalButton);
    _splitLine = util::SharedPtr<SplitLineWidget>(new SplitLineWidget);
    for (auto& image : _images) {
        image = util::SharedPtr<TwinImageWidget>(new TwinImageWidget);
    }

    ApplicationController& c = controller();
    _mode = c.previewMode.get() ? c.previewMode.get() : PreviewMode::defaultPreviewMode();
    // The mode has to know this pane's line and button before it can place them. The bound mode is
    // written back to the controller before the pane connects to previewMode, so this write does
    // not call onPreviewModeChanged on a half-built pane.
    _mode = _mode->bind(_splitLine, _orientationButton);
    c.previewMode.set(_mode);

    const util::WeakSharedPtr<ApplicationController> owner(_controller);
    // Stores a controller connection together with a weak reference to the controller, so the list
    // itself does not keep the controller alive. The callbacks capture this, which is why the
    // destructor has to clear the list.
    const auto keep = [this, &owner](const util::Connection& connection) {
        _connections.push_back(util::makeSharedConnection(connection, owner));
    };
    keep(c.previewMode.changed().connect([this] { onPreviewModeChanged(); }));
    keep(c.showOriginal.changed().connect([this] { onShowOriginalChanged(); }));
    keep(c.zoomFactor.changed().connect([this] { onZoomChanged(); }));
    keep(c.zoomCenter.changed().connect([this] { recentre(false); }));
    keep(c.imageHandler.changed().connect([this] { onImageHandlerChanged(); }));
    // The old images are disconnected before the handler is replaced, so a change they report
    // during the switch cannot start a layout.
    keep(c.imageHandler.beforeChange().connect([this] {
        _imageConnections[kOriginal].clear();
        _imageConnections[kFiltered].clear();
    }));

    for (auto& image : _images) {
        image->setBlendMode(3);
        image->repaint();
    }
    addChild(_splitLine.get());
    _areas[kOriginal]->addChild(_images[kOriginal].get());
    _areas[kFiltered]->addChild(_images[kFiltered].get());
    addChild(_areas[kOriginal].get());
    addChild(_areas[kFiltered].get());
    _orientationButton->resize(Vec(30, 20));
    addChild(_orientationButton.get());
    _orientationButton->hide();

    _connections.push_back(scoped(_splitLine->moved.connect([this] { onSplitLineMoved(); })));
    // Only the controller's value is written; the pane picks up the rotated mode through
    // onPreviewModeChanged like any other mode change.
    _connections.push_back(scoped(_orientationButton->OnClick.connect(
        [this](int) { controller().previewMode.set(_mode->rotated()); })));

    _splitLine->setStartOffset(0);
    // Nothing has signalled yet, so both handlers are called once to register the button's id,
    // apply showOriginal and lay out.
    onPreviewModeChanged();
    onShowOriginalChanged();
}

// Takes things apart from the outside in: the overlay lets go of the images while they still
// exist, then the callbacks that capture this are dropped, and only then are the children removed.
PluginEditPane::~PluginEditPane() {
    if (_overlay) {
        _overlay->detachFromImages();
        removeChild(_overlay.get());
    }
    _imageConnections[kOriginal].clear();
    _imageConnections[kFiltered].clear();
    _connections.clear();
    // This is a plain pointer obtained from the container, so it is removed while the container, a
    // member, is still alive.
    if (_oicDisplayWidget) {
        removeChild(_oicDisplayWidget);
    }
    for (int which : {kOriginal, kFiltered}) {
        _areas[which]->removeChild(_images[which].get());
        removeChild(_areas[which].get());
    }
    removeChild(_splitLine.get());
    removeChild(_orientationButton.get());
}

// Zoom queries.

bool PluginEditPane::hasImages() const {
    return _images[kOriginal]->image() || _images[kFiltered]->image();
}

// The larger width and the larger height, taken separately: 300 by 200 and 200 by 400 give 300 by
// 400. Without images the result is 0 by 0, so callers that divide by it check hasImages or the
// images first.
Vec PluginEditPane::imageSize() const {
    Vec size(0, 0);
    for (const auto& widget : _images) {
        if (const auto& image = widget->image()) {
            const math::Vec2i s = image->optimalSize();
            size = Vec(std::max(size.x, double(s.x)), std::max(size.y, double(s.y)));
        }
    }
    return size;
}

// Copies the current inputs into _geometry. Each zoom query and each layout path starts here, so
// results never rest on an earlier pane size, image or mode. It is const because the queries are.
void PluginEditPane::syncGeometry() const {
    _geometry.setImageSize(imageSize());
    _geometry.setPaneSize(size());
    _geometry.setDisplayScale(globalTransform().scale().x);
    _geometry.setMode(_mode);
}

double PluginEditPane::fitZoom() const {
    syncGeometry();
    return _geometry.fitZoom();
}

double PluginEditPane::currentZoom() const {
    syncGeometry();
    return _geometry.currentZoom();
}

double PluginEditPane::effectiveZoom() const {
    syncGeometry();
    return _geometry.effectiveZoom();
}

bool PluginEditPane::isZoomedToFit() const {
    syncGeometry();
    return _geometry.isZoomedToFit();
}

Vec PluginEditPane::displayedImageSize() const {
    syncGeometry();
    return _geometry.displayedImageSize();
}

util::SharedPtr<gui::LogicalImage> PluginEditPane::screenScaledFilteredImage() {
    const auto handler = controller().imageHandler.get();
    return handler ? handler->screenScaledImage() : util::SharedPtr<gui::LogicalImage>();
}

// Layout.

void PluginEditPane::computeAreas() {
    syncGeometry();
    _geometry.computeAreas();
}

// Asks by record, the geometry's index, rather than by widget: recordOf tells which of the two
// widgets currently stands for that record.
bool PluginEditPane::recordShown(int record) const {
    const int which = recordOf(kOriginal) == record ? kOriginal : kFiltered;
    return shownInTree(_areas[which].get());
}

// Puts one area and its image where the geometry wants them. The area is placed in pane
// coordinates and the image inside its area. Needs areas that are already computed.
void PluginEditPane::placeImage(int which, bool animate) {
    Area& area = *_areas[which];
    TwinImageWidget& image = *_images[which];
    const EditPaneGeometry::Placement target = _geometry.placement(recordOf(which));
    // An image that is not shown gets zero sizes as well as being hidden, so tests on its
    // rectangle find nothing.
    if (!target.shown) {
        area.hide();
        area.resize(Vec(0, 0));
        image.resize(Vec(0, 0));
        return;
    }
    const Vec s = _geometry.imageSize();
    gui::GuiTransform imageTransform = gui::GuiTransform::fromTranslation(target.image.mins);
    // The image widget keeps the full image size and is scaled down by its transform, so its local
    // coordinates are image pixels; onMouseMove relies on this. A 3000 by 2000 image shown at 600
    // by 400 gets a scale of 0.2.
    imageTransform.preScale(target.image.width() / s.x, target.image.height() / s.y);
    if (animate) {
        // The image's rectangles in pane coordinates, so that both widgets move as one.
        const Rect imageNow = rectIn(image.currentState());
        // The image's rectangle is relative to its area, so the area's origin is added: an image
        // at (-20, 0) in an area at (100, 50) starts at (80, 50) in the pane. The start uses the
        // current state, so a move begun during another one continues from what is on screen.
        const Vec areaNow = area.currentState().transform.map(Vec(0, 0));
        AreaAndImageMove move{
            rectIn(area.currentState()), target.area,
            Rect(imageNow.mins + areaNow, imageNow.maxs + areaNow),
            Rect(target.image.mins + target.area.mins, target.image.maxs + target.area.mins)};
        // Both animations get the same move. Animated separately, the area's origin and the
        // image's offset could drift apart and the picture would wobble.
        area.setGeometry(target.area, new ContainerAnimation(move));
        image.resize(s);
        image.setTransform(imageTransform, new ImageAnimation(move));
    } else {
        area.setGeometry(target.area, nullptr);
        image.resize(s);
        image.setTransform(imageTransform);
    }
    area.show();
}

// Places both images and then publishes the visible part of the picture. This comes last because
// recordShown reads the visibility that placeImage has just set.
void PluginEditPane::placeImages(bool animate) {
    placeImage(kOriginal, animate);
    placeImage(kFiltered, animate);
    const Rect visible = _geometry.visibleImageRect(recordShown(0), recordShown(1));
    // Listeners hear only of real changes, although layouts also run when the rectangle stays the
    // same.
    if (!(visible == _visibleImageRect.get())) {
        _visibleImageRect.set(visible);
        visibleImageRectChanged.emit(visible);
    }
    repaint();
}

// Has to follow computeAreas, and emits on each call, whether or not the origin differs.
void PluginEditPane::updateAreaOrigin() {
    _areaOrigin = _geometry.areaOrigin();
    imageAreasChanged.emit();
}

// Places the split line and the rotate button around the picture. It reads the areas' target
// states, so that during an animation the decorations head for where the images will end up, not
// where they are now.
void PluginEditPane::placeDecorations(bool animate) {
    Rect picture;
    bool any = false;
    for (int which : {kOriginal, kFiltered}) {
        const gui::WidgetState& target = _areas[which]->targetState();
        const Rect rect = rectIn(target);
        if (target.visible && !rect.empty()) {
            picture = any ? unionOf(picture, rect) : rect;
            any = true;
        }
    }
    _mode->placeSplitLine(picture, animate);
    _mode->placeRotateButton(size(), animate);
}

// The full layout without animation. The order matters: areas, then images in them, then the
// origin, then the decorations that read the areas' new rectangles. Without images everything
// stays where it is.
void PluginEditPane::updateLayout() {
    if (!hasImages()) {
        return;
    }
    computeAreas();
    placeImages(false);
    updateAreaOrigin();
    placeDecorations(false);
}

// Moves the picture under the controller's zoom centre. The areas are not computed again, so a
// caller that changed the zoom must do that first, as onZoomChanged does.
void PluginEditPane::recentre(bool animate) {
    if (!hasImages()) {
        return;
    }
    syncGeometry();
    _geometry.recentre(controller().zoomCenter.get(), recordShown(0), recordShown(1));
    placeImages(animate);
    placeDecorations(animate);
}

// Reactions to the controller.

void PluginEditPane::onPreviewModeChanged() {
    if (const PreviewMode::Ptr mode = controller().previewMode.get()) {
        _mode = mode;
    }
    // The button's id depends on the category, so the old registration goes first; in other
    // categories the button has none.
    _widgetIds.unregisterAll();
    if (_mode->category() == PreviewMode::DivideCategory) {
        _widgetIds.registerWidget(_orientationButton.get(), String("CommonSplitLineOrientation"));
    } else if (_mode->category() == PreviewMode::SideBySideCategory) {
        _widgetIds.registerWidget(_orientationButton.get(), String("CommonSidBySideOrientation"));
    }
    // This may set previewMode and so enter this method again through the signal. That ends after
    // one round, because the pending flag is cleared before the mode is set. The layout below then
    // uses the adapted mode.
    autoAdaptSideBySide();
    updateLayout();
}

// While the original is shown, the on-image controls are hidden and take no events, since they
// edit the filtered image.
void PluginEditPane::onShowOriginalChanged() {
    const bool showOriginal = controller().showOriginal.get();
    if (_oicContainer) {
        if (showOriginal) {
            _oicContainer->hideAutoHideControls();
        } else {
            _oicContainer->showAutoHideControls();
        }
        _oicContainer->setEventsBlocked(showOriginal);
    }
    // The swap applies to the single-image category only, and is decided before updateLayout so
    // that the layout uses it.
    _swapped = showOriginal && _mode->category() == PreviewMode::SingleCategory;
    updateLayout();
}

void PluginEditPane::onZoomChanged() {
    syncGeometry();
    const double requested = controller().zoomFactor.get();
    // A zoom the geometry already has ends here, with no animation and no zoomChanged.
    if (requested == _geometry.currentZoom()) {
        return;
    }
    // The new zoom has to be in the geometry before the areas are computed, and the areas before
    // recentre, which animates the images towards them.
    _geometry.setZoom(requested);
    computeAreas();
    updateAreaOrigin();
    recentre(true);
    zoomChanged.emit();
}

// Switches both widgets to the new handler's images, or to none when there is no handler, then
// resets the view to the centre at fit zoom.
void PluginEditPane::onImageHandlerChanged() {
    const auto handler = controller().imageHandler.get();
    const util::SharedPtr<gui::LogicalImage> images[2] = {
        handler ? handler->comparisonScreenScaledImage() : util::SharedPtr<gui::LogicalImage>(),
        handler ? handler->screenScaledImage() : util::SharedPtr<gui::LogicalImage>()};
    for (int which : {kOriginal, kFiltered}) {
        // Cleared here too, so that an image never has two connections from this pane.
        _imageConnections[which].clear();
        _images[which]->setImage(images[which]);
        if (images[which]) {
            _imageConnections[which].push_back(
                scoped(images[which]->changed.connect([this] { updateLayout(); })));
        }
    }
    if (_oicContainer) {
        _oicContainer->setOriginalImage(_images[kOriginal].get());
        _oicContainer->setFilteredImage(_images[kFiltered].get());
    }
    // Read after setImage, so it is the new size: 3000 by 2000 centres on (1500, 1000). fitZoom
    // below depends on the new images in the same way.
    const Vec size = imageSize();
    controller().zoomCenter.set(Vec(size.x / 2, size.y / 2));
    controller().zoomFactor.set(fitZoom());
    if (!_areas[kOriginal]->isAnimating() && !_areas[kFiltered]->isAnimating()) {
        updateLayout();
    }
    // Set before the call below, which is what consumes it.
    _autoAdaptPending = true;
    onPreviewModeChanged();
}

// Picks the side-by-side orientation from the image's shape, once per handler change. The flag
// stays set until a side-by-side mode is active with both images present; after that, a choice
// made with the orientation button is kept.
void PluginEditPane::autoAdaptSideBySide() {
    if (!_autoAdaptPending || _mode->category() != PreviewMode::SideBySideCategory ||
        !_images[kOriginal]->image() || !_images[kFiltered]->image()) {
        return;
    }
    const Vec s = imageSize();
    const double aspectRatio = s.x / s.y;
    LUMO_ASSERT(aspectRatio > 0);
    // 3000 by 2000 gives 1.5 and the vertical kind, 2000 by 3000 gives about 0.67 and the
    // horizontal kind, and a square keeps the mode it has. A 0 by 0 size gives NaN, which passes
    // none of the three comparisons.
    if (aspectRatio > 1) {
        _autoAdaptPending = false;
        controller().previewMode.set(
            PreviewMode::fromKindCode(*_mode, PreviewMode::VerticalSideBySide));
    } else if (aspectRatio > 0 && aspectRatio < 1) {
        _autoAdaptPending = false;
        controller().previewMode.set(
            PreviewMode::fromKindCode(*_mode, PreviewMode::HorizontalSideBySide));
    } else if (aspectRatio == 1) {
        _autoAdaptPending = false;
    } else {
        LUMO_LOGF(ERROR,
                  "Trying to auto adapt side by side view: filtered or original image has "
                  "invalid size");
    }
}

// Runs while the user drags the line. It uses the areas' current rectangles, as the line is
// compared with what is on screen.
void PluginEditPane::onSplitLineMoved() {
    Rect picture = rectIn(_areas[kOriginal]->currentState());
    picture = unionOf(picture, rectIn(_areas[kFiltered]->currentState()));
    // The line goes back into the picture first, so that the divide is taken from where the
    // line is shown: taken from beyond the bottom edge, the divide gave the whole picture to
    // the original and the filtered image vanished under a line still a pixel inside.
    _mode->clampSplitLine(picture);
    _mode->takeSplitFromLine(picture);
    _mode->placeRotateButton(size(), false);
    // The steps of updateLayout without placeDecorations: the line is already where the user put
    // it, so only the button was moved along.
    if (hasImages()) {
        computeAreas();
        placeImages(false);
        updateAreaOrigin();
    }
}

// On-image controls and the overlay.

void PluginEditPane::raiseDecorations() {
    _splitLine->bringToFront();
    _orientationButton->bringToFront();
}

// Takes ownership of the container. A null one leaves the present container in place. The new
// container's display joins the pane only in addOnImageControls.
void PluginEditPane::setOnImageControlContainer(std::unique_ptr<OICContainerInterface> container) {
    LUMO_ASSERT(container);
    if (!container) {
        return;
    }
    // The old display has to leave the pane before the assignment below destroys the container it
    // came from.
    if (_oicDisplayWidget) {
        removeChild(_oicDisplayWidget);
        _oicDisplayWidget = nullptr;
    }
    _oicContainer = std::move(container);
    _oicContainer->setFilteredImage(_images[kFiltered].get());
    _oicContainer->setOriginalImage(_images[kOriginal].get());
    _oicContainer->setFilteredImageFrame(_areas[kFiltered].get());
    _oicContainer->setOriginalImageFrame(_areas[kOriginal].get());
}

// Needs a container set beforehand. Null entries in the list are dropped, and auto-hiding controls
// start hidden.
void PluginEditPane::addOnImageControls(const Controls& controls) {
    LUMO_ASSERT(_oicContainer);
    if (!_oicContainer) {
        LUMO_LOGF(ERROR,
                  "Unable to add on-image controls to edit pane: no on-image control container "
                  "has been set yet.");
        return;
    }
    // The display is exchanged only if it differs, so repeated calls do not add the same child
    // twice.
    if (gui::Widget* display = _oicContainer->controlWidget(); display != _oicDisplayWidget) {
        if (_oicDisplayWidget) {
            removeChild(_oicDisplayWidget);
        }
        _oicDisplayWidget = display;
        if (display) {
            addChild(display);
        }
    }
    LUMO_ASSERT(_oicDisplayWidget);
    Controls kept;
    for (OICInterface* control : controls) {
        if (control) {
            if (control->autoHide()) {
                control->setVisible(false);
            }
            kept.push_back(control);
        }
    }
    _oicContainer->setControls(kept);
    _oicContainer->hideAutoHideControls();
    if (_oicDisplayWidget) {
        _oicDisplayWidget->resize(size());
        _oicDisplayWidget->show();
    }
    raiseDecorations();
}

// Replaces the overlay; a null one just removes the old. The new overlay is sized and added to the
// pane before it is attached to the images and their areas.
void PluginEditPane::setOverlay(const util::SharedPtr<Overlay>& overlay) {
    if (_overlay) {
        _overlay->detachFromImages();
        removeChild(_overlay.get());
    }
    _overlay = overlay;
    if (!_overlay) {
        return;
    }
    _overlay->resize(size());
    addChild(_overlay.get());
    raiseDecorations();
    _overlay->attachToOriginalImage(_images[kOriginal], _areas[kOriginal]);
    _overlay->attachToFilteredImage(_images[kFiltered], _areas[kFiltered]);
}

// Widget events.

void PluginEditPane::paint(gui::Canvas& canvas) {
    // The background first: the shadows are translucent and the images move over it.
    gui::Widget::paint(canvas);
    if (const auto& paneStyle = style()) {
        _mode->paintShadows(canvas, styleState(), *paneStyle, _areas[kOriginal].get(),
                            _areas[kFiltered].get());
        paneStyle->drawPart(canvas, Rect(Vec(0, 0), size()), String("InnerShadow"), styleState(),
                            String());
    }
}

// The overlay and the controls display cover the whole pane, so they take its new size before the
// images are laid out and listeners are told.
void PluginEditPane::onResize() {
    if (_overlay) {
        _overlay->resize(size());
    }
    if (_oicDisplayWidget) {
        _oicDisplayWidget->resize(size());
    }
    updateLayout();
    resized.emit();
}

// Publishes which image the pointer is over and its position in image pixels, or (-1, -1) over
// neither. The filtered image is tested first and wins where the areas overlap.
bool PluginEditPane::onMouseMove(const gui::MouseEvent& event) {
    using State = ApplicationController::MouseOverState;
    const struct {
        int which;
        State state;
    } targets[] = {{kFiltered, ApplicationController::OverSecondImageView},
                   {kOriginal, ApplicationController::OverFirstImageView}};
    State state = ApplicationController::OverEditPane;
    _mouseImagePosition = Vec(-1, -1);
    for (const auto& target : targets) {
        const Area& area = *_areas[target.which];
        if (contains(rectIn(area.currentState()), event.position)) {
            // Two steps back, from pane to area to image. With the area at (100, 50) and the image
            // at its origin with scale 0.2, the pointer at (200, 150) is at (100, 100) in the area
            // and at pixel (500, 500).
            const Vec inArea = area.transform().inverseMap(event.position);
            _mouseImagePosition = _images[target.which]->transform().inverseMap(inArea);
            state = target.state;
            break;
        }
    }
    controller().mouseOverState.set(state);
    controller().mouseImagePosition.set(_mouseImagePosition);
    return false;
}

void PluginEditPane::onMouseLeave() {
    controller().mouseOverState.set(ApplicationController::OutsideEditPane);
}

bool PluginEditPane::onMouseUp(const gui::MouseButtonEvent& event) {
    mouseButtonReleased.emit(event.button);
    return false;
}

void PluginEditPane::childMoved(gui::Widget* child) {
    repaintForArea(child);
}

void PluginEditPane::childResized(gui::Widget* child) {
    repaintForArea(child);
}

void PluginEditPane::childVisibilityChanged(gui::Widget* child) {
    repaintForArea(child);
}

// The pane paints the shadows around the two areas itself, so it repaints when one of them moves,
// resizes or changes visibility. Other children do not affect that.
void PluginEditPane::repaintForArea(const gui::Widget* child) {
    if (child == _areas[kOriginal].get() || child == _areas[kFiltered].get()) {
        repaint();
    }
}

bool PluginEditPane::onGesture(const gui::GestureEvent& event) {
    if (event.kind == kMagnifyGesture) {
        return magnify(event.value1);
    }
    // A zoom factor of 0 is what magnify sets for fit, and scrolling is then left unhandled.
    if (event.kind != kScrollGesture || controller().zoomFactor.get() == 0) {
        return false;
    }
    // An inverted device flips both axes: values (1, 2) move the centre by (4, 8), or by (-4, -8)
    // when inverted. The write reaches recentre through the zoomCenter signal.
    const double sign = event.invertedFromDevice ? -1.0 : 1.0;
    const Vec delta(sign * kScrollStep * event.value1, sign * kScrollStep * event.value2);
    controller().zoomCenter.set(controller().zoomCenter.get() + delta);
    return true;
}

bool PluginEditPane::magnify(double magnification) {
    // Pinching out goes to the stage chosen in the zoom buttons, pinching in to fit.
    const ZoomAndPanControlInterface::Ptr zoomAndPan = ZoomAndPanControlInterface::instance();
    if (!zoomAndPan) {
        return false;
    }
    // Only the sign counts, not the amount. Zero changes nothing but is still reported as handled;
    // without a zoom control the gesture is not.
    if (magnification > 0) {
        controller().zoomFactor.set(zoomAndPan->buttons()->selectedZoomFactor());
    } else if (magnification < 0) {
        controller().zoomFactor.set(0.0);
    }
    return true;
}

}  // namespace lumo::plugin_common
