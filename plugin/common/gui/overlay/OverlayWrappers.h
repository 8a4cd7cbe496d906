#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "gui/Widget.h"
#include "plugin/common/gui/overlay/TwinSource.h"

namespace lumo::plugin_common {

// A layer that lies exactly over the edit pane's images without being their child: it pairs a
// holder with an image's area, so the holder clips like the area, and the overlay widget with
// the image, so the overlay sits, scales and shows like the image.
class Overlay : public gui::Widget {
public:
    using ImageRef = util::SharedPtr<TwinSource>;
    using FrameRef = util::WeakSharedPtr<TwinSource>;

    Overlay() : gui::Widget(false, false) {}

    // Clears every twin link this overlay set that is still its own.
    virtual void detachFromImages() = 0;
    virtual void attachToFilteredImage(const ImageRef& image, const FrameRef& frame) = 0;
    virtual void attachToOriginalImage(const ImageRef& image, const FrameRef& frame) = 0;

protected:
    // One image's pairing: its area follows into the holder, the image into the overlay.
    struct Pairing {
        ImageRef image;
        FrameRef frame;
        util::SharedPtr<gui::Widget> overlay;
        util::SharedPtr<gui::Widget> holder;

        void attach(const ImageRef& newImage, const FrameRef& newFrame);
        // Clears the area's twin while it is still the holder.
        void detachFrame();
        // Clears the image's twin while it is still the overlay, and lets the image go.
        void detachImage();
    };
};

// An overlay over the filtered image only.
class FilteredOverlayWrapper : public Overlay {
public:
    explicit FilteredOverlayWrapper(const util::SharedPtr<gui::Widget>& overlay);
    ~FilteredOverlayWrapper() override;

    void detachFromImages() override;
    void attachToFilteredImage(const ImageRef& image, const FrameRef& frame) override;
    void attachToOriginalImage(const ImageRef&, const FrameRef&) override {}

    const util::SharedPtr<gui::Widget>& overlay() const { return _pair.overlay; }
    const util::SharedPtr<gui::Widget>& holder() const { return _pair.holder; }

private:
    Pairing _pair;
};

// An overlay over both images; index 0 is the original image's, 1 the filtered image's.
class FullOverlay : public Overlay {
public:
    static constexpr int kOriginal = 0;
    static constexpr int kFiltered = 1;

    // The two overlays must be different widgets.
    FullOverlay(const util::SharedPtr<gui::Widget>& filteredOverlay,
                const util::SharedPtr<gui::Widget>& origOverlay);
    ~FullOverlay() override;

    void detachFromImages() override;
    void attachToFilteredImage(const ImageRef& image, const FrameRef& frame) override;
    void attachToOriginalImage(const ImageRef& image, const FrameRef& frame) override;

    const util::SharedPtr<gui::Widget>& overlay(int index) const { return _pairs[index].overlay; }
    const util::SharedPtr<gui::Widget>& holder(int index) const { return _pairs[index].holder; }

protected:
    // Empty: a subclass fills the overlays and holders and makes them its children.
    FullOverlay() = default;
    // Makes each overlay the child of its holder and both holders children of this widget.
    void adoptPairs();

    Pairing _pairs[2];
};

}  // namespace lumo::plugin_common
