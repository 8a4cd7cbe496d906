/*
 * Draws one picture, given as source images of several sizes, through a layered image that
 * computes colour-converted tiles when they are needed. Changing the images or the source profile
 * builds nothing by itself: the next drawRect() or drawPolygon() compares the layers with _images
 * and rebuilds them if they differ. The layered image's change signals are passed on to this
 * object's listeners. Its start and finish signals maintain _pending, from which busy, idle and
 * the runWhenIdle() queue follow.
 */
#include "plugin/common/gui/ScreenScaledImage.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "imgio/SaveFormats.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/gui/ScreenColorManagement.h"
#include "plugin/common/gui/ScreenImageMatching.h"

namespace lumo::plugin_common {

namespace {

using gui::CanvasColor;
using gui::CanvasPoints;
using gui::GuiTransform;
using math::Recti;
using math::Vec2i;

const CanvasColor kBlack(0.0f, 0.0f, 0.0f, 1.0f);

bool firstHasAlpha(const std::vector<ScreenScaledImage::ImagePtr>& images) {
    return !images.empty() && imgio::hasAlpha(images.front()->pixelFormat());
}

// Without images the size is (1, 1), so callers never get an empty size for a missing picture.
Vec2i sizeOf(const std::vector<ScreenScaledImage::ImagePtr>& images) {
    return images.empty() ? Vec2i(1, 1) : images.front()->size();
}

// Empty without a controller or a display profile; screenColorManagementFilter() then makes no
// filter and the images are drawn unconverted.
icc::ColorProfile::Ptr displayProfile() {
    const util::SharedPtr<ApplicationController> controller = ApplicationController::getInstance();
    if (!controller) {
        return icc::ColorProfile::Ptr();
    }
    const util::SharedPtr<const icc::ColorProfile>& profile = controller->displayColorProfile.get();
    return icc::ColorProfile::Ptr(profile);
}

}  // namespace

ScreenScaledImage::Ptr ScreenScaledImage::create() {
    return makeSharedReleasedOnGuiThread(new ScreenScaledImage);
}

ScreenScaledImage::Ptr ScreenScaledImage::create(const ImagePtr& image) {
    Ptr created = create();
    created->addImage(image, true);
    return created;
}

ScreenScaledImage::ScreenScaledImage() {
    _multiImage = guiext::FilteredLazyLogicalImage::create(
        Vec2i(1, 1), guiext::FilteredLazyLogicalImage::Callback([this](ImagePtr made) {
            // Keeps a reference to each image the layered image reports as made, until the layers
            // are cleared or rebuilt.
            if (made) {
                _collected.push_back(made);
            }
        }),
        false);
    _connections.push_back(scoped(_multiImage->changed.connect([this] { changed.emit(); })));
    _connections.push_back(scoped(
        _multiImage->areaChanged.connect([this](const Recti& area) { areaChanged.emit(area); })));
    _connections.push_back(scoped(_multiImage->computationStarted.connect(
        [this](const gui::LazyMultiLayeredImage::SourcePtr& s) { onComputationStarted(s); })));
    _connections.push_back(scoped(_multiImage->computationFinished.connect(
        [this](const gui::LazyMultiLayeredImage::SourcePtr& s) { onComputationFinished(s); })));
    if (gui::hasApplication()) {
        gui::LazyMultiLayeredImage* layered = _multiImage.get();
        _connections.push_back(scoped(gui::application()->onPaintFinished().connect(
            [layered] { layered->requestTrigger.emit(); })));
    }
    const util::SharedPtr<ApplicationController> controller = ApplicationController::getInstance();
    if (!controller) {
        LUMO_FAIL("apctl");
        return;
    }
    // The handler captures a plain pointer, so it holds no ownership of the layered image. This
    // works because the destructor drops the connections before that image can go.
    gui::LazyMultiLayeredImage* layered = _multiImage.get();
    // The controller may go first: its signal then goes with it.
    _connections.push_back(
        util::makeSharedConnection(controller->displayColorProfile.changed().connect(
                                       [layered] { layered->clearLayers(true); }),
                                   util::WeakSharedPtr<ApplicationController>(controller)));
}

ScreenScaledImage::~ScreenScaledImage() {
    // The handlers capture this object or the plain layered image pointer, so they must be
    // disconnected before either is destroyed. Afterwards this object has to be the sole owner of
    // the layered image; anyone who copied the pointer from layeredImage() must have released it
    // by now.
    _connections.clear();
    if (!_multiImage.unique()) {
        LUMO_FAIL("_multiImage.unique()");
    }
}

void ScreenScaledImage::setImages(const std::vector<ImagePtr>& images) {
    if (images == _images) {
        return;
    }
    // Size and alpha are read before the silent clear() and addImage() calls, so listeners hear
    // one round of signals for the whole exchange, and only once the new images are in place.
    const Vec2i oldSize = size();
    const bool hadAlpha = hasAlpha();
    clear(false);
    for (const ImagePtr& image : images) {
        addImage(image, false);
    }
    if (!(size() == oldSize)) {
        sizeChanged.emit();
    }
    emitWholeChange();
    if ((_images.empty() && hadAlpha) || (!_images.empty() && hasAlpha() != hadAlpha)) {
        alphaChanged.emit();
    }
}

// With `notify` false the caller must send the signals itself, as setImages() does. A null image
// is reported and not added.
void ScreenScaledImage::addImage(const ImagePtr& image, bool notify) {
    if (!image) {
        LUMO_FAIL("img");
        return;
    }
    const Vec2i oldSize = size();
    _images.push_back(image);
    if (!notify) {
        return;
    }
    // Only the first image sets the size and the alpha state, so later ones merely announce a
    // change. A first image of 1 by 1 equals the size of the empty state and sends no sizeChanged.
    if (_images.size() == 1 && !(size() == oldSize)) {
        sizeChanged.emit();
    }
    emitWholeChange();
    if (_images.size() == 1 && hasAlpha()) {
        alphaChanged.emit();
    }
}

// Clearing an empty object sends nothing, even with `notify` set.
void ScreenScaledImage::clear(bool notify) {
    if (_images.empty()) {
        return;
    }
    const bool hadAlpha = hasAlpha();
    _multiImage->clearLayers(false);
    _collected.clear();
    _images.clear();
    if (!notify) {
        return;
    }
    sizeChanged.emit();
    changed.emit();
    areaChanged.emit(Recti(Vec2i(0, 0), Vec2i(1, 1)));
    if (hadAlpha) {
        alphaChanged.emit();
    }
}

bool ScreenScaledImage::hasAlpha() const {
    return firstHasAlpha(_images);
}

Vec2i ScreenScaledImage::size() const {
    return sizeOf(_images);
}

int ScreenScaledImage::chooseImageIndex(const Vec2i& wanted) const {
    std::vector<Vec2i> sizes;
    sizes.reserve(_images.size());
    for (const ImagePtr& image : _images) {
        sizes.push_back(image->size());
    }
    return plugin_common::chooseImageIndex(sizes, wanted);
}

void ScreenScaledImage::setSourceProfile(const icc::ColorProfile::Ptr& profile) {
    _sourceProfile = profile;
    // The profile is read only while the layers are being rebuilt, so the existing ones have to go
    // for it to take effect.
    _multiImage->clearLayers(true);
}

void ScreenScaledImage::drawRect(gui::Canvas& canvas, const gui::Canvas::Rect& rect,
                                 const gui::CornerColors& colors, int32_t edgeMask,
                                 const Context& context) {
    const CanvasPoints corners{{rect.mins.x, rect.mins.y},
                               {rect.maxs.x, rect.mins.y},
                               {rect.maxs.x, rect.maxs.y},
                               {rect.mins.x, rect.maxs.y}};
    // The corners are already in canvas coordinates, so the hooks get an identity transform. They
    // run even when drawStep() only fills with black.
    const GuiTransform identity;
    if (_beforePaint) {
        _beforePaint(canvas, corners, identity);
    }
    drawStep([&] { _multiImage->drawRect(canvas, rect, colors, edgeMask, context); },
             [&](const CanvasColor& color) {
                 canvas.fillRectGradient(rect, gui::CornerColors{color, color, color, color});
             });
    if (_afterPaint) {
        _afterPaint(canvas, corners, identity);
    }
}

void ScreenScaledImage::drawPolygon(gui::Canvas& canvas, const CanvasPoints& points,
                                    const GuiTransform& transform, bool antialiased,
                                    const Context& context) {
    if (_beforePaint) {
        _beforePaint(canvas, points, transform);
    }
    drawStep([&] { _multiImage->drawPolygon(canvas, points, transform, antialiased, context); },
             [&](const CanvasColor& color) { canvas.fillPolygon(points, color); });
    if (_afterPaint) {
        _afterPaint(canvas, points, transform);
    }
}

void ScreenScaledImage::drawStep(const std::function<void()>& draw,
                                 const std::function<void(const CanvasColor&)>& fill) {
    const Vec2i first = _images.empty() ? Vec2i(0, 0) : _images.front()->size();
    // A first image less than 2 pixels wide or high counts as no picture: 1 by 500 is painted
    // black. Past this check _images is not empty, which rebuildLayers() relies on when it takes
    // the front image.
    if (first.x < 2 || first.y < 2) {
        fill(kBlack);
        return;
    }
    if (!layersHoldImages()) {
        rebuildLayers();
    }
    draw();
}

// Compares the images themselves instead of keeping a changed flag, so an addImage() without
// signals is noticed too. Both layers must hold exactly the current images in the same order; with
// three images, a layer of two or a swapped pair forces a rebuild.
bool ScreenScaledImage::layersHoldImages() const {
    if (_multiImage->layerCount() != 2) {
        return false;
    }
    for (size_t layer = 0; layer < 2; ++layer) {
        if (_multiImage->layerImageCount(layer) != _images.size()) {
            return false;
        }
        for (size_t i = 0; i < _images.size(); ++i) {
            if (_multiImage->image(layer, i) != _images[i]) {
                return false;
            }
        }
    }
    return true;
}

void ScreenScaledImage::rebuildLayers() {
    _multiImage->clearLayers(false);
    // These results came from the previous layers and their filter, so they are released along
    // with them.
    _collected.clear();
    _multiImage->setFilter(screenColorManagementFilter(_sourceProfile, displayProfile(),
                                                       _images.front()->pixelFormat()));
    _multiImage->setOptimalSize(size());
    const std::vector<ImagePtr> images = _images;
    // Both layers hold the same source images and differ only in the strategy that picks a version
    // to draw.
    _multiImage->addLayer(
        images, gui::LazyMultiLayeredImage::Strategy(new gui::VersionMatchingStrategy), false);
    _multiImage->addLayer(
        images, gui::LazyMultiLayeredImage::Strategy(new gui::ClosestVersionMatchingStrategy),
        false);
}

// Requests are addressed by the filtered image once there is one. Until then, or when the layers
// are empty, the source image stands in for it; the result is null only without images.
ScreenScaledImage::ImagePtr ScreenScaledImage::computedFirstImage() const {
    if (_images.empty()) {
        return ImagePtr();
    }
    if (_multiImage->layerCount() > 0 && _multiImage->layerImageCount(0) > 0) {
        if (ImagePtr filtered = _multiImage->filteredImage(0, 0)) {
            return filtered;
        }
    }
    return _images.front();
}

void ScreenScaledImage::cancelRequests() {
    if (const ImagePtr first = computedFirstImage()) {
        _multiImage->cancelRequestsFor(first);
    }
}

// Each callable runs once: immediately when nothing is being computed, otherwise after the last
// pending computation has finished.
void ScreenScaledImage::runWhenIdle(const util::Function0<void>& callable) {
    if (isIdle()) {
        callable();
        return;
    }
    _whenIdle.push_back(callable);
}

void ScreenScaledImage::freeze() {
    LUMO_ASSERT_GUI_THREAD();
    // Freezing doesn't nest: after two freeze() calls a single unfreeze() resumes.
    if (!_live) {
        return;
    }
    _live = false;
    if (const ImagePtr first = computedFirstImage()) {
        _multiImage->suspendRequestsFor(first);
        _multiImage->cancelRequestsFor(first);
    }
}

void ScreenScaledImage::unfreeze() {
    LUMO_ASSERT_GUI_THREAD();
    if (_live) {
        return;
    }
    _live = true;
    if (const ImagePtr first = computedFirstImage()) {
        _multiImage->resumeRequestsFor(first);
        // Sent after the requests are resumed, so that a repaint it prompts can ask for tiles
        // again.
        emitWholeChange();
    }
}

void ScreenScaledImage::onComputationStarted(const gui::LazyMultiLayeredImage::SourcePtr& source) {
    // A source is entered once however often its start is reported, so a single finish removes it.
    if (std::find(_pending.begin(), _pending.end(), source) != _pending.end()) {
        return;
    }
    if (_pending.empty()) {
        // Sent before the source is entered, so isIdle() still returns true for listeners of this
        // signal.
        busy.emit();
    }
    _pending.push_back(source);
}

void ScreenScaledImage::onComputationFinished(const gui::LazyMultiLayeredImage::SourcePtr& source) {
    const auto found = std::find(_pending.begin(), _pending.end(), source);
    if (found == _pending.end()) {
        return;
    }
    _pending.erase(found);
    // If two sources start, busy is sent for the first only; the first finish ends here and the
    // second goes on to the callables and idle.
    if (!_pending.empty()) {
        return;
    }
    std::vector<util::Function0<void>> waiting;
    // The queue is emptied before the calls, because a callable may start a computation and queue
    // another one; that one then waits for the next idle moment and doesn't disturb this loop.
    waiting.swap(_whenIdle);
    for (const util::Function0<void>& callable : waiting) {
        callable();
    }
    idle.emit();
}

void ScreenScaledImage::emitWholeChange() {
    changed.emit();
    areaChanged.emit(Recti(Vec2i(0, 0), size()));
}

}  // namespace lumo::plugin_common
