#pragma once

#include <functional>
#include <vector>

#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "gui/AutoSignal.h"
#include "gui/LogicalImage.h"
#include "guiext/widgets/FilteredLazyLogicalImage.h"
#include "icc/ColorProfile.h"
#include "imaging/Image.h"
#include "plugin/common/base/ScopedConnection.h"

namespace lumo::plugin_common {

// The picture the edit pane and the preset thumbnails paint: source images of one picture at
// several sizes (the first gives its size), drawn through a lazily computed layered image that
// converts them from their working colour space to the display's profile. It tells when tile
// computations start and end, can be frozen on its current picture and paints opaque black
// when it has nothing to show. GUI thread only.
class ScreenScaledImage : public gui::LogicalImage {
public:
    using Ptr = util::SharedPtr<ScreenScaledImage>;
    using ImagePtr = util::SharedPtr<imaging::Image>;
    // (canvas, corner points, transform), run around every paint.
    using PaintHook =
        std::function<void(gui::Canvas&, const gui::CanvasPoints&, const gui::GuiTransform&)>;

    static Ptr create();
    static Ptr create(const ImagePtr& image);
    ~ScreenScaledImage() override;

    gui::AutoSignal<util::Signal0> busy;
    gui::AutoSignal<util::Signal0> idle;
    gui::AutoSignal<util::Signal0> alphaChanged;

    // Nothing happens for the same images in the same order.
    void setImages(const std::vector<ImagePtr>& images);
    void setImage(const ImagePtr& image) { setImages({image}); }
    void addImage(const ImagePtr& image, bool notify);
    void clear(bool notify);
    std::vector<ImagePtr> images() const { return _images; }
    ImagePtr imageAt(size_t index) const { return _images.at(index); }
    size_t imageCount() const { return _images.size(); }
    bool hasAlpha() const;
    // The first image's size; (1, 1) without images.
    math::Vec2i size() const;
    int chooseImageIndex(const math::Vec2i& wanted) const;

    // Empty means the built-in sRGB profile. The layers are rebuilt at the next paint.
    void setSourceProfile(const icc::ColorProfile::Ptr& profile);
    const icc::ColorProfile::Ptr& sourceProfile() const { return _sourceProfile; }
    void setBeforePaintHook(const PaintHook& hook) { _beforePaint = hook; }
    void setAfterPaintHook(const PaintHook& hook) { _afterPaint = hook; }

    math::Vec2i optimalSize() const override { return size(); }
    void drawRect(gui::Canvas& canvas, const gui::Canvas::Rect& rect,
                  const gui::CornerColors& colors, int32_t edgeMask,
                  const Context& context) override;
    void drawPolygon(gui::Canvas& canvas, const gui::CanvasPoints& points,
                     const gui::GuiTransform& transform, bool antialiased,
                     const Context& context) override;
    void cancelRequests() override;

    bool isIdle() const { return _pending.empty(); }
    void runWhenIdle(const util::Function0<void>& callable);
    void pauseRequests() { _multiImage->setRequestsEnabled(false); }
    void resumeRequests() { _multiImage->setRequestsEnabled(true); }
    void freeze();
    void unfreeze();
    bool isFrozen() const { return !_live; }

    // The layered image that computes and draws the tiles (for tests and diagnostics).
    const util::SharedPtr<guiext::FilteredLazyLogicalImage>& layeredImage() const {
        return _multiImage;
    }

private:
    ScreenScaledImage();

    // Reuses the layers when they hold the current images, else rebuilds them with the
    // display's conversion, then calls `draw`; without a picture `fill`s black instead.
    void drawStep(const std::function<void()>& draw,
                  const std::function<void(const gui::CanvasColor&)>& fill);
    bool layersHoldImages() const;
    void rebuildLayers();
    // The image the layered image computes for the first source image.
    ImagePtr computedFirstImage() const;
    void onComputationStarted(const gui::LazyMultiLayeredImage::SourcePtr& source);
    void onComputationFinished(const gui::LazyMultiLayeredImage::SourcePtr& source);
    void emitWholeChange();

    bool _live = true;
    util::SharedPtr<guiext::FilteredLazyLogicalImage> _multiImage;
    std::vector<util::Function0<void>> _whenIdle;
    std::vector<gui::LazyMultiLayeredImage::SourcePtr> _pending;
    std::vector<ImagePtr> _images;
    std::vector<ImagePtr> _collected;
    PaintHook _beforePaint;
    PaintHook _afterPaint;
    icc::ColorProfile::Ptr _sourceProfile;
    std::vector<ScopedConnection> _connections;
};

}  // namespace lumo::plugin_common
