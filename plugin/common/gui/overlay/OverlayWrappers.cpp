/*
 * Keeps overlay widgets aligned with the images they belong to by registering them as twins of
 * image and frame. Each pairing nests the overlay in a holder: the holder follows the frame, the
 * overlay follows the image. One wrapper has a single pairing for the filtered image, the other
 * has a second for the original. Destruction first unpairs the widgets and then takes them out of
 * the widget tree.
 */
#include "plugin/common/gui/overlay/OverlayWrappers.h"

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::plugin_common {

namespace {

// The twin takes the source's placement, size and own visibility at once.
void follow(gui::Widget& twin, gui::Widget& source) {
    twin.setTransform(source.transform());
    twin.resize(source.size());
    twin.setVisible(source.currentState().visible);
}

// Pairs `twin` with `source`; an empty source pairs nothing.
void pair(TwinSource* source, const util::SharedPtr<gui::Widget>& twin) {
    if (!source) {
        return;
    }
    // An empty twin is passed on too; only copying the placement needs a widget.
    source->setTwin(twin);
    if (twin) {
        follow(*twin, source->twinSourceWidget());
    }
}

void unpair(TwinSource* source, const util::SharedPtr<gui::Widget>& twin) {
    // The source may have been given another twin since, and that pairing must survive.
    if (source && twin && source->twin().get() == twin.get()) {
        source->setTwin(util::SharedPtr<gui::Widget>());
    }
}

void releaseChildren(gui::Widget& parent, const util::SharedPtr<gui::Widget>& overlay,
                     const util::SharedPtr<gui::Widget>& holder) {
    if (holder) {
        // Parents are checked first because a widget may never have been added here or may have
        // moved elsewhere.
        if (overlay && overlay->parent() == holder.get()) {
            holder->removeChild(overlay.get());
        }
        if (holder->parent() == &parent) {
            parent.removeChild(holder.get());
        }
    }
}

}  // namespace

void Overlay::Pairing::attach(const ImageRef& newImage, const FrameRef& newFrame) {
    // The image and area paired before let go of this pairing's widgets, so that they do not
    // follow two images at once.
    detachFrame();
    detachImage();
    // Locking keeps the frame alive while it is paired; a frame that is already gone pairs
    // nothing.
    const ImageRef frameNow = newFrame.lock();
    pair(frameNow.get(), holder);
    frame = newFrame;
    pair(newImage.get(), overlay);
    image = newImage;
}

// The frame reference is kept, yet calling this again does no harm: unpair acts only while the
// holder is still the twin.
void Overlay::Pairing::detachFrame() {
    const ImageRef frameNow = frame.lock();
    unpair(frameNow.get(), holder);
}

void Overlay::Pairing::detachImage() {
    unpair(image.get(), overlay);
    image = ImageRef();
}

FilteredOverlayWrapper::FilteredOverlayWrapper(const util::SharedPtr<gui::Widget>& overlay) {
    _pair.overlay = overlay;
    _pair.holder = util::SharedPtr<gui::Widget>(new gui::Widget(false, false));
    // Without an overlay the holder stays empty but is still added.
    if (overlay) {
        _pair.holder->addChild(overlay.get());
    }
    addChild(_pair.holder.get());
}

FilteredOverlayWrapper::~FilteredOverlayWrapper() {
    // Must come first, so that image and frame no longer refer to widgets about to be released.
    detachFromImages();
    releaseChildren(*this, _pair.overlay, _pair.holder);
}

void FilteredOverlayWrapper::detachFromImages() {
    _pair.detachFrame();
    _pair.detachImage();
}

void FilteredOverlayWrapper::attachToFilteredImage(const ImageRef& image, const FrameRef& frame) {
    _pair.attach(image, frame);
}

FullOverlay::FullOverlay(const util::SharedPtr<gui::Widget>& filteredOverlay,
                         const util::SharedPtr<gui::Widget>& origOverlay) {
    // Two empty pointers count as the same widget here.
    LUMO_ASSERT(origOverlay.get() != filteredOverlay.get());
    _pairs[kFiltered].overlay = filteredOverlay;
    _pairs[kOriginal].overlay = origOverlay;
    for (Pairing& p : _pairs) {
        p.holder = util::SharedPtr<gui::Widget>(new gui::Widget(false, false));
    }
    adoptPairs();
}

FullOverlay::~FullOverlay() {
    detachFromImages();
    for (Pairing& p : _pairs) {
        releaseChildren(*this, p.overlay, p.holder);
    }
}

void FullOverlay::adoptPairs() {
    for (Pairing& p : _pairs) {
        // One widget given twice can only sit in one holder: the second holder stays empty.
        if (p.holder && p.overlay && !p.overlay->parent()) {
            p.holder->addChild(p.overlay.get());
        }
    }
    for (Pairing& p : _pairs) {
        if (p.holder) {
            addChild(p.holder.get());
        }
    }
}

void FullOverlay::detachFromImages() {
    // Both frames are let go before either image.
    for (Pairing& p : _pairs) {
        p.detachFrame();
    }
    for (Pairing& p : _pairs) {
        p.detachImage();
    }
}

void FullOverlay::attachToFilteredImage(const ImageRef& image, const FrameRef& frame) {
    _pairs[kFiltered].attach(image, frame);
}

void FullOverlay::attachToOriginalImage(const ImageRef& image, const FrameRef& frame) {
    _pairs[kOriginal].attach(image, frame);
}

}  // namespace lumo::plugin_common
